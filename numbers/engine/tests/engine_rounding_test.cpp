// Integer parts, roundings and scaling by powers of ten.
#include <gtest/gtest.h>

#include "numbers/engine/engine_routines.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Canon;
using enginetest::Text;
using enginetest::Work;

namespace {

// Each table row is a decimal literal that a built-in rounding routine changes in place, after
// which the result is compared as text. RunUnary drives the routines that take just the number,
// and RunWithN those that also take a digit position or a power of ten. Expected literals go
// through Canon, so 10 and 1E1 count as the same value. The status a routine returns is dropped in
// both helpers. Where text is not enough, the tests look at the raw bytes and the exponent word.
struct RoundingCase {
  const char* in;
  const char* out;
};

void RunUnary(uint32_t (*routine)(BcdWorkNumber*), const char* name, std::initializer_list<RoundingCase> cases) {
  for (const RoundingCase& c : cases) {
    BcdWorkNumber x = Work(c.in);
    routine(&x);
    EXPECT_EQ(Text(x), Canon(c.out)) << name << " " << c.in;
  }
}

struct CaseN {
  const char* in;
  int n;
  const char* out;
};

template <typename Routine>
void RunWithN(Routine routine, const char* name, std::initializer_list<CaseN> cases) {
  for (const CaseN& c : cases) {
    BcdWorkNumber x = Work(c.in);
    // The cast keeps the low 16 bits, so a scale of -999 travels as 64537 and the expected results
    // need it to act as a negative exponent again.
    routine(&x, static_cast<uint16_t>(c.n));
    EXPECT_EQ(Text(x), Canon(c.out)) << name << " " << c.in << " n=" << c.n;
  }
}

}  // namespace

TEST(EngineRounding, IntegerAndFractionalParts) {
  // The integer part cuts towards zero, so -0.3 becomes a plain 0 without sign. With exponent 21
  // there are 22 integer digits, and just the last of 23 nines is dropped.
  RunUnary(BcdBuiltinIntPart, "intpart",
           {{"2.7", "2"},
            {"-2.7", "-2"},
            {"-0.3", "0"},
            {"9.9999999999999999999999E21", "9.999999999999999999999E21"},
            {"1E23", "1E23"},
            {"123.999", "123"}});
  RunUnary(BcdBuiltinFracPart, "fracpart",
           {{"2.7", "0.7"},
            {"-2.7", "-0.7"},
            {"-3.0000000000000000000001", "-1E-22"},
            {"1.5E21", "0"},
            {"1E-5", "1E-5"},
            {"5", "0"},
            {"123.456", "0.456"}});
  // Unlike the integer part this goes down to the next lower integer: -2.7 gives -3 here but -2
  // above, and even -1E-5 gives -1.
  RunUnary(BcdBuiltinIntg, "intg",
           {{"-2.7", "-3"}, {"-3", "-3"}, {"-1E-5", "-1"}, {"12.5", "12"}, {"-12.5", "-13"}, {"0", "0"}});
  // Halves go away from zero. The 23-digit 2.4999999999999999999999 must stay 2: rounding it to 15
  // digits first would make it 2.5 and then 3.
  RunUnary(BcdBuiltinRoundToInteger, "roundtointeger",
           {{"2.5", "3"},
            {"-2.5", "-3"},
            {"0.4999", "0"},
            {"9.5", "10"},
            {"2.4999999999999999999999", "2"},
            {"-0.5", "-1"}});
}

TEST(EngineRounding, RoundAtADigitPosition) {
  // Rounding happens at digit n, so n - 1 digits stay: 1.25 with n 3 gives 1.3. With n 1 nothing
  // stays, and the value becomes 0 or carries up, as 9.99 does to 10. Position 24 changes nothing,
  // while 0 and 25 give 0.
  RunWithN(BcdBuiltinRoundSignificant, "roundsignificant",
           {{"1.2345678901234567890123", 11, "1.234567890"},
            {"1.2345678901234567890123", 16, "1.23456789012346"},
            {"1.2345678901234567890123", 24, "1.2345678901234567890123"},
            {"1.2345678901234567890123", 1, "0"},
            {"1.2345678901234567890123", 0, "0"},
            {"1.2345678901234567890123", 25, "0"},
            {"9.9999999999999999999999", 1, "10"},
            {"-1.45", 3, "-1.5"},
            {"1.25", 3, "1.3"},
            {"9.96", 3, "10"}});
  // The position again counts significant digits, but here a digit below five also rounds up:
  // 123.456789 with n 3 keeps 12, and the 3 after it makes 130.
  RunWithN(BcdBuiltinRoundDecimals, "rounddecimals",
           {{"123.456789", 3, "130"},
            {"123.456789", 5, "123.5"},
            {"123.456789", 10, "123.456789"},
            {"1E-30", 1, "1E-29"},
            {"0.0456", 2, "0.05"}});
  BcdWorkNumber inf = Work("inf");
  BcdBuiltinRoundSignificant(&inf, 3);
  EXPECT_EQ(Text(inf), "inf");
}

TEST(EngineRounding, RoundWorkHalvesAwayFromZero) {
  // Fifteen digits stay. A carry out of the top exponent 999 has no finite form left, so it
  // becomes an infinity with the sign of the operand.
  RunUnary(BcdBuiltinRoundWork, "roundwork",
           {{"1.2345678901234549999999", "1.23456789012345"},
            {"1.2345678901234550000000", "1.23456789012346"},
            {"-1.2345678901234550000000", "-1.23456789012346"},
            {"9.9999999999999950000000", "10"},
            {"9.9999999999999999999999E999", "inf"},
            {"-9.9999999999999999999999E999", "-inf"},
            {"0", "0"}});
  BcdWorkNumber x = Work("1.2345678901234567890123");
  BcdBuiltinRoundWork(&x);
  // Bytes 8 to 11 hold digits 16 to 23, which rounding to fifteen digits must clear.
  EXPECT_EQ(x.b[8] | x.b[9] | x.b[10] | x.b[11], 0);
  BcdWorkNumber undefined = {};
  undefined.b[0] = 0x80;
  // A marker among the digits that rounding would wipe, so its survival shows that the record was
  // left alone.
  undefined.b[9] = 0x55;
  BcdBuiltinRoundWork(&undefined);
  EXPECT_EQ(undefined.b[9], 0x55);  // only finite values are rounded
}

TEST(EngineRounding, ScaleByPowersOfTen) {
  // Exponents run from -999 to 999. Above that the result is an infinity with the operand's sign,
  // below it a zero without sign. The 16-bit extremes check that adding the exponents does not
  // wrap round.
  RunWithN(BcdBuiltinScalePow10Work, "scale",
           {{"1.5", 999, "1.5E999"},
            {"1.5", 1000, "inf"},
            {"1.5", -999, "1.5E-999"},
            {"1.5", -1000, "0"},
            {"-2", 1000, "-inf"},
            {"-2", -999, "-2E-999"},
            {"-2", -1000, "0"},
            {"-2.5E10", -20, "-2.5E-10"},
            {"7", 32767, "inf"},
            {"7", -32768, "0"}});
  BcdWorkNumber w = Work("1.5");
  OBCD x;
  BcdBuiltinPack(&w, &x);
  EXPECT_EQ(BcdBuiltinScalePow10(&x, 998), 0u);
  // The word holds the exponent plus 1000 as decimal digits, so 998 reads 0x1998.
  EXPECT_EQ(BcdWordOf(&x), 0x1998);
  BcdBuiltinScalePow10(&x, 2);
  // Exponent 998 plus 2 passes 999, so the record turns into plus infinity: 4 in the high half of
  // the first byte and the word 0x1000.
  EXPECT_EQ(x.b[0], 0x40);
  EXPECT_EQ(BcdWordOf(&x), 0x1000);
}

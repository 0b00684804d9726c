// Addition, subtraction, multiplication, division and square root of
// 23-digit work numbers, digit for digit.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Canon;
using enginetest::Text;
using enginetest::Work;

namespace {

using BinaryRoutine = uint32_t (*)(BcdWorkNumber*, BcdWorkNumber*);

// The texts are decimal numbers or "inf" and "-inf". The expected result goes through Canon before
// the comparison, so it may be written in whatever form reads best, such as 0.375 or 1E-999.
struct BinaryCase {
  const char* a;
  const char* b;
  const char* result;
};

template <typename Routine>
void RunCases(Routine routine, const char* name, std::initializer_list<BinaryCase> cases) {
  // The routine works in place: the result replaces a, and b may be changed as well, so both
  // operands are built afresh from their texts for each case.
  for (const BinaryCase& c : cases) {
    BcdWorkNumber a = Work(c.a), b = Work(c.b);
    routine(&a, &b);
    EXPECT_EQ(Text(a), Canon(c.result)) << name << "(" << c.a << ", " << c.b << ")";
  }
}

}  // namespace

// A digit of the smaller operand counts only if it lines up with one of the 23 positions of the
// larger. Beside 1, the digit of 1E-22 lands on position 23 and that of 1E-23 on position 24,
// where it is lost. From -5.5E-22 only the first 5 remains, which gives 0.9999999999999999999995.
// A sum below 1E-999 becomes zero: 1E-999 - 1.1E-999 is -1E-1000.
TEST(EngineAdd, TruncatesTheSmallerOperandAtPosition23) {
  RunCases(BcdBuiltinAdd, "add",
           {
               {"1", "1E-22", "1.0000000000000000000001"},
               {"1", "1E-23", "1"},
               {"1", "5E-23", "1"},
               {"1", "-5.5E-22", "0.9999999999999999999995"},
               {"-1", "5.5E-22", "-0.9999999999999999999995"},
               {"9.9999999999999999999999", "9.9999999999999999999999", "19.999999999999999999999"},
               {"5", "-5", "0"},
               {"-5", "5", "0"},
               {"1E-999", "-1.1E-999", "0"},
               {"-9E999", "-1E999", "-inf"},
               {"9E999", "1E999", "inf"},
               {"0", "-3", "-3"},
               {"-3", "0", "-3"},
               {"2.5", "-7.25", "-4.75"},
           });
  BcdWorkNumber a = Work("5"), b = Work("-5");
  BcdBuiltinAdd(&a, &b);
  // Equal operands must clear the digits and the exponent word, bytes 0 to 13. Bytes 14 and 15 are
  // not part of the number and are not checked.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(a.b[i], 0) << i;  // canonical zero
}

// The second operand comes back with its sign flipped, so a caller that still needs it must keep a
// copy. The differences of 1E-14 stay here, while the guarded routine in the next test turns the
// same inputs into zero.
TEST(EngineAdd, SubtractLeavesTheSubtrahendNegated) {
  RunCases(BcdBuiltinSubtract, "subtract",
           {
               {"2", "3", "-1"},
               {"0", "3", "-3"},
               {"3", "0", "3"},
               {"1.00000000000001", "1", "1E-14"},
               {"1", "1.00000000000001", "-1E-14"},
               {"1.000000000001", "1", "1E-12"},
           });
  BcdWorkNumber a = Work("2"), b = Work("3");
  BcdBuiltinSubtract(&a, &b);
  EXPECT_EQ(Text(b), "-3E+0");
}

// With operands near 1, a remainder of 1E-13 or 1E-14 left by cancellation becomes zero, while
// 1E-12 stays. The guard looks at cancellation and not at size alone: 1E-13 added to zero is
// returned unchanged, and adding 1E-22 to 1 keeps its last digit.
TEST(EngineAdd, GuardedSlotsDiscardCancellationRemainders) {
  RunCases(BcdBuiltinSubtractGuarded, "subtract66",
           {
               {"1.00000000000001", "1", "0"},
               {"1", "1.00000000000001", "0"},
               {"1.000000000001", "1", "1E-12"},
               {"2", "3", "-1"},
           });
  RunCases(BcdBuiltinAddGuarded, "add65",
           {
               {"1.0000000000001", "-1", "0"},
               {"1E-13", "0", "1E-13"},
               {"0", "1E-13", "1E-13"},
               {"1", "1E-22", "1.0000000000000000000001"},
           });
  // Slot 65 through its dispatch in mode 0 still runs the built-in routine.
  uint32_t old = BcdSetEngineMode(0);
  // These operands tell the two engines apart: on doubles the sum would be close to 1E-13, and
  // only the guarded built-in routine gives exactly zero.
  BcdWorkNumber a = Work("1.0000000000001"), b = Work("-1");
  BcdEngineAddBuiltin(&a, &b);
  EXPECT_EQ(Text(a), "0");
  EXPECT_EQ(BcdGetEngineMode(), 0u);
  BcdSetEngineMode(old);
}

// The exponent is judged after the carry of the digit product. -2E-500 times 5E-500 is -10E-1000,
// which the carry lifts to -1E-999, while with 4E-500 the product stays at -8E-1000 and becomes
// zero. At the top, 3E999 times 3 still fits as 9E999, but 4E999 times 3 would be 1.2E1000 and
// gives infinity.
TEST(EngineMultiply, ProductsCutAt23Digits) {
  RunCases(BcdBuiltinMultiply, "multiply",
           {
               {"1.1111111111111111111111", "9", "9.9999999999999999999999"},
               {"2", "3", "6"},
               {"9.9999999999999999999999", "9.9999999999999999999999", "99.999999999999999999998"},
               {"1E500", "1E500", "inf"},
               {"-1E500", "1E500", "-inf"},
               {"1E-500", "1E-500", "0"},
               {"-3", "-3", "9"},
               {"1.5", "-4", "-6"},
               {"3.1622776601683793319988", "3.1622776601683793319988", "9.9999999999999999999994"},
               {"1E-999", "9.9999999999999999999999", "9.9999999999999999999999E-999"},
               {"1E-999", "0.1", "0"},
               {"-2E-500", "5E-500", "-1E-999"},
               {"-2E-500", "4E-500", "0"},
               {"4E999", "3", "inf"}, {"3E999", "3", "9E999"},
               {"9.9999999999999999999999E999", "1", "9.9999999999999999999999E999"},
               {"0", "5", "0"},
               {"5", "0", "0"},
           });
}

// Quotients are cut after 23 significant digits: 2/3 ends in 6, where rounding would end in 7.
TEST(EngineDivide, QuotientsAreNeverRounded) {
  RunCases(BcdBuiltinDivide, "divide",
           {
               {"2", "3", "0.66666666666666666666666"},
               {"1", "7", "0.14285714285714285714285"},
               {"10", "4", "2.5"},
               {"0", "5", "0"},
               {"1E999", "1E-10", "inf"},
               {"-1E999", "1E-10", "-inf"},
               {"1E-999", "10", "0"},
               {"1E-998", "10", "1E-999"},
               {"-6", "3", "-2"},
               {"6", "-3", "-2"},
               {"-6", "-3", "2"},
               {"1", "3.0000000000000000000001", "0.33333333333333333333332"},
               {"9.9999999999999999999999", "1.0000000000000000000001", "9.9999999999999999999989"},
           });
  for (const char* dividend : {"5", "0"}) {
    BcdWorkNumber a = Work(dividend), b = Work("0");
    // Byte 1 is zero for both dividends, so a routine that cleared it would go unnoticed without
    // this marker. Dividing by zero gives the same mark in byte 0 for 5/0 and 0/0.
    a.b[1] = 0x77;
    BcdBuiltinDivide(&a, &b);
    EXPECT_EQ(a.b[0], 0x80) << dividend;
    EXPECT_EQ(a.b[1], 0x77) << dividend;  // nothing else written
  }
}

// An odd exponent has to be made even before it is halved: 1E-11 is taken as 10E-12, so its root
// is 3.16...E-6. Roots are cut and not rounded, as with 2, whose digits go on 0168 and end here in
// 016.
TEST(EngineSqrt, RootsDigitByDigit) {
  struct Case {
    const char* x;
    const char* root;
  };
  const Case cases[] = {
      {"2.1305821572679496582423", "1.4596513821005170610772"},
      {"2", "1.4142135623730950488016"},
      {"10", "3.1622776601683793319988"},
      {"1E-11", "3.1622776601683793319988E-6"},
      {"1E999", "3.1622776601683793319988E499"},
      {"2.25", "1.5"},
      {"99", "9.9498743710661995473447"},
      {"1E-999", "3.1622776601683793319988E-500"},
      {"4E-998", "2E-499"},
      {"0", "0"},
  };
  for (const Case& c : cases) {
    BcdWorkNumber x = Work(c.x);
    BcdBuiltinSqrt(&x);
    EXPECT_EQ(Text(x), Canon(c.root)) << "sqrt " << c.x;
  }
}

// The integer root that slot 11 takes for normal radicands against the digit
// loop: random 23-digit mantissas at odd and even exponents (odd last digits
// too, which the even exponent's shift cuts), squares, nines and powers of
// ten; anything else goes to the loop itself.
TEST(EngineSqrt, IntegerRootLeavesTheDigitLoopsBytes) {
  // The fixed seed gives the same radicands on every run, so a failure can be repeated.
  std::mt19937_64 rng(3);
  for (int i = 0; i < 200000; ++i) {
    BcdWorkNumber x = {};
    BcdDigits d = BcdDigitAt(static_cast<unsigned>(1 + rng() % 9), 1);
    for (int p = 2; p <= 23; ++p) d |= BcdDigitAt(static_cast<unsigned>(rng() % 10), p);
    switch (i % 8) {
      case 1: d = BcdDigitAt(1, 1); break;                                     // a power of ten
      case 2: d = kBcdAllNines >> 4; break;                                    // all nines
      // The mask clears between 0 and 22 digits from the right, so the first digit always survives
      // and the mantissa stays normalised.
      case 3: d &= ~static_cast<BcdDigits>(0) << (4 * (rng() % 23)); break;    // trailing zeros
      case 4: {                                                                 // a square
        uint64_t r = 1 + rng() % 999999999999ull;
        unsigned __int128 sq = static_cast<unsigned __int128>(r) * r;
        d = 0;
        for (int p = 23; p >= 1 && sq != 0; --p, sq /= 10) d |= BcdDigitAt(static_cast<unsigned>(sq % 10), p);
        // The shift that follows runs until position 1, the nibble at bit 88, holds a digit. On an
        // all-zero mantissa it would never end.
        if (d == 0) d = BcdDigitAt(1, 1);
        while ((d >> 88) == 0) d <<= 4;
        break;
      }
      default: break;
    }
    BcdStoreDigits(&x, d);
    // One round in sixteen takes an exponent at either end of the range, 999 or -999. The others
    // lie between -100 and 100, which covers both parities and both signs.
    int e = i % 16 == 5 ? (rng() % 2 ? 999 : -999) : static_cast<int>(rng() % 201) - 100;
    BcdSetWordOf(&x, BcdWordOfValue(1000 + e));
    // Both routines overwrite their argument, so each gets a copy and x stays intact for the
    // failure message.
    BcdWorkNumber fast = x, loop = x;
    BcdBuiltinSqrt(&fast);
    BcdBuiltinSqrtByDigits(&loop);
    ASSERT_EQ(0, std::memcmp(fast.b, loop.b, 14)) << Text(x);
  }
}

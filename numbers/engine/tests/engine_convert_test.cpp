// The engine's conversions between records, classification, comparisons,
// sign words and integer conversions.
#include <gtest/gtest.h>

#include <cstring>

#include "numbers/engine/engine_routines.h"
#include "numbers/engine/tests/work_literals.h"

using enginetest::Text;
using enginetest::Work;

namespace {

// Packing keeps 15 digits and drops the rest, so a text passed here should have no more than that.
OBCD Obcd(std::string_view text) {
  BcdWorkNumber w = Work(text);
  OBCD x;
  BcdBuiltinPack(&w, &x);
  return x;
}

std::string ObcdText(const OBCD& x) {
  // Unpacking leaves bytes 14 and 15 alone, so the record is zeroed first to keep them defined.
  BcdWorkNumber w = {};
  BcdBuiltinUnpack(&x, &w);
  return Text(w);
}

// Sets byte 0 and the exponent word directly, for records that are not ordinary numbers. The high
// nibble of byte 0 is the kind, the low nibble the first digit.
OBCD WithKind(uint8_t byte0, uint16_t word) {
  OBCD x = {};
  x.b[0] = byte0;
  BcdSetWordOf(&x, word);
  return x;
}

}  // namespace

TEST(EngineConvert, UnpackAndPackRoundTrip) {
  OBCD x;
  // Bytes 0 to 7 all differ, so a misplaced byte shows up. Bytes 8 and 9 get 0x89 and 0x01, which
  // must not reach the work number.
  for (int i = 0; i < 12; ++i) x.b[i] = static_cast<uint8_t>(0x11 * (i % 9) + 1);
  BcdWorkNumber w;
  // The filler shows which bytes unpacking writes: bytes 8 to 11 must turn to zero, and byte 14
  // must keep 0xEE.
  std::memset(w.b, 0xEE, sizeof w.b);
  BcdBuiltinUnpack(&x, &w);
  EXPECT_EQ(std::memcmp(w.b, x.b, 8), 0);
  EXPECT_EQ(w.b[8] | w.b[9] | w.b[10] | w.b[11], 0);
  EXPECT_EQ(BcdWordOf(&w), BcdWordOf(&x));
  EXPECT_EQ(w.b[14], 0xEE);  // spare bytes untouched
  w.b[8] = 0x90;             // d16 = 9 is dropped, not rounded
  OBCD y;
  BcdBuiltinPack(&w, &y);
  EXPECT_EQ(std::memcmp(y.b, x.b, 8), 0);
  EXPECT_EQ(y.b[8] | y.b[9], 0);
  EXPECT_EQ(BcdWordOf(&y), BcdWordOf(&x));
}

TEST(EngineConvert, ClassifyByKindNibble) {
  // The cast to a const reference allows the address of the temporary to be taken. The temporary
  // lives until the end of the full expression, long enough for the call.
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0x40, 0x6000)), 3u);
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0x40, 0x1000)), 2u);
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0x70, 0x1000)), 2u);
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0x70, 0x6000)), 3u);
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0x20, 0x1000)), 5u);
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0x80, 0)), 5u);
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0x90, 0)), 0u);
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0xA0, 0)), 1u);
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0xF0, 16)), 240u);
  EXPECT_EQ(BcdBuiltinClassify(&(const OBCD&)WithKind(0x05, 0x0999)), 4u);
  BcdWorkNumber w = Work("-inf");
  EXPECT_EQ(BcdBuiltinClassifyWork(&w), 3u);
  // The word counts as an error code only under kind 0xF0. The same word under 0x80 gives 0.
  EXPECT_EQ(BcdBuiltinErrorCode(&(const OBCD&)WithKind(0xF0, 0x0110)), 0x0110u);
  EXPECT_EQ(BcdBuiltinErrorCode(&(const OBCD&)WithKind(0x80, 0x0110)), 0u);
}

// The relation is 1 for equal, 2 for less and 4 for greater. Signs decide first, then exponents,
// then digits: 2E5 is above 9E4 although its first digit is smaller.
TEST(EngineConvert, CompareOrdersSignedValues) {
  struct Case {
    const char* a;
    const char* b;
    uint32_t relation;
  };
  const Case cases[] = {
      {"-1", "-2", 4}, {"-2", "-1", 2}, {"0", "-1", 4}, {"0", "1", 2},
      {"1.00000000000001", "1", 4}, {"3", "3", 1}, {"-1", "1E-999", 2}, {"2E5", "9E4", 4},
  };
  for (const Case& c : cases) {
    OBCD a = Obcd(c.a), b = Obcd(c.b);
    EXPECT_EQ(BcdBuiltinCompare(&a, &b), c.relation) << c.a << " vs " << c.b;
    // The equality test does not tell less from greater: it answers 6, the bits 2 and 4 together.
    EXPECT_EQ(BcdBuiltinCompareEqual(&a, &b), c.relation == 1 ? 1u : 6u);
  }
  OBCD m = Obcd("-7"), z = Obcd("0"), p = Obcd("7");
  EXPECT_EQ(BcdBuiltinSign(&m), 2u);
  EXPECT_EQ(BcdBuiltinSign(&z), 1u);
  EXPECT_EQ(BcdBuiltinSign(&p), 4u);
  EXPECT_EQ(BcdBuiltinTestZero(&z), 1u);
  EXPECT_EQ(BcdBuiltinTestZero(&p), 6u);
  EXPECT_EQ(BcdBuiltinIsFiniteZero(&z), 1u);
  // Digits and word are zero here too, so only the kind nibble keeps this record from passing as a
  // zero.
  EXPECT_EQ(BcdBuiltinIsFiniteZero(&(const OBCD&)WithKind(0x80, 0)), 2u);
}

// The last two of the 15 digits decide. With 0 before a non-zero last digit the tail is cut, so
// ...03 goes, and with 9 before it the number is rounded up, so ...91 carries. 1.2345678901999
// stays because its 15th digit is 0, and ...33 stays because its 14th is neither 0 nor 9. A carry
// out of 9.99...E999 gives infinity.
TEST(EngineConvert, NormalizeSnapsTheLastDigits) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"9.99999999999991", "1E+1"},
      {"1.2345678901999", "1.2345678901999E+0"},
      {"1.23456789019991", "1.2345678902E+0"},
      {"9.99999999999999E999", "inf"},
      {"-9.99999999999999E999", "-inf"},
      {"0.999999999999999", "1E+0"},
      {"1.20000000000003", "1.2E+0"},
      {"1.20000000000033", "1.20000000000033E+0"},
  };
  for (const Case& c : cases) {
    OBCD x = Obcd(c.in);
    BcdBuiltinNormalize(&x);
    EXPECT_EQ(ObcdText(x), c.out) << c.in;
  }
}

TEST(EngineConvert, SignWordsAndExponents) {
  OBCD x = Obcd("-2E-7");
  BcdBuiltinSignum(&x);
  EXPECT_EQ(ObcdText(x), "-1E+0");
  x = Obcd("0");
  BcdBuiltinSignum(&x);
  EXPECT_EQ(ObcdText(x), "0");
  uint16_t word = 0x1234;
  EXPECT_EQ(BcdBuiltinNegateExponentWord(&word), 0x6234u);
  // The first call changed the word in place, so the second one brings back 0x1234. Negation adds
  // or removes 0x5000, and a zero word stays zero.
  EXPECT_EQ(BcdBuiltinNegateExponentWord(&word), 0x1234u);
  word = 0;
  EXPECT_EQ(BcdBuiltinNegateExponentWord(&word), 0u);
  word = 0x6002;
  EXPECT_EQ(BcdBuiltinAbsExponentWord(&word), 0x1002u);
  // The exponent is the BCD value without the sign offset, less 1000: 0x0999 gives -1, 0x6002
  // gives 1002 - 1000 = 2, and a zero word gives -1000.
  for (auto [w, e] : {std::pair<uint16_t, int>{0x0999, -1}, {0x6002, 2}, {0, -1000}}) {
    EXPECT_EQ(static_cast<int16_t>(BcdBuiltinExponentValue(&w)), e);
  }
  // The number is replaced by its own exponent, and the sign of the original plays no part: -2E-7
  // becomes -7 because its exponent is -7.
  for (auto [in, out] : {std::pair<const char*, const char*>{"-2E-7", "-7E+0"},
                         {"5", "0"},
                         {"1.5E123", "1.23E+2"}}) {
    OBCD y = Obcd(in);
    BcdBuiltinExponentToNumber(&y);
    EXPECT_EQ(ObcdText(y), out) << in;
  }
}

TEST(EngineConvert, IntegerConversions) {
  OBCD x = {};
  // The magnitude 32768 does not fit a signed 16-bit integer, so this value fails if it is negated
  // in that width. The digits 3, 27, 68 fill bytes 0 to 2, and the word is 1004 in BCD plus 0x5000
  // for the sign, 0x6004.
  BcdBuiltinFromInt16(-32768, &x);
  const uint8_t expected[8] = {0x03, 0x27, 0x68, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(x.b, expected, 8), 0);
  EXPECT_EQ(BcdWordOf(&x), 0x6004);
  BcdBuiltinFromInt16(7, &x);
  EXPECT_EQ(ObcdText(x), "7E+0");
  BcdBuiltinFromInt16(0, &x);
  EXPECT_EQ(ObcdText(x), "0");
  BcdBuiltinFromInt32(INT32_MIN, &x);
  EXPECT_EQ(ObcdText(x), "-2.147483648E+9");
  BcdBuiltinFromInt32(1000000, &x);
  EXPECT_EQ(ObcdText(x), "1E+6");
  BcdBuiltinFromInt32(0, &x);
  EXPECT_EQ(ObcdText(x), "0");

  int16_t s = 0;
  for (auto [in, out] : {std::pair<const char*, int>{"-1", -1}, {"32767", 32767}, {"-32768", -32768}, {"0", 0},
                         {"120", 120}}) {
    OBCD y = Obcd(in);
    BcdBuiltinToInt16(&y, &s);
    EXPECT_EQ(s, out) << in;
  }
  OBCD minus_one = Obcd("-1");
  BcdBuiltinToInt16(&minus_one, &s);
  EXPECT_EQ(static_cast<uint16_t>(s), 0xFFFF);
  int32_t l = 0;
  // Both ends of the range are covered, since the magnitude of INT32_MIN is one more than
  // INT32_MAX. 1E9 has a single non-zero digit, so the other nine places must come from the
  // exponent.
  for (auto [in, out] : {std::pair<const char*, int32_t>{"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
                         {"-5", -5}, {"1E9", 1000000000}}) {
    OBCD y = Obcd(in);
    BcdBuiltinToInt32(&y, &l);
    EXPECT_EQ(l, out) << in;
  }
}

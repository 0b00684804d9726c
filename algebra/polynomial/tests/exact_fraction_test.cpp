// Integer gcd, extended gcd, byte gcd and the fraction operations on their
// edge cases (random values are checked against Python's fractions by
// rational_differential.py).
#include <gtest/gtest.h>

#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/polynomial/terms/exact_fraction.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using ExactFractionTest = qvtest::CasKernelTest;

BigInt* B(int32_t v) { return BigIntFromInt32(v); }

// Special values are sorted out before any digits are asked for. The conversion supplies the
// magnitude only, so the sign is read first and put in front.
std::string S(BigInt* b) {
  if (BigIntIsSpecial(b)) return "special";
  bool negative = BigIntIsNegative(b);
  CasCountedText* t = BigIntToCountedDecimal(b);
  std::string text(reinterpret_cast<const char*>(CasCountedBytes(t)), t->length);
  return negative ? "-" + text : text;
}

// Two statements fix the order of the conversions; within one + expression C++ leaves open which
// operand is evaluated first.
std::string FractionPair(BigInt* n, BigInt* d) {
  std::string first = S(n);
  return first + "/" + S(d);
}

TEST_F(ExactFractionTest, Gcd) {
  EXPECT_EQ(S(BigIntGcd(B(0), B(0))), "0");
  EXPECT_EQ(S(BigIntGcd(B(0), B(-7))), "7");
  EXPECT_EQ(S(BigIntGcd(B(-12), B(18))), "6");
  EXPECT_EQ(S(BigIntGcd(B(1), B(123456))), "1");
  // 2^20 and 3·2^12 share exactly 2^12 = 4096. The result is never negative in these cases, and an
  // overflowed operand makes it special.
  EXPECT_EQ(S(BigIntGcd(B(1 << 20), B(3 << 12))), "4096");
  BigInt* overflow = B(5);
  BigIntSetOverflow(overflow);
  EXPECT_EQ(S(BigIntGcd(overflow, B(10))), "special");
  EXPECT_EQ(ByteGcd(12, 0), 12);
  EXPECT_EQ(ByteGcd(0, 5), 5);
  EXPECT_EQ(ByteGcd(84, 36), 12);
}

TEST_F(ExactFractionTest, ExtendedGcd) {
  struct Case {
    int32_t a, b;
    const char* want;  // "g u v"
  } const cases[] = {
      {7, 3, "1 1 -2"}, {3, 7, "1 5 -2"}, {1, 9, "1 1 0"}, {9, 1, "1 0 1"}, {-7, 3, "1 1 -2"}, {0, 5, "5 0 1"},
  };
  // The coefficients satisfy u·|a| + v·|b| = g: for 7 and 3, 1·7 − 2·3 = 1. The pair −7 and 3
  // gives the same coefficients, so they belong to the magnitudes, not to the signed values.
  for (const Case& c : cases) {
    BigInt* u = nullptr;
    BigInt* v = nullptr;
    std::string g = S(BigIntExtendedGcd(B(c.a), B(c.b), &u, &v));
    std::string us = S(u);
    EXPECT_EQ(g + " " + us + " " + S(v), c.want) << c.a << " " << c.b;
  }
  // The common factor 2 is taken out first: u·120 + v·23 = 1.
  BigInt* u = nullptr;
  BigInt* v = nullptr;
  EXPECT_EQ(S(BigIntExtendedGcd(B(240), B(46), &u, &v)), "2");
  // Only the identity is checked, because u and v are not unique: adding 23 to u and subtracting
  // 120 from v keeps the sum.
  EXPECT_EQ(BigIntToInt32(u) * 120 + BigIntToInt32(v) * 23, 1);
}

TEST_F(ExactFractionTest, NormalizeAddMultiplyCompare) {
  BigInt* n;
  BigInt* d;
  // Normalizing moves the sign to the numerator and reduces: 6/−4 becomes −3/2. Zero becomes 0/1,
  // but 0/0 stays as it is, and an overflowed numerator leaves the denominator 4 unreduced.
  CasRatNormalize(B(6), B(-4), &n, &d);
  EXPECT_EQ(FractionPair(n, d), "-3/2");
  CasRatNormalize(B(0), B(5), &n, &d);
  EXPECT_EQ(FractionPair(n, d), "0/1");
  CasRatNormalize(B(0), B(0), &n, &d);
  EXPECT_EQ(FractionPair(n, d), "0/0");
  BigInt* overflow = B(6);
  BigIntSetOverflow(overflow);
  CasRatNormalize(overflow, B(4), &n, &d);
  EXPECT_EQ(FractionPair(n, d), "special/4");
  CasRatAdd(B(1), B(2), B(1), B(3), &n, &d);
  EXPECT_EQ(FractionPair(n, d), "5/6");
  CasRatAdd(B(1), B(2), B(1), B(2), &n, &d);
  EXPECT_EQ(FractionPair(n, d), "1/1");
  CasRatAdd(B(3), B(1), B(1), B(4), &n, &d);
  EXPECT_EQ(FractionPair(n, d), "13/4");
  // Adds a whole number to a fraction: 1/4 + 2 = (1 + 2·4)/4 = 9/4.
  CasRatMulAdd(B(1), B(4), B(2), &n, &d);
  EXPECT_EQ(FractionPair(n, d), "9/4");
  CasRatMultiply(B(2), B(3), B(-9), B(4), &n, &d);
  EXPECT_EQ(FractionPair(n, d), "-3/2");
  BigInt* a = B(1);
  BigInt* b = B(3);
  BigInt* c = B(2);
  BigInt* e = B(6);
  // The result is a code, not a signed difference: 0 for equal (1/3 and 2/6), 1 for greater, 2 for
  // less. Testing it for a negative value would never find "less". The operands are borrowed and
  // can be reused.
  EXPECT_EQ(CasRatCompare(a, b, c, e), 0);
  EXPECT_EQ(CasRatCompare(c, b, a, b), 1);
  EXPECT_EQ(CasRatCompare(a, e, a, b), 2);
  EXPECT_EQ(S(a), "1");  // not consumed
}

TEST_F(ExactFractionTest, FractionToDecimal) {
  OBCD x;
  // Starts at a value other than 0, so the check below shows that the call wrote it.
  uint32_t status = 9;
  CasRatToReal(&x, B(1), B(3), &status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(qvtest::Text(x), "3.33333333333333E-1");
  CasRatToReal(&x, B(-7), B(2), &status);
  EXPECT_EQ(qvtest::Text(x), "-3.5E+0");
  // 3/10^600 is far below the range of a double, yet it must convert without an underflow status.
  CasRatToReal(&x, B(3), BigIntPower(B(10), B(600)), &status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(qvtest::Text(x), "3E-600");
}

}  // namespace

// Complex pairs: the four operations, modulus and square root with their
// special values and the scalings that keep intermediate products in
// range; the work-value operations; the integer remainder.
#include "numbers/complex_pair.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/work_values.h"
#include "testing/bcd_literals.h"

using qvtest::Hex;
using qvtest::Num;
using qvtest::Text;

namespace {

// Derives the expected status from the expected text: "err17" gives 17, anything else, "undef" and
// "inf" included, gives 0. An error result thus has to return the same code that it stores.
uint16_t StatusOf(const std::string& text) {
  return text.rfind("err", 0) == 0 ? static_cast<uint16_t>(std::stoi(text.substr(3))) : 0;
}

CBCD Pair(const char* re, const char* im) { return {Num(re), Num(im)}; }

struct BinaryCase {
  uint16_t (*op)(CBCD*, const CBCD*);
  const char* name;
  const char* a[2];
  const char* b[2];
  // Compared directly with what Text prints, so it must be spelled that way, "4E+0" and not "4",
  // unlike the operands.
  const char* expected[2];
  uint16_t status;
};

}  // namespace

TEST(ComplexPair, IsReal) {
  CBCD z = Pair("3", "0");
  EXPECT_EQ(BcdComplexIsReal(&z), 1);
  z = Pair("3", "2");
  // The codes are 1 for a zero imaginary part, 2 for any other and 240 for an error in either
  // part. An infinite imaginary part counts as not zero, and an error in the real part counts even
  // when the imaginary part is 0.
  EXPECT_EQ(BcdComplexIsReal(&z), 2);
  z = Pair("3", "err17");
  EXPECT_EQ(BcdComplexIsReal(&z), 240);
  z = Pair("err9", "0");
  EXPECT_EQ(BcdComplexIsReal(&z), 240);
  z = Pair("3", "inf");
  EXPECT_EQ(BcdComplexIsReal(&z), 2);
}

TEST(ComplexPair, BinaryOperations) {
  // Makes the results independent of whichever engine an earlier test left current.
  BcdUseBuiltinEngine();
  // By hand, (1 + 2i) / (3 + 4i) is (11 + 2i) / 25, that is 0.44 and 0.08. With 3E900 and 4E900 as
  // divisor, r^2 + s^2 would reach 25E1800, and with 1E-999 it would vanish, yet both quotients
  // are representable. Error results differ: the failing additions and multiplications shown fill
  // both parts, while subtraction and division put the error in the real part and keep the left
  // imaginary part. For an infinite or logical operand division sets the imaginary part to 0.
  const BinaryCase kCases[] = {
      {CbcdAdd, "add", {"1", "2"}, {"3", "4"}, {"4E+0", "6E+0"}, 0},
      {CbcdAdd, "add", {"1", "err17"}, {"1", "1"}, {"err17", "err17"}, 17},
      {CbcdSubtract, "subtract", {"1", "2"}, {"3", "5"}, {"-2E+0", "-3E+0"}, 0},
      {CbcdSubtract, "subtract", {"err9", "2"}, {"3", "5"}, {"err9", "2E+0"}, 9},
      {CbcdMultiply, "multiply", {"1", "2"}, {"3", "4"}, {"-5E+0", "1E+1"}, 0},
      {CbcdMultiply, "multiply", {"2", "0"}, {"3", "0"}, {"6E+0", "0E+0"}, 0},
      // Unrounded products: 1/3-ish parts keep their 23 digits until the end.
      {CbcdMultiply, "multiply", {"0.333333333333333", "1"}, {"3", "1E-15"}, {"9.99999999999998E-1", "3E+0"}, 0},
      {CbcdMultiply, "multiply", {"1", "err17"}, {"1", "1"}, {"err17", "err17"}, 17},
      {CbcdDivide, "divide", {"1", "2"}, {"3", "4"}, {"4.4E-1", "8E-2"}, 0},
      {CbcdDivide, "divide", {"1", "2"}, {"0", "2"}, {"1E+0", "-5E-1"}, 0},
      {CbcdDivide, "divide", {"4", "2"}, {"2", "0"}, {"2E+0", "1E+0"}, 0},
      {CbcdDivide, "divide", {"6", "0"}, {"3", "0"}, {"2E+0", "0E+0"}, 0},
      {CbcdDivide, "divide", {"1", "1"}, {"0", "0"}, {"undef", "undef"}, 0},
      // Scaled so that neither r^2 + s^2 nor the products leave the range.
      {CbcdDivide, "divide", {"1", "1"}, {"1E-999", "1E-999"}, {"1E+999", "0E+0"}, 0},
      {CbcdDivide, "divide", {"3E900", "4E900"}, {"3E900", "4E900"}, {"1E+0", "0E+0"}, 0},
      {CbcdDivide, "divide", {"1E-990", "0"}, {"6E999", "8E999"}, {"0E+0", "0E+0"}, 0},
      {CbcdDivide, "divide", {"5E-500", "0"}, {"3E-500", "4E-500"}, {"6E-1", "-8E-1"}, 0},
      {CbcdDivide, "divide", {"9E999", "9E999"}, {"1", "1E-999"}, {"9E+999", "9E+999"}, 0},
      {CbcdDivide, "divide", {"1", "inf"}, {"1", "1"}, {"err8", "0E+0"}, 8},
      {CbcdDivide, "divide", {"1", "1"}, {"inf", "1"}, {"err8", "0E+0"}, 8},
      {CbcdDivide, "divide", {"1", "true"}, {"1", "1"}, {"undef", "0E+0"}, 0},
      {CbcdDivide, "divide", {"1", "2"}, {"3", "err12"}, {"err12", "2E+0"}, 12},
      {CbcdDivide, "divide", {"err5", "2"}, {"3", "err12"}, {"err5", "2E+0"}, 5},
  };
  for (const BinaryCase& c : kCases) {
    CBCD a = Pair(c.a[0], c.a[1]);
    CBCD b = Pair(c.b[0], c.b[1]);
    uint16_t status = c.op(&a, &b);
    // Built from the table and not from a, which holds the result by now.
    std::string what = std::string(c.name) + "((" + c.a[0] + ", " + c.a[1] + "), (" + c.b[0] + ", " + c.b[1] + "))";
    EXPECT_EQ(Text(a.re), c.expected[0]) << what;
    EXPECT_EQ(Text(a.im), c.expected[1]) << what;
    EXPECT_EQ(status, c.status) << what;
  }
}

TEST(ComplexPair, ModulusAndSquareRoot) {
  BcdUseBuiltinEngine();
  // For -3 + 4i the modulus is 5, so the real part is the root of (5 - 3) / 2 = 1 and the
  // imaginary part 4 / (2 * 1) = 2, with the sign of the original imaginary part. For 4E-10 and
  // 6E-900 the imaginary part is 6E-900 / 4E-5 = 1.5E-895, which would be lost if the small part
  // were dropped.
  const struct {
    const char* name;
    const char* z[2];
    // For the square root, 2 allows a complex result and 1 only a real one: in mode 1 a negative
    // real part or a nonzero imaginary part gives error 17 and leaves the imaginary part alone.
    uint16_t mode;  // 0: modulus
    const char* expected[2];
  } kCases[] = {
      {"abs", {"3", "4"}, 0, {"5E+0", "0E+0"}},
      {"abs", {"-3", "0"}, 0, {"3E+0", "0E+0"}},
      {"abs", {"0", "-7"}, 0, {"7E+0", "0E+0"}},
      {"abs", {"3E999", "4E999"}, 0, {"5E+999", "0E+0"}},
      {"abs", {"3E-999", "-4E-999"}, 0, {"5E-999", "0E+0"}},
      {"abs", {"1", "inf"}, 0, {"inf", "0E+0"}},
      {"abs", {"-inf", "1"}, 0, {"inf", "0E+0"}},
      {"abs", {"undef", "1"}, 0, {"undef", "0E+0"}},
      {"abs", {"1", "err17"}, 0, {"err17", "err17"}},
      {"sqrt", {"-4", "0"}, 2, {"0E+0", "2E+0"}},
      {"sqrt", {"4", "0"}, 2, {"2E+0", "0E+0"}},
      {"sqrt", {"-inf", "0"}, 2, {"0E+0", "inf"}},
      {"sqrt", {"0", "2"}, 2, {"1E+0", "1E+0"}},
      {"sqrt", {"0", "-2"}, 2, {"1E+0", "-1E+0"}},
      {"sqrt", {"3", "4"}, 2, {"2E+0", "1E+0"}},
      {"sqrt", {"-3", "4"}, 2, {"1E+0", "2E+0"}},
      {"sqrt", {"-3", "-4"}, 2, {"1E+0", "-2E+0"}},
      {"sqrt", {"3E998", "4E998"}, 2, {"2E+499", "1E+499"}},
      {"sqrt", {"-3E-998", "4E-998"}, 2, {"1E-499", "2E-499"}},
      // y vanishes when scaled: it is used unscaled.
      {"sqrt", {"1E900", "1E-900"}, 2, {"1E+450", "0E+0"}},
      {"sqrt", {"4E-10", "6E-900"}, 2, {"2E-5", "1.5E-895"}},
      // At the bottom of the range the halving would underflow.
      {"sqrt", {"0", "2E-999"}, 2, {"3.16227766016839E-500", "3.16227766016839E-500"}},
      {"sqrt", {"true", "0"}, 2, {"undef", "0E+0"}},
      {"sqrt", {"1", "undef"}, 2, {"undef", "0E+0"}},
      {"sqrt", {"1", "inf"}, 2, {"err8", "0E+0"}},
      {"sqrt", {"err3", "1"}, 2, {"err3", "1E+0"}},
      {"sqrt", {"-4", "0"}, 1, {"err17", "0E+0"}},
      {"sqrt", {"9", "0"}, 1, {"3E+0", "0E+0"}},
      {"sqrt", {"3", "4"}, 1, {"err17", "4E+0"}},
  };
  for (const auto& c : kCases) {
    CBCD z = Pair(c.z[0], c.z[1]);
    // Mode 0 exists only in this table and is never passed to CbcdSqrt.
    uint16_t status = c.mode == 0 ? CbcdAbs(&z) : CbcdSqrt(&z, c.mode);
    std::string what = std::string(c.name) + "(" + c.z[0] + ", " + c.z[1] + ") mode " + std::to_string(c.mode);
    EXPECT_EQ(Text(z.re), c.expected[0]) << what;
    EXPECT_EQ(Text(z.im), c.expected[1]) << what;
    // The real part alone decides the status, as each error case here stores its code there.
    EXPECT_EQ(status, StatusOf(c.expected[0])) << what;
  }
}

TEST(WorkValues, SpecialValuesAndScaling) {
  BcdUseBuiltinEngine();
  auto W = [](const char* t) { return qvtest::Work(Num(t)); };
  // Work values are packed back into a record to be read as text; infinities, undefined and errors
  // have to survive that way too.
  auto T = [](const BcdWorkNumber& w) { return Text(qvtest::Packed(w)); };
  BcdWorkNumber a = W("5"), b = W("inf");
  EXPECT_EQ(BcdWorkDivide(&a, &b), 0);
  EXPECT_EQ(T(a), "0E+0");
  a = W("inf"), b = W("-2");
  BcdWorkDivide(&a, &b);
  EXPECT_EQ(T(a), "-inf");
  a = W("inf"), b = W("-inf");
  BcdWorkAdd(&a, &b);
  EXPECT_EQ(T(a), "undef");
  a = W("1"), b = W("err12");
  // An error on the right replaces a and its code becomes the status, as with the record
  // operations.
  EXPECT_EQ(BcdWorkMultiply(&a, &b), 12);
  EXPECT_EQ(T(a), "err12");
  a = W("-4");
  EXPECT_EQ(BcdWorkSqrt(&a), 17);
  a = W("-inf");
  // Minus infinity is outside the domain just like -4, whereas plus infinity is its own root.
  EXPECT_EQ(BcdWorkSqrt(&a), 17);
  a = W("inf");
  EXPECT_EQ(BcdWorkSqrt(&a), 0);
  EXPECT_EQ(T(a), "inf");
  a = W("inf");
  // Scaling refuses an infinity with error 8, even though multiplying one by a finite number is
  // allowed.
  EXPECT_EQ(BcdWorkScalePow10(&a, 3), 8);
  a = W("-2");
  // Exponents run from -999 to 999, a span of 1998, so a shift of 1999 carries any nonzero number
  // out of the range: upwards to the infinity of its sign, downwards to 0.
  BcdWorkScalePow10(&a, 1999);
  EXPECT_EQ(T(a), "-inf");
  a = W("2");
  BcdWorkScalePow10(&a, -1999);
  EXPECT_EQ(T(a), "0E+0");
  a = W("3");
  BcdWorkSquare(&a);
  EXPECT_EQ(T(a), "9E+0");
}

TEST(IntegerRemainder, Cases) {
  BcdUseBuiltinEngine();
  // The remainder takes the sign of x and ignores that of y: -7 and 3 give -1, 7 and -3 give 1.
  // Operands that are not integers or reach 1E23 in magnitude give error 16, while
  // 9.99999999999999E22 is still computed exactly: 999999999999999 leaves 5 modulo 7, 10^8 leaves
  // 2, and 5 * 2 leaves 3. A zero divisor, an infinity or a logical value gives undefined with
  // status 0.
  const struct {
    const char* x;
    const char* y;
    const char* expected;
  } kCases[] = {
      {"10", "4", "2E+0"},       {"7", "3", "1E+0"},        {"-7", "3", "-1E+0"},
      {"7", "-3", "1E+0"},       {"10.5", "4", "err16"},    {"10", "4.5", "err16"},
      {"10", "0", "undef"},      {"0", "0", "undef"},       {"0", "4", "0E+0"},
      {"1E23", "3", "err16"},    {"5", "-1E23", "err16"},   {"9.99999999999999E22", "7", "3E+0"},
      {"123456789012345", "97", "1.2E+1"},
      {"inf", "3", "undef"},     {"3", "-inf", "undef"},    {"true", "3", "undef"},
      {"err9", "3", "err9"},     {"3", "err12", "err12"},
  };
  for (const auto& c : kCases) {
    OBCD x = Num(c.x), y = Num(c.y);
    uint16_t status = BcdMod(&x, &y);
    EXPECT_EQ(Text(x), c.expected) << "mod(" << c.x << ", " << c.y << ")";
    EXPECT_EQ(status, StatusOf(c.expected)) << "mod(" << c.x << ", " << c.y << ")";
  }
}

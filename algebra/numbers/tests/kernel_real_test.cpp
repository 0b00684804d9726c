// The kernel's checked decimal operations, raises, comparisons, tolerances,
// printing and the conversions between big integers and decimals.
#include <gtest/gtest.h>

#include <string>

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using KernelRealTest = qvtest::CasKernelTest;
using qvtest::Num;
using qvtest::Text;

// Feeds decimals written as short texts to the kernel's decimal operations and checks the two ways
// they report trouble. Checked operations store a value and write a status word, 0 when all is
// well; the others raise, and KernelRaise returns the code. The two ways can differ for the same
// operand: undefined gives status 251 but raises 15. The later tests cover tolerances, powers,
// printing and the conversion to and from big integers, which cuts or rounds whatever does not
// fit.
TEST_F(KernelRealTest, StatusWordsOfCheckedOperations) {
  struct Case {
    const char* a;
    const char* b;
    uint32_t status;
  } const cases[] = {{"1", "2", 0}, {"undef", "1", 251}, {"inf", "1", 15}, {"err3", "1", 15},
                     {"err16", "1", 16}, {"true", "1", 251}, {"9E999", "9E999", 15}};
  // Error operands do not all keep their own number: err3 gives 15 while err16 gives 16. A truth
  // value counts as undefined, and a product beyond the decimal range gives 15.
  for (const auto& c : cases) {
    OBCD out;
    uint32_t status = 99;
    CasRealMultiplyChecked(&out, Num(c.a), Num(c.b), &status);
    EXPECT_EQ(status, c.status) << c.a << " * " << c.b;
  }
  OBCD out;
  uint32_t status = 99;
  // The operation returns the address of its output, which lets other tests nest the call inside
  // Text.
  EXPECT_EQ(&out, CasRealAddChecked(&out, Num("1.5"), Num("2.25"), &status));
  EXPECT_EQ(Text(out), "3.75E+0");
  EXPECT_EQ(status, 0u);
  CasRealDivideChecked(&out, Num("1"), Num("0"), &status);
  EXPECT_EQ(status, 251u);
  EXPECT_EQ(Text(out), "undef");  // the value is stored whatever the status
  OBCD e;
  CasRealExpChecked(&e, Num("1"), &status);
  EXPECT_EQ(status, 0u);
  // The difference may have either sign, since the predicate looks at the magnitude; agreement to
  // one millionth is enough here.
  EXPECT_TRUE(CasRealIsBelowMicro(Num(std::to_string(2.718281828459045 - std::stod(Text(e))))));
}

TEST_F(KernelRealTest, RaisingOperations) {
  OBCD out;
  // A raise carries the error's own code 3, where the checked multiplication reported 15 for the
  // same operand.
  EXPECT_EQ(KernelRaise([&] { CasRealAbs(&out, Num("err3")); }), 3);
  EXPECT_EQ(KernelRaise([&] { CasRealAbs(&out, Num("undef")); }), 15);
  out = Num("-inf");
  EXPECT_EQ(KernelRaise([&] { CasRealCheck(&out); }), 15);
  struct Floor {
    const char* x;
    const char* floor;
  } const floors[] = {{"-2.5", "-3E+0"}, {"-2", "-2E+0"}, {"2.7", "2E+0"}, {"0", "0E+0"}};
  for (const auto& f : floors) EXPECT_EQ(Text(*CasRealFloor(&out, Num(f.x))), f.floor) << f.x;
  // The fraction is dropped before the range is tested, so 32767.9 still fits, while 32768 raises.
  EXPECT_EQ(CasRealToInt16(Num("32767.9")), 32767);
  EXPECT_EQ(CasRealToInt16(Num("-32768")), -32768);
  EXPECT_EQ(KernelRaise([] { CasRealToInt16(Num("32768")); }), 15);
  EXPECT_EQ(KernelRaise([] { CasRealToInt16(Num("1E20")); }), 15);
  EXPECT_EQ(CasRealSignum(Num("-0.5")), -1);
  // The argument is cut to an integer first: 3.9 gives 3! = 6. A negative argument gives 1 and
  // does not raise; 450! is past the decimal range and does.
  EXPECT_EQ(Text(*CasRealFactorial(&out, Num("3.9"))), "6E+0");
  EXPECT_EQ(Text(*CasRealFactorial(&out, Num("-4"))), "1E+0");
  EXPECT_EQ(Text(*CasRealFactorial(&out, Num("5"))), "1.2E+2");
  EXPECT_EQ(KernelRaise([&] { CasRealFactorial(&out, Num("450")); }), 15);
  EXPECT_EQ(Text(*CasRealFromText(&out, "-1.5\xE4\x04-3")), "-1.5E-3");
  EXPECT_EQ(Text(*CasRealFromConstantText(&out)), "6.430370685E-1");
}

TEST_F(KernelRealTest, ComparisonsAndTolerances) {
  EXPECT_TRUE(CasRealLess(Num("1"), Num("2")));
  EXPECT_FALSE(CasRealLess(Num("err5"), Num("2")));  // an error answer makes every predicate false
  EXPECT_TRUE(CasRealGreaterOrEqual(Num("2"), Num("2")));
  EXPECT_TRUE(CasRealIsMinusOne(Num("-1")));
  EXPECT_TRUE(CasRealIsIntegral(Num("-7")));
  EXPECT_FALSE(CasRealIsIntegral(Num("inf")));
  EXPECT_TRUE(CasRealIsBelowMicro(Num("-0.0000009")));
  // The bound itself is excluded: exactly one millionth no longer counts as below it.
  EXPECT_FALSE(CasRealIsBelowMicro(Num("0.000001")));
  EXPECT_TRUE(CasRealIsBelowE18(Num("9E-19")));
  OBCD x = Num("0.999999999999");
  // The value is 1E-12 away from 1, so it is replaced in place and the call returns 1. At a
  // distance of 1E-4, below, the value stays and the call returns 0.
  EXPECT_EQ(CasRealSnapToOne(&x), 1);
  EXPECT_EQ(Text(x), "1E+0");
  x = Num("0.9999");
  EXPECT_EQ(CasRealSnapToOne(&x), 0);
  EXPECT_EQ(Text(x), "9.999E-1");
}

TEST_F(KernelRealTest, PowerByteAndConstants) {
  OBCD out;
  // The exact cube would be -1E1500; the overflow shows as inf without a sign, although the power
  // is negative.
  EXPECT_EQ(Text(*CasRealPowerByte(&out, Num("-1E500"), 3)), "inf");
  // Zero to the power zero is defined as 1 here, not as undefined.
  EXPECT_EQ(Text(*CasRealPowerByte(&out, Num("0"), 0)), "1E+0");
  EXPECT_EQ(Text(*CasRealPowerByte(&out, Num("-2"), 7)), "-1.28E+2");
  EXPECT_EQ(Text(*CasRealSixteen(&out)), "1.6E+1");
  EXPECT_EQ(Text(*CasReal32768(&out)), "3.2768E+4");
  EXPECT_EQ(Text(*CasRealHuge(&out)), "9E+999");
  EXPECT_EQ(Text(*CasRealHalf(&out)), "5E-1");
  EXPECT_EQ(Text(*CasRealE14(&out)), "1E-14");
  EXPECT_EQ(Text(*CasRealPi(&out)), "3.14159265358979E+0");
}

TEST_F(KernelRealTest, AppendTextRaisesForValuesThatAreNotFinite) {
  CasOutSetCount(0);
  char* start = CasOutputBuffer();
  CasSetFullDigits(1);
  // The returned pointer marks the end of the written text, so it must lie beyond start.
  char* end = CasRealAppendText(Num("2.5"), start);
  EXPECT_GT(end, start);
  EXPECT_EQ(start[0], '2');
  EXPECT_EQ(KernelRaise([&] { CasRealAppendText(Num("err16"), start); }), 16);
  EXPECT_EQ(KernelRaise([&] { CasRealAppendText(Num("inf"), start); }), 15);
}

TEST_F(KernelRealTest, BigIntegersToAndFromDecimals) {
  OBCD out;
  uint32_t status = 99;
  BigIntToReal(&out, BigIntFromDecimalText("100000000000000000000"), &status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(Text(out), "1E+20");
  // Eighteen digits are rounded to fifteen: ...345678 ends as ...346, and this loss still leaves
  // the status at 0.
  BigIntToReal(&out, BigIntNegate(BigIntFromDecimalText("123456789012345678")), &status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(Text(out), "-1.23456789012346E+17");
  std::string power = "1" + std::string(600, '0');  // 10^600: far beyond 15 digits, inside the decimal range
  BigIntToReal(&out, BigIntFromDecimalText(power.c_str()), &status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(Text(out), "1E+600");

  struct Case {
    const char* x;
    const char* value;
  } const cases[] = {{"255.9", "255"}, {"-1000.7", "-1000"}, {"0.999", "0"}, {"0", "0"},
                     {"-1E20", "-100000000000000000000"}, {"1.23456789012345E17", "123456789012345000"},
                     {"1.20892581961463E24", "1208925819614630000000000"}};
  // Decimals are cut toward zero, so -1000.7 gives -1000 and not -1001. A decimal holds 15 digits,
  // so the places after them are filled with zeros, as in the last row.
  for (const auto& c : cases) {
    BigInt* b = BigIntFromReal(Num(c.x));
    // The decimal text holds the digits only, so the sign is read separately and put back for the
    // comparison.
    bool negative = BigIntIsNegative(b);
    CasCountedText* t = BigIntToCountedDecimal(b);
    std::string text(reinterpret_cast<const char*>(CasCountedBytes(t)), t->length);
    EXPECT_EQ((negative ? "-" : "") + text, c.value) << c.x;
  }
  // 9E999 is a finite decimal but too large for a big integer: the result is marked by its state
  // instead of a raise. Operands that are not finite raise, as the next two checks show.
  EXPECT_EQ(BigIntState(BigIntFromReal(Num("9E999"))), 4u);
  EXPECT_EQ(KernelRaise([] { BigIntFromReal(Num("err7")); }), 7);
  EXPECT_EQ(KernelRaise([] { BigIntFromReal(Num("inf")); }), 15);
}

}  // namespace

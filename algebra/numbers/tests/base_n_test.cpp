// Base-N expressions from typed text to the result text or code, and the
// rewriter's limits.
#include "algebra/numbers/base_n/base_n.h"

#include <gtest/gtest.h>

#include <string>

#include "algebra/numbers/integers/bigint_text.h"
#include "testing/cas_kernel_fixture.h"

namespace {

class BaseNTest : public qvtest::CasKernelTest {
 protected:
  // Folds both outcomes into one string, so a table row can expect either. The buffer is read only
  // when the code is 0; "Undefined" for 1/0 is therefore a result text, not a failure code.
  static std::string Calc(const std::string& text, int base) {
    char out[kBaseNOutSize];
    const int code = BaseNCalculate(text.c_str(), out, base);
    return code == 0 ? std::string(out) : "code=" + std::to_string(code);
  }
};

TEST_F(BaseNTest, Table) {
  // Powers group from the left, (2^3)^2 = 64, and an implied product binds tighter than division:
  // 6/2(3) is 6/6 = 1, but 6/2*3 is 9. Division truncates toward zero, so -7/2 is -3. Only the
  // final value must fit 32 bits, which lets 2^100/2^98 give 4, while 2147483647+1 ends in code
  // 28. A missing closing parenthesis is accepted, an extra one is not.
  struct Case {
    int base;
    const char* text;
    const char* result;
  } cases[] = {
      {10, "1+2*3", "7d"},
      {10, "2^3^2", "64d"},
      {10, "-2^2", "-4d"},
      {10, "2(3)", "6d"},
      {10, "(2)(3)", "6d"},
      {10, "6/2(3)", "1d"},
      {10, "6/2*3", "9d"},
      {10, "7/2", "3d"},
      {10, "-7/2", "-3d"},
      {10, "1/0", "Undefined"},
      {10, "0^0", "Undefined"},
      {10, "2^-1", "0d"},
      {16, "FFFFFFFF", "FFFFFFFFh"},
      {16, "FFFFFFFD", "FFFFFFFDh"},
      {16, "-1", "FFFFFFFFh"},
      {16, "100000000h", "code=28"},
      {10, "2147483647+1", "code=28"},
      {10, "2147483647", "2147483647d"},
      {10, "-2147483648", "-2147483648d"},
      {10, "5 and 3", "1d"},
      {10, "5 or 3", "7d"},
      {10, "5 xor 3", "6d"},
      {10, "not(0)", "-1d"},
      {10, "12 and 10+1", "8d"},
      {10, "101b+1", "6d"},
      {10, "1Fh+1", "32d"},
      {16, "1011b", "Bh"},
      {2, "101+1", "110b"},
      {8, "777+1", "1000o"},
      {2, "12", "code=2"},
      {10, "baseConvert(255,10,16)", "FF"},
      {10, "baseConvert(19,8,10)", "code=2"},
      {10, "baseConvert(1,1,10)", "code=2"},
      {10, "baseConvert(1,10", "code=2"},
      {10, "(1+2", "3d"},
      {10, "2+not(1)*3", "-4d"},
      {10, "3 3", "33d"},
      {10, "1+*2", "code=2"},
      {10, "(2)3", "code=2"},
      {10, "5+and 3", "code=2"},
      {10, "and 3", "code=2"},
      {10, "--3", "3d"},
      {10, "2*-3", "-6d"},
      {10, "2\xEE\x32" "3", "-6d"},
      {10, "6\xEE\x15" "2\xEE\x10" "3", "9d"},
      {10, "x", "code=2"},
      {10, "", "code=2"},
      {10, "1)", "code=2"},
      {10, "99999999999999999999-99999999999999999998", "1d"},
      {10, "2^100/2^98", "4d"},
      {10, "10^3000", "code=28"},
      {10, "(-1)^99999", "-1d"},
      {10, "(1+2)*2", "6d"},
      {10, "-(2+3)*2", "-10d"},
      {10, "1 or 2 and 4", "1d"},
  };
  for (const Case& c : cases) EXPECT_EQ(Calc(c.text, c.base), c.result) << c.text << " in base " << c.base;
}

TEST_F(BaseNTest, RewriterMakesPrecedenceExplicit) {
  std::string text = "1+2*3";
  // The text is rewritten in place, so a failed rewrite must stop the test before the comparison.
  ASSERT_EQ(BaseNRewrite(text), 0);
  EXPECT_EQ(text, "1+(2*3)");
  text = "5 and 3+1";
  ASSERT_EQ(BaseNRewrite(text), 0);
  // Arithmetic binds tighter than the logical operators; the outermost operator gets no
  // parentheses of its own.
  EXPECT_EQ(text, "5 and (3+1)");
  text = "1+";
  EXPECT_EQ(BaseNRewrite(text), kBaseNSyntax);
  // A syntax error leaves the caller's text as it was.
  EXPECT_EQ(text, "1+");
}

TEST_F(BaseNTest, LimitsEndInCodeFour) {
  // More nested operators than the stack holds.
  std::string deep;
  // The operator count alone is not the limit: 300 chained "and" fail here, while 2000 additions
  // pass below.
  for (int i = 0; i < 300; ++i) deep += "1 and ";
  deep += "1";
  EXPECT_EQ(Calc(deep, 10), "code=4");
  // Deeper parentheses than the operator stack holds.
  EXPECT_EQ(Calc(std::string(5000, '(') + "1", 10), "code=4");
  // Without operators or parentheses, the length of the number alone reaches the limit, and it is
  // reported as code 4, not as the range code 28.
  EXPECT_EQ(Calc(std::string(40000, '1'), 10), "code=4");
  // A long text within the limits is evaluated.
  std::string sum = "1";
  for (int i = 0; i < 2000; ++i) sum += "+1";
  EXPECT_EQ(Calc(sum, 10), "2001d");
}

TEST_F(BaseNTest, ResultTexts) {
  int code = 0;
  // A raise would skip the remaining checks inside the lambda, so the returned code is compared
  // with 0 at the end.
  int raised = KernelRaise([&] {
    std::string out;
    BigInt* v = BigIntFromInt32(-1);
    EXPECT_EQ(BigIntToBaseText(v, out, 2), 0);
    EXPECT_EQ(out, std::string(32, '1'));
    EXPECT_EQ(BigIntToBaseTextSuffixed(v, out, 8), 0);
    // Negative values are written as their 32-bit pattern: ten octal 7s cover 30 bits and the
    // leading 3 the other two.
    EXPECT_EQ(out, "37777777777o");
    // 4294967296 is 2^32, one more than 32 bits can hold. The call still returns a number on this
    // failure, and it has to be freed.
    BigIntFree(BigIntTo32BitPattern(BigIntFromDecimalText("4294967296"), &code));
    EXPECT_EQ(code, kBaseNRange);
    // Reset so that the range code from the previous call cannot be mistaken for the outcome of
    // the next.
    code = 0;
    BigInt* top = BigIntTo32BitPattern(BigIntFromDecimalText("4294967295"), &code);
    EXPECT_EQ(code, 0);
    // 4294967295 has all 32 bits set, which read as a signed value is -1.
    EXPECT_EQ(BigIntToInt32(top), -1);
    EXPECT_EQ(BigIntToBaseTextSuffixed(v, out, 16), 0);
    EXPECT_EQ(out, "FFFFFFFFh");
  });
  EXPECT_EQ(raised, 0);
}

}  // namespace

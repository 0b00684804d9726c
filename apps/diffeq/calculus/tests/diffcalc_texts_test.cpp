// The differential calculus's kernel texts: the derivative texts, the line
// through two points before and after normalising, number and text
// conversions and comparisons, and the four checks of a function text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/core/entries/points/graph_function_check.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/runtime/shell_services.h"
#include "apps/diffeq/calculus/diffcalc_checks.h"
#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "mathml/unicode_converter.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "storage/memory/main_memory.h"
#include "system/kernel_start.h"

namespace diffcalc {
namespace {

// Runs the text helpers directly against a started algebra kernel, with no page or frame behind
// them. The fixture brings the kernel up before each test, then the tests feed expressions through
// tables of cases or single calls and compare the resulting text, number or status code. Results
// mostly come back through reference or pointer arguments, while the return value carries the
// status. Those codes differ from helper to helper, so the expected numbers are part of what is
// pinned here.
class DiffCalcTexts : public ::testing::Test {
 protected:
  // A kernel that does not start fails the assertion here, and googletest then skips the test
  // body.
  void SetUp() override {
    CasResetDefaultSetupFlags();
    McsInitArena();
    ASSERT_TRUE(shell::StartAlgebraKernel());
  }
  // Needed for literals with characters beyond ASCII, such as the root sign; plain ASCII texts
  // elsewhere go straight into QVString.
  static QVString Calc(const char* utf8) { return QVString(CalcTextFromUtf8(utf8).c_str()); }
  static OBCD Number(int16_t n) {
    OBCD x{};
    BcdFromInt16(n, &x);
    return x;
  }
};

// The split falls at the first bar: x|x>0|x<1 differentiates only x and carries both conditions
// behind the closing bracket. An empty f reads as y=x in the function text, yet the derivative
// texts keep an empty diff().
TEST_F(DiffCalcTexts, DerivativeTextsKeepTheConditionOutsideDiff) {
  struct Case {
    const char* f;
    const char* text;
    const char* first;
    const char* second;
  } cases[] = {
      {"x^2|x>0", "y=x^2|x>0", "y=diff(x^2)|x>0", "y=diff(diff(x^2))|x>0"},
      {"sin(x)", "y=sin(x)", "y=diff(sin(x))", "y=diff(diff(sin(x)))"},
      {"", "y=x", "y=diff()", "y=diff(diff())"},
      {"x|x>0|x<1", "y=x|x>0|x<1", "y=diff(x)|x>0|x<1", "y=diff(diff(x))|x>0|x<1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FunctionText(c.f), c.text) << c.f;
    EXPECT_EQ(FirstDerivativeText(c.f), c.first) << c.f;
    EXPECT_EQ(SecondDerivativeText(c.f), c.second) << c.f;
  }
}

TEST_F(DiffCalcTexts, TheLineThroughTwoPointsIsBuiltAsTextAndNormalised) {
  // First case: slope (5-1)/(3-1) = 2 and intercept 1-2*1 = -1, hence 2*x+(-1). The raw text drops
  // a zero slope's x term, a slope factor of 1 and a zero intercept, so a level line starts with a
  // bare plus until it is normalised. One undefined y makes both texts Undefined.
  struct Case {
    const char *xd, *yd, *xe, *ye;
    const char* raw;
    const char* line;
  } cases[] = {
      {"1", "1", "3", "5", "2*x+(-1)", "2\xc2\xb7x-1"},
      {"0", "2", "5", "2", "+(2)", "2"},
      {"0", "0", "1", "1", "x", "x"},
      {"1", "1", "3", "Undefined", "Undefined", "Undefined"},
      {"1", "Undefined", "3", "5", "Undefined", "Undefined"},
  };
  for (const Case& c : cases) {
    QVString raw;
    const QVString line = BuildLineThroughPoints(QVString(c.xd), QVString(c.yd), QVString(c.xe), QVString(c.ye), &raw);
    EXPECT_STREQ(raw.Text(), c.raw) << c.xd << " " << c.yd << " " << c.xe << " " << c.ye;
    EXPECT_EQ(Utf8FromCalcText(line.Text()), c.line) << c.raw;
  }
  EXPECT_EQ(Utf8FromCalcText(BuildLineFromNumbers(Number(1), Number(1), Number(3), Number(5)).Text()), "2\xc2\xb7x-1");
  OBCD undefined{};
  BcdSetUndefined(&undefined);
  EXPECT_STREQ(BuildLineFromNumbers(Number(1), Number(1), Number(3), undefined).Text(), "Undefined");
}

TEST_F(DiffCalcTexts, EvaluationNumbersAndComparisons) {
  QVString result;
  OBCD value{};
  EXPECT_EQ(EvaluateToText(result, QVString("approx((5)-(1))"), &value), 0);
  EXPECT_STREQ(result.Text(), "4");
  // Equality is reported as 0 and a difference as -1, so the result must not be read as a truth
  // value.
  EXPECT_EQ(NumbersEqual(value, Number(4)), 0);
  EXPECT_EQ(NumbersEqual(value, Number(5)), -1);
  // An empty expression reports success but leaves the earlier result in place; code 0 alone does
  // not show that something was evaluated.
  result = QVString("kept");
  EXPECT_EQ(EvaluateToText(result, QVString(""), nullptr), 0);
  EXPECT_STREQ(result.Text(), "kept");
  EXPECT_EQ(EvaluateToDefinedText(result, QVString("1/0"), nullptr), -1);
  // The derivative is 3*x^2, which at x=2 gives 12.
  EXPECT_EQ(EvaluateToDefinedText(result, QVString("diff(x^3)|x=2"), &value), 0);
  EXPECT_STREQ(result.Text(), "12");

  QVString text;
  EXPECT_EQ(NumberToText(text, Number(-7)), 0);
  EXPECT_STREQ(text.Text(), "-7");
  OBCD undefined{};
  BcdSetUndefined(&undefined);
  // The -7 from the call before is cleared when the number is refused.
  EXPECT_EQ(NumberToText(text, undefined), 15);
  EXPECT_STREQ(text.Text(), "");
  OBCD threeQuarters{};
  EXPECT_EQ(TextToNumber(value, QVString("3/4")), 0);
  EXPECT_EQ(TextToNumber(threeQuarters, QVString("0.75")), 0);
  EXPECT_EQ(NumbersEqual(value, threeQuarters), 0);
  EXPECT_EQ(TextToNumber(value, QVString("1/0")), 15);
  // Unlike 1/0, the word itself converts with code 0, so a caller has to look at the number's
  // class as well.
  EXPECT_EQ(TextToNumber(value, QVString("Undefined")), 0);
  EXPECT_EQ(BcdClassify(&value), 5);

  const OBCD one = Number(1), two = Number(2), three = Number(3);
  // The tested value is the middle argument and the flag admits the ends: 1 in 1 to 3 passes with
  // true and fails with false. An undefined value lies in no range.
  EXPECT_TRUE(IsBetween(true, one, two, three));
  EXPECT_TRUE(IsBetween(true, one, one, three));
  EXPECT_FALSE(IsBetween(false, one, one, three));
  EXPECT_FALSE(IsBetween(true, two, one, three));
  EXPECT_FALSE(IsBetween(true, one, undefined, three));
  ResetViewWindowToInitial();
  EXPECT_TRUE(IsXInViewWindow(one));
  EXPECT_FALSE(IsXInViewWindow(Number(1000)));
}

TEST_F(DiffCalcTexts, CheckNumericValueRefusesTruthValuesSpecialValuesListsAndMatrices) {
  // Code 0 means only that nothing was refused, not that the text is a number: a formula, a
  // string, an empty text and a broken one all pass.
  struct Case {
    const char* text;
    int32_t code;
  } cases[] = {
      {"1=1", 16},       // TRUE
      {"1>2", 16},       // FALSE
      {"1/0", 32},       // undefined
      {"ln(0)", 32},     // minus infinity
      {"{1,2}", 32},     // a list
      {"[[1,2]]", 32},   // a matrix
      {"\xe2\x88\x9a(-2)", 16},  // the evaluation fails (not real)
      {"2.5", 0},        // a finite real
      {"x^2", 0},        // not a number
      {"\"abc\"", 0},    // a text
      {"", 0},           // empty
      {"1+", 0},         // does not tokenise
  };
  for (const Case& c : cases) EXPECT_EQ(CheckNumericValue(Calc(c.text)), c.code) << c.text;
  QVString shown;
  EXPECT_EQ(CheckNumericValue(QVString("5/2"), &shown), 0);
  EXPECT_STREQ(shown.Text(), "2.5");
}

TEST_F(DiffCalcTexts, FunctionChecksOfXAtOneAndForGraphing) {
  EXPECT_EQ(CheckFunctionOfX(Calc("x^2+sin(x)")), 0);
  EXPECT_EQ(CheckFunctionOfX(Calc("1+")), 2);
  // The square root of x-2 is not real at 1: that passes.
  EXPECT_EQ(CheckEvaluatesAtOne(Calc("\xe2\x88\x9a(x-2)"), "x"), 0);
  EXPECT_EQ(CheckEvaluatesAtOne(Calc("x^2"), "x"), 0);
  // A failure to be real at 1 is tolerated, but a name other than the given variable is not.
  EXPECT_NE(CheckEvaluatesAtOne(Calc("y"), "x"), 0);
  QVString display;
  EXPECT_EQ(CheckGraphableText(display, Calc("3/4")), 0);
  EXPECT_STREQ(display.Text(), "0.75");
  EXPECT_EQ(CheckGraphableText(display, Calc("{1,2}")), 32);
  // The numeric check lets this same string through with 0; the graphing check is the stricter
  // one.
  EXPECT_EQ(CheckGraphableText(display, Calc("\"abc\"")), 32);
  EXPECT_EQ(CheckGraphableText(display, Calc("1+")), 2);
  uint32_t error = 0;
  EXPECT_TRUE(TryConvertLinearText(Calc("1/2+x"), 0, nullptr, &error));
  EXPECT_EQ(error, 0u);
  EXPECT_FALSE(TryConvertLinearText(Calc("1+"), 0, nullptr, &error));
  EXPECT_NE(error, 0u);
  EXPECT_FALSE(TryConvertLinearText(QVString(""), 0, nullptr, nullptr));
}

TEST_F(DiffCalcTexts, TheKernelsGraphCheckRefusesLongAndReservedNamesAndUnusableImages) {
  const auto parsed = [](const char* text) {
    std::vector<uint8_t> tokens;
    EXPECT_EQ(TokeniseQVString(tokens, QVString(text)), 0) << text;
    int32_t status = 0;
    // The image is allocated with malloc, so it outlives the kernel heap reset below and the test
    // has to free it.
    uint8_t* image = CasParseFunctionText(reinterpret_cast<const char*>(tokens.data()),
                                          [](uint32_t n) { return std::malloc(n); }, &status);
    CasHeapReset();
    return image;
  };
  uint8_t* square = parsed("x^2");
  uint8_t* pair = parsed("{x,2*x,3}");
  ASSERT_NE(square, nullptr);
  ASSERT_NE(pair, nullptr);
  uint32_t count = 0;
  // The count is the number of curves: 1 for a single expression, 3 for the three-element list,
  // whose constant 3 counts too.
  EXPECT_EQ(CasCheckGraphFunction(square, "x", &count), 0u);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(CasCheckGraphFunction(pair, "x", &count), 0u);
  EXPECT_EQ(count, 3u);
  EXPECT_EQ(CasCheckGraphFunction(square, "abcdefghi", &count), 39u);
  EXPECT_EQ(CasCheckGraphFunction(square, "sin", &count), 35u);
  EXPECT_EQ(CasCheckGraphFunction(nullptr, "x", &count), 2u);
  std::free(square);
  std::free(pair);
}

}  // namespace
}  // namespace diffcalc

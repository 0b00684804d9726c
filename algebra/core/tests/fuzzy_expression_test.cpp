// Three-valued comparisons of expressions, evaluation at a point through
// the route memo (fast tree evaluator first, kernel as fallback) and the
// fuzzy expression's approximate form.
#include "algebra/core/entries/expressions/qv_fuzzy_expression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/core/entries/points/point_values.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/shell_services.h"
#include "numbers/obcd.h"
#include "platform/break_poll.h"
#include "storage/memory/main_memory.h"
#include "testing/bcd_literals.h"
#include "testing/cas_kernel_fixture.h"

namespace {

using qvtest::Num;
using qvtest::Text;

class FuzzyTest : public qvtest::CasEvaluationTest {
 protected:
  void SetUp() override {
    CasEvaluationTest::SetUp();
    McsInitArena();
  }
};

// Short names keep the truth table below readable as a table.
constexpr int32_t F = QVFuzzyBool::kFalse;
constexpr int32_t T = QVFuzzyBool::kTrue;
constexpr int32_t U = QVFuzzyBool::kUndecided;

TEST(FuzzyBoolTest, ThreeValuedLogic) {
  struct Row {
    int32_t a, b, orValue, andValue, xorValue;
  };
  // The result is undecided just where the known operand does not settle it: false and undecided
  // is false, true or undecided is true, but an xor with an undecided side stays undecided.
  const Row rows[] = {
      {F, F, F, F, F}, {F, T, T, F, T}, {F, U, U, F, U}, {T, T, T, T, F}, {T, U, T, U, U}, {U, U, U, U, U},
  };
  for (const Row& r : rows) {
    QVFuzzyBool a{r.a};
    QVFuzzyBool b{r.b};
    EXPECT_EQ(a.Or(b).value, r.orValue) << r.a << r.b;
    // Or is also checked with its operands swapped, since the table lists each mixed pair in one
    // order.
    EXPECT_EQ(b.Or(a).value, r.orValue) << r.a << r.b;
    EXPECT_EQ(a.And(b).value, r.andValue) << r.a << r.b;
    EXPECT_EQ(a.Xor(b).value, r.xorValue) << r.a << r.b;
  }
  EXPECT_EQ(QVFuzzyBool{F}.Not().value, T);
  EXPECT_EQ(QVFuzzyBool{T}.Not().value, F);
  EXPECT_EQ(QVFuzzyBool{U}.Not().value, U);
}

TEST_F(FuzzyTest, ComparisonsAnswerTrueFalseOrUndecided) {
  QVExpression sum("2+2", 0);
  // Compare answers 0 for equal values and 3 when there is no tree to compare, as checked further
  // down.
  EXPECT_EQ(sum.Compare(QVExpression(Num("4"), false)), 0);
  EXPECT_EQ((sum == 4).value, T);
  EXPECT_EQ((sum != 4).value, F);
  EXPECT_EQ((sum > Num("3.5")).value, T);
  EXPECT_EQ((sum <= 3).value, F);
  QVExpression x("x", 0);
  // x has no value here, so its order against 1 cannot be told. Against itself no value is needed.
  EXPECT_EQ((x < 1).value, U);
  EXPECT_EQ((x == x).value, T);  // identical trees
  EXPECT_EQ(QVExpression().Compare(sum), 3);
  EXPECT_EQ((QVExpression("1/0", 0) < 1).value, U);  // an error result
}

TEST_F(FuzzyTest, PointValuesThroughBothRoutes) {
  QVExpression e("x^2+1", 0);
  e.Evaluate();
  QVExpression x("x", 0);
  OBCD out;
  EXPECT_EQ(Text(e.EvaluateAt(out, x, Num("2"), 1)), "5E+0");
  // 0 means that the fast evaluator gave the answer, 2^2+1 = 5, and that the kernel was not
  // needed.
  EXPECT_EQ(e.RouteMemo(), 0);
  CasAppNode* tree = e.GetTree();
  EXPECT_EQ(Text(*CasEvaluateAtPoint(&out, tree, x.GetTree(), Num("3"))), "1E+1");
  int32_t status = -1;
  QVExpression inverse("1/x", 0);
  inverse.Evaluate();
  // 1/x has no value at 0. That shows in the class of the number written to out, so a caller has
  // to classify it before use.
  CasEvaluateAtPointStatus(&out, inverse.GetTree(), x.GetTree(), Num("0"), &status);
  EXPECT_EQ(BcdClassify(&out), 5) << Text(out);
  QVExpression y("y", 0);
  QVExpression both("x*y", 0);
  both.Evaluate();
  EXPECT_EQ(Text(both.EvaluateAt2(out, x, Num("3"), y, Num("4"), 1, &status)), "1.2E+1");
}

// The factorial is beyond the fast evaluator: the kernel route answers and is used from
// then on. A Break during the kernel route leaves the memo as it was.
TEST_F(FuzzyTest, RouteMemo) {
  QVExpression x("x", 0);
  OBCD out;
  QVExpression factorial("x!", 0);
  factorial.Evaluate();
  // The poll reports a Break whenever it is asked. It must be removed again before the next
  // evaluation, which would otherwise be stopped as well.
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  EXPECT_TRUE(BcdClassify(&factorial.EvaluateAt(out, x, Num("4"), 1)) == 240);
  platform::SetBreakPoll(nullptr);
  // The interrupted run proves nothing about which route works, so the memo still says 0 and the
  // next call tries again. That one gets 4! = 24 from the kernel and sets the memo to 2.
  EXPECT_EQ(factorial.RouteMemo(), 0);
  EXPECT_EQ(Text(factorial.EvaluateAt(out, x, Num("4"), 1)), "2.4E+1");
  EXPECT_EQ(factorial.RouteMemo(), 2);
  EXPECT_EQ(Text(factorial.EvaluateAt(out, x, Num("5"), 1)), "1.2E+2");
  EXPECT_EQ(factorial.RouteMemo(), 2);
  // The counterpart: the fast evaluator can do a square, so its memo stays at 0 after a successful
  // answer.
  QVExpression square("x^2", 0);
  square.Evaluate();
  EXPECT_EQ(Text(square.EvaluateAt(out, x, Num("3"), 1)), "9E+0");
  EXPECT_EQ(square.RouteMemo(), 0);
}

TEST_F(FuzzyTest, KernelRouteLeavesTheModesAsTheyWere) {
  // The marker stands for the state of main memory. Comparing it before and after shows that the
  // route left no trace there.
  uint8_t marker[16];
  McsGetStateMarker(marker);
  CasShellSetSetupFlag(3, 2);
  CasSetKernelComplexFlag(1);
  CasSetApproxFlag(0);
  QVExpression e("√(x)", 0);
  e.Evaluate();
  QVExpression x("x", 0);
  OBCD out;
  // Complex results are switched on above, yet the root of -4 does not come back as a value: point
  // values are real ones.
  CasEvaluateAtPointSafe(&out, e.GetTree(), x.GetTree(), Num("-4"), 1);
  EXPECT_EQ(BcdClassify(&out), 5) << Text(out);  // no real value
  EXPECT_EQ(CasShellGetSetupFlag(3), 2);
  EXPECT_EQ(CasGetKernelComplexFlag(), 1u);
  EXPECT_EQ(CasGetApproxFlag(), 0u);
  uint8_t after[16];
  McsGetStateMarker(after);
  EXPECT_EQ(std::memcmp(marker, after, sizeof marker), 0);
  // Leaves the setup flag at 1 for whatever runs next.
  CasShellSetSetupFlag(3, 1);
}

TEST_F(FuzzyTest, FuzzyExpressionChoosesItsTree) {
  QVExpression square("x^2", 0);
  square.Evaluate();
  QVFuzzyExpression fuzzy(square);
  // Fatal on failure, because with two null trees the comparison below would hold without showing
  // anything.
  ASSERT_NE(fuzzy.ApproximateForm().GetTree(), nullptr);
  EXPECT_EQ(fuzzy.GetTree(), fuzzy.ApproximateForm().GetTree());
  QVExpression x("x", 0);
  OBCD out;
  EXPECT_EQ(Text(fuzzy.EvaluateAt(out, x, Num("1.5"), 1)), "2.25E+0");
  // For a sine, the tree handed out is the expression's own and not the approximate form,
  // whichever angle unit is set.
  for (int unit : {0, 1, 2}) {
    CasSetAngleUnit(unit);
    QVExpression sine("sin(x)", 0);
    sine.Evaluate();
    QVFuzzyExpression trig(sine);
    EXPECT_EQ(trig.GetTree(), trig.QVExpression::GetTree()) << unit;
  }
  // The loop ends with unit 2, so a definite unit is set before going on.
  CasSetAngleUnit(1);
  QVFuzzyExpression copy(fuzzy);
  // The pointers are equal: the copy shares the approximate tree instead of duplicating it.
  EXPECT_EQ(copy.ApproximateForm().GetTree(), fuzzy.ApproximateForm().GetTree());
}

}  // namespace

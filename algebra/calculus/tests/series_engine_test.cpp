// The Taylor engine on series records: the terms each rule gives, the known
// order it leaves, the failures, and re-expansion.
#include <gtest/gtest.h>

#include <string>

#include "algebra/calculus/series/series.h"
#include "algebra/calculus/series/series_rules.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using qvtest::Show;

// The record of f about the point, expanded to order n; "fail" for the
// failure node, else "K: terms".
std::string Expand(const char* f, const char* point, int32_t n) {
  std::string shown;
  int code = CasGuard([&] {
    CasNode* s = CasNewSeriesRecord(qvtest::Var("x"), Parsed(point), Parsed(f), 0);
    uint8_t flag = 0;
    s = CasSeriesTerms(s, n, &flag);
    if (CasIsSeriesFailure(s)) {
      shown = "fail";
    } else {
      shown = Show(CasGetArg(s, kSeriesKnownOrder)) + ": " + Show(CasGetArg(s, kSeriesTermList));
      EXPECT_EQ(Show(CasGetArg(s, kSeriesExpression)), Show(Parsed(f))) << "the expression is restored";
    }
  });
  EXPECT_EQ(code, 0);
  return shown;
}

struct SeriesCase {
  const char* f;
  const char* point;
  int32_t order;
  const char* expected;
};

class SeriesTable : public CalculusTest, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(SeriesTable, Terms) {
  const SeriesCase& c = GetParam();
  EXPECT_EQ(Expand(c.f, c.point, c.order), c.expected) << c.f << " at " << c.point;
}

constexpr SeriesCase kRulesSeriesCases[] = {
    // The polynomial path: known order N, terms by collection.
    SeriesCase{"(x+1)^3", "0", 2, "2: op7(op7(2,3),op7(1,3),op7(0,1))"},
    SeriesCase{"1/x", "0", 3, "3: op7(op7(-1,1))"},
    // 1/x at 1 through the power rule: 1, -1, 1, ...
    SeriesCase{"1/x", "1", 3, "4: op7(op7(3,-1),op7(2,1),op7(1,-1),op7(0,1))"},
    SeriesCase{"ⅇ^x", "0", 4, "5: op7(op7(4,1/24),op7(3,1/6),op7(2,1/2),op7(1,1),op7(0,1))"},
    SeriesCase{"2^x", "0", 2, "3: op7(op7(2,(1/2*(op19(2)^2))),op7(1,op19(2)),op7(0,1))"},
    SeriesCase{"ln(1+x)", "0", 3, "4: op7(op7(3,1/3),op7(2,-1/2),op7(1,1))"},
    SeriesCase{"sin(x)", "0", 5, "6: op7(op7(5,1/120),op7(3,-1/6),op7(1,1))"},
    // Puiseux: x^(1/2) keeps its fractional exponent.
    SeriesCase{"x^(1/2)", "0", 2, "3: op7(op7(1/2,1))"},
    // Coefficients free of x but not numbers.
    SeriesCase{"ⅇ^(x+y)", "0", 2, "3: op7(op7(2,(1/2*(e^y))),op7(1,(e^y)),op7(0,(e^y)))"},
    // Failures: ln x at 0, e^(1/x) at 0, abs, a function whose derivative stays held.
    SeriesCase{"ln(x)", "0", 3, "fail"}, SeriesCase{"ⅇ^(1/x)", "0", 3, "fail"},
    SeriesCase{"abs(x)", "0", 3, "fail"}, SeriesCase{"f(x)", "0", 2, "fail"},
};
INSTANTIATE_TEST_SUITE_P(
    Rules, SeriesTable,
    ::testing::ValuesIn(kRulesSeriesCases));

TEST_F(CalculusTest, SineToOrderOneTakesTheShortcut) { EXPECT_EQ(Expand("sin(x)", "0", 1), "1: op7(op7(1,1))"); }

TEST_F(CalculusTest, ExpandingToALowerOrderReturnsTheRecordUnchanged) {
  int code = KernelRaise([] {
    CasNode* s = CasNewSeriesRecord(qvtest::Var("x"), CasIntZero(), Parsed("ⅇ^x"), 0);
    uint8_t flag = 0;
    s = CasSeriesTerms(s, 4, &flag);
    const std::string before = Show(s);
    CasNode* again = CasSeriesTerms(s, 2, &flag);
    EXPECT_EQ(again, s);
    EXPECT_EQ(Show(again), before);
    // A higher order extends the same record.
    again = CasSeriesTerms(again, 5, &flag);
    EXPECT_EQ(Show(CasGetArg(again, kSeriesKnownOrder)), "6");
  });
  EXPECT_EQ(code, 0);
}

// e^(x+1) at 0: every derivative's value is e, divided by k! exactly.
TEST_F(CalculusTest, TaylorsFormulaDividesByTheExactFactorial) {
  int code = KernelRaise([] {
    CasNode* s = CasNewSeriesRecord(qvtest::Var("x"), CasIntZero(), Parsed("ⅇ^(x+1)"), 0);
    uint8_t flag = 0;
    s = CasSeriesByDerivatives(s, 10, &flag);
    ASSERT_FALSE(CasIsSeriesFailure(s));
    const std::string shown = Show(CasGetArg(s, kSeriesTermList));
    EXPECT_EQ(shown.find("op7(op7(10,(1/3628800*e)),op7(9,(1/362880*e)),op7(8,(1/40320*e))"), 0u) << shown;
    EXPECT_EQ(Show(CasGetArg(s, kSeriesKnownOrder)), "11");
  });
  EXPECT_EQ(code, 0);
}

// Taylor's formula refuses a function whose value at the point turned a
// power into 1 (e^x at 0 is e^0): the power-to-one mark is set.
TEST_F(CalculusTest, TaylorsFormulaRefusesOnceAPowerBecameOne) {
  int code = KernelRaise([] {
    CasNode* s = CasNewSeriesRecord(qvtest::Var("x"), CasIntZero(), Parsed("ⅇ^x"), 0);
    uint8_t flag = 0;
    s = CasSeriesByDerivatives(s, 3, &flag);
    EXPECT_TRUE(CasIsSeriesFailure(s));
    EXPECT_EQ(CasPowerToOneMark(), 1u);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, SeriesAtInfinityIsTheSeriesOfTheReciprocalVariable) {
  // 1/(x+1) at +∞: x⁻¹ − x⁻² + x⁻³ in powers of 1/x, from the positive side.
  int code = KernelRaise([] {
    CasNode* s = CasNewSeriesRecord(qvtest::Var("x"), CasPlusInfinity(), Parsed("1/(x+1)"), 0);
    uint8_t flag = 0;
    s = CasSeriesTerms(s, 3, &flag);
    ASSERT_FALSE(CasIsSeriesFailure(s));
    EXPECT_EQ(Show(CasGetArg(s, kSeriesTermList)), "op7(op7(3,1),op7(2,-1),op7(1,1))");
    EXPECT_EQ(Show(CasGetArg(s, kSeriesPoint)), "0");
    EXPECT_EQ(Show(CasGetArg(s, kSeriesDirection)), "1");
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, TermListServices) {
  int code = KernelRaise([] {
    CasNode* a = Parsed("{{2,3},{1,5},{0,7}}");
    EXPECT_EQ(Show(CasSeriesCoefficient(a, qvtest::Int(1))), "5");
    EXPECT_EQ(Show(CasSeriesCoefficient(a, qvtest::Int(4))), "0");
    // Σ j·b_j·a_(k−j): with A = B = 7 + 5x + 3x², k = 2: 1·5·5 (+ 2·3·7 in full).
    EXPECT_EQ(Show(CasSeriesConvolve(a, a, 2)), "25");
    EXPECT_EQ(Show(CasSeriesConvolveFull(a, a, 2)), "67");
    EXPECT_EQ(Show(CasSeriesTruncate(CasCopyTree(a), 1)), "op7(op7(1,5),op7(0,7))");
  });
  EXPECT_EQ(code, 0);
}

}  // namespace

// The approximation pass in its modes (the approx command, the final pass of
// an approximate calculation, the light pass of Decimal mode), the number
// mode applied to a calculation's input, and the conversions of the numbers
// inside sums, products and powers.
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/exact/approximation.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class ApproximationModesTest : public CasEvaluationTest {};

std::string Approximated(CasNode* tree, uint8_t mode, uint32_t* changed = nullptr) {
  CasNode* r = CasApproximate(tree, changed, mode);
  std::string shown = Show(r);
  CasFreeTree(r);
  return shown;
}

TEST_F(ApproximationModesTest, ModesTreatConstantsAndHeldFormsApart) {
  KernelRaise([] {
    // pi stays exact only in the light pass; a trigonometric argument holding pi too.
    EXPECT_EQ(Approximated(Sum({CasPi(), Frac(1, 2)}), 0), "3.64159265358979E+0");
    EXPECT_EQ(Approximated(Sum({Var("x"), CasPi(), Frac(1, 2)}), 255), "(x+pi+5E-1)");
    EXPECT_EQ(Approximated(Node(kOpSin, {Prod({Frac(1, 3), CasPi()})}), 255), "sin((1/3*pi))");
    // The final pass keeps a held product (inside it, as in the approx
    // command, groupings are dropped); the approx command drops both.
    CasNode* held = Node(kOpHeldProduct, {Frac(1, 2), Node(kOpGrouping, {Var("x")})});
    EXPECT_EQ(Approximated(CasCopyTree(held), 1), "op91(5E-1,x)");
    EXPECT_EQ(Approximated(held, 0), "(5E-1*x)");
    // An integer exponent of a decimal base stays exact in the final pass.
    EXPECT_EQ(Approximated(Pow(Var("x"), Int(2)), 1), "(x^2)");
  });
}

// A product with a quotient of integers divides by the denominator: a/3 is
// the correctly rounded quotient, not a times the rounded 1/3 (one unit low
// in the last digit for 5^(1/2)/3 = 0.745355992499929898...).
TEST_F(ApproximationModesTest, QuotientFactorsAreDividedIn) {
  KernelRaise([] {
    EXPECT_EQ(Approximated(Prod({Pow(Int(5), Frac(1, 2)), Frac(1, 3)}), 0), "7.4535599249993E-1");
    EXPECT_EQ(Approximated(Prod({Real("2.23606797749979"), Pow(Int(3), Int(-1))}), 0), "7.4535599249993E-1");
    EXPECT_EQ(Approximated(Prod({Frac(2, 3), Real("3")}), 0), "2E+0");
    // A product that keeps a variable keeps its fraction as a decimal factor.
    EXPECT_EQ(Approximated(Prod({Frac(1, 4), Var("x")}), 0), "(2.5E-1*x)");
  });
}

TEST_F(ApproximationModesTest, ChangedFlagAndFinalMarks) {
  KernelRaise([] {
    uint32_t changed = 7;
    EXPECT_EQ(Approximated(Var("x"), 0, &changed), "x");
    EXPECT_EQ(changed, 0u);
    EXPECT_EQ(Approximated(Frac(1, 4), 0, &changed), "2.5E-1");
    EXPECT_EQ(changed, 1u);
    CasNode* x = CasApproximate(Var("x"), nullptr, 1);
    EXPECT_NE(x->flags & kCasFinal, 0);  // variables are final after the last pass
    CasFreeTree(x);
    // A compToPol result loses its wrapper and keeps its numbers.
    CasSetKeepNumericResult(0);
    CasNode* polar = CasApproximateFinal(Node(kOpCompToPol, {Var("r")}));
    EXPECT_EQ(Show(polar), "r");
    EXPECT_EQ(CasGetKeepNumericResult(), 1u);
    CasSetKeepNumericResult(0);
    CasFreeTree(polar);
  });
}

TEST_F(ApproximationModesTest, NumberModeOfTheInput) {
  KernelRaise([] {
    // Standard mode: decimals become exact unless the calculation approximates.
    CasSetApproxFlag(0);
    CasNode* r = CasApplyNumberMode(Sum({Real("0.5"), Var("x")}), 0);
    EXPECT_EQ(Show(r), "(1/2+x)");
    CasFreeTree(r);
    CasSetApproxFlag(1);
    r = CasApplyNumberMode(Sum({Real("0.5"), Var("x")}), 0);
    EXPECT_EQ(Show(r), "(5E-1+x)");
    CasFreeTree(r);
    CasSetApproxFlag(0);
    // Decimal mode: the light pass, judge untouched; mode 2 follows the setting.
    CasSetDecimalMode(1);
    r = CasApplyNumberMode(Sum({Frac(1, 2), CasPi()}), 2);
    EXPECT_EQ(Show(r), "(5E-1+pi)");
    CasFreeTree(r);
    r = CasApplyNumberMode(Node(kOpJudge, {Frac(1, 2)}), 2);
    EXPECT_EQ(Show(r), "op202(1/2)");
    CasFreeTree(r);
    CasSetDecimalMode(0);
  });
}

TEST_F(ApproximationModesTest, NumbersInsideTerms) {
  KernelRaise([] {
    CasNode* r = CasRationalsToReals(Sum({Var("x"), Frac(1, 2)}));
    EXPECT_EQ(Show(r), "(5E-1+x)");
    CasFreeTree(r);
    // Only sums, products and powers are entered.
    r = CasRationalsToReals(Node(kOpSin, {Frac(1, 2)}));
    EXPECT_EQ(Show(r), "sin(1/2)");
    CasFreeTree(r);
    r = CasDecimalsToFractionsInTerms(Sum({Pow(Var("x"), Real("0.5")), Node(kOpSin, {Real("0.25")})}));
    // The changed sum is evaluated again, and sin of a decimal with it.
    EXPECT_EQ(Show(r), "(2.47403959254522E-1+(x^1/2))");
    CasFreeTree(r);
  });
}

}  // namespace

namespace {

// While a numeric solve runs, a non-real intermediate result fails with 17
// instead of becoming a complex value; the kernel reset clears the flag.
TEST_F(ApproximationModesTest, NumericSolvingRefusesNonRealValues) {
  CasSetNumericSolving(1);
  EXPECT_EQ(KernelRaise([] { CasFreeTree(CasApproximateTree(Sum({Int(1), CasNewNode(kOpImaginaryUnit, 0)}))); }),
            17);
  EXPECT_EQ(KernelRaise([] { EXPECT_EQ(Approximated(Frac(1, 2), 0), "5E-1"); }), 0);
  CasResetKernelFlags();
  EXPECT_EQ(CasGetNumericSolving(), 0u);
  EXPECT_EQ(KernelRaise([] { CasFreeTree(CasApproximateTree(Sum({Int(1), CasNewNode(kOpImaginaryUnit, 0)}))); }),
            0);
}

}  // namespace

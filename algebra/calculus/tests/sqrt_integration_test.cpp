// The two-factor product rules k·u'·u^n and k·u'·u of the integral command,
// and the square roots of linear and quadratic polynomials of the cascade's
// last method: through ∫ as the user types it (radians, Real mode unless a
// test says otherwise) and the recognisers called directly.
#include <gtest/gtest.h>

#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using qvtest::Var;

using Case = calctest::EntryCase;
using calctest::EntryTable;

constexpr Case kTwoFactorAndSquareRootsEntryCases[] = {
    // k·u'·u^n and k·u'·u, constants taken out, the constant of a third
    // argument added.
    Case{"∫(sin(x)^4·cos(x),x)", "(sin(x))^5/5"}, Case{"∫(x/(x^2+1),x)", "ln(abs(x^2+1))/2"},
    Case{"∫(ln(x)/x,x)", "(ln(x))^2/2"}, Case{"∫(2·x·(x^2+1)^3,x)", "(x^2+1)^4/4"},
    Case{"∫(sin(x)^4·cos(x),x,c)", "(sin(x))^5/5+c"},
    // Across the pole at π (solve finds sin(x) = 0 there) the integrand
    // behaves as −1/(x−π)² on both sides: the integral diverges to −∞.
    Case{"∫(sin(x)^(-2)·cos(x),x,1,4)", "-∞"},
    // The arcsine forms and Q^(-3/2).
    Case{"∫(x/√(1-x^4),x)", "sin⁻¹(x^2)/2"}, Case{"∫(x^2/(1-x^6)^(1/2),x)", "sin⁻¹(x^3)/3"},
    Case{"∫((x^2+1)^(-3/2),x)", "x/(x^2+1)^(1/2)"}, Case{"∫((x^2+x)^(-3/2),x)", "-2·(2·x+1)/(x^2+x)^(1/2)"},
    // The constant forms and the degree reductions.
    Case{"∫((1-x^2)^(-1/2),x)", "sin⁻¹(x)"}, Case{"∫((x^2+1)^(-1/2),x)", "ln(abs(x+(x^2+1)^(1/2)))"},
    Case{"∫(x^2/(x^2+1)^(1/2),x)", "((x^2+1)^(1/2)·x-ln(abs(2·x+2·(x^2+1)^(1/2))))/2"},
    Case{"∫(x/(x+1)^(1/2),x)", "2·(x+1)^(1/2)·x/3-4·(x+1)^(1/2)/3"},
    Case{"∫(1/√(-x^2+2x),x)", "sin⁻¹(x-1)"},
    // N/((p·x + q)·Q^(1/2)).
    Case{"∫(1/((x+2)·√(x+1)),x)", "2·tan⁻¹((x+1)^(1/2))"},
    Case{"∫(1/((x-2)·√(x+1)),x)", "-3^(1/2)·ln(abs(((3·(x+1))^(1/2)/3+1)/((3·(x+1))^(1/2)/3-1)))/3"},
    Case{"∫(1/(x·√(2x-x^2)),x)", "(x-2)/(-x^2+2·x)^(1/2)"},
    // The arctangent form carries no added constant.
    Case{"∫(1/((x+2)·√(1-x^2)),x)", "3^(1/2)·tan⁻¹(3^(1/2)·(4·x+2)/(6·(-x^2+1)^(1/2)))/3"},
    // A denominator rationalised, and a logarithm integrated by parts.
    Case{"∫(1/(√(x)+√(x+1)),x)", "-(2·x^(3/2)-2·(x+1)^(1/2)·x-2·(x+1)^(1/2))/3"},
    Case{"∫(ln(x)/√(x+4),x)",
         "2·(x+4)^(1/2)·ln(x)+4·ln(abs(((x+4)^(1/2)/2+1)/((x+4)^(1/2)/2-1)))-4·(x+4)^(1/2)"},
    // Degree 3 has no closed form here: the rest stays.
    Case{"∫((x^3+1)^(1/2),x)", "∫((x^3+1)^(1/2),x)"},
};
INSTANTIATE_TEST_SUITE_P(
    TwoFactorAndSquareRoots, EntryTable,
    ::testing::ValuesIn(kTwoFactorAndSquareRootsEntryCases));

TEST_F(CalculusTest, ComplexModeSquareRootsUseLnAndAtanh) {
  CasShellSetSetupFlag(3, 2);  // Complex
  EXPECT_EQ(Run("∫(x/(x^2+1),x)"), "ln(x^2+1)/2");
  EXPECT_EQ(Run("∫(1/((x-2)·√(x+1)),x)"), "-2·3^(1/2)·tanh⁻¹((3·x+3)^(1/2)/3)/3");
}

TEST_F(CalculusTest, TwoFactorRulesLeaveOtherProductsAlone) {
  int code = KernelRaise([] {
    // Three factors that hold x, and two that are not derivatives of each other.
    for (const char* f : {"x*sin(x)*cos(x)", "x*sin(x)", "x^2*cos(x)^3"}) {
      CasNode* node = CasNewNode(kOpIntegral, 0);
      CasAppendArg(node, Parsed(f));
      CasAppendArg(node, Var("x"));
      EXPECT_EQ(CasIntegrateTwoFactorProduct(node), nullptr) << f;
      CasFreeTree(node);
    }
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, SquareRootRecognisers) {
  int code = KernelRaise([] {
    const CasNode* x = Var("x");
    struct Row {
      const char* f;
      int32_t k;
    };
    for (const Row& r : {Row{"(x+1)^(3/2)", 3}, Row{"(x^2+1)^(-1/2)", -1}, Row{"(x^3+1)^(1/2)", 0},
                         Row{"(x+1)^(1/3)", 0}, Row{"2^(1/2)", 0}}) {
      CasNode* f = Parsed(r.f);
      EXPECT_EQ(CasHalfPowerNumerator(f, x), r.k) << r.f;
      CasFreeTree(f);
    }
    CasNode* e = Parsed("1/(x^(1/2)+(x+1)^(1/2))");
    EXPECT_EQ(CasSqrtTermsInDenominator(e, x), 2);
    CasNode* r = CasRationalizeDenominator(e, x);
    CasNode* want = Parsed("(x+1)^(1/2)-x^(1/2)");
    EXPECT_TRUE(CasTreesEqual(r, want)) << qvtest::Show(r);
    CasFreeTree(r);
    CasFreeTree(want);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, SquareRootRestsAreKept) {
  int code = KernelRaise([] {
    const CasNode* x = Var("x");
    // A linear factor over a quadratic denominator is given up as N/D.
    CasNode* rest = nullptr;
    CasNode* f = CasIntegrateRationalOverSqrt(Parsed("1/(x^2+3)"), x, Parsed("x+1"), 1, &rest);
    EXPECT_TRUE(CasIsZero(f));
    CasNode* want = Parsed("1/(x^2+3)");
    EXPECT_TRUE(CasTreesEqual(rest, want)) << qvtest::Show(rest);
    CasFreeTree(f);
    CasFreeTree(rest);
    CasFreeTree(want);
    // Degree 3 under the root: nothing integrated, the whole integrand left.
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    CasNode* g = CasIntegrateAlgebraic(Parsed("(x^3+1)^(1/2)"), x, &a, &b);
    EXPECT_TRUE(CasIsZero(g));
    CasNode* whole = Parsed("(x^3+1)^(1/2)");
    EXPECT_TRUE(CasTreesEqual(a, whole)) << qvtest::Show(a);
    EXPECT_TRUE(CasIsZero(b));
    for (CasNode* t : {g, a, b, whole}) CasFreeTree(t);
  });
  EXPECT_EQ(code, 0);
}

}  // namespace

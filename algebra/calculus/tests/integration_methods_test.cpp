// The integration methods behind the back-end: rational functions, kernel
// order and kernel polynomials, substitution, the half-angle substitution,
// integration by parts and the transcendental kernels; called directly and
// through ∫ as the user types it (radians, Real mode).
#include <gtest/gtest.h>

#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using qvtest::Var;

using Case = calctest::EntryCase;
using calctest::EntryTable;

// Checks antiderivatives twice over: as typed integrals in this table, and by calling the single
// methods on parsed trees. Many of the methods share one contract: they return the part they could
// integrate and hand back the remainder through rest. A rest of 0 means the integrand is used up,
// while a result of 0 with rest equal to the input means the method declined. The direct tests
// also check that temporary _INTEGR names are unbound afterwards, and the by-parts test sets and
// restores a depth kept outside the calls.
constexpr Case kIntegrationMethodsEntryCases[] = {
    // Rational functions: arctangent, arctanh, logarithm, Δ = 0, Hermite.
    // A denominator with real roots is split into partial fractions first.
    Case{"∫(1/(x^2+1),x)", "tan⁻¹(x)"}, Case{"∫(1/(x^2-1),x)", "-(ln(abs(x+1))-ln(abs(x-1)))/2"},
    Case{"∫((2x+3)/(x^2+3x+2),x)", "ln(abs(x^2+3·x+2))"}, Case{"∫(1/(x^2+2x+1),x)", "-1/(x+1)"},
    Case{"∫(1/((x+1)·(x+2)),x)", "-ln(abs(x+2))+ln(abs(x+1))"},
    // Transcendental kernels and by parts.
    Case{"∫(x·ⅇ^(2x),x)", "(2·ⅇ^(2·x)·x-ⅇ^(2·x))/4"}, Case{"∫(x·sin(x),x)", "-x·cos(x)+sin(x)"},
    Case{"∫(x·ln(x),x)", "(2·x^2·ln(x)-x^2)/4"}, Case{"∫(x^2·ⅇ^x,x)", "ⅇ^x·x^2-2·ⅇ^x·x+2·ⅇ^x"},
    Case{"∫(x^25·ⅇ^x,x)", "∫(ⅇ^x·x^25,x)"}, Case{"∫(3·sin⁻¹(x),x)", "3·x·sin⁻¹(x)+3·(-x^2+1)^(1/2)"},
    Case{"∫(x·cosh(x),x)", "x·sinh(x)-cosh(x)"}, Case{"∫((ln(x))^2,x)", "x·(ln(x))^2-2·x·ln(x)+2·x"},
    // Substitution.
    Case{"∫(x·(x^2+1)^(1/2),x)", "(x^2+1)^(3/2)/3"}, Case{"∫(ⅇ^x/(1+ⅇ^x),x)", "ln(abs(ⅇ^x+1))"},
    Case{"∫(2·cos(x)·ⅇ^(sin(x)),x)", "2·ⅇ^sin(x)"}, Case{"∫(sin(x)^2·cos(x),x)", "(sin(x))^3/3"},
    // Half-angle substitution.
    Case{"∫(1/(2+cos(x)),x)", "2·3^(1/2)·tan⁻¹(3^(1/2)·tan(x/2)/3)/3"},
    Case{"∫(1/(2+cosh(x)),x)", "(3^(1/2)·ln(abs(tanh(x/2)+3^(1/2)))-3^(1/2)·ln(abs(tanh(x/2)-3^(1/2))))/3"},
};
INSTANTIATE_TEST_SUITE_P(
    IntegrationMethods, EntryTable,
    ::testing::ValuesIn(kIntegrationMethodsEntryCases));

// Both compared after evaluation as trees.
void ExpectMethodTree(CasNode* got, const char* want, const char* what) {
  // The comparison is structural, so an equal antiderivative written in another shape fails;
  // callers whose result may come back factored expand it first.
  CasNode* w = Parsed(want);
  EXPECT_TRUE(CasTreesEqual(got, w)) << what << ": " << qvtest::Show(got) << " vs " << qvtest::Show(w);
}

TEST_F(CalculusTest, QuadraticDenominators) {
  struct Row {
    const char* n;
    const char* q;
    const char* f;
  };
  // The rows cover the cases of the discriminant b²-4ac: -4 for x^2+1 gives the arctangent, 4 for
  // x^2-1 the arctanh, and 0 for x^2+2x+1 a plain fraction. In the third row the numerator 2x+3 is
  // the derivative of the denominator, so only the logarithm remains.
  const Row rows[] = {{"1", "x^2+1", "tan⁻¹(x)"},
                      {"1", "x^2-1", "-tanh⁻¹(x)"},
                      {"2*x+3", "x^2+3*x+2", "ln(abs(x^2+3*x+2))"},
                      {"1", "x^2+2*x+1", "-1/(x+1)"}};
  for (const Row& r : rows) {
    // Each row gets its own kernel call, so an error raised in one is reported with its
    // denominator and the other rows still run.
    int code = KernelRaise([&] {
      CasNode* q = Parsed(r.q);
      ExpectMethodTree(CasIntegrateOverQuadratic(Parsed(r.n), CasIntOne(), q, Var("x")), r.f, r.q);
    });
    EXPECT_EQ(code, 0) << r.q;
  }
}

TEST_F(CalculusTest, DoubleQuadraticTermsAndRoots) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    CasNode* term = CasNewNode(kOpList, 0);
    CasAppendArg(term, CasIntOne());
    CasAppendArg(term, CasIntOne());
    // Differentiating 1/(2·(2-x²)) gives x/(2-x²)², so this is the term with x to the power k = 1
    // over the squared quadratic x²-2.
    ExpectMethodTree(CasIntegrateDoubleQuadraticTerm(CasIntTwo(), x, term), "1/(2*(2-x^2))", "k = 1");
    ExpectMethodTree(CasLinearOrQuadraticRoots(Parsed("4*t^2-1"), Var("t")), "{-1/2,1/2}", "roots");
    // The discriminant is 1+4 = 5, not a square, so there are no rational roots; the answer is
    // then a marker node instead of a list, and a caller has to test the opcode before reading
    // roots.
    CasNode* fail = CasLinearOrQuadraticRoots(Parsed("t^2+t-1"), Var("t"));
    EXPECT_EQ(fail->opcode, kOpMarker);
  });
  EXPECT_EQ(code, 0);
}

// ∫dx/(x²+3)² (r = −3, the arctangent of the k = 0 case): the derivative of
// the antiderivative is the integrand again, exactly at x = 9/10 (a sign
// slip gives −0.0067 for the integral from 0 to 0.9 instead of 0.0855).
TEST_F(CalculusTest, DoubleQuadraticArctangentDifferentiatesBack) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    CasNode* rest = nullptr;
    CasNode* F = CasIntegrateRational(Parsed("1/(x^2+3)^2"), x, &rest);
    EXPECT_TRUE(CasIsIntegerEqual(rest, 0));
    // Adding the negated integrand to the derivative of F turns the check into a test for zero,
    // which does not depend on the shape F was returned in.
    CasNode* d = CasEvaluate(CasNewBinary(kOpSum, CasDerivative(F, x), Parsed("-1/(x^2+3)^2")));
    d = CasSubstituteValue(d, x, Parsed("9/10"));
    EXPECT_TRUE(CasIsZero(CasEvaluateExpanded(d))) << qvtest::Show(d);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, ResidueSymbolLeavesNoTrace) {
  int code = KernelRaise([] {
    CasNode* rest = nullptr;
    // The only candidates for a rational root of x^3+x+1 are 1 and -1, which give 3 and -1, so the
    // denominator has no rational linear factor. Nothing is integrated, and the names bound on the
    // way must be released on this path too.
    CasNode* f = CasIntegrateRational(Parsed("x/(x^3+x+1)"), Var("x"), &rest);
    EXPECT_TRUE(CasIsIntegerEqual(f, 0));
    EXPECT_FALSE(CasIsIntegerEqual(rest, 0));
    EXPECT_EQ(CasIsNameBound("_INTEGR"), 0u);
    for (const char* m : {"_INTEGR0", "_INTEGR1", "_INTEGR2"}) EXPECT_EQ(CasIsNameBound(m), 0u);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, KernelOrder) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    // The result is signed like a comparison: -1 puts ln(x) before sin(x), and 1 puts sin(x) after
    // cos(x).
    EXPECT_EQ(CasCompareKernels(Parsed("ln(x)"), Parsed("sin(x)"), x), -1);
    EXPECT_EQ(CasCompareKernels(Parsed("sin(x)"), Parsed("cos(x)"), x), 1);
    ExpectMethodTree(CasDominantKernel(Parsed("x^3+sin(x)"), x), "sin(x)", "dominant");
    // With no x in the expression there is no kernel, and the answer is nullptr, which callers
    // must check for.
    EXPECT_EQ(CasDominantKernel(Parsed("5*y"), x), nullptr);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, LinearInDerivative) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    // diff(y, x) kept as a node (y standing for a function of x).
    CasNode* d = qvtest::Node(kOpDiff, {Var("y"), Var("x")});
    // The sum gets a copy of d because d itself is passed as the derivative to look for. It is
    // built from nodes since a typed diff(y,x) evaluates to 0.
    CasNode* e = qvtest::Sum({qvtest::Prod({qvtest::Int(3), CasCopyTree(d)}), Var("x")});
    CasNode* rest = nullptr;
    // 3·y′ integrates to 3·y and the leftover x to x²/2, so nothing is left in rest.
    ExpectMethodTree(CasIntegrateLinearInDerivative(e, d, x, &rest), "3*y+x^2/2", "3·y′ + x");
    EXPECT_TRUE(CasIsIntegerEqual(rest, 0));
  });
  EXPECT_EQ(code, 0);
}

// ln(x)·x: the degree in the kernel drops at each step; a polynomial whose
// degree does not drop ends with the input as rest.
TEST_F(CalculusTest, KernelPolynomialEndsWhenTheDegreeDoesNotDrop) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    CasNode* k = Parsed("ln(x)");
    CasNode* rest = nullptr;
    ExpectMethodTree(CasIntegrateKernelPolynomial(Parsed("ln(x)"), k, x, 0, &rest), "x*ln(x)-x", "ln");
    EXPECT_TRUE(CasIsIntegerEqual(rest, 0));
    CasNode* f = Parsed("ln(x)^2/x^2*sin(x)");
    // The method gets a copy so that f stays intact for the comparison with rest below.
    CasNode* F = CasIntegrateKernelPolynomial(CasCopyTree(f), k, x, 0, &rest);
    EXPECT_TRUE(CasIsIntegerEqual(F, 0));
    EXPECT_TRUE(CasTreesEqual(rest, f));
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, SubstitutionCandidates) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    CasNode* list = CasNewNode(kOpList, 0);
    // An integer power such as (x^2+1)^5 offers no candidate and the list stays empty; the square
    // root below is the case that does get substituted.
    CasCollectSubstitutionCandidates(Parsed("x*(x^2+1)^5"), x, list);
    EXPECT_EQ(list->count, 0u);
    CasNode* rest = nullptr;
    CasNode* f = Parsed("x*(x^2+1)^(1/2)");
    // With u = x²+1 and du = 2x·dx the integral is half of ∫u^(1/2), that is u^(3/2)/3. The marker
    // is a digit character, not a number.
    ExpectMethodTree(CasIntegrateBySubstitution(CasCopyTree(f), x, '0', &rest), "(x^2+1)^(3/2)/3", "root");
    EXPECT_TRUE(CasIsIntegerEqual(rest, 0));
    // A marker above 8 returns at once.
    CasNode* F = CasIntegrateBySubstitution(CasCopyTree(f), x, '9', &rest);
    EXPECT_TRUE(CasIsIntegerEqual(F, 0));
    EXPECT_TRUE(CasTreesEqual(rest, f));
    EXPECT_EQ(CasIsNameBound("_INTEGR0"), 0u);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, HalfAngleKernel) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    CasNode* e = Parsed("1/(2+cos(x))");
    EXPECT_EQ(CasHalfAngleRewrite(&e, x, 1), nullptr);  // refused: the argument is x
    // Passing the address lets the method rewrite e in place while it returns the kernel, here
    // tan(x/2), in which e is now expressed.
    CasNode* k = CasHalfAngleRewrite(&e, x, 0);
    ASSERT_NE(k, nullptr);
    ExpectMethodTree(k, "tan(x/2)", "kernel");
    // The working symbol must not survive in the rewritten expression, or it would end up in the
    // antiderivative.
    EXPECT_FALSE(CasHoldsVar(e, Var("_INTEGR")));
    CasNode* mixed = Parsed("1/(sinh(x)+cos(x))");
    EXPECT_EQ(CasHalfAngleRewrite(&mixed, x, 0), nullptr);  // two families
    CasNode* kernel = nullptr;
    EXPECT_EQ(CasFindHalfAngleKernel(Parsed("sin(2*x)*cos(2*x)"), &kernel, x, 0, 1), 0);
    // A tan node met before any sin or cos node.
    CasNode* tanFirst = qvtest::Sum({qvtest::Node(kOpTan, {Var("x")}), qvtest::Node(kOpSin, {Var("x")})});
    EXPECT_EQ(CasFindHalfAngleKernel(tanFirst, &kernel, x, 0, 0), 0);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, ByPartsOrdersCyclicCaseAndDepth) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    // x is integrated to x²/2 and ln(x) differentiated to 1/x, which leaves ∫x/2 = x²/4 to
    // subtract.
    ExpectMethodTree(CasIntegrateByParts(Parsed("x"), Parsed("ln(x)"), x, 0), "x^2*ln(x)/2-x^2/4", "x·ln(x)");
    // ∫ⅇ^x·sin(x): the remaining integral is −1 times the first; once more
    // by parts inside gives the cyclic case c = 1.
    CasNode* cyclic = CasIntegrateByParts(Parsed("sin(x)"), Parsed("ⅇ^x"), x, 0);
    // A null result is accepted here; an antiderivative that does come back has to differentiate
    // to sin(x)·ⅇ^x.
    if (cyclic != nullptr) {
      CasNode* d = CasEvaluate(CasNewBinary(kOpSum, CasDerivative(cyclic, x),
                                            CasEvaluate(CasNewBinary(kOpProduct, qvtest::Int(-1), Parsed("sin(x)*ⅇ^x")))));
      EXPECT_TRUE(CasIsZero(CasEvaluateExpanded(d))) << qvtest::Show(d);
    }
    CasNode* moved = CasMoveExpFactorsLast(Parsed("ⅇ^x*x"));
    // The count is asserted first because the next checks read arguments 0 and 1.
    ASSERT_EQ(moved->count, 2u);
    EXPECT_TRUE(CasTreesEqual(CasGetArg(moved, 0), x));
    ExpectMethodTree(CasGetArg(moved, 1), "ⅇ^x", "reordered");
    int refused = 0;
    // The depth is state outside the call: at 2 even x·ⅇ^x is turned down, with nullptr returned
    // and refused set to 1.
    CasSetByPartsDepth(2);
    EXPECT_EQ(CasTryIntegrationByParts(Parsed("x*ⅇ^x"), x, &refused), nullptr);
    EXPECT_EQ(refused, 1);
    CasSetByPartsDepth(1);
    EXPECT_EQ(CasTryIntegrationByParts(Parsed("x*heaviside(x)"), x, &refused), nullptr);
    EXPECT_EQ(refused, 1);
    // Depth and mark outlive this call, so both go back to 0 for later integrations.
    CasSetByPartsDepth(0);
    CasSetByPartsMark(0);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, TranscendentalKernels) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    CasNode* rest = nullptr;
    // The tabular scheme pairs ⅇ^x with x², 2x and 2 under alternating signs; expanding brings the
    // result into the shape of the expected sum.
    ExpectMethodTree(CasEvaluateExpanded(CasIntegrateTranscendental(Parsed("x^2*ⅇ^x"), x, &rest)),
                     "ⅇ^x*x^2-2*ⅇ^x*x+2*ⅇ^x", "tabular");
    EXPECT_TRUE(CasIsIntegerEqual(rest, 0));
    CasNode* f = Parsed("x^25*ⅇ^x");
    CasNode* F = CasIntegrateTranscendental(CasCopyTree(f), x, &rest);
    EXPECT_TRUE(CasIsIntegerEqual(F, 0));
    EXPECT_TRUE(CasTreesEqual(rest, f));
    // This result is compared unexpanded, with the 3 still in front, whereas the typed integral in
    // the table shows it multiplied through.
    ExpectMethodTree(CasIntegrateTranscendental(Parsed("3*sin⁻¹(x)"), x, &rest), "3*(x*sin⁻¹(x)+(1-x^2)^(1/2))", "asin");
    EXPECT_TRUE(CasIsIntegerEqual(rest, 0));
    // Two different transcendental kernels, ⅇ^x and sin(x), in one product are declined, and the
    // whole integrand comes back in rest.
    CasNode* two = Parsed("ⅇ^x*sin(x)");
    F = CasIntegrateTranscendental(CasCopyTree(two), x, &rest);
    EXPECT_TRUE(CasIsIntegerEqual(F, 0));
    EXPECT_TRUE(CasTreesEqual(rest, two));
  });
  EXPECT_EQ(code, 0);
}

}  // namespace

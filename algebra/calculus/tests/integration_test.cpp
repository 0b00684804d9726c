// ∫ typed as the user types it (radians, Real mode unless a case says
// otherwise), and the back-end and its rules called directly: the argument
// forms, the rules of the first methods, the recogniser of integrands
// without elementary antiderivative, the budgets of the cascade and the
// module state kept across nested calls.
#include <gtest/gtest.h>

#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/value_predicates.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using qvtest::Var;

using Case = calctest::EntryCase;
using calctest::EntryTable;

constexpr Case kIntegralEntryCases[] = {
    // Antiderivatives, in another variable, and with a constant of
    // integration (a constant holding the variable is refused).
    Case{"∫(x^2,x)", "x^3/3"}, Case{"∫((2x+1)^3,x)", "(2·x+1)^4/8"}, Case{"∫(ⅇ^(2x),x)", "ⅇ^(2·x)/2"},
    Case{"∫(2^x,x)", "2^x/ln(2)"}, Case{"∫(x,y)", "y·x"}, Case{"∫(x^2)", "x^3/3"},
    Case{"∫(x,x,C)", "x^2/2+C"}, Case{"∫(x,x,x)", "ERROR:Dependent Value"},
    // No elementary antiderivative: unevaluated.
    Case{"∫(sin(x)/x,x)", "∫(sin(x)/x,x)"}, Case{"∫(x·tan(x),x)", "∫(x·tan(x),x)"},
    Case{"∫(ln(sin(x)),x)", "∫(ln(sin(x)),x)"}, Case{"∫(sin(ⅇ^x),x)", "∫(sin(ⅇ^x),x)"},
    // Definite: equal bounds, a bound holding the variable, a value.
    Case{"∫(1/x,x,a,a)", "0"}, Case{"∫(x^2,x,0,x)", "ERROR:Dependent Value"},
    Case{"∫(x^2,x,1,y·x)", "ERROR:Dependent Value"}, Case{"∫(x^2,x,0,1)", "1/3"},
    // An odd integrand over a symmetric range is 0 without integrating;
    // x·cos(x) is not proven odd and is integrated (to 0 as well).
    Case{"∫(x^3+sin(x),x,-a,a)", "0"}, Case{"∫(x·cos(x),x,-a,a)", "0"},
    // Relations, lists, one-row matrices.
    Case{"∫(y=2x,x)", "y·x=x^2"}, Case{"∫({x,2x},x)", "{x^2/2,x^2}"},
    Case{"∫({x,1},{x,y})", "ERROR:Wrong Argument Type"}, Case{"∫({},x)", "ERROR:Wrong Argument Type"},
    Case{"∫([[x,1]],x)", "[[x^2/2,x]]"}, Case{"∫([[x],[1]],x)", "ERROR:Wrong Argument Type"},
    Case{"∫(x,x,0,1,y)", "ERROR:Wrong Argument Type"},
};
INSTANTIATE_TEST_SUITE_P(
    Integral, EntryTable,
    ::testing::ValuesIn(kIntegralEntryCases));

// The rules: printed results where the form is the Part's, otherwise
// differentiation back gives the integrand.
constexpr Case kRulesEntryCases[] = {
    Case{"∫(3x^2+√(x)+1/x,x)", "x^3+2·x^(3/2)/3+ln(abs(x))"}, Case{"∫((2x+1)^(-1),x)", "ln(abs(2·x+1))/2"},
    Case{"∫(1/sin(2x),x)", "ln(abs(tan(x)))/2"}, Case{"∫(sin(x)·cos(x)^3,x)", "-(cos(x))^4/4"},
    Case{"∫(3cos(2x+1),x)", "3·sin(2·x+1)/2"}, Case{"∫(ln(3x),x)", "x·ln(x)+ln(3)·x-x"},
    Case{"∫(x·cos(x),x)", "x·sin(x)+cos(x)"}, Case{"∫(log(x)·x,x)", "(2·x^2·ln(x)-x^2)/(4·(ln(5)+ln(2)))"}, Case{"∫(signum(x-1),x)", "abs(x-1)"},
    Case{"∫(tan(x),x)", "-ln(abs(cos(x)))"}, Case{"∫(heaviside(x-2),x)", "(x-2)·heaviside(x-2)"},
    Case{"∫(heaviside(-x+2),x)", "-heaviside(x-2)·x+2·heaviside(x-2)+x"},
    Case{"∫(x/(x^2+1),x)", "ln(abs(x^2+1))/2"}, Case{"∫(2x/(x^2+1),x)", "ln(abs(x^2+1))"},
    Case{"∫(1/abs(2x-1),x)", "signum(2·x-1)·ln(abs(2·x-1))/2"},
    Case{"∫((1+ⅇ^x)^(-1/2),x)", "-2·tanh⁻¹((ⅇ^x+1)^(1/2))"},
};
INSTANTIATE_TEST_SUITE_P(
    Rules, EntryTable,
    ::testing::ValuesIn(kRulesEntryCases));

TEST_F(CalculusTest, ComplexModeWritesLogarithmsWithoutAbs) {
  CasShellSetSetupFlag(3, 2);  // Complex
  EXPECT_EQ(Run("∫(tan(x),x)"), "-ln(cos(x))");
  EXPECT_EQ(Run("∫(1/x,x)"), "ln(x)");
  EXPECT_EQ(Run("∫(signum(x-1),x)"), "∫(signum(x-1),x)");
}

// The antiderivative minus the expected one differentiates to... nothing
// more is asked: both are compared after evaluation as trees.
void ExpectSameTree(CasNode* got, const char* want, const char* what) {
  CasNode* w = Parsed(want);
  EXPECT_TRUE(CasTreesEqual(got, w)) << what << ": " << qvtest::Show(got) << " vs " << qvtest::Show(w);
}

TEST_F(CalculusTest, MonomialsMoveTermsHoldingTheVariableToTheRest) {
  int code = KernelRaise([] {
    CasNode* x = Var("x");
    CasNode* rest = nullptr;
    CasNode* f = CasIntegrateMonomials(Parsed("3*x^2+x^(1/2)+x^(-1)"), x, &rest);
    ExpectSameTree(f, "x^3+2/3*x^(3/2)+ln(abs(x))", "monomials");
    EXPECT_EQ(rest->count, 0u);
    f = CasIntegrateMonomials(Parsed("x^2+sin(x)"), x, &rest);
    ExpectSameTree(f, "x^3/3", "with a rest");
    EXPECT_EQ(rest->count, 1u);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, LinearPowerRule) {
  struct Row {
    const char* integrand;
    const char* antiderivative;
  };
  const Row rows[] = {{"(2*x+1)^3", "(2*x+1)^4/8"}, {"5", "5*x"}, {"x^(-1)", "ln(abs(x))"}};
  for (const Row& r : rows) {
    int code = KernelRaise([&] {
      CasNode* e = Parsed(r.integrand);
      ASSERT_EQ(CasIntegrateLinearPower(&e, Var("x")), 1) << r.integrand;
      ExpectSameTree(e, r.antiderivative, r.integrand);
    });
    EXPECT_EQ(code, 0) << r.integrand;
  }
  int code = KernelRaise([] {
    CasNode* e = Parsed("(x^2+1)^3");
    EXPECT_EQ(CasIntegrateLinearPower(&e, Var("x")), 0);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, BackEndLeavesNonElementaryIntegrandsAsRest) {
  for (const char* text : {"sin(x)/x", "x*tan(x)", "ln(sin(x))", "sin(ⅇ^x)", "3*cos(x)/x"}) {
    int code = KernelRaise([&] {
      CasNode* x = Var("x");
      CasNode* f = Parsed(text);
      EXPECT_EQ(CasIsNonElementaryIntegrand(f, x), 1) << text;
      CasNode* rest = nullptr;
      CasNode* F = CasIntegrateExpr(CasCopyTree(f), x, '0', &rest);
      EXPECT_TRUE(CasIsIntegerEqual(F, 0)) << text;
      EXPECT_TRUE(CasTreesEqual(rest, f)) << text;
    });
    EXPECT_EQ(code, 0) << text;
  }
  int code = KernelRaise([] { EXPECT_EQ(CasIsNonElementaryIntegrand(Parsed("x*cos(x)"), Var("x")), 0); });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, FifthNestedCascadeReturnsItsIntegrandAsRest) {
  int code = KernelRaise([] {
    CasSetIntegrateCascadeDepth(4);
    CasNode* rest = nullptr;
    CasNode* F = CasIntegrateCascade(Parsed("x^2"), Var("x"), &rest);
    EXPECT_TRUE(CasIsIntegerEqual(F, 0));
    ExpectSameTree(rest, "x^2", "rest");
    EXPECT_EQ(CasIntegrateCascadeDepth(), 4);
    CasSetIntegrateCascadeDepth(3);
    F = CasIntegrateCascade(Parsed("x^2"), Var("x"), &rest);
    ExpectSameTree(F, "x^3/3", "fourth cascade");
    EXPECT_TRUE(CasIsIntegerEqual(rest, 0));
    EXPECT_EQ(CasIntegrateCascadeDepth(), 3);
    CasSetIntegrateCascadeDepth(0);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, LargeRemainderSkipsTheRewriteStages) {
  int code = KernelRaise([] {
    // 26 terms x·sin(k·x) that nothing integrates: far more than 250 nodes.
    CasNode* sum = CasNewNode(kOpSum, 0);
    for (int k = 1; k <= 26; ++k)
      CasAppendArg(sum, Parsed(("x^2*sin(" + std::to_string(k) + "*x+x^2)").c_str()));
    sum = CasEvaluate(sum);
    ASSERT_GT(CasTreeSize(sum), 250);
    CasNode* rest = nullptr;
    CasNode* F = CasIntegrateExpr(CasCopyTree(sum), Var("x"), '0', &rest);
    EXPECT_TRUE(CasIsIntegerEqual(F, 0));
    EXPECT_GT(CasTreeSize(rest), 250);
    EXPECT_EQ(CasIntegrateCascadeDepth(), 0);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, HeavisideProductIsContinuousAtTheJump) {
  // x²·heaviside(2 − x): equal one-sided limits at 2 (a jump of −16/3 with
  // the uncorrected term).
  EXPECT_EQ(Run("lim(∫(x^2·heaviside(2-x),x),x,2,1)"), "0");
  EXPECT_EQ(Run("lim(∫(x^2·heaviside(2-x),x),x,2,-1)"), "0");
  EXPECT_EQ(Run("lim(∫(x·heaviside(-3x+2),x),x,2/3,-1)"), Run("lim(∫(x·heaviside(-3x+2),x),x,2/3,1)"));
  EXPECT_EQ(Run("∫((x^2+1)·heaviside(x-1),x)"), "(x^3+3·x-4)·heaviside(x-1)/3");
}

TEST_F(CalculusTest, HeavisideOfSymbolicSlopeDifferentiatesBack) {
  EXPECT_EQ(Run("diff(∫(heaviside(a·x+b),x),x)"), "heaviside(a·x+b)");
}

TEST_F(CalculusTest, NestedIntegrateKeepsTheOuterByPartsDepth) {
  int code = KernelRaise([] {
    CasSetByPartsDepth(2);
    CasSetByPartsMark(1);
    CasNode* node = CasNewNode(kOpIntegral, 0);
    CasAppendArg(node, Parsed("x^2"));
    CasAppendArg(node, Var("x"));
    CasNode* F = CasIntegrate(node);
    ExpectSameTree(F, "x^3/3", "nested");
    EXPECT_EQ(CasByPartsDepth(), 2u);
    EXPECT_EQ(CasByPartsMark(), 1);
    CasSetByPartsDepth(0);
    CasSetByPartsMark(0);
  });
  EXPECT_EQ(code, 0);
}

// An integral node built by a caller (no typed-input checks): list
// arguments of different lengths and a relation outside the integrand.
TEST_F(CalculusTest, DirectCallsCheckListsAndRelations) {
  struct Row {
    std::initializer_list<const char*> args;
    uint16_t code;
  };
  const Row rows[] = {{{"{x,1}", "x", "{0,1,2}", "3"}, 9},
                      {{"x", "x", "y=1"}, 43},
                      {{"x", "x", "x"}, 46},
                      {{"x", "x", "0", "1", "y"}, 43}};
  for (const Row& r : rows) {
    int code = KernelRaise([&] {
      CasNode* node = CasNewNode(kOpIntegral, 0);
      for (const char* a : r.args) CasAppendArg(node, Parsed(a));
      CasNode* result = CasIntegrate(node);
      EXPECT_TRUE(CasResultWordHasCode(result, r.code)) << qvtest::Show(result);
    });
    EXPECT_EQ(code, 0);
  }
}

// ∫(f, x, C) = F + C, the constant added unchanged.
TEST_F(CalculusTest, ConstantOfIntegrationIsAdded) {
  int code = KernelRaise([] {
    CasNode* node = CasNewNode(kOpIntegral, 0);
    CasAppendArg(node, Parsed("x"));
    CasAppendArg(node, Var("x"));
    CasAppendArg(node, Var("c"));
    // The constant is carried in a hold node; evaluation unwraps it.
    ExpectSameTree(CasEvaluate(CasIntegrate(node)), "x^2/2+c", "with a constant");
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, NonVariableSecondArgumentLeavesTheNode) {
  int code = KernelRaise([] {
    CasNode* node = CasNewNode(kOpIntegral, 0);
    CasAppendArg(node, Parsed("x^2"));
    CasAppendArg(node, Parsed("2"));
    CasNode* r = CasIntegrate(node);
    EXPECT_EQ(r->opcode, kOpIntegral);
  });
  EXPECT_EQ(code, 0);
}

}  // namespace

// The delta rules integration and the transforms call: integrating
// f·delta(u), expanding f(x)·delta(a·x + b, n), reflecting heaviside, and
// the antidifferences and antiquotients of the sum and product commands.
#include <gtest/gtest.h>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/symbolic_sums.h"
#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "testing/cas_trees.h"

namespace calctest {
// GoogleTest reports a parameterized suite that is defined but never instantiated as a failure.
// Nothing here instantiates EntryTable, so the suite is exempted by name.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EntryTable);
}  // namespace calctest

namespace {

using calctest::CalculusTest;
using calctest::Parsed;
using qvtest::Var;

// Equal in meaning: the difference expands to 0.
bool SameValue(CasNode* a, CasNode* b) {
  // The check relies on the evaluator cancelling the difference completely, so a false answer can
  // also mean that two equal forms were not reduced to a common one.
  CasNode* d = CasEvaluate(CasSub(a, b));
  return CasIsZero(d) != 0;
}

// A refused integral reports ok 0 and hands the integrand back, so the last two rows expect their
// own input as the result.
TEST_F(CalculusTest, IntegrateDeltaBySubstitutionSiftingAndLowerOrder) {
  struct Case {
    const char* integrand;
    uint32_t ok;
    const char* result;
  };
  // For x*delta(x^2-4) the inner derivative is 2x and the factor x is half of it, hence
  // heaviside(x^2-4)/2. delta(x,2) just loses one order, and y counts as a constant because the
  // variable is x.
  const Case cases[] = {
      {"3*delta(x-1)", 1, "3*heaviside(x-1)"},
      {"x*delta(x^2-4)", 1, "heaviside(x^2-4)/2"},
      {"delta(x)", 1, "heaviside(x)"},
      {"delta(x,2)", 1, "delta(x,1)"},
      {"y*delta(x+2)", 1, "y*heaviside(x+2)"},
      {"delta(x)*delta(x-1)", 0, "delta(x)*delta(x-1)"},
      {"x*delta(x-1,1)", 0, "x*delta(x-1,1)"},
  };
  for (const Case& c : cases) {
    int code = KernelRaise([&] {
      // The start value 7 is neither 0 nor 1, so a call that leaves ok unwritten fails the
      // comparison in every row.
      uint32_t ok = 7;
      CasNode* r = CasIntegrateDelta(Parsed(c.integrand), Var("x"), &ok);
      EXPECT_EQ(ok, c.ok) << c.integrand;
      // The trees are compared by structure, not with SameValue, so the form of the result matters
      // as well as its value.
      EXPECT_TRUE(CasTreesEqual(CasEvaluate(r), Parsed(c.result))) << c.integrand;
    });
    EXPECT_EQ(code, 0) << c.integrand;
  }
}

TEST_F(CalculusTest, TryIntegrateDeltaSetsTheRestToZero) {
  int code = KernelRaise([] {
    CasNode* expr = Parsed("3*delta(x-1)");
    CasNode* rest = Parsed("x");
    // Success answers 1 and clears the rest, here x, to 0. The refusal below answers 0 and must
    // leave its rest as it was.
    EXPECT_EQ(CasTryIntegrateDelta(&expr, &rest, Var("x")), 1);
    EXPECT_TRUE(CasIsZero(rest));
    CasNode* plain = Parsed("x^2");
    CasNode* keep = Parsed("x");
    EXPECT_EQ(CasTryIntegrateDelta(&plain, &keep, Var("x")), 0);
    EXPECT_TRUE(CasTreesEqual(keep, Var("x")));
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, ExpandDeltaDerivativeMovesTheFactorIntoDerivatives) {
  int code = KernelRaise([] {
    // With f = x^2 the rule is f(1)·delta(x-1,1) - f'(1)·delta(x-1). Since f(1) = 1 and f'(1) = 2,
    // this gives delta(x-1,1) - 2·delta(x-1).
    CasNode* r = CasExpandDeltaProducts(Parsed("x^2*delta(x-1,1)"), nullptr);
    EXPECT_TRUE(SameValue(r, Parsed("delta(x-1,1)-2*delta(x-1)")));
    CasNode* same = CasExpandDeltaProducts(Parsed("delta(x-1)"), nullptr);
    EXPECT_TRUE(CasTreesEqual(same, Parsed("delta(x-1)")));
    // For a delta of order 0 the factor is just its value at the root: 2 + 3 = 5.
    CasNode* sifted = CasExpandDeltaDerivative(Parsed("(x+3)*delta(x-2)"), Var("x"));
    EXPECT_TRUE(SameValue(sifted, Parsed("5*delta(x-2)")));
  });
  EXPECT_EQ(code, 0);
}

// simplify hands products with delta factors to the delta rule: the other
// factors are sifted at the root of the delta's argument; a second variable
// stays a factor, and a delta of two variables is left alone.
TEST_F(CalculusTest, SimplifySiftsFactorsOfDelta) {
  // In x·delta(2·x-4) the root is 2, so the factor becomes 2, and the slope 2 of the argument
  // divides it again, leaving 1. The results are compared as text, so the order of the factors
  // counts too.
  const struct {
    const char* entry;
    const char* result;
  } cases[] = {{"simplify(x^2·delta(x-1))", "delta(x-1)"},
               {"simplify(sin(x)·delta(x))", "0"},
               {"simplify(x·delta(2·x-4))", "delta(x-2)"},
               {"simplify(x^2·delta(x-1,1))", "delta(x-1,1)-2·delta(x-1)"},
               {"simplify(y·delta(x-1))", "delta(x-1)·y"},
               {"simplify(x·y·delta(x-y))", "delta(x-y)·y·x"}};
  for (const auto& c : cases) EXPECT_EQ(Run(c.entry), c.result) << c.entry;
}

TEST_F(CalculusTest, HeavisideReflectWritesOneMinusTheStep) {
  int code = KernelRaise([] {
    // Only an argument with a negative coefficient of x is turned round; heaviside(x-2) below must
    // come back unchanged.
    CasNode* r = CasHeavisideReflect(Parsed("heaviside(-x+2)"));
    EXPECT_TRUE(SameValue(r, Parsed("1-heaviside(x-2)")));
    CasNode* kept = CasHeavisideReflect(Parsed("heaviside(x-2)"));
    EXPECT_TRUE(CasTreesEqual(kept, Parsed("heaviside(x-2)")));
  });
  EXPECT_EQ(code, 0);
}

// S(k) − S(k − 1) − f(k) vanishes; P(k)/P(k − 1) is f(k); a factor without an
// antiquotient gives result word 205.
TEST_F(CalculusTest, AntidifferencesAndAntiquotientsCheckAgainstTheirDefinitions) {
  int code = KernelRaise([] {
    CasNode* k = Var("k");
    // The tree is copied before the substitution so that the same s or p can be evaluated at 7 and
    // again at 6.
    auto at = [&](const CasNode* t, const char* value) {
      return CasEvaluate(CasSubstituteValue(CasCopyTree(t), k, Parsed(value)));
    };
    // For 3^k an antidifference is 3^(k+1)/2, and (6561 - 2187)/2 = 2187 = 3^7. A constant added
    // to S cancels in the difference, so the test does not fix one.
    for (const char* f : {"k^3+2*k", "3^k", "5", "4*(1/2)^k"}) {
      CasNode* s = CasIndefiniteSum(Parsed(f), k);
      ASSERT_NE(s, nullptr) << f;
      EXPECT_TRUE(SameValue(CasSub(at(s, "7"), at(s, "6")), at(Parsed(f), "7"))) << f;
    }
    for (const char* f : {"k+2", "3^k", "2*k"}) {
      // For k+2 the quotient P(7)/P(6) must be 9. A constant factor of P cancels in the same way.
      CasNode* p = CasIndefiniteProduct(Parsed(f), k);
      EXPECT_TRUE(SameValue(CasDiv(at(p, "7"), at(p, "6")), at(Parsed(f), "7"))) << f;
    }
    EXPECT_EQ(CasResultWordCode(CasIndefiniteProduct(Parsed("sin(k)"), k)), kCasResultNoClosedForm);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(CalculusTest, BernoulliNumbersAbsoluteValues) {
  int code = KernelRaise([] {
    // B(4) is -1/30 and B(12) is -691/2730, so those rows show that the sign is dropped. Odd
    // indices above 1 give 0.
    EXPECT_TRUE(CasTreesEqual(CasBernoulliAbs(2), Parsed("1/6")));
    EXPECT_TRUE(CasTreesEqual(CasBernoulliAbs(4), Parsed("1/30")));
    EXPECT_TRUE(CasTreesEqual(CasBernoulliAbs(12), Parsed("691/2730")));
    EXPECT_TRUE(CasIsZero(CasBernoulliAbs(5)));
  });
  EXPECT_EQ(code, 0);
}

}  // namespace

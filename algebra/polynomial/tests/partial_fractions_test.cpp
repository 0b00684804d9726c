// Partial fraction expansion: the polynomial part, coprime factors split
// apart, powers of one factor developed in powers of its base, what is left
// alone, and factors that are not coprime.
#include "algebra/polynomial/factor/partial_fractions.h"

#include <string>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// The helpers take plain function pointers, not trees, so each tree is built inside the callback
// that Shown runs. The tests compare rendered text, so a difference in operand order counts as a
// difference.
class PartialFractionsTest : public CasEvaluationTest {
 protected:
  // The evaluated input is handed over to CasPartialFractions, while the variable x stays with the
  // caller and is freed once the result exists.
  static std::string Expanded(CasNode* (*make)()) {
    return Shown([&] {
      CasNode* x = Var("x");
      CasNode* r = CasPartialFractions(CasEvaluate(make()), x);
      CasFreeTree(x);
      return r;
    });
  }
  static std::string Evaluated(CasNode* (*make)()) {
    return Shown([&] { return CasEvaluate(make()); });
  }
};

CasNode* X() { return Var("x"); }
CasNode* XPlus(int32_t c) { return Sum({X(), Int(c)}); }
// A quotient has no node of its own here: n/d is n times d to the power -1, and both arguments
// become part of the new tree.
CasNode* Over(CasNode* n, CasNode* d) { return Prod({n, Pow(d, Int(-1))}); }

// Expected sums are evaluated before the comparison, so rows may list their terms in any readable
// order. For 1/(x^2-1) the coefficients are the values of the other factor's reciprocal: 1/(1+1) =
// 1/2 at x = 1 and 1/(-1-1) = -1/2 at x = -1.
TEST_F(PartialFractionsTest, ExpansionsOfTheEdgeRows) {
  struct Row {
    const char* name;
    CasNode* (*input)();
    CasNode* (*expected)();
  } rows[] = {
      {"1/(x^2-1)", [] { return Over(Int(1), Sum({Pow(X(), Int(2)), Int(-1)})); },
       [] { return Sum({Over(Frac(1, 2), XPlus(-1)), Over(Frac(-1, 2), XPlus(1))}); }},
      {"(x^3+1)/(x^2+1)", [] { return Over(Sum({Pow(X(), Int(3)), Int(1)}), Sum({Pow(X(), Int(2)), Int(1)})); },
       [] { return Sum({X(), Over(Sum({Int(1), Prod({Int(-1), X()})}), Sum({Pow(X(), Int(2)), Int(1)}))}); }},
      {"1/(x-1)^3", [] { return Pow(XPlus(-1), Int(-3)); }, [] { return Pow(XPlus(-1), Int(-3)); }},
      {"x^2/(x-1)^3", [] { return Over(Pow(X(), Int(2)), Pow(XPlus(-1), Int(3))); },
       [] {
         // With x = (x-1) + 1, x^2 is (x-1)^2 + 2(x-1) + 1, and dividing by (x-1)^3 gives the
         // coefficients 1, 2, 1.
         return Sum({Pow(XPlus(-1), Int(-1)), Prod({Int(2), Pow(XPlus(-1), Int(-2))}), Pow(XPlus(-1), Int(-3))});
       }},
      {"sin(x)/2", [] { return Prod({Frac(1, 2), Node(kOpSin, {X()})}); },
       [] { return Prod({Frac(1, 2), Node(kOpSin, {X()})}); }},
      {"(2x+3)/(x^2+3x+2)", [] { return Over(Sum({Prod({Int(2), X()}), Int(3)}), Sum({Pow(X(), Int(2)), Prod({Int(3), X()}), Int(2)})); },
       [] { return Sum({Pow(XPlus(1), Int(-1)), Pow(XPlus(2), Int(-1))}); }},
  };
  for (const Row& row : rows) EXPECT_EQ(Expanded(row.input), Evaluated(row.expected)) << row.name;
}

TEST_F(PartialFractionsTest, AbsoluteValuesInLargeTreesAreLeftAlone) {
  // 1/(x^2-1) + |x| + ... with more than 20 nodes: unchanged.
  auto big = [] {
    // Both quotients could be split on their own, so an expansion would show up in the text.
    return Sum({Over(Int(1), Sum({Pow(X(), Int(2)), Int(-1)})), Node(kOpAbs, {X()}),
                Over(Int(3), Sum({Pow(X(), Int(2)), Int(-4)})), Pow(Sum({X(), Var("y")}), Int(5))});
  };
  EXPECT_EQ(Expanded(big), Evaluated(big));
}

// The factoriser double: (x-1)^3 handed back as the unevaluated product
// (x-1)·(x-1)^2, whose factors share their base.
CasNode* SharedBaseFactors(CasNode* denominator) {
  // The factoriser owns its argument, so the double frees it even though the answer does not
  // depend on it.
  CasFreeTree(denominator);
  // Only the two factors are evaluated, never the product, which keeps them as separate arguments.
  CasNode* p = CasNewNode(kOpProduct, 0);
  CasAppendArg(p, CasEvaluate(XPlus(-1)));
  CasAppendArg(p, CasEvaluate(Pow(XPlus(-1), Int(2))));
  return p;
}

TEST_F(PartialFractionsTest, FactorsThatShareABaseAreMergedNotDividedByZero) {
  // The factoriser is shared state, so the previous one is put back before the comparison below
  // evaluates anything. Both factors vanish at x = 1, which leaves a split into coprime parts
  // nothing to divide by.
  CasPartialFractionFactoriser saved = CasSetPartialFractionFactoriser(SharedBaseFactors);
  const std::string r = Shown([] {
    CasNode* x = X();
    CasNode* e = CasPartialFractionCore(CasEvaluate(Sum({X(), Int(2)})),
                                        CasEvaluate(Sum({Pow(X(), Int(3)), Prod({Int(-3), Pow(X(), Int(2))}),
                                                         Prod({Int(3), X()}), Int(-1)})),
                                        x);
    CasFreeTree(x);
    return e;
  });
  CasSetPartialFractionFactoriser(saved);
  // (x + 2)/(x^3 − 3x^2 + 3x − 1), the same rational function.
  EXPECT_EQ(r, Evaluated([] {
              return Over(Sum({X(), Int(2)}),
                          Sum({Pow(X(), Int(3)), Prod({Int(-3), Pow(X(), Int(2))}), Prod({Int(3), X()}), Int(-1)}));
            }));
}

}  // namespace

// Splitting into numerator and denominator and common denominators.
#include <functional>
#include <string>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/polynomial/fractions.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class FractionsTest : public CasEvaluationTest {
 protected:
  static std::string Split(const std::function<CasNode*()>& make) {
    return Shown([&] {
      CasNode *n = nullptr, *d = nullptr;
      CasNumeratorDenominator(make(), &n, &d);
      return Node(kOpList, {n, d});
    });
  }
};

TEST_F(FractionsTest, InfinitiesSplit) {
  EXPECT_EQ(Split([] { return CasUnsignedInfinity(); }), "op7(word(251),word(251))");
  EXPECT_EQ(Split([] { return CasPlusInfinity(); }), "op7(inf(1),1)");
}

TEST_F(FractionsTest, NegativePowersAreDenominators) {
  EXPECT_EQ(Split([] { return Pow(Var("x"), Int(-2)); }), "op7(1,(x^2))");
  EXPECT_EQ(Split([] { return Pow(Var("x"), Prod({Int(-2), Var("n")})); }), "op7(1,(x^(2*n)))");
  CasSetStrictDenominatorFlag(1);
  EXPECT_EQ(Split([] { return Pow(Var("x"), Prod({Int(-2), Var("n")})); }), "op7((x^(-2*n)),1)");
  CasSetStrictDenominatorFlag(0);
}

TEST_F(FractionsTest, CommonDenominatorOfSum) {
  EXPECT_EQ(Shown([] { return CasToCommonDenominator(Sum({Pow(Var("x"), Int(-1)), Pow(Var("y"), Int(-1))})); }),
            "((y^-1)*(y+x)*(x^-1))");
}

}  // namespace

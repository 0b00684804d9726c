// The factoring driver's pieces that the command line does not reach: the
// nesting bound shared with simplify and solve, the not-done marker of the
// homogeneous method, the factor-command flag, factorOut in Assistant mode,
// the positive sum factors and the factorisation for partial fractions.
#include "algebra/polynomial/factor/factor_driver.h"

#include <memory>
#include <vector>

#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class FactorDriverTest : public CasEvaluationTest {};

TEST_F(FactorDriverTest, ThirtyThirdNestedLevelRaisesInsufficientMemory) {
  for (uint32_t open : {kCasMaxLayerNesting - 1, kCasMaxLayerNesting}) {
    int code = CasGuard([&] {
      std::vector<std::unique_ptr<CasLayerNesting>> levels;
      for (uint32_t i = 0; i < open; ++i) levels.push_back(std::make_unique<CasLayerNesting>());
      CasFreeTree(CasFactorDriver(Sum({Pow(Var("x"), Int(2)), Int(-1)}), 1));
    });
    EXPECT_EQ(code, open == kCasMaxLayerNesting ? 4 : 0) << open;
    EXPECT_EQ(CasLayerNestingDepth(), 0u);
  }
}

TEST_F(FactorDriverTest, HomogeneousMethodNeedsTwoFittingKernels) {
  int code = CasGuard([] {
    CasNode* oneKernel = CasFactorHomogeneous(Sum({Pow(Var("x"), Int(2)), Int(-1)}), nullptr);
    EXPECT_EQ(oneKernel->opcode, kOpMarker);
    CasFreeTree(oneKernel);
    CasNode* mixedDegrees = CasFactorHomogeneous(Sum({Pow(Var("x"), Int(2)), Var("y"), Int(1)}), nullptr);
    EXPECT_EQ(mixedDegrees->opcode, kOpMarker);
    CasFreeTree(mixedDegrees);
  });
  EXPECT_EQ(code, 0);
}

TEST_F(FactorDriverTest, FactorCommandFlagIsRestoredAlsoAfterARaise) {
  int code = CasGuard([] {
    CasFactorCommandScope outer(2);
    EXPECT_EQ(CasGetFactorCommandFlag(), 2u);
    int inner = CasGuard([] {
      CasFactorCommandScope scope(1);
      EXPECT_EQ(CasGetFactorCommandFlag(), 1u);
      CasRaiseError(4);
    });
    EXPECT_EQ(inner, 4);
    EXPECT_EQ(CasGetFactorCommandFlag(), 2u);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(CasGetFactorCommandFlag(), 0u);
  // factor leaves the flag clear behind it.
  EXPECT_EQ(Shown([] { return CasEvaluate(Node(kOpFactor, {Sum({Pow(Var("x"), Int(2)), Int(-1)})})); }),
            "((-1+x)*(1+x))");
  EXPECT_EQ(CasGetFactorCommandFlag(), 0u);
}

TEST_F(FactorDriverTest, PositiveSumFactors) {
  // (1 − x)·(2 − x)·y: both sums negated, the product keeps its sign.
  EXPECT_EQ(Shown([] {
              return CasPositiveSumFactors(CasNewBinaryRaw(
                  kOpProduct, CasNewBinaryRaw(kOpProduct, Sum({Int(1), Prod({Int(-1), Var("x")})}), Var("y")),
                  Sum({Int(2), Prod({Int(-1), Var("x")})})));
            }),
            Shown([] { return CasEvaluate(Prod({Sum({Var("x"), Int(-1)}), Sum({Var("x"), Int(-2)}), Var("y")})); }));
  // One negated sum: the product is multiplied by -1.
  EXPECT_EQ(Shown([] {
              return CasPositiveSumFactors(
                  CasNewBinaryRaw(kOpProduct, Sum({Int(1), Prod({Int(-1), Var("x")})}), Var("y")));
            }),
            Shown([] { return CasEvaluate(Prod({Int(-1), Sum({Var("x"), Int(-1)}), Var("y")})); }));
  EXPECT_EQ(Shown([] { return CasPositiveSumFactors(Var("x")); }), "x");
}

TEST_F(FactorDriverTest, FactorForPartialFractionsClearsItsFlag) {
  CasSetPartialFractionFlag(1);
  // x^3 − x with the flag set: one variable of degree 3, factored (over the
  // integers while the radical methods are not there) with positive sums.
  EXPECT_EQ(Shown([] { return CasFactorForPartialFractions(CasEvaluate(Sum({Pow(Var("x"), Int(3)), Prod({Int(-1), Var("x")})}))); }),
            Shown([] { return CasEvaluate(Prod({Var("x"), Sum({Var("x"), Int(-1)}), Sum({Var("x"), Int(1)})})); }));
  EXPECT_EQ(CasGetPartialFractionFlag(), 0u);
  EXPECT_EQ(CasGetKernelComplexFlag(), 1u);
}

TEST_F(FactorDriverTest, FactorOutInAssistantModeKeepsTheDivision) {
  CasEnableAssistant();
  CasShellSetSetupFlag(5, 1);
  // factorOut(2·x + 4, 2): the quotient is a literal division left to the
  // light evaluation, and the result keeps its form.
  int code = CasGuard([] {
    CasNode* r = CasEvalFactorOut(Node(kOpFactorOut, {Sum({Prod({Int(2), Var("x")}), Int(4)}), Int(2)}));
    EXPECT_NE(Show(r).find("op122("), std::string::npos) << Show(r);
    EXPECT_NE(r->flags & kCasHold, 0);
    CasFreeTree(r);
  });
  CasShellSetSetupFlag(5, 0);
  CasDisableAssistant();
  EXPECT_EQ(code, 0);
}

}  // namespace

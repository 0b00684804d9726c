// The factoring driver's pieces that the command line does not reach: the
// nesting bound shared with simplify and solve, and the not-done marker of
// the homogeneous method.
#include "algebra/polynomial/factor_driver.h"

#include <memory>
#include <vector>

#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/tree/expression_node.h"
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

}  // namespace

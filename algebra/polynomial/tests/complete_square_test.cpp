// completeSqr's handler: the argument checks and the held form of Assistant
// mode (the evaluated results are checked against sympy through the probe).
#include "algebra/polynomial/rearranging/complete_square.h"

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/tree/opcodes.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

class CompleteSquareTest : public CasEvaluationTest {
 protected:
  // Assistant mode and setup flag 5 are kernel-wide state. Clearing them here keeps them from
  // reaching the next test even when an assertion fails midway.
  void TearDown() override {
    CasShellSetSetupFlag(5, 0);
    CasDisableAssistant();
    CasEvaluationTest::TearDown();
  }
  static std::string Completed(CasNode* e) {
    return Shown([&] { return CasCompleteSquare(Node(kOpCompleteSqr, {e, Var("x")})); });
  }
};

TEST_F(CompleteSquareTest, ArgumentChecks) {
  // A missing variable gives word 45; a number in the variable's place, or a list as the
  // expression, gives 43.
  EXPECT_EQ(Shown([] { return CasCompleteSquare(Node(kOpCompleteSqr, {Sum({Pow(Var("x"), Int(2)), Int(1)})})); }),
            "word(45)");
  EXPECT_EQ(Shown([] { return CasCompleteSquare(Node(kOpCompleteSqr, {Sum({Pow(Var("x"), Int(2)), Int(1)}), Int(3)})); }),
            "word(43)");
  EXPECT_EQ(Completed(Node(kOpList, {Pow(Var("x"), Int(2)), Int(1)})), "word(43)");
}

TEST_F(CompleteSquareTest, NotQuadraticComesBackUnchanged) {
  EXPECT_EQ(Completed(Sum({Var("x"), Int(1)})), "(x+1)");
  EXPECT_EQ(Completed(Sum({Pow(Var("y"), Int(2)), Int(1)})), "((y^2)+1)");
  // Here x occurs only inside the sine, so the square does not make the expression quadratic in x.
  EXPECT_EQ(Completed(Sum({Pow(Node(kOpSin, {Var("x")}), Int(2)), Int(1)})), "((sin(x)^2)+1)");
}

TEST_F(CompleteSquareTest, AssistantModeKeepsTheSquare) {
  CasEnableAssistant();
  CasShellSetSetupFlag(5, 1);
  // The held form needs both switches above. The constant is what the square leaves over: x² + 2x
  // + 3 = (x + 1)² + 2, and below 2x² + 4x = 2(x + 1)² − 2. Without a linear term there is nothing
  // to complete, so x² stays as it is.
  EXPECT_EQ(Completed(Sum({Pow(Var("x"), Int(2)), Prod({Int(2), Var("x")}), Int(3)})), "(((x+1)^2)+2)");
  EXPECT_EQ(Completed(Sum({Prod({Int(-1), Pow(Var("x"), Int(2))}), Int(1)})), "(op120((x^2))+1)");
  EXPECT_EQ(Completed(Pow(Var("x"), Int(2))), "(x^2)");
  EXPECT_EQ(Completed(Sum({Prod({Int(2), Pow(Var("x"), Int(2))}), Prod({Int(4), Var("x")})})), "((2*((x+1)^2))+-2)");
}

}  // namespace

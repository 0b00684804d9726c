// The apply pass's tree surgery, held values, the with-operator's flags and
// strToExp's buffer bound: what the typed-entry tables of qvprobe cannot
// show.
#include <string>

#include "algebra/core/entries/apply_pass.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/held_values.h"
#include "algebra/core/with_operator/with_operator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/variable_services.h"
#include "testing/cas_entry_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Drives kernel passes directly on hand-built trees and, for the flag test, through typed entries.
// Tree work runs inside KernelRaise, which returns the code of a raised error or 0, so a test can
// tell a raised error from one that is returned as a result. Texts and codes that are compared
// afterwards live outside the lambda and are filled from inside it. Tests that switch kernel modes
// check that the mode is restored or cleared after an error.
class ConditionsTest : public CasEntryTest {};

TEST_F(ConditionsTest, RawOperatorsBecomeTheKernelsNormalForm) {
  std::string shown;
  ASSERT_EQ(KernelRaise([&] {
              // x - y, sqrt(x) and 1/(-2) as the parser keeps them.
              CasNode* tree = Node(kOpList, {Node(kOpSubtraction, {Var("x"), Var("y")}),
                                             Node(kOpSquareRoot, {Var("x")}),
                                             Node(kOpFraction, {Int(1), Int(-2)})});
              // The pass may replace the root, so its return value must be kept.
              tree = CasNormalizeRawOperators(tree);
              EXPECT_EQ(tree->opcode, kOpList);
              EXPECT_EQ(CasFirstArg(tree)->opcode, kOpSum);
              shown = qvtest::Show(tree);
            }),
            0);
  // The subtraction becomes a sum with a negation, the root becomes a power of 1/2, and the
  // fraction becomes a division that keeps -2 as its denominator.
  EXPECT_EQ(shown, qvtest::Show(Node(kOpList, {Sum({Var("x"), Node(kOpNegation, {Var("y")})}),
                                       Pow(Var("x"), Frac(1, 2)),
                                       Node(kOpDivision, {Int(1), Int(-2)})})));
}

TEST_F(ConditionsTest, RelationsInsideASumAreGrouped) {
  ASSERT_EQ(KernelRaise([&] {
              CasNode* tree = CasNormalizeRawOperators(Sum({Var("a"), Node(kOpEqual, {Var("x"), Int(1)})}));
              // A failed ASSERT leaves the lambda only, not the test; here it guards the argument
              // access that follows.
              ASSERT_EQ(tree->opcode, kOpSum);
              // Index 1 is the relation x = 1, now wrapped in a grouping node.
              EXPECT_EQ(CasGetArg(tree, 1)->opcode, kOpDisplayGrouping);
            }),
            0);
}

TEST_F(ConditionsTest, FindApplySkipsHeldValuesAndUnholdReleasesOne) {
  ASSERT_EQ(KernelRaise([&] {
              CasNode* held = Node(kOpHeld, {Node(kOpApply, {Var("x")})});
              CasNode* tree = Sum({held, Var("y")});
              // The search does not look into a held value, so the apply inside stays hidden until
              // it is released.
              EXPECT_EQ(CasFindApply(tree), nullptr);
              // Takes the root's address because the tree is changed in place. The first call
              // reports 1 for the release, the second 0 because nothing held is left.
              EXPECT_EQ(CasUnholdOpcode(&tree, kOpApply), 1u);
              ASSERT_NE(CasFindApply(tree), nullptr);
              EXPECT_EQ(CasUnholdOpcode(&tree, kOpApply), 0u);
              // A held value inside diff is not released.
              CasNode* diff = Node(kOpDiff, {Node(kOpHeld, {Node(kOpApply, {Var("x")})}), Var("x")});
              EXPECT_EQ(CasUnholdOpcode(&diff, kOpApply), 0u);
            }),
            0);
}

// An inequality written after a limit or a with moves inside it.
TEST_F(ConditionsTest, InequalityAfterAHeldLimitOrWithMovesInside) {
  std::string shown;
  std::string expected;
  ASSERT_EQ(KernelRaise([&] {
              // Builds a fresh inequality per call, since the expected tree contains it twice and
              // a node belongs in one place.
              auto gt = [] { return Node(kOpGreater, {Var("y"), Int(1)}); };
              // Wraps a body the way a parsed limit at x = 0 is held: the body is bound to x, and
              // a release scope stands around the whole.
              auto limit = [&](CasNode* f) {
                return Node(kOpReleaseScope,
                            {Node(kOpLim, {Node(kOpBindScope, {f, Var("x")}), Var("x"), Int(0)}), Var("x")});
              };
              // (lim(f,x,0) | x>0) | y>1, as the parser holds it.
              CasNode* innerWith = Node(kOpWith, {Node(kOpBindScope, {limit(Var("f")), Node(kOpList, {})}),
                                                  Node(kOpGreater, {Var("x"), Int(0)})});
              CasNode* outer =
                  Node(kOpWith, {Node(kOpBindScope, {Node(kOpReleaseScope, {innerWith, Node(kOpList, {})}),
                                                     Node(kOpList, {})}),
                                 gt()});
              shown = qvtest::Show(CasPrepareWith(outer));
              // The outer with disappears. Its y>1 ends up in two places: around f inside the
              // limit, and joined by "and" to the inner condition x>0.
              CasNode* want = Node(
                  kOpBindScope,
                  {Node(kOpReleaseScope,
                        {Node(kOpWith, {Node(kOpBindScope, {limit(Node(kOpWith, {Var("f"), gt()})), Node(kOpList, {})}),
                                        Node(kOpAnd, {Node(kOpGreater, {Var("x"), Int(0)}), gt()})}),
                         Node(kOpList, {})}),
                   Node(kOpList, {})});
              expected = qvtest::Show(want);
            }),
            0);
  EXPECT_EQ(shown, expected);
}

TEST_F(ConditionsTest, ApplyWithoutArgumentsOrWithTwoRaisesArgumentCount) {
  // Two arguments are refused by the pass and none by the evaluator, both with 45.
  EXPECT_EQ(KernelRaise([&] { CasApplyPass(Node(kOpApply, {Var("x"), Var("y")})); }), 45);
  EXPECT_EQ(KernelRaise([&] { CasEvalApply(CasNewNode(kOpApply, 0)); }), 45);
}

TEST_F(ConditionsTest, FlagsLeftByAnErrorAreClearAtTheNextCalculation) {
  // Sets by hand what an aborted calculation could leave behind. The first entry then fails too,
  // so the second has to start from cleared flags to give -x.
  CasSetPiecewiseHold(1);
  CasState().withChanged = 1;
  CasState().fullFinishing = 1;
  CasState().assistApproxDisplay = 1;
  EXPECT_EQ(Run("apply(x,y)"), "ERROR:Incorrect Number of Arguments");
  EXPECT_EQ(Run("abs(x)|x<0"), "-x");
  EXPECT_EQ(CasGetPiecewiseHold(), 0u);
  EXPECT_EQ(CasState().fullFinishing, 0u);
  EXPECT_EQ(CasState().assistApproxDisplay, 0u);
}

TEST_F(ConditionsTest, AssistantModeComesBackWhenAnErrorUnwinds) {
  // The setup flag is set before the assistant is enabled, and both are undone at the end so that
  // later tests start without the mode.
  CasShellSetSetupFlag(5, 1);
  CasEnableAssistant();
  ASSERT_EQ(CasGetAssistantMode(), 1);
  EXPECT_EQ(KernelRaise([&] {
              // The guard turns the mode off for its lifetime. The error leaves the block before
              // its normal end, and the mode must still return to 1.
              CasAssistantModeOff off;
              EXPECT_EQ(CasGetAssistantMode(), 0);
              CasRaiseError(43);
            }),
            43);
  EXPECT_EQ(CasGetAssistantMode(), 1);
  CasShellSetSetupFlag(5, 0);
  CasDisableAssistant();
}

TEST_F(ConditionsTest, StrToExpOfATextBeyondTheWorkBufferGivesInsufficientMemory) {
  uint16_t code = 0;
  ASSERT_EQ(KernelRaise([&] {
              // The 40000 digits exceed the work buffer. No error is raised: the evaluation
              // returns a result word that carries code 4, so KernelRaise gives 0 and the code is
              // read from the tree.
              std::string text(40000, '1');
              CasNode* result = CasEvaluate(CasNewUnary(kOpStrToExp, CasNewString(text.c_str())));
              code = CasResultWordCode(result);
            }),
            0);
  EXPECT_EQ(code, 4);
}

}  // namespace

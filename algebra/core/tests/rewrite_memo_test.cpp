// The rewrite memo: an answer kept under a scope comes back for the same
// kind, inputs and state, and for nothing else; calls that moved the state
// or ended in an error word keep nothing, but a call that raised the
// power-to-one mark is kept and raises it again when it answers; without a
// scope nothing is kept.
#include "algebra/core/tree/rewrite_memo.h"

#include <gtest/gtest.h>

#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Int;
using qvtest::Node;
using qvtest::Prod;
using qvtest::Sum;
using qvtest::Var;

uint32_t g_mode = 0;
void ModeState(CasRewriteStateWords* words) { words->assign({7, g_mode}); }
// The state of the calculus memo holds the power-to-one mark too.
void ModeAndMarkState(CasRewriteStateWords* words) { words->assign({7, g_mode, CasPowerToOneMark()}); }

class RewriteMemoTest : public qvtest::CasKernelTest {
 protected:
  void SetUp() override {
    qvtest::CasKernelTest::SetUp();
    g_mode = 0;
  }
  // Asks the memo for (kind, input); keeps answer when it is not found.
  // Returns the answer found (a new tree) or null.
  static CasNode* Ask(CasRewriteKind kind, const CasNode* input, const CasNode* answer) {
    CasRewriteMemoCall call(kind, {input});
    if (call.Found()) return call.Answer(0);
    call.Keep({answer});
    return nullptr;
  }
};

TEST_F(RewriteMemoTest, AnAnswerComesBackForTheSameKindInputsAndState) {
  CasRewriteMemoScope scope(ModeState);
  CasNode* input = Sum({Var("x"), Int(1)});
  CasNode* answer = Prod({Int(2), Node(kOpSin, {Var("x")})});
  EXPECT_EQ(Ask(CasRewriteKind::kCommonDenominator, input, answer), nullptr);

  CasNode* again = Ask(CasRewriteKind::kCommonDenominator, input, answer);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(CasTreesEqual(again, answer));
  EXPECT_NE(again, answer);
  CasFreeTree(again);

  // Another kind, another input, another state: nothing kept for them.
  EXPECT_EQ(Ask(CasRewriteKind::kNormalizeQuotient, input, answer), nullptr);
  CasNode* other = Sum({Var("x"), Int(2)});
  EXPECT_EQ(Ask(CasRewriteKind::kCommonDenominator, other, answer), nullptr);
  g_mode = 1;
  EXPECT_EQ(Ask(CasRewriteKind::kCommonDenominator, input, answer), nullptr);
  g_mode = 0;
  CasNode* kept = Ask(CasRewriteKind::kCommonDenominator, input, answer);
  EXPECT_NE(kept, nullptr);
  CasFreeTree(kept);
  for (CasNode* t : {input, answer, other}) CasFreeTree(t);
}

TEST_F(RewriteMemoTest, CallsThatMoveTheStateOrFailKeepNothing) {
  CasRewriteMemoScope scope(ModeState);
  CasNode* input = Var("y");
  CasNode* answer = Int(3);
  {
    CasRewriteMemoCall call(CasRewriteKind::kTrigCollect, {input});
    g_mode = 5;  // the rewrite changed a switch it did not put back
    call.Keep({answer});
  }
  EXPECT_EQ(Ask(CasRewriteKind::kTrigCollect, input, answer), nullptr);  // keeps it now, at mode 5
  CasNode* word = CasNewResultWord(kCasErrDomain);
  EXPECT_EQ(Ask(CasRewriteKind::kSubstitution, input, word), nullptr);
  EXPECT_EQ(Ask(CasRewriteKind::kSubstitution, input, word), nullptr);
  g_mode = 0;
  EXPECT_EQ(Ask(CasRewriteKind::kTrigCollect, input, answer), nullptr);
  for (CasNode* t : {input, answer, word}) CasFreeTree(t);
}

TEST_F(RewriteMemoTest, ACallThatRaisedThePowerToOneMarkRaisesItAgainWhenItAnswers) {
  CasRewriteMemoScope scope(ModeAndMarkState);
  CasNode* input = Node(kOpPower, {Var("x"), Int(0)});
  CasNode* answer = Int(1);
  CasSetPowerToOneMark(0);
  {
    CasRewriteMemoCall call(CasRewriteKind::kEvaluateExpanded, {input});
    ASSERT_FALSE(call.Found());
    CasSetPowerToOneMark(1);  // x^0 became 1 on the way
    call.Keep({answer});
  }
  CasSetPowerToOneMark(0);
  {
    CasRewriteMemoCall call(CasRewriteKind::kEvaluateExpanded, {input});
    ASSERT_TRUE(call.Found());
    EXPECT_EQ(CasPowerToOneMark(), 1u);
    CasNode* again = call.Answer(0);
    EXPECT_TRUE(CasTreesEqual(again, answer));
    CasFreeTree(again);
  }
  // The mark with another change of state: nothing kept.
  CasSetPowerToOneMark(0);
  {
    CasRewriteMemoCall call(CasRewriteKind::kGcd, {input});
    CasSetPowerToOneMark(1);
    g_mode = 2;
    call.Keep({answer});
  }
  g_mode = 0;
  CasSetPowerToOneMark(0);
  EXPECT_EQ(Ask(CasRewriteKind::kGcd, input, answer), nullptr);
  CasSetPowerToOneMark(0);
  for (CasNode* t : {input, answer}) CasFreeTree(t);
}

TEST_F(RewriteMemoTest, InnerScopesShareTheOuterAnswersAndNoScopeKeepsNothing) {
  CasNode* input = Node(kOpCos, {Var("x")});
  CasNode* first = Var("a");
  CasNode* second = Var("b");
  {
    CasRewriteMemoCall call(CasRewriteKind::kCancelCommonFactor, {input, input});
    EXPECT_FALSE(call.Found());
    call.Keep({first, second});
  }
  {
    CasRewriteMemoScope outer(ModeState);
    {
      CasRewriteMemoScope inner(ModeState);
      CasRewriteMemoCall call(CasRewriteKind::kCancelCommonFactor, {input, input});
      EXPECT_FALSE(call.Found());
      call.Keep({first, second});
    }
    CasRewriteMemoCall call(CasRewriteKind::kCancelCommonFactor, {input, input});
    ASSERT_TRUE(call.Found());
    CasNode* a = call.Answer(0);
    CasNode* b = call.Answer(1);
    EXPECT_TRUE(CasTreesEqual(a, first));
    EXPECT_TRUE(CasTreesEqual(b, second));
    CasFreeTree(a);
    CasFreeTree(b);
  }
  CasRewriteMemoCall after(CasRewriteKind::kCancelCommonFactor, {input, input});
  EXPECT_FALSE(after.Found());
  for (CasNode* t : {input, first, second}) CasFreeTree(t);
}

}  // namespace

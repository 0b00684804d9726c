// The list commands entered as text and evaluated by the kernel: argument
// rules, frequencies, the Undefined values and the held conjg form.
#include <gtest/gtest.h>

#include "algebra/calculus/tests/calculus_fixture.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/matrix/lists/list_commands.h"
#include "numbers/engine/engine_dispatch.h"
#include "platform/break_poll.h"
#include "testing/cas_trees.h"

namespace {

using calctest::CalculusTest;
using calctest::EntryTable;
using Case = calctest::EntryCase;
using qvtest::Int;
using qvtest::Node;
using qvtest::Show;

// Positions start at 1 and the end of subList is inclusive. Frequencies multiply in sum
// (1·1+2·0+3·2 = 7) and act as powers in prod (2^2·3 = 12); a zero total gives Undefined, but a
// negative frequency is a Domain error even when the total is 0. A positive rotate count turns
// left and wraps (4 acts as 1 on three elements), while shift fills with Undefined; both move
// right by one without a count. polyEval takes the highest power first: 1·4+2·2+3 = 11.
constexpr Case kListCommandsEntryCases[] = {
    Case{"subList({1,2,3,4},2,3)", "{2,3}"}, Case{"subList({1,2,3},1)", "{1,2,3}"},
    Case{"subList({1,2,3},2)", "{2,3}"}, Case{"subList({1,2,3},0)", "ERROR:Domain"},
    Case{"subList({1,2,3},4)", "ERROR:Domain"}, Case{"subList({1,2,3},3,2)", "ERROR:Domain"},
    Case{"subList({1,2,3},-1)", "ERROR:Domain"}, Case{"subList({1,2,3},{1})", "ERROR:Wrong Argument Type"},
    Case{"subList(5,1)", "ERROR:Wrong Argument Type"},
    Case{"cuml({1,2,3})", "{1,3,6}"}, Case{"cuml({})", "{}"}, Case{"cuml({a,b})", "{a,a+b}"},
    Case{"cuml({1,x=2})", "ERROR:Wrong Argument Type"},
    Case{"sum({1,2,3},{1,0,2})", "7"}, Case{"sum({1,2},{0,0})", "Undefined"},
    Case{"sum({1,2},{1,-1})", "ERROR:Domain"}, Case{"sum({1,2},{1})", "ERROR:Invalid Dimension"},
    Case{"sum({1,2,3})", "6"}, Case{"prod({2,3},{2,1})", "12"}, Case{"prod({2,3,4})", "24"},
    Case{"prod({2,3},{0,0})", "Undefined"}, Case{"sum({})", "ERROR:Wrong Argument Type"},
    Case{"rotate({1,2,3})", "{3,1,2}"}, Case{"rotate({1,2,3},1)", "{2,3,1}"},
    Case{"rotate({1,2,3},4)", "{2,3,1}"}, Case{"rotate({1,2,3},-4)", "{3,1,2}"}, Case{"rotate({})", "{}"},
    Case{"rotate({1,2},1.5)", "ERROR:Domain"}, Case{"rotate({1,2},{1})", "ERROR:Wrong Argument Type"},
    Case{"shift({1,2,3})", "{Undefined,1,2}"}, Case{"shift({1,2,3},1)", "{2,3,Undefined}"},
    Case{"shift({1,2,3},0)", "{1,2,3}"}, Case{"shift({1,2,3},5)", "{Undefined,Undefined,Undefined}"},
    Case{"shift({1,2,3},-2)", "{Undefined,Undefined,1}"},
    Case{"polyEval({1,2,3},2)", "11"}, Case{"polyEval({1,2,3},{0,1})", "{3,6}"},
    Case{"polyEval({7},{1,2})", "{7,7}"}, Case{"polyEval({7},3)", "7"},
    Case{"polyEval({1,2},x=1)", "ERROR:Wrong Argument Type"},
    Case{"conjg(2+3*ⅈ)", "ERROR:Non-Real in Calc"}, Case{"conjg({3,x})", "{3,x}"}, Case{"conjg(x)", "x"},
    Case{"conjg(\"a\")", "ERROR:Wrong Argument Type"},
};
INSTANTIATE_TEST_SUITE_P(
    ListCommands, EntryTable,
    ::testing::ValuesIn(kListCommandsEntryCases));

constexpr Case kSortingEntryCases[] = {
    Case{"sortA({3,1,2})", "{1,2,3}"}, Case{"sortD({3,1,2})", "{3,2,1}"}, Case{"sortA({})", "{}"},
    Case{"sortA({2,√(2),1})", "{1,2^(1/2),2}"}, Case{"sortD({1,√(2),2})", "{2,2^(1/2),1}"},
    Case{"sortA({∞,1,-∞})", "{-∞,1,∞}"}, Case{"sortA({x,1})", "ERROR:Domain"},
    Case{"sortA({1,x=1})", "ERROR:Wrong Argument Type"}, Case{"sortA(3)", "ERROR:Wrong Argument Type"},
    Case{"sortA({2,1/2,0.3,-1})", "{-1,3/10,1/2,2}"},
    Case{"max({1,5,3})", "5"}, Case{"max({1,5},{4,2})", "{4,5}"}, Case{"max({1,5},3)", "{3,5}"},
    Case{"max(a,b)", "max(a,b)"}, Case{"max({1,2},{1,2,3})", "ERROR:Invalid Dimension"},
    Case{"min(2,2)", "2"}, Case{"min({1,5},{4,2})", "{1,2}"}, Case{"min(π,3)", "3"},
    Case{"max([[1]])", "ERROR:Wrong Argument Type"},
};
INSTANTIATE_TEST_SUITE_P(
    Sorting, EntryTable,
    ::testing::ValuesIn(kSortingEntryCases));

// Vectors of two elements are taken as having a third element 0, so only 1·4-2·3 = -2 remains.
// crossP keeps the column shape of its arguments, and dotP accepts a column with a row.
constexpr Case kVectorProductsEntryCases[] = {
    Case{"crossP([1,0,0],[0,1,0])", "[[0,0,1]]"}, Case{"crossP([1,2],[3,4])", "[[0,0,-2]]"},
    Case{"crossP([[1][2][3]],[[4][5][6]])", "[[-3],[6],[-3]]"},
    Case{"crossP([[1,2,3,4]],[[1,2,3,4]])", "ERROR:Invalid Dimension"},
    Case{"crossP([1,2],[1,2,3])", "ERROR:Invalid Dimension"}, Case{"crossP({1,2},[1,2])", "ERROR:Wrong Argument Type"},
    Case{"dotP([1,2],[3,4])", "11"}, Case{"dotP([[1,2]],[[3,4]])", "11"}, Case{"dotP([[1][2]],[3,4])", "11"},
    Case{"dotP([1,ⅈ],[1,ⅈ])", "ERROR:Non-Real in Calc"}, Case{"dotP([1,2],[[1,2][3,4]])", "ERROR:Invalid Dimension"},
};
INSTANTIATE_TEST_SUITE_P(
    VectorProducts, EntryTable,
    ::testing::ValuesIn(kVectorProductsEntryCases));

TEST_F(CalculusTest, DifferencesEmptyListAndLastArgument) {
  // The list of differences has no name a user can type; build its node.
  CasNode* d = Node(kOpDeltaList, {Node(kOpList, {Int(1), Int(4), Int(9)})});
  // The differences are 4-1 = 3 and 9-4 = 5; op7 is how Show prints a list node.
  EXPECT_EQ(Show(CasDeltaListCommand(d)), "op7(3,5)");
  CasNode* one = CasDeltaListCommand(Node(kOpDeltaList, {Node(kOpList, {Int(5)})}));
  // One element has no difference. The error comes back as a result word in the tree, not as a
  // raised error, so the test must free it.
  EXPECT_NE(CasResultWordHasCode(one, kCasErrInvalidDimension), 0);
  CasFreeTree(one);
  EXPECT_EQ(Show(CasEmptyListCommand(Node(kOpEmptyListCommand, {Int(3)}))), "op7()");
  EXPECT_EQ(Show(CasDropLastArg(Node(kOpList, {Int(1), Int(2), Int(3)}))), "op7(1,2)");
}

// Answers Break only while the engine mode is 1. The test starts in mode 0, so the Break can
// strike only after the kernel itself has switched modes.
uint32_t BreakWithBuiltInEngine() { return BcdGetEngineMode() == 1 ? 1 : 0; }

// The raised code matters as much as the mode: if the kernel never entered mode 1, no Break would
// occur and the check on the restored mode would prove nothing.
TEST_F(CalculusTest, BreakWhileSortingKeepsTheEngineMode) {
  const uint32_t saved = BcdSetEngineMode(0);
  platform::SetBreakPoll(BreakWithBuiltInEngine);
  const int code = KernelRaise([] { CasFreeTree(calctest::Parsed("sortA({3,1,√(2)})")); });
  // Removed before anything else runs, or the poll could interrupt later kernel work.
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(BcdGetEngineMode(), 0u);
  BcdSetEngineMode(saved);
}

// Most expected values are themselves run through the kernel, so the test does not depend on how a
// complex number is printed.
TEST_F(CalculusTest, ConjugatesInComplexMode) {
  CasShellSetSetupFlag(3, 2);  // complex mode
  EXPECT_EQ(Run("conjg(2+3*ⅈ)"), Run("2-3*ⅈ"));
  EXPECT_EQ(Run("conjg({1+ⅈ,2})"), Run("{1-ⅈ,2}"));
  // The second vector is conjugated: 1·1 + ⅈ·(-ⅈ) = 2, where a plain product would give 0.
  EXPECT_EQ(Run("dotP([1,ⅈ],[1,ⅈ])"), "2");
  EXPECT_EQ(Run("conjg(x=ⅈ)"), "conjg(x)=-ⅈ");  // variables are not taken as real
  CasShellSetSetupFlag(3, 1);  // real mode
}

}  // namespace

// Trees on the application heap: copies to and from the algebra heap, the
// packed form, frees of any depth, allocator failures, and the guarded
// operations (evaluate, compare, print, the spreadsheet's resolver path).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "algebra/core/entries/expressions/app_trees.h"
#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/variables/variable_images.h"
#include "platform/break_poll.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using namespace qvtest;

// Builds small kernel trees, copies them to the application heap and drives the bridge functions
// on those copies, comparing results as one-line text. App and ShowApp are the two crossings: each
// runs under KernelRaise, expects code 0 and then resets the algebra heap, so only an application
// tree or a std::string outlives it. Tests hold application trees as raw pointers and release them
// through FreeExprTreeWith. Failures inside the kernel come back as null, a status or a word(n)
// tree, and such a tree is released like any other result.
class HeapBridgeTest : public CasEvaluationTest {
 protected:
  void TearDown() override {
    // Cleared before the base teardown, so a test that stops early with a poll still installed
    // cannot pass its pending Break on to later evaluations.
    platform::SetBreakPoll(nullptr);
    CasEvaluationTest::TearDown();
  }
  // A kernel tree built by make, copied to the application heap.
  static CasAppNode* App(CallRef<CasNode*> make) {
    // Stays null when make or the copy raises, so after the failed expectation the caller receives
    // nullptr rather than a stray pointer.
    CasAppNode* out = nullptr;
    EXPECT_EQ(KernelRaise([&] { out = CasTreeToAppHeap(make(), CasAppHeapAlloc); }), 0);
    // The reset drops the tree that make built; the copy survives because its nodes came from
    // CasAppHeapAlloc.
    CasHeapReset();
    return out;
  }
  // An application tree shown in the one-line test form.
  static std::string ShowApp(const CasAppNode* tree) {
    std::string shown;
    // The text is assigned inside the guard because the tree that Show reads lies on the algebra
    // heap and is gone after the reset below.
    EXPECT_EQ(KernelRaise([&] { shown = Show(CasTreeFromAppHeap(tree)); }), 0);
    CasHeapReset();
    return shown;
  }
  // Wraps x in depth negations, one node at a time from the inside out, so the depth is not bound
  // by what a kernel copy accepts. Chain(5000) has 5001 nodes.
  static CasAppNode* Chain(uint32_t depth) {
    CasAppNode* tree = nullptr;
    EXPECT_EQ(KernelRaise([&] { tree = CasTreeToAppHeap(Var("x"), CasAppHeapAlloc); }), 0);
    for (uint32_t i = 0; i < depth; ++i) {
      // These nodes come from calloc but are later released through CasAppHeapRelease, so that
      // function has to accept C library blocks. The zero fill covers the fields not set here.
      auto* n = static_cast<CasAppNode*>(std::calloc(1, sizeof(CasAppNode)));
      n->opcode = kOpNegation;
      n->count = 1;
      // A node's first argument hangs directly on payload without a cell, the same layout that the
      // packed size counts for a sum.
      n->payload = tree;
      tree = n;
    }
    return tree;
  }
};

TEST_F(HeapBridgeTest, CopiesSurviveTheHeapReset) {
  CasAppNode* tree = App([] { return Sum({Var("a"), Prod({Int(3), Var("b")}), Real("2.5")}); });
  std::string before = ShowApp(tree);
  CasAppNode* copy = CopyExprTreeWith(tree, CasAppHeapAlloc);
  // The original goes first, so a copy that still shared a node with it would be read after its
  // release.
  FreeExprTreeWith(tree, CasAppHeapRelease);
  EXPECT_EQ(ShowApp(copy), before);
  FreeExprTreeWith(copy, CasAppHeapRelease);
}

TEST_F(HeapBridgeTest, PackedCopyIsOneBlockOfTheComputedSize) {
  CasAppNode* tree = App([] { return Sum({Var("a"), Var("b"), Var("c")}); });
  // The sum's node, its first argument, then two (node + cell) pairs.
  constexpr uint32_t expected = 2 * sizeof(CasAppNode) + 2 * (sizeof(CasAppNode) + sizeof(CasAppCell));
  // That makes four nodes and two cells. The names a, b and c add nothing to the size.
  ASSERT_EQ(PackedTreeSize(tree), expected);
  CasAppNode* big = App([] { return Sum({Int(123456), Var("b")}); });
  for (CasAppNode* t : {tree, big}) {
    uint32_t size = PackedTreeSize(t);
    auto* block = static_cast<uint8_t*>(std::malloc(size));
    uint8_t* cursor = block;
    // PackTree moves the cursor past what it writes. The cursor must end exactly size bytes on, or
    // the block would be overrun or partly unused.
    CasAppNode* packed = PackTree(t, &cursor);
    EXPECT_EQ(cursor - block, static_cast<ptrdiff_t>(size));
    EXPECT_EQ(reinterpret_cast<uint8_t*>(packed), block);
    EXPECT_EQ(ShowApp(packed), ShowApp(t));
    // One free releases the whole packed tree, since its nodes lie inside this block;
    // FreeExprTreeWith must not be used on it.
    std::free(block);
    FreeExprTreeWith(t, CasAppHeapRelease);
  }
}

TEST_F(HeapBridgeTest, EmptyStringHasNoPayload) {
  CasAppNode* tree = App([] { return CasNewString(""); });
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->payload, nullptr);
  EXPECT_EQ(PackedTreeSize(tree), sizeof(CasAppNode));
  FreeExprTreeWith(tree, CasAppHeapRelease);
}

TEST_F(HeapBridgeTest, TooDeepTreesAreRefusedAndFreeIterates) {
  CasAppNode* deep = Chain(5000);
  // The depth limit shows as a null copy, not as a raise, so a caller has to test the pointer.
  EXPECT_EQ(CopyExprTreeWith(deep, CasAppHeapAlloc), nullptr);
  // A size of 0 means refused. Test for it before allocating a block and calling PackTree.
  EXPECT_EQ(PackedTreeSize(deep), 0u);
  EXPECT_EQ(CasCompareGuarded(deep, deep), 3);  // the failed comparison is undecided
  // Freeing has no depth limit: a tree that can be neither copied nor sized must still be released
  // node by node.
  FreeExprTreeWith(deep, CasAppHeapRelease);
}

// How many more requests Limited will grant; set it before each use.
int g_allowed = 0;
// Blocks that Limited handed out, kept here because a failed copy returns no pointer through which
// to reach them.
std::vector<void*> g_given;
void* Limited(uint32_t size) {
  // The test reads the value before the decrement: with 3, the first three calls see 3, 2 and 1
  // and succeed, and the fourth sees 0. Later calls see negative values and are refused too.
  if (g_allowed-- <= 0) return nullptr;
  g_given.push_back(std::malloc(size));
  return g_given.back();
}

TEST_F(HeapBridgeTest, AllocatorFailureGivesNull) {
  CasAppNode* tree = App([] { return Sum({Var("a"), Var("b"), Var("c")}); });
  // A full copy needs four nodes and two cells, so three blocks run out partway through.
  g_allowed = 3;
  // Nothing is freed for a foreign allocator: its owner releases what it gave.
  EXPECT_EQ(CopyExprTreeWith(tree, Limited), nullptr);
  // Exactly three blocks show that the copy used up its allowance and failed on a refused request,
  // not earlier.
  EXPECT_EQ(g_given.size(), 3u);
  for (void* block : g_given) std::free(block);
  // Emptied so that the global list keeps no pointers to freed blocks.
  g_given.clear();
  FreeExprTreeWith(tree, CasAppHeapRelease);
}

TEST_F(HeapBridgeTest, GuardedEvaluationAndErrors) {
  CasAppNode* tree = App([] { return Sum({Int(1), Int(2), Var("x"), Var("x")}); });
  // The input is left intact: the same tree is compared and evaluated again below.
  CasAppNode* value = CasEvaluateGuarded(tree, CasAppHeapAlloc);
  EXPECT_EQ(ShowApp(value), "(3+(2*x))");
  // 0 means equal, as opposed to the 3 that an undecided comparison returns.
  EXPECT_EQ(CasCompareGuarded(tree, tree), 0);
  FreeExprTreeWith(value, CasAppHeapRelease);
  // A pending Break gives the error tree of code 1 without resolving.
  platform::SetBreakPoll([]() -> uint32_t { return 1; });
  CasAppNode* stopped = EvaluateExprTree(tree, [](CasNode*) -> CasNode* {
    ADD_FAILURE() << "resolver called";
    return nullptr;
  });
  // The poll answers 1 for as long as it is installed, so it has to go before the evaluation of
  // 1+2 below, which would be stopped as well.
  platform::SetBreakPoll(nullptr);
  EXPECT_EQ(ShowApp(stopped), "word(1)");
  FreeExprTreeWith(stopped, CasAppHeapRelease);
  CasAppNode* input = App([] { return Sum({Int(1), Int(2)}); });
  // The resolver receives a kernel tree and returns one; EvaluateExprTree makes both crossings
  // around it.
  CasAppNode* resolved = EvaluateExprTree(input, [](CasNode* n) { return CasEvaluate(n); });
  EXPECT_EQ(ShowApp(resolved), "3");
  FreeExprTreeWith(resolved, CasAppHeapRelease);
}

TEST_F(HeapBridgeTest, TreeToTextAndItsLengthBound) {
  CasAppNode* tree = App([] { return Sum({Var("a"), Var("b")}); });
  // Starts at -1, so a 0 afterwards must have been written by the call.
  int32_t status = -1;
  char* text = CasTreeToText(tree, CasAppHeapAlloc, 0, &status);
  EXPECT_EQ(status, 0);
  EXPECT_STREQ(text, "a+b");
  std::free(text);
  FreeExprTreeWith(tree, CasAppHeapRelease);
  // With its NUL this text alone takes 30,721 bytes, one more than 30,720.
  std::string long_text(30720, 'x');
  CasAppNode* string = App([&] { return CasNewString(long_text.c_str()); });
  text = CasTreeToText(string, CasAppHeapAlloc, 0, &status);
  EXPECT_EQ(status, 4);
  // On failure the pointer is not null: the message itself is returned as allocated text and has
  // to be freed like a result.
  EXPECT_STREQ(text, "ERROR:Insufficient Memory");
  std::free(text);
  FreeExprTreeWith(string, CasAppHeapRelease);
}

TEST_F(HeapBridgeTest, RenameAndRound) {
  CasAppNode* tree = App([] { return Sum({Var("a"), Real("1.23456789"), Var("b")}); });
  // Both calls change the tree in place and the root pointer stays valid, even though the new name
  // is longer than the old one.
  CasRenameVariables(tree, "a", "zz");
  // 3 leaves three digits after the point here: 1.23456789 becomes 1.235.
  CasRoundRealLeaves(tree, 3);
  EXPECT_EQ(ShowApp(tree), "(zz+1.235E+0+b)");
  FreeExprTreeWith(tree, CasAppHeapRelease);
}

TEST_F(HeapBridgeTest, SpreadsheetCells) {
  // Real mode refuses a formula holding a complex number without evaluating it.
  CasAppNode* complex = App([] { return Sum({Var("a"), Node(kOpComplex, {Int(1), Int(2)})}); });
  CasAppNode* refused = CasEvaluateCell(complex, 0);
  EXPECT_EQ(ShowApp(refused), "word(17)");
  FreeExprTreeWith(refused, CasAppHeapRelease);
  // collect is evaluated in its second form and kept in displayed form.
  CasAppNode* collect = App([] { return Node(kOpCollect, {Sum({Var("x"), Var("x")})}); });
  CasAppNode* kept = CasEvaluateCell(collect, 0);
  // Has to be fatal, because the next lines read through kept.
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept->opcode, kOpResultWord);
  EXPECT_NE(kept->flags & kCasHold, 0);
  FreeExprTreeWith(kept, CasAppHeapRelease);
  CasAppNode* sum = App([] { return Sum({Int(1), Frac(1, 2)}); });
  // The second argument 1 asks for a decimal result: 1+1/2 gives 1.5E+0 instead of 3/2.
  CasAppNode* approximated = CasEvaluateCell(sum, 1);
  EXPECT_EQ(ShowApp(approximated), "1.5E+0");
  FreeExprTreeWith(approximated, CasAppHeapRelease);
}

TEST_F(HeapBridgeTest, ReevaluatingSubstitutionAndFinishedImages) {
  CasAppNode* tree = App([] { return Sum({Pow(Var("x"), Int(2)), Var("x")}); });
  CasAppNode* x = App([] { return Var("x"); });
  CasAppNode* two = App([] { return Int(2); });
  // x^2+x at x=2 is 4+2=6. The three inputs still belong to the caller and are freed with the
  // result below.
  CasAppNode* six = CasSubstituteReevaluateGuarded(tree, x, two);
  EXPECT_EQ(ShowApp(six), "6");
  EXPECT_EQ(CasSubstituteReevaluateGuarded(nullptr, x, two), nullptr);
  for (CasAppNode* t : {tree, x, two, six}) FreeExprTreeWith(t, CasAppHeapRelease);
  // A stored image comes back finished for display; a damaged one gives 0.
  std::vector<uint8_t> image(64, 0);
  ASSERT_EQ(KernelRaise([&] {
              CasNode* word = CasNewResultWord(kCasResultUndefined);
              ExprEncodeImage(&word, image.data(), static_cast<uint16_t>(ExprImageSize(word)));
            }),
            0);
  CasAppNode* undefined = CasDecodeImageFinished(image.data());
  ASSERT_NE(undefined, nullptr);
  // The image was encoded from a result word, but finishing turns it into a kOpUndefined node, so
  // callers should not look for kOpResultWord here.
  EXPECT_EQ(undefined->opcode, kOpUndefined);
  FreeExprTreeWith(undefined, CasAppHeapRelease);
  image[0] = 2;  // a header without a tree, then a declared size past the bytes
  image[1] = 0;
  EXPECT_EQ(CasDecodeImageFinished(image.data()), nullptr);
  EXPECT_EQ(CasDecodeImageFinished(nullptr), nullptr);
}

TEST_F(HeapBridgeTest, ResolversAndTheArgumentHandedThrough) {
  CasAppNode* tree = App([] { return Sum({Frac(1, 2), Var("x")}); });
  // The resolver's result is taken as it stands: 1/2 becomes 5E-1 and the rest of the sum keeps
  // its order.
  CasAppNode* reals = EvaluateExprTreePlain(tree, CasFractionsToReals);
  EXPECT_EQ(ShowApp(reals), "(5E-1+x)");
  FreeExprTreeWith(reals, CasAppHeapRelease);
  CasAppNode* input = App([] { return Var("x"); });
  // The 7 reaches the resolver unchanged as a uintptr_t, which lets a plain function without
  // captures take a parameter.
  CasAppNode* product = EvaluateExprTreeWith(input, 7, [](CasNode* n, uintptr_t k) {
    return CasEvaluate(CasNewBinaryRaw(kOpProduct, CasNewIntegerFromInt32(static_cast<int32_t>(k)), n));
  });
  EXPECT_EQ(ShowApp(product), "(7*x)");
  FreeExprTreeWith(product, CasAppHeapRelease);
  // Tree and resolver are both null, so the null tree has to be answered before the resolver is
  // called.
  EXPECT_EQ(EvaluateExprTreeWithNoBreak(nullptr, 1, nullptr), nullptr);
  // ans is the stored answer's value.
  ASSERT_EQ(CasStoreAnswerText("5"), 0);
  CasAppNode* withAns = App([] { return Sum({Node(kOpAns, {}), Int(1)}); });
  // CasAnswerResolver only puts the stored 5 in place of ans; the CasEvaluate around it adds the 1
  // to give 6.
  CasAppNode* answered = EvaluateExprTreePlain(withAns, [](CasNode* n) { return CasEvaluate(CasAnswerResolver(n)); });
  EXPECT_EQ(ShowApp(answered), "6");
  FreeExprTreeWith(answered, CasAppHeapRelease);
}

TEST_F(HeapBridgeTest, UnboundVariablesAreHeld) {
  std::string shown;
  ASSERT_EQ(KernelRaise([&] {
              // Bound names are shared state: cleared first so that x is the only one, and again
              // at the end so that x does not stay bound for later tests.
              CasResetBoundNames();
              CasBindName("x");
              // The tree becomes the first argument of op116 and its unbound names the second. y
              // occurs twice but is listed once, and the bound x is left out.
              shown = Show(CasHoldUnboundVariables(Sum({Var("x"), Var("y"), Prod({Var("z"), Var("y")})})));
              // With nothing unbound there is no wrapper: the tree comes back as it was.
              EXPECT_EQ(Show(CasHoldUnboundVariables(Var("x"))), "x");
              CasResetBoundNames();
            }),
            0);
  EXPECT_EQ(shown, "op116((x+y+(z*y)),op7(y,z))");
}

}  // namespace

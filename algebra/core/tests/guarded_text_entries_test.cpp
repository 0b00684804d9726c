// The guarded entries for graph and edit texts: evaluation to a tree,
// function texts to images (with list picks and the graph checks), the
// edit parse with its bind scope of unbound names, and the edit line's
// resolution of ans.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "algebra/core/variables/bound_names.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/entries/guarded_entries.h"
#include "algebra/core/input/tokeniser.h"
#include "platform/break_poll.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_parse.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Show;

// Blocks handed out by TestAlloc. The images belong to the test, which keeps them here until
// TearDown frees them.
std::vector<void*> g_blocks;
void* TestAlloc(uint32_t size) {
  void* p = std::malloc(size);
  g_blocks.push_back(p);
  return p;
}
// Stands for a full memory: a parse that succeeds but gets no block for its image ends with status
// 4.
void* NoBlock(uint32_t) { return nullptr; }
uint32_t AlwaysBreak() { return 1; }

class GuardedTextEntryTest : public qvtest::CasKernelTest {
 protected:
  void SetUp() override {
    qvtest::CasKernelTest::SetUp();
    McsInitArena();
  }
  void TearDown() override {
    // Tests that set a poll do not remove it themselves. Left in place, it would break into the
    // evaluations of later tests.
    platform::SetBreakPoll(nullptr);
    CasResetBoundNames();
    for (void* p : g_blocks) std::free(p);
    g_blocks.clear();
    qvtest::CasKernelTest::TearDown();
  }
  static std::string Tokens(const char* typed) { return qvtest::TokenText(typed); }
  std::string Evaluate(const char* text) {
    // Starts at -1, so an entry that returned no tree and set no status would show up as "status
    // -1".
    int32_t status = -1;
    CasNode* tree = CasEvaluateTextToTree(text, nullptr, &status);
    return tree == nullptr ? "status " + std::to_string(status) : Show(tree);
  }
  // The image of a function text, decoded and shown, or its status.
  std::string Function(const char* text, int32_t listIndex, bool graph, CasAllocatorFn alloc = TestAlloc) {
    int32_t status = -1;
    std::string tokens = Tokens(text);
    // The list index matters for graph texts alone; the plain function parse does not take one.
    uint8_t* image = graph ? CasParseGraphFunctionText(tokens.c_str(), alloc, &status, listIndex)
                           : CasParseFunctionText(tokens.c_str(), alloc, &status);
    if (image == nullptr) return "status " + std::to_string(status);
    EXPECT_EQ(status, 0);
    std::string shown;
    // Decoding can raise, so it runs under a guard, and the text is carried out through the
    // captured string.
    EXPECT_EQ(KernelRaise([&] { shown = Show(ExprDecodeImage(image)); }), 0);
    return shown;
  }
  std::string Edit(const char* text, int16_t* code = nullptr) {
    // The parse needs writable text and empties it on an error, so it works on a copy.
    std::string copy = text;
    CasNode* tree = nullptr;
    uint32_t pos = 0;
    int16_t c = CasParseTextForEdit(copy.data(), &tree, &pos);
    if (code != nullptr) *code = c;
    return c != 0 ? "code " + std::to_string(c) : Show(tree);
  }
};

TEST_F(GuardedTextEntryTest, EvaluateTextToTree) {
  EXPECT_EQ(Evaluate("2+3"), "5");
  EXPECT_EQ(Evaluate("2+*3"), "status 2");
  platform::SetBreakPoll(AlwaysBreak);
  EXPECT_EQ(Evaluate("2+3"), "status 1");
}

TEST_F(GuardedTextEntryTest, NestedEvaluateTextErrorPassesOutward) {
  bool returned = false;
  // Under an outer guard the error is not turned into a status: it leaves the inner call at once,
  // the line after it never runs, and the outer guard returns 2.
  int code = CasGuard([&] {
    int32_t status = 0;
    CasEvaluateTextToTree("2+*3", nullptr, &status);
    returned = true;
  });
  EXPECT_EQ(code, 2);
  EXPECT_FALSE(returned);
}

TEST_F(GuardedTextEntryTest, FunctionTextsBecomeImages) {
  // Function texts are evaluated lightly: the sum stays as it was typed.
  EXPECT_EQ(Function("2+3", -1, false), "(2+3)");
  EXPECT_EQ(Function("x+x", -1, false), "(x+x)");
  EXPECT_EQ(Function("2+*3", -1, false), "status 2");
  EXPECT_EQ(Function("1+1", -1, false, NoBlock), "status 4");
  // The graph names are unbound again afterwards.
  EXPECT_EQ(CasIsNameBound("x"), 0u);
}

TEST_F(GuardedTextEntryTest, GraphFunctionTexts) {
  // List picks count from 1, so index 2 of {x,x^2} is x^2, and index 3 is past the end and gives
  // status 2. With -1 the text is taken as it stands.
  EXPECT_EQ(Function("{x,x^2}", 2, true), Function("x^2", -1, false));
  EXPECT_EQ(Function("x+1", -1, true), Function("x+1", -1, false));
  // The graph check accepts x but refuses a, a name without a value, with status 65.
  EXPECT_EQ(Function("x+a", -1, true), "status 65");
  EXPECT_EQ(Function("{x,x^2}", 3, true), "status 2");
}

TEST_F(GuardedTextEntryTest, EditParseHoldsUnboundNames) {
  EXPECT_EQ(Edit(""), "code 2");
  EXPECT_EQ(Edit(std::string(15360, '1').c_str()), "code 4");
  EXPECT_EQ(Edit("no solution"), "op83()");
  EXPECT_EQ(Edit("2+3"), "(2+3)");
  std::string held = Edit("b+a+b");
  EXPECT_EQ(held.rfind("op116(", 0), 0u) << held;
  // Names without a value are gathered in the second argument in the order they first appear, once
  // each: b+a+b gives b, a. A text without such names, like 2+3, is not wrapped.
  EXPECT_EQ(held, "op116((b+a+b),op7(b,a))");
  std::string bad = "2+*3";
  CasNode* tree = nullptr;
  uint32_t pos = 0;
  EXPECT_EQ(CasParseTextForEdit(bad.data(), &tree, &pos), 2);
  EXPECT_EQ(bad[0], '\0');
  EXPECT_EQ(tree, nullptr);
}

TEST_F(GuardedTextEntryTest, ParseEditTextGivesErrorWordsAndSkipsBreak) {
  int32_t status = -1;
  uint32_t pos = 0;
  // Unlike CasParseTextForEdit, which leaves the tree null on an error, this entry returns the
  // error as a word and also reports it in the status.
  EXPECT_EQ(Show(ParseEditText("2+*3", &status, &pos)), "word(2)");
  EXPECT_EQ(status, 2);
  // With this poll an evaluation ends in status 1, as shown above, but the edit parse still
  // finishes with status 0.
  platform::SetBreakPoll(AlwaysBreak);
  EXPECT_EQ(Show(ParseEditText("2+3", &status, &pos)), "(2+3)");
  EXPECT_EQ(status, 0);
}

}  // namespace

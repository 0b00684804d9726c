// Calls of user functions and programs from expressions: expansion,
// argument counts, recursion left as a call, nested expansion, circular
// references, the local-scope limit, program calls and their screen mode.
#include "algebra/core/variables/user_function_calls.h"

#include <gtest/gtest.h>

#include "platform/host_display.h"

#include <cstring>
#include <string>

#include "algebra/core/entries/program/program_calls.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/parse_entries.h"
#include "algebra/core/input/text_variables.h"
#include "algebra/core/output/printer.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/local_scopes.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

// Stores functions and programs in the current folder of main memory, evaluates short texts that
// call them and compares the printed result, where word(n) is an error code. Define writes a
// definition, and Eval resets the kernel, parses and evaluates, so definitions last from one Eval
// to the next within a test while kernel state starts afresh. The folder name is read once, after
// the arena is set up, and each store uses it. Open local scopes and the window mode outlive an
// evaluation, so TearDown puts them back.
class UserFunctionTest : public qvtest::CasEvaluationTest {
 protected:
  void SetUp() override {
    qvtest::CasEvaluationTest::SetUp();
    McsInitArena();
    uint8_t* entry = nullptr;
    uint8_t index = 0;
    McsGetCurrentFolder(folder_, &entry, &index);
  }
  void TearDown() override {
    // A test may end in landscape mode, or stop at a failed assertion with scopes still open. Both
    // are undone before the base fixture is torn down.
    platform::SetWindowMode(platform::kWindowModeLcd);
    while (McsLocalScopeDepth() > 0) McsReleaseLocalScope();
    CasResetBoundNames();
    qvtest::CasEvaluationTest::TearDown();
  }
  void Define(const char* name, const char* params, const char* body) {
    uint32_t pos = 0;
    // The store call takes the body before the parameters, the reverse of Define's own order. A
    // failed assertion here leaves Define but not the calling test.
    ASSERT_EQ(StoreTokenisedFunction(folder_, name, body, params, nullptr, &pos), 0);
  }
  // The evaluated text in the one-line test form.
  std::string Eval(const char* text) {
    return Shown([&] {
      // The reset comes before parsing because the parsed tree is evaluated in the same kernel
      // state.
      CasKernelReset();
      uint32_t pos = 0;
      uint16_t code = 0;
      return CasEvaluate(CasParseExpression(text, &pos, &code));
    });
  }
  char folder_[9] = {};
};

// h(y,x) needs both parameters replaced at once: putting y for x first would turn x-y into y-y.
// k(x) expands g inside its body, giving x+2*x. r calls itself and is expanded one level, so r(5)
// is 5 times the call r(4). c names itself without a call and ends as an error, and an unknown
// name stays a call.
TEST_F(UserFunctionTest, AlgebraicExpansion) {
  Define("f", "x", "x^2");
  Define("h", "x,y", "x-y");
  Define("g", "x", "2*x");
  Define("k", "x", "x+g(x)");
  Define("r", "x", "x*r(x-1)");
  Define("c", "x", "x+c");
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"f(3)", "9"},
      {"f(x)", "(x^2)"},
      {"h(1)", "word(45)"},
      {"h(y,x)", "(y+(-1*x))"},
      {"k(x)", "(3*x)"},
      {"r(5)", "(5*op255(r,op7(4)))"},
      {"c(1)", "word(75)"},
      {"unknown(2)", "op255(unknown,op7(2))"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.text), c.shown) << c.text;
}

TEST_F(UserFunctionTest, ScopeLimitAndLongNames) {
  Define("f", "x", "x^2");
  uint32_t depth = 0;
  // Fills all the scopes so that the call of f finds none for its own parameter. Once they are
  // released, the same call gives 9.
  for (uint32_t i = 0; i < kCasMaxLocalScopes; ++i) ASSERT_EQ(McsOpenLocalScope(&depth), 0);
  EXPECT_EQ(Eval("f(3)"), "word(6)");
  while (McsLocalScopeDepth() > 0) McsReleaseLocalScope();
  char key[18], folder[9], name[9];
  EXPECT_EQ(Eval("f(3)"), "9");
  EXPECT_EQ(KernelRaise([&] {
              // A name of eight characters without a folder returns 0, and the key is the name
              // alone.
              EXPECT_EQ(CasSplitCallName(qvtest::Var("abcdefgh"), key, folder, name), 0u);
              EXPECT_STREQ(key, "abcdefgh");
            }),
            0);
}

TEST_F(UserFunctionTest, ProgramCalls) {
  // A program item: source size, token size, kind word 0, then its text.
  uint8_t item[20] = {};
  uint32_t words[3] = {8, 0, 0};
  std::memcpy(item, words, sizeof words);
  // The three words take 12 bytes. The text takes 8: a zero byte, six characters and the literal's
  // own terminator, which together fill the 20-byte item.
  std::memcpy(item + 12, "\0Disp 1", 8);
  ASSERT_EQ(McsStoreItem(folder_, "prog", kProgramItemType, sizeof item, item), 0);
  EXPECT_EQ(Eval("prog(1)"), "word(106)");
  platform::SetWindowMode(platform::kWindowModeLandscapeLcd);  // the screen turned landscape
  // The same call gives a different code because the mode is checked when the program is called;
  // the stored item has not changed.
  EXPECT_EQ(Eval("prog(1)"), "word(148)");
  // A variable of another type is not a function name.
  uint8_t text[4] = {'a', 'b', 0, 0};
  ASSERT_EQ(McsStoreItem(folder_, "s", 12, sizeof text, text), 0);
  // The name exists, so the result is an error and not an unevaluated call as for an unknown name.
  EXPECT_EQ(Eval("s(1)"), "word(68)");
}

}  // namespace

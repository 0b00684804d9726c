// Variables in main memory: storing and reading expression images, the
// lookup order, stored reals and strings, the answer text, bound names and
// their scopes, fresh variables.
#include "algebra/core/variables/variables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "algebra/core/variables/bound_names.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/variable_images.h"
#include "numbers/obcd_text.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Int;
using qvtest::Node;
using qvtest::Prod;
using qvtest::Show;
using qvtest::Sum;
using qvtest::Var;

// Writes variables into main memory, either through the kernel's store calls or as raw typed
// items, and reads them back through the lookup that evaluation uses. Lookup turns the outcome
// into text: the value, "none" when nothing was found, or "error n" when the kernel raised a code.
// An error value found in a variable is not raised and shows as word(n). The bound-name table
// decides whether a stored value is visible at all, so it is reset before and after each test
// along with the arena.
class VariablesTest : public qvtest::CasKernelTest {
 protected:
  void SetUp() override {
    qvtest::CasKernelTest::SetUp();
    McsInitArena();
    // The folder lives in the arena and has to be created after it is set up. The answer text is
    // kept there.
    McsCreateFolder("@APLWORK", nullptr);
    CasResetBoundNames();
  }
  void TearDown() override {
    CasResetBoundNames();
    // The variables stored here go with the test: the tests after it expect
    // a, b, x unbound.
    McsInitArena();
    qvtest::CasKernelTest::TearDown();
  }
  std::string Current() {
    char name[9] = {};
    uint8_t* entry = nullptr;
    uint8_t index = 0;
    McsGetCurrentFolder(name, &entry, &index);
    return name;
  }
  // The value of a variable looked up (shown), or "none".
  std::string Lookup(const char* name) {
    std::string shown;
    int code = KernelRaise([&] {
      CasNode* v = Var(name);
      // The lookup replaces the node through its address, so v is the variable before the call and
      // its value afterwards.
      shown = CasLookupVariable(&v) ? Show(v) : "none";
    });
    return code == 0 ? shown : "error " + std::to_string(code);
  }
};

TEST_F(VariablesTest, StoreAndRecall) {
  ASSERT_EQ(KernelRaise([&] {
              CasNode* a = Var("a");
              EXPECT_EQ(CasStoreTreeAsVariable(Sum({Var("x"), Int(1)}), a), 0u);
              CasNode* b = Var("b");
              EXPECT_EQ(CasStoreTreeInFolder(Int(5), b, Current().c_str()), 0u);
            }),
            0);
  EXPECT_EQ(Lookup("a"), "(1+x)");  // evaluated
  EXPECT_EQ(Lookup("b"), "5");
  EXPECT_EQ(Lookup("c"), "none");
  // Stored as an item of type 18 holding the image.
  uint8_t type = 0;
  uint8_t *record = nullptr, *data = nullptr;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem(Current().c_str(), "b", &type, &record, &data, &size), 0);
  EXPECT_EQ(type, 18);
  // The integer 5 takes 12 bytes as an image, and the opcode is its third byte.
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(data[2], kOpInteger);
}

TEST_F(VariablesTest, StoredRealsStringsAndErrors) {
  OBCD x;
  BcdFromText("2.5", &x);
  // A decimal is an item of type 1 with 12 bytes. An error value is stored in the same form, so
  // the reader has to look into the number to tell them apart.
  ASSERT_EQ(McsStoreItem(Current().c_str(), "r", 1, 12, x.b), 0);
  BcdFromText("err3", &x);
  ASSERT_EQ(McsStoreItem(Current().c_str(), "e", 1, 12, x.b), 0);
  BcdFromText("err16", &x);
  ASSERT_EQ(McsStoreItem(Current().c_str(), "d", 1, 12, x.b), 0);
  // The size of 4 includes the terminating zero. The same bytes are stored below under two other
  // types, which the read refuses with different codes.
  ASSERT_EQ(McsStoreItem(Current().c_str(), "s", 5, 4, "abc"), 0);
  ASSERT_EQ(McsStoreItem(Current().c_str(), "p", 71, 4, "abc"), 0);
  ASSERT_EQ(McsStoreItem(Current().c_str(), "q", 33, 4, "abc"), 0);
  EXPECT_EQ(Lookup("r"), "2.5E+0");
  EXPECT_EQ(Lookup("s"), "\"abc\"");
  // The code for a stored error need not be its own number: err3 reads as 33 while err16 reads as
  // 16. The name zz was never stored and gives 1.
  struct Case {
    const char* name;
    uint16_t code;
  } const cases[] = {{"e", 33}, {"d", 16}, {"p", 8}, {"q", 58}, {"zz", 1}};
  for (const Case& c : cases) {
    ASSERT_EQ(KernelRaise([&] {
                uint16_t code = 0;
                // Starts at a value other than 0, so the check below shows that the call writes
                // the flag even when it returns no image.
                uint8_t local = 9;
                EXPECT_EQ(CasReadVariableImage(c.name, nullptr, &code, &local), nullptr);
                EXPECT_EQ(code, c.code) << c.name;
                EXPECT_EQ(local, 0);
              }),
              0);
  }
}

// Reads repeated across changes (a program's loop reads its variables on
// every pass) find what the store holds now.
TEST_F(VariablesTest, RepeatedReadsFollowEveryChange) {
  auto real = [](const char* folder, const char* name, const char* text) {
    OBCD x;
    BcdFromText(text, &x);
    ASSERT_EQ(McsStoreItem(folder, name, 1, 12, x.b), 0);
  };
  const std::string main = Current();
  ASSERT_EQ(McsCreateFolder("g", nullptr), 0);
  // This second r lets the folder step below tell which folder a read came from.
  real("g", "r", "9");
  // The loop: two numbers stored in place between their reads, more times
  // than the store remembers overwrites.
  auto shown = [](int n) {  // 1 to 99 as a stored real shows
    // For example, 7 gives 7E+0, 24 gives 2.4E+1 and 20 gives 2E+1 without a decimal point.
    if (n < 10) return std::to_string(n) + "E+0";
    return std::to_string(n / 10) + (n % 10 != 0 ? "." + std::to_string(n % 10) : "") + "E+1";
  };
  // Each pass overwrites both variables before reading either, so a value kept from the pass
  // before would show at once. The largest value is 24, within the range of the helper above.
  for (int k = 1; k <= 12; ++k) {
    real(main.c_str(), "r", std::to_string(k).c_str());
    real(main.c_str(), "t", std::to_string(2 * k).c_str());
    ASSERT_EQ(Lookup("r"), shown(k));
    ASSERT_EQ(Lookup("t"), shown(2 * k));
  }
  // The first text has the same 12 bytes as a stored real and can replace one in place. The second
  // needs 16, which makes the item grow.
  static const char hello[12] = "hello";
  static const char longer[16] = "a longer text";
  // The steps run in order and each starts from what the one before left. Going back to the first
  // folder, for instance, must show the longer text again.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* r;
  } steps[] = {
      {"in place", [&] { real(main.c_str(), "r", "7.5"); }, "7.5E+0"},
      {"another type in place", [&] { ASSERT_EQ(McsStoreItem(main.c_str(), "r", 5, sizeof hello, hello), 0); }, "\"hello\""},
      {"grown", [&] { ASSERT_EQ(McsStoreItem(main.c_str(), "r", 5, sizeof longer, longer), 0); }, "\"a longer text\""},
      {"another folder", [] { ASSERT_EQ(McsSelectFolder("g", nullptr, nullptr), 0); }, "9E+0"},
      {"back", [&] { ASSERT_EQ(McsSelectFolder(main.c_str(), nullptr, nullptr), 0); }, "\"a longer text\""},
      {"a local one", [&] {
         char local[9] = {};
         // LocalPush fills in the folder name of the new level. An r stored there hides the one in
         // the current folder until LocalPop removes the level.
         ASSERT_EQ(LocalPush(local, nullptr), 0);
         real(local, "r", "3");
       }, "3E+0"},
      {"local gone", [] { ASSERT_EQ(LocalPop(0), 0); }, "\"a longer text\""},
      {"deleted", [&] { ASSERT_EQ(McsDeleteItem(main.c_str(), "r"), 0); }, "none"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(Lookup("r"), step.r);
    // Reads again with no change in between, so a repeated read must agree with the first one
    // after the change.
    EXPECT_EQ(Lookup("r"), step.r);
  }
}

TEST_F(VariablesTest, ListAndMatrixItemsReadElementByElement) {
  const char* folder = "main";
  OBCD one, two;
  BcdFromText("1", &one);
  BcdFromText("2", &two);
  // Three elements are created and the first and last are written. The middle one is left alone
  // and reads as 0, and the last shows that an element can have its own type and size.
  ASSERT_EQ(McsCreateList(folder, "l", 12, 3, 1), 0);
  ASSERT_EQ(McsWriteListElement(folder, "l", 12, 0, 1, one.b), 0);
  ASSERT_EQ(McsWriteListElement(folder, "l", 4, 2, 5, "ab\0"), 0);
  ASSERT_EQ(McsCreateMatrix(folder, "m", 12, 2, 2, 1), 0);
  // Row 1, column 0 is written, counting from 0, so the 2 appears first in the second row.
  ASSERT_EQ(McsWriteMatrixElement(folder, "m", 12, 1, 0, 1, two.b), 0);
  EXPECT_EQ(Lookup("l"), "op7(1E+0,0E+0,\"ab\")");
  EXPECT_EQ(Lookup("m"), "op129(op129(0E+0,0E+0),op129(2E+0,0E+0))");
  // The system lists are read from "system" under their tokens' bytes.
  ASSERT_EQ(McsCreateList("system", "\xE4\x5D", 12, 1, 1), 0);
  ASSERT_EQ(McsWriteListElement("system", "\xE4\x5D", 12, 0, 1, two.b), 0);
  ASSERT_EQ(KernelRaise([&] {
              uint16_t code = 9;
              // The last argument may be null when the caller does not need the local flag.
              uint8_t* image = CasReadVariableImage("\xE4\x5D", nullptr, &code, nullptr);
              ASSERT_NE(image, nullptr);
              EXPECT_EQ(code, 0);
              EXPECT_EQ(Show(ExprDecodeImage(image)), "op7(2E+0)");
            }),
            0);
  // An element holding an error value ends the read with its code.
  OBCD bad;
  BcdFromText("err16", &bad);
  // Overwrites the middle element. The whole list then reads as the error word, although its other
  // two elements are still good.
  ASSERT_EQ(McsWriteListElement(folder, "l", 12, 1, 1, bad.b), 0);
  EXPECT_EQ(Lookup("l"), "word(16)");
}

TEST_F(VariablesTest, ValueContainingItselfStaysUnevaluated) {
  ASSERT_EQ(KernelRaise([&] {
              CasNode* a = Var("a");
              CasStoreTreeAsVariable(Sum({Var("a"), Int(1)}), a);
            }),
            0);
  // The order a+1 shows that the stored sum was not evaluated: an evaluated sum puts the number
  // first, as in (1+x). Replacing a by its value would bring in a again without end.
  EXPECT_EQ(Lookup("a"), "(a+1)");
}

TEST_F(VariablesTest, UnknownLetterIsLookedUpOncePerCalculation) {
  // The miss is remembered, so the store that follows does not make k visible. Resetting the bound
  // names forgets the miss, and the next lookup finds 3.
  EXPECT_EQ(Lookup("k"), "none");
  ASSERT_EQ(KernelRaise([&] {
              CasNode* k = Var("k");
              CasStoreTreeAsVariable(Int(3), k);
            }),
            0);
  EXPECT_EQ(Lookup("k"), "none");
  CasResetBoundNames();
  EXPECT_EQ(Lookup("k"), "3");
}

TEST_F(VariablesTest, AnswerText) {
  // With no answer stored yet, ans reads as 0.
  EXPECT_EQ(Lookup("ans"), "0");
  ASSERT_EQ(CasStoreAnswerText("12"), 0);
  EXPECT_EQ(Lookup("ans"), "12");
  // An error text is stored as it stands. Looked up as a variable it becomes an error word, while
  // the plain read returns the same text.
  ASSERT_EQ(CasStoreAnswerText("ERROR:Invalid Syntax"), 0);
  EXPECT_EQ(Lookup("ans"), "word(2)");
  // One byte more than the limit, for the terminating zero.
  char text[kCasAnswerTextLimit + 1];
  EXPECT_EQ(CasReadAnswerText(text), 0);
  EXPECT_STREQ(text, "ERROR:Invalid Syntax");
  McsDeleteItem("@APLWORK", "Answer");
  EXPECT_EQ(CasReadAnswerText(text), -1);
}

TEST_F(VariablesTest, BoundNamesNestAndFill) {
  CasBindName("x");
  CasBindName("x");
  CasBindName("y");
  // Binding counts per name. The first unbind lowers the count of x from 2 to 1 and returns 0; the
  // second removes the name and returns 1. A name that was never bound also returns 0, so 0 does
  // not prove that it is still bound.
  EXPECT_EQ(CasUnbindName("x"), 0u);
  EXPECT_EQ(CasIsNameBound("x"), 1u);
  EXPECT_EQ(CasUnbindName("x"), 1u);
  EXPECT_EQ(CasIsNameBound("x"), 0u);
  EXPECT_EQ(CasIsNameBound("y"), 1u);  // moved up
  EXPECT_EQ(CasUnbindName("nothing"), 0u);
  CasResetBoundNames();
  EXPECT_EQ(KernelRaise([] {
              // The table holds 52 different names, and one more raises code 4.
              for (int i = 0; i < 52; ++i) CasBindName(("n" + std::to_string(i)).c_str());
            }),
            0);
  EXPECT_EQ(KernelRaise([] { CasBindName("one more"); }), 4);
  // The table is full at this point, so without a reset z could not be bound even once.
  CasResetBoundNames();
  EXPECT_EQ(KernelRaise([] {
              // One name can be bound 255 times and the next attempt raises code 4. This limit is
              // separate from the number of names.
              for (int i = 0; i < 255; ++i) CasBindName("z");
            }),
            0);
  EXPECT_EQ(KernelRaise([] { CasBindName("z"); }), 4);
  // A bound variable keeps no value.
  CasResetBoundNames();
  ASSERT_EQ(KernelRaise([&] { CasStoreTreeAsVariable(Int(3), Var("a")); }), 0);
  // The value was stored before the name was bound and is still in memory, but the lookup no
  // longer returns it.
  CasBindName("a");
  EXPECT_EQ(Lookup("a"), "none");
}

TEST_F(VariablesTest, HoldAndReleaseScopes) {
  ASSERT_EQ(KernelRaise([&] { CasStoreTreeAsVariable(Int(3), Var("a")); }), 0);
  ASSERT_EQ(KernelRaise([&] {
              // With a equal to 3 the product would evaluate to 6. Binding a first keeps it as a
              // symbol. The name stays bound after the call returns, until the matching release.
              CasNode* held = CasHoldVariables(Node(kOpBindScope, {Prod({Int(2), Var("a")}), Var("a")}));
              EXPECT_EQ(Show(held), "(2*a)");
              EXPECT_EQ(CasIsNameBound("a"), 1u);
              // Takes the held tree as its first argument and returns it unchanged. Releasing
              // unbinds a but does not evaluate the tree again.
              CasNode* released = CasReleaseVariables(Node(kOpReleaseScope, {held, Var("a")}));
              EXPECT_EQ(Show(released), "(2*a)");
              EXPECT_EQ(CasIsNameBound("a"), 0u);
            }),
            0);
}

TEST_F(VariablesTest, FreshVariablesAvoidTheTreeAndEAndI) {
  ASSERT_EQ(KernelRaise([&] {
              CasNode* v = CasNewFreshVariable(Sum({Var("A"), Var("B")}));
              EXPECT_EQ(Show(v), "C");
              // A fresh variable is bound as soon as it is made, and freeing it has to undo that.
              EXPECT_EQ(CasIsNameBound("C"), 1u);
              CasFreeFreshVariable(v);
              EXPECT_EQ(CasIsNameBound("C"), 0u);
              // With every capital bound, the search moves on to small letters. a is in the tree,
              // so b is the first one free.
              for (char c = 'A'; c <= 'Z'; ++c) CasBindName(std::string(1, c).c_str());
              CasNode* w = CasNewFreshVariable(Var("a"));
              EXPECT_EQ(Show(w), "b");
            }),
            0);
}

}  // namespace

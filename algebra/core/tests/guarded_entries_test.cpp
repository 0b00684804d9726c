// The guarded text entry: empty texts, statement runs and parses, the
// graph-change notification, the fixed result texts, errors (also from a
// nested entry), string escapes, graph-name binding and bounded error texts.
#include "algebra/core/entries/guarded_entries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "algebra/core/entries/entry_text.h"
#include "algebra/core/entries/program/program_calls.h"
#include "algebra/core/entries/program/statement_runner.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/output/printer.h"
#include "storage/memory/main_memory.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/cas_trees.h"

namespace {

using qvtest::Show;

class GuardedEntryTest : public qvtest::CasKernelTest {
 protected:
  void SetUp() override {
    qvtest::CasKernelTest::SetUp();
    McsInitArena();
    CasClearStatementResultFlag();
  }
  void TearDown() override {
    CasClearStatementResultFlag();
    CasResetBoundNames();
    qvtest::CasKernelTest::TearDown();
  }
  // code, and the tree shown.
  std::string Entry(const char* text, uint32_t mode, uint32_t* errorPos = nullptr) {
    std::string copy = text;
    copy.push_back('\0');
    CasNode* tree = nullptr;
    uint32_t pos = 0;
    int16_t code = CasProcessEntryText(copy.data(), &tree, nullptr, mode, &pos, 1);
    if (errorPos != nullptr) *errorPos = pos;
    return code != 0 ? "code " + std::to_string(code) : Show(tree);
  }
};

TEST_F(GuardedEntryTest, EmptyTextIsASyntaxError) {
  CasNode* tree = reinterpret_cast<CasNode*>(0x1);
  uint32_t pos = 7;
  char text[1] = {'\0'};
  EXPECT_EQ(CasProcessEntryText(text, &tree, nullptr, 0, &pos, 1), 2);
  EXPECT_EQ(tree, reinterpret_cast<CasNode*>(0x1));
  EXPECT_EQ(pos, 0u);
}

// An entry longer than the kernel's text buffer is refused whole
// (Insufficient Memory) instead of being cut and the rest parsed.
TEST_F(GuardedEntryTest, AnEntryLongerThanTheBufferIsRefusedWhole) {
  std::string sum;
  for (int i = 0; i < 16000; ++i) sum += "1+";
  sum += "1";
  EXPECT_EQ(Entry(sum.c_str(), kCasEntryStatement), "code 4");
  EXPECT_EQ(Entry(("\"" + std::string(31000, 'a') + "\"").c_str(), kCasEntryStatement), "code 4");
  // Within the buffer, a literal beyond the decimal range is an Overflow.
  EXPECT_EQ(Entry(std::string(30719, '1').c_str(), kCasEntryStatement), "code 15");
}

TEST_F(GuardedEntryTest, StatementsEvaluateParsesDoNot) {
  EXPECT_EQ(Entry("2+3", kCasEntryStatement), "5");
  EXPECT_EQ(CasGetStatementResultFlag(), 1);
  EXPECT_EQ(Entry("2+3", 0), "(2+3)");
  EXPECT_EQ(CasGetStatementResultFlag(), 0);
}

// A statement that raised the graph-refresh flag sends the graph-change
// notification once, after its result is made, and the flag is clear
// again; one that fails, or a parse, sends none.
int g_notices = 0;
uint32_t g_flagWhenNotified = 0;
void CountNotice() {
  ++g_notices;
  g_flagWhenNotified = CasGetGraphRefreshFlag();
}
// Raises the flag, then runs the line as the kernel does.
uint16_t FlaggingRunner(const uint8_t** tokens, uint8_t* buffer, uint32_t size) {
  CasSetGraphRefreshFlag();
  return CasKernelRunLine(tokens, buffer, size);
}

TEST_F(GuardedEntryTest, AStatementThatChangedTheGraphsNotifiesOnce) {
  CasSetGraphChangeNotifier(CountNotice);
  const struct {
    const char* text;
    uint32_t mode;
    CasLineRunner runner;
    const char* shown;
    int notices;
  } cases[] = {
      {"2+3", kCasEntryStatement, FlaggingRunner, "5", 1},
      {"2+*3", kCasEntryStatement, FlaggingRunner, "code 2", 0},
      {"2+3", kCasEntryStatement, nullptr, "5", 0},
      {"2+3", 0, nullptr, "(2+3)", 0},
  };
  for (const auto& c : cases) {
    g_notices = 0;
    CasSetLineRunner(c.runner);
    EXPECT_EQ(Entry(c.text, c.mode), c.shown) << c.text;
    EXPECT_EQ(g_notices, c.notices) << c.text;
    if (c.notices == 0) continue;
    EXPECT_EQ(g_flagWhenNotified, 1u) << c.text;
    EXPECT_EQ(CasGetGraphRefreshFlag(), 0u) << c.text;
  }
  CasSetLineRunner(nullptr);
  CasSetGraphChangeNotifier(nullptr);
}

TEST_F(GuardedEntryTest, FixedResultTexts) {
  EXPECT_EQ(Entry("nO sOLUTION", 0), "op83()");
  EXPECT_EQ(Entry("No Solution", 0), "op83()");
}

TEST_F(GuardedEntryTest, ErrorsComeBackAsCodesAndEmptyTheText) {
  std::string text = "2+*3";
  CasNode* tree = nullptr;
  uint32_t pos = 0;
  EXPECT_EQ(CasProcessEntryText(text.data(), &tree, nullptr, kCasEntryStatement, &pos, 1), 2);
  EXPECT_EQ(text[0], '\0');
  EXPECT_EQ(Entry("1/0", kCasEntryStatement), "inf(0)");  // a result; it displays as Undefined
}

TEST_F(GuardedEntryTest, ParseErrorAfterAStatementRunGivesAnErrorWord) {
  EXPECT_EQ(Entry("4", kCasEntryStatement), "4");
  uint32_t pos = 0;
  std::string text = "2+*3";
  CasNode* tree = nullptr;
  EXPECT_EQ(CasProcessEntryText(text.data(), &tree, nullptr, 0, &pos, 0), 0);
  EXPECT_EQ(Show(tree), "word(2)");
  EXPECT_EQ(pos, 2u);
  EXPECT_EQ(CasGetStatementResultFlag(), 0);
}

TEST_F(GuardedEntryTest, NestedEntryErrorPassesToTheOuterOne) {
  bool returned = false;
  int code = CasGuard([&] {
    std::string text = "2+*3";
    CasNode* tree = nullptr;
    uint32_t pos = 0;
    CasProcessEntryText(text.data(), &tree, nullptr, kCasEntryStatement, &pos, 1);
    returned = true;
  });
  EXPECT_EQ(code, 2);
  EXPECT_FALSE(returned);
}

TEST_F(GuardedEntryTest, StringEscapes) {
  struct Case {
    const char* text;
    uint8_t mode;
    const char* want;
  } const cases[] = {
      {"a\"b\\", 1, "a\\\"b\\\\"},
      {"a\\\"b", 0, "a\"b"},
      {"a\"b\\", 2, "a\\\"b\\"},
      {"x\xE0\"y", 1, "x\xE0\"y"},  // the second byte of a two-byte character is skipped
  };
  for (const Case& c : cases) {
    ASSERT_EQ(KernelRaise([&] {
                CasNode* s = CasNewString(c.text);
                CasEscapeStringLeaves(&s, c.mode);
                EXPECT_STREQ(CasStringText(s), c.want) << c.text << " mode " << int{c.mode};
              }),
              0);
  }
}

TEST_F(GuardedEntryTest, BindNamePair) {
  EXPECT_EQ(CasBindNamePair(nullptr, "y"), 0u);
  EXPECT_EQ(CasBindNamePair("x", "toolongname"), 39u);
  EXPECT_EQ(CasIsNameBound("x"), 0u);
  CasBindXY();
  EXPECT_EQ(CasIsNameBound("x"), 1u);
  EXPECT_EQ(CasIsNameBound("y"), 1u);
  EXPECT_EQ(CasClearBindings(), 0u);
  EXPECT_EQ(CasIsNameBound("x"), 0u);
}

TEST_F(GuardedEntryTest, ErrorTextsAreCutToTheBuffer) {
  char small[10];
  std::memset(small, 'z', sizeof small);
  CasErrorTextBounded(small, 8, 2);
  EXPECT_EQ(std::strlen(small), 7u);
  EXPECT_EQ(small[9], 'z');
  char full[64];
  CasErrorTextBounded(full, sizeof full, 2);
  EXPECT_STREQ(full, "ERROR:Invalid Syntax");
}

}  // namespace

namespace {

class GuardedEntryPrintTest : public GuardedEntryTest {};

// An entry that reports success always has something to print: results too
// large for the kernel come back as the Overflow error instead.
TEST_F(GuardedEntryPrintTest, ASuccessNeverPrintsAnEmptyText) {
  ASSERT_NE(CasOutputOpen(), 0u);
  for (const char* text : {"2^5000", "2^5000-2^5000", "9^9^9", "{2^5000,1}", "2^3321", "10^700"}) {
    std::string printed;
    int16_t code = CasRunEntryToText(text, &printed);
    if (code != 0) {
      EXPECT_EQ(code, 15) << text;
      continue;
    }
    EXPECT_FALSE(printed.empty()) << text;
  }
  CasOutputClose();
}

}  // namespace

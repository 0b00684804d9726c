// The Sequence application driven headless as from its icon: definitions
// and start values typed into the editor, the sequence-name menu, the
// recursion kinds, emptying a line, the Explicit page, and the recursion
// table opened from the display drop-down. What the windows show is read
// from their dumps, what was stored from main memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/graphtable/records/graph_settings_records.h"
#include "apps/graphtable/sequence/sequence_application.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "apps/main/main_application.h"
#include "framework/hosted_work_area.h"
#include "host/calculator_run.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/setup_flags.h"

namespace {

using graphtest::GraphTableScriptTest;
using namespace graphtable;

constexpr char kSubA[] = "a\xec\xfe";  // a with subscript n

class SequenceScript : public GraphTableScriptTest {
 protected:
  void SetUp() override {
    GraphTableScriptTest::SetUp();
    shell::SetCurrentApplicationIndex(kSequenceApplicationIndex);
    shell::SetSetupFlag(kSetupSequenceKind, 0);
    SetSequenceEditorPage(0);
    // The RUN window is Main's work area, as in the program.
    RegisterMainApplication();
  }
  void TearDown() override {
    SetHostedWorkAreaServices(nullptr);
    GraphTableScriptTest::TearDown();
  }
  static std::string RunSeq(std::vector<std::string> script) {
    script.insert(script.begin(), "launch SEQ");
    HeadlessResult result;
    const std::string text = RunHeadlessScriptText(script, &result);
    EXPECT_EQ(result.errors, 0) << text;
    EXPECT_FALSE(result.watchdog_fired);
    return text;
  }
  static std::string Definition(int32_t sequence, uint32_t kind) {
    const char* text = nullptr;
    return FindSequenceFormula(sequence, &text, nullptr, kind) ? text : "<none>";
  }
  static std::string StartValue(int32_t sequence, int32_t slot) {
    OBCD value{};
    if (ReadSequenceStartValue(sequence, slot, &value) != 0) return "<none>";
    char text[48] = {};
    BcdToText(&value, text, sizeof text);
    return text;
  }
  static void StoreStart(int32_t sequence, int32_t slot, int32_t value) {
    OBCD x{};
    BcdFromInt32(value, &x);
    ASSERT_EQ(StoreSequenceStartValue(sequence, slot, x), 0);
  }
};

TEST_F(SequenceScript, TypedRecursionIsStoredSelectedAndTabulated) {
  const std::string out = RunSeq({"click 3170", "key 43", "click 3170", "key 13", "key 49", "key 13", "dump",
                                  "click 3006", "key 48", "key 13", "key 51", "key 13", "click 1002", "click 3104",
                                  "dump"});
  EXPECT_NE(out.find("seqeditor page=0 kind=3136\nline an\u208a\u2081= 1 an+an\nline a\u2080= - 1\n"
                     "line bn\u208a\u2081: 0 \nline b\u2080: - \nline cn\u208a\u2081: 0 \nline c\u2080: - \nfocus 3\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("table 3003 rows=4 columns=2 top=1 first=1 cursor=1,1 var=1 state=3115\nheader n|an\n"
                     "row 1 0|1\nrow 2 1|2\nrow 3 2|4\nrow 4 3|8\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(Definition(1, kSeqKindNext0), std::string(kSubA) + "+" + kSubA);
  EXPECT_EQ(SequenceSelected(1, kSeqKindNext0), 1);
  EXPECT_EQ(StartValue(1, 1), "1E+0");
}

TEST_F(SequenceScript, EmptyingADefinitionDeletesItAndZeroesItsStartValues) {
  ASSERT_EQ(StoreSequenceFormula(1, kSeqKindNext0, "2a\xec\xfe"), 0);
  SetSequenceSelected(1, kSeqKindNext0, 1);
  StoreStart(1, 1, 5);
  StoreStart(1, 2, 6);
  const std::string out = RunSeq({"dump", "click 1029", "dump"});
  EXPECT_NE(out.find("line an\u208a\u2081= 1 2\u00b7an\nline a\u2080= - 5\n"), std::string::npos) << out;
  EXPECT_NE(out.find("line an\u208a\u2081: 0 \nline a\u2080= - 0\n"), std::string::npos) << out;
  EXPECT_EQ(Definition(1, kSeqKindNext0), "<none>");
  EXPECT_EQ(StartValue(1, 1), "0E+0");
  EXPECT_EQ(StartValue(1, 2), "0E+0");
}

TEST_F(SequenceScript, SwitchingTheKindShowsTheStartValuesItNeeds) {
  StoreStart(1, 2, 4);
  StoreStart(1, 3, 7);
  const std::string out = RunSeq({"click 3139", "dump"});
  EXPECT_NE(out.find("seqeditor page=0 kind=3139\nline an\u208a\u2082: 0 \nline a\u2081= - 4\nline a\u2082= - 7\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(shell::GetSetupFlag(kSetupSequenceKind), 3);
}

// The name menu follows the kind: a(n) always on Recursive, a(n+1) only for
// the a(n+2) kinds, a(n+2) never, the explicit names only on Explicit.
TEST_F(SequenceScript, NameMenuFollowsTheRecursionKind) {
  struct Case {
    uint8_t kind;
    const char* command;
    const char* shown;
  } cases[] = {
      {0, "click 3170", "line an\u208a\u2081= 0 an\n"},
      {0, "click 3167", "line an\u208a\u2081: 0 \n"},
      {2, "click 3167", "line an\u208a\u2082= 0 an\u208a\u2081\n"},
      {2, "click 3164", "line an\u208a\u2082: 0 \n"},
      {2, "click 3161", "line an\u208a\u2082: 0 \n"},
  };
  for (const Case& c : cases) {
    // Leaving the editor stored what the case before typed.
    ResetSequenceData();
    shell::SetSetupFlag(kSetupSequenceKind, c.kind);
    const std::string out = RunSeq({c.command, "dump"});
    EXPECT_NE(out.find(c.shown), std::string::npos) << c.command << "\n" << out;
  }
}

TEST_F(SequenceScript, ExplicitPageHasNoKindsAndItsButtonTypesN) {
  SetSequenceEditorPage(1);
  const std::string out = RunSeq({"click 3137", "click 3171", "key 43", "key 49", "key 13", "dump"});
  EXPECT_NE(out.find("seqeditor page=1 kind=3140\nline anE= 1 n+1\nline bnE: 0 \nline cnE: 0 \nfocus 2\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(shell::GetSetupFlag(kSetupSequenceKind), 0);
  EXPECT_EQ(Definition(1, kSeqKindExplicit), "n+1");
}

TEST_F(SequenceScript, LongDefinitionIsShownCutAndSurvivesAVisit) {
  std::string longText = "1";
  while (longText.size() < 600) longText += "+1";
  ASSERT_EQ(StoreSequenceFormula(1, kSeqKindNext0, longText.c_str()), 0);
  const std::string stored = Definition(1, kSeqKindNext0);
  ASSERT_GE(stored.size(), 600u);
  const std::string out = RunSeq({"dump", "click 3006", "tap 1003", "click 3189"});
  EXPECT_NE(out.find("line an\u208a\u2081= 0 " + stored.substr(0, 500) + "\n"), std::string::npos) << out;
  EXPECT_EQ(Definition(1, kSeqKindNext0), stored);
}

}  // namespace

namespace {

// The RUN window from the editor's RUN button: Σ of the typed sequence is
// summed (its bounds become the table range), rSolve is completed from the
// definition and the start value, the lines keep their own history, the
// display drop-down opens the table and the editor comes back.
TEST_F(SequenceScript, RunWindowExpandsSigmaAndRSolve) {
  const std::string out =
      RunSeq({"click 3170", "key 43", "click 3170", "key 13", "key 49", "key 13", "click 216", "type \u2211(",
              "click 3170", "type ,0,3)", "key 13", "click 3181", "click 3170", "type ,", "click 3180", "type )",
              "key 13", "dump", "click 3104", "dump", "click 216", "click 210", "dump", "click 216", "dump"});
  EXPECT_NE(out.find("E 0 \u2211(an,0,3)\nR 0 15\nE 0 rSolve(an,a\u2080)\nR 0 {an=2^(n)}\nE 0 \n"
                     "answer {an=2^(n)}\nstatus  Standard Real Deg\nlinear {an=2^(n)}\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("table 3003 rows=4 columns=2"), std::string::npos) << out;
  EXPECT_NE(out.find("seqeditor page=0 kind=3136\nline an\u208a\u2081= 1 an+an\n"), std::string::npos) << out;
  // Shown again, with its toolbar made anew, the lines are still there.
  EXPECT_NE(out.rfind("E 0 \u2211(an,0,3)\nR 0 15\n"), out.find("E 0 \u2211(an,0,3)\nR 0 15\n")) << out;
  EXPECT_EQ(McsFindItem("system", "seq_hist", nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace

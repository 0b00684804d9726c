// The recursion table window opened headless as the Sequence editor opens
// it: the display commands and their headers with Σ on, the groups of two
// shown sequences, the empty table without a selected sequence and ReTable
// recomputing a table that is still current.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/graph_table_application.h"
#include "apps/graphtable/sequence/recursion_table.h"
#include "apps/graphtable/sequence/recursion_table_window.h"
#include "apps/graphtable/sequence/sequence_definitions.h"
#include "apps/graphtable/tests/graph_table_fixture.h"
#include "guikit/core/kit_globals.h"
#include "host/calculator_run.h"
#include "numbers/obcd_text.h"
#include "plot/table/function_table.h"
#include "system/applications.h"
#include "system/setup_flags.h"

namespace {

using namespace graphtable;

const std::string kSeqSubN = "\xec\xfe";

void SeqStart(int32_t sequence, const char* value) {
  OBCD v;
  ASSERT_TRUE(BcdFromText(value, &v));
  ASSERT_EQ(StoreSequenceStartValue(sequence, 1, v), 0);
}

void SeqDefine(int32_t sequence, const std::string& text) {
  ASSERT_EQ(StoreSequenceFormula(sequence, kSeqKindNext0, text.c_str()), 0) << text;
  SetSequenceSelected(sequence, kSeqKindNext0, 1);
}

void SeqRange(const char* start, const char* end) {
  OBCD s, e;
  ASSERT_TRUE(BcdFromText(start, &s));
  ASSERT_TRUE(BcdFromText(end, &e));
  ASSERT_EQ(WriteSequenceValue(kTokenSqStart, &s), 0);
  ASSERT_EQ(WriteSequenceValue(kTokenSqEnd, &e), 0);
}

std::string SeqTableDump(RecursionTableWindow& window) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&data, &size);
  window.Dump(out);
  std::fclose(out);
  std::string text(data, size);
  std::free(data);
  return text;
}

bool SeqBoxed(const char* text) {
  for (const std::string& box : graphtest::GraphTableTest::Boxes())
    if (box.find(text) != std::string::npos) return true;
  return false;
}

// Graph & Table launched, then the body run with the window factory.
template <typename Body>
void WithSeqApplication(Body body) {
  static Body* run = nullptr;
  run = &body;
  RunHeadlessScript({}, "", [](PegPresentationManager* manager) {
    LaunchGraphTableApplication(manager);
    (*run)();
  }, nullptr);
}

RecursionTableWindow* OpenSeqTable(uint16_t id) {
  return static_cast<RecursionTableWindow*>(shell::CreateModuleWindow(id, nullptr, true, 0));
}

// Graph & Table launched with the recursion table open, then the screen
// script run; what it printed.
std::string RunOnSeqTable(const std::vector<std::string>& script) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&data, &size);
  const HeadlessResult result = RunHeadlessScript(script, "", [](PegPresentationManager* manager) {
    LaunchGraphTableApplication(manager);
    shell::CreateModuleWindow(3003, nullptr, true, 0);
  }, out);
  std::fclose(out);
  std::string text(data, size);
  std::free(data);
  EXPECT_EQ(result.errors, 0);
  return text;
}

class RecursionTableWindowTest : public graphtest::GraphTableScriptTest {};

TEST_F(RecursionTableWindowTest, DisplayThreeWithSigmaShowsTermSumDifferenceAndQuotient) {
  SeqStart(1, "1");
  SeqDefine(1, "2a" + kSeqSubN);
  SeqRange("0", "3");
  shell::SetSetupFlag(kSetupSigmaDisplay, 1);
  shell::SetSetupFlag(kSetupTableColumns, 4);
  WithSeqApplication([] {
    RecursionTableWindow* window = OpenSeqTable(3107);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DisplayChoice(), 3u);
    const std::string dump = SeqTableDump(*window);
    EXPECT_NE(dump.find("table 3003 rows=4 columns=5 top=1 first=1 cursor=1,1 var=1 state=3115\n"), std::string::npos)
        << dump;
    // Four columns fit the screen: the fifth header is read from the window.
    EXPECT_NE(dump.find("header n|an|\xce\xa3" "an|Dfrn\n"), std::string::npos) << dump;
    std::string fifth;
    window->BuildParametricHeaders(4, &fifth);
    EXPECT_EQ(fifth, "Quot");
    EXPECT_NE(dump.find("row 4 3|8|15|"), std::string::npos) << dump;
  });
}

TEST_F(RecursionTableWindowTest, TheSecondShownSequenceNamesItsGroup) {
  SeqStart(1, "1");
  SeqStart(3, "5");
  SeqDefine(1, "a" + kSeqSubN + "+1");
  SeqDefine(3, "c" + kSeqSubN + "-1");
  SeqRange("0", "2");
  shell::SetSetupFlag(kSetupSigmaDisplay, 1);
  shell::SetSetupFlag(kSetupTableColumns, 4);
  WithSeqApplication([] {
    RecursionTableWindow* window = OpenSeqTable(3104);
    ASSERT_NE(window, nullptr);
    const std::string dump = SeqTableDump(*window);
    EXPECT_NE(dump.find("header n|an|\xce\xa3" "an|cn\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("row 3 2|3|6|3\n"), std::string::npos) << dump;
    std::string fifth;
    window->BuildParametricHeaders(4, &fifth);
    EXPECT_EQ(fifth, "\xec\x78" "c" + kSeqSubN);
  });
}

TEST_F(RecursionTableWindowTest, WithoutASelectedSequenceTheTableIsEmptyAndTheBoxSaysSo) {
  SeqRange("0", "3");
  WithSeqApplication([] {
    RecursionTableWindow* window = OpenSeqTable(3105);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TableState(), 0u);
    EXPECT_TRUE(window->Table().functions.empty());
    EXPECT_TRUE(SeqBoxed("No Sequences Selected"));
    const std::string dump = SeqTableDump(*window);
    EXPECT_NE(dump.find("header n|an\n"), std::string::npos) << dump;
  });
}

TEST_F(RecursionTableWindowTest, ReTableRecomputesACurrentTable) {
  SeqStart(1, "1");
  SeqDefine(1, "2a" + kSeqSubN);
  SeqRange("0", "3");
  WithSeqApplication([] {
    RecursionTableWindow* window = OpenSeqTable(3104);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->TableState(), kRecursionTableBuiltState);
    SeqDefine(1, "3a" + kSeqSubN);
    window->HandleMessage(PegMessage(Clicked(kSeqCmdReTable), window, window));
    const std::string dump = SeqTableDump(*window);
    EXPECT_NE(dump.find("row 4 3|27\n"), std::string::npos) << dump;
    EXPECT_EQ(window->TableState(), kRecursionTableBuiltState);
  });
}

}  // namespace

namespace {

TEST_F(RecursionTableWindowTest, TheRangeButtonAsksForStartAndEndAndTheTableFollows) {
  SeqStart(1, "1");
  SeqDefine(1, "2a" + kSeqSubN);
  SeqRange("0", "5");
  const std::string out = RunOnSeqTable({"click 3006", "dump", "key 48", "key 13", "key 51", "key 13", "click 1002",
                                         "dump"});
  EXPECT_NE(out.find("field 3000 text=0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("field 3001 text=5\n"), std::string::npos) << out;
  EXPECT_NE(out.find("table 3003 rows=4 columns=2 top=1 first=1 cursor=1,1 var=1 state=3115\nheader n|an\n"
                     "row 1 0|1\nrow 2 1|2\nrow 3 2|4\nrow 4 3|8\n"),
            std::string::npos)
      << out;
  OBCD end{};
  ReadSequenceValue(kTokenSqEnd, &end);
  char text[48];
  BcdToText(&end, text, sizeof text);
  EXPECT_STREQ(text, "3E+0");
}

}  // namespace

namespace {

TEST_F(RecursionTableWindowTest, TheGraphButtonOpensTheSequenceGraphBesideTheTable) {
  SeqStart(1, "1");
  SeqDefine(1, "2a" + kSeqSubN);
  SeqRange("0", "3");
  const std::string out = RunOnSeqTable({"click 3189", "dump"});
  // The sequence graph window took the table's half and drew the web graph
  // with its y = x line; the web trace starts at a0 = 1 on the x axis.
  EXPECT_NE(out.find("graph kind=3000 state=5 layout=half draw=3189 graphs=2\n"), std::string::npos) << out;
  EXPECT_NE(out.find("record 1 0x80108 0x633F\nrecord 0 0x4000108 0x633F\npoint 1E+0 0E+0\n"), std::string::npos)
      << out;
  EXPECT_EQ(out.find("table 3003"), std::string::npos) << out;
}

}  // namespace

namespace {

// Without the table's result the terms have nothing to draw: Domain.
TEST_F(RecursionTableWindowTest, GPlotWithoutTheTableResultIsADomainError) {
  SeqStart(1, "1");
  SeqDefine(1, "2a" + kSeqSubN);
  const std::string out = RunOnSeqTable({"click 3112", "dump"});
  EXPECT_TRUE(SeqBoxed("Domain"));
  EXPECT_NE(out.find("draw=0 graphs=0\n"), std::string::npos) << out;
}

// The sequence draws of the graph window from the table's G-Plot and
// G-Connect: the selected sequences as point graphs of "SqResult", the last
// draw command by the draw type, and the trace over the terms.
TEST_F(RecursionTableWindowTest, GPlotAndGConnectDrawTheTermsAndTraceThem) {
  struct Case {
    const char* command;
    const char* graphLine;
  } cases[] = {{"click 3112", "graph kind=3000 state=5 layout=half draw=3183 graphs=1\n"},
               {"click 3111", "graph kind=3000 state=5 layout=half draw=3135 graphs=1\n"}};
  for (const Case& c : cases) {
    SeqStart(1, "1");
    SeqDefine(1, "2a" + kSeqSubN);
    SeqRange("0", "3");
    const std::string out = RunOnSeqTable({"click 3104", c.command, "click 3008", "key 609", "dump"});
    EXPECT_NE(out.find(c.graphLine), std::string::npos) << c.command << "\n" << out;
    // Point 2 of the trace: n = 1, term 2.
    EXPECT_NE(out.find("record 1 0x908 0x633F\npoint 1E+0 2E+0\n"), std::string::npos) << c.command << "\n" << out;
  }
}

// One record a selected sequence, in the order a, b, c, with its colour.
TEST_F(RecursionTableWindowTest, EachSelectedSequenceIsDrawnInItsColour) {
  SeqStart(1, "1");
  SeqStart(2, "1");
  SeqStart(3, "1");
  SeqDefine(1, "2a" + kSeqSubN);
  SeqDefine(2, "b" + kSeqSubN + "+1");
  SeqDefine(3, "c" + kSeqSubN + "-1");
  SeqRange("0", "3");
  std::string out = RunOnSeqTable({"click 3104", "click 3112", "dump"});
  EXPECT_NE(out.find("graphs=3\nview"), std::string::npos) << out;
  EXPECT_NE(out.find("record 1 0x908 0x633F\nrecord 2 0x908 0xF986\nrecord 3 0x908 0x0660\n"), std::string::npos)
      << out;
  // Only b selected: b alone, in its own colour.
  SetSequenceSelected(1, kSeqKindNext0, 0);
  SetSequenceSelected(3, kSeqKindNext0, 0);
  out = RunOnSeqTable({"click 3104", "click 3112", "dump"});
  EXPECT_NE(out.find("graphs=1\nview"), std::string::npos) << out;
  EXPECT_NE(out.find("record 2 0x908 0xF986\n"), std::string::npos) << out;
}

// The web trace: each EXE one segment of the cobweb, up to the graph y = 2x
// and across to y = x.
TEST_F(RecursionTableWindowTest, TheWebTraceStepsBetweenTheGraphAndTheLine) {
  SeqStart(1, "1");
  SeqDefine(1, "2a" + kSeqSubN);
  SeqRange("0", "3");
  const std::string out = RunOnSeqTable({"click 3189", "key 13", "dump", "key 13", "dump", "key 13", "dump"});
  const size_t up = out.find("point 1E+0 2E+0\n"), across = out.find("point 2E+0 2E+0\n"),
               again = out.find("point 2E+0 4E+0\n");
  ASSERT_NE(up, std::string::npos) << out;
  ASSERT_NE(across, std::string::npos) << out;
  ASSERT_NE(again, std::string::npos) << out;
  EXPECT_LT(up, across);
  EXPECT_LT(across, again);
  EXPECT_EQ(out.find("box "), std::string::npos) << out;
}

// Nothing selected: "No Sequences Selected", nothing drawn and no y = x line.
TEST_F(RecursionTableWindowTest, AWebGraphWithoutASelectedSequenceDrawsNothing) {
  SeqStart(1, "1");
  SeqDefine(1, "2a" + kSeqSubN);
  SetSequenceSelected(1, kSeqKindNext0, 0);
  SeqRange("0", "3");
  const std::string out = RunOnSeqTable({"click 3189", "dump"});
  EXPECT_TRUE(SeqBoxed("No Sequences Selected"));
  EXPECT_NE(out.find("graph kind=3000 state=1 layout=half draw=0 graphs=0\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("0x4000108"), std::string::npos) << out;
}

}  // namespace

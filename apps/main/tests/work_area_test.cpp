// The Main application's work area driven headless as the user drives it:
// keys into the launched application, then the dump of its lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "apps/main/main_application.h"
#include "apps/main/tests/main_script_fixture.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/worksheaf_math_window.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/variables/variable_images.h"
#include "host/calculator_run.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "system/applications.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/headless_snapshot.h"

namespace {

std::vector<std::string>& g_boxes = mainscript::Boxes();

class WorkAreaTest : public mainscript::MainScriptTest {
 protected:
  // Runs the script on a fresh work area (no history kept from an earlier
  // run) and answers what its dump lines printed (the status bar's line is
  // the toolbar tests' concern).
  static std::string Run(std::vector<std::string> script) {
    McsDeleteItem("@APLWORK", "History");
    script.push_back("dump");
    return RunLines(script, "status ", false);
  }
};

TEST_F(WorkAreaTest, ExeShowsTheResultAndRepeatsThePreviousEntry) {
  std::vector<std::string> script;
  Enter(script, "1+2");
  EXPECT_EQ(Run(script), "E 0 1+2\nR 0 3\nE 0 \nanswer 3\n");
  // EXE on the empty last line repeats "1+2" once.
  script.push_back("key 13");
  EXPECT_EQ(Run(script), "E 0 1+2\nR 0 3\nE 0 1+2\nR 0 3\nE 0 \nanswer 3\n");
}

// The result line shows "3" at its right end, nothing at its left.
TEST_F(WorkAreaTest, TheResultIsRightAligned) {
  std::vector<std::string> script;
  Enter(script, "1+2");
  qvtest::RgbImage image;
  ASSERT_TRUE(qvtest::SnapshotAfterScript(script, image));
  // Ink: any pixel that is not the white background, across the result
  // line's rows, in its left and in its right quarter.
  auto ink = [&](int x0, int x1) {
    int n = 0;
    for (int y = 91; y < 109; ++y)
      for (int x = x0; x < x1; ++x) n += image.Pixel565(x, y) != 0xFFFF ? 1 : 0;
    return n;
  };
  EXPECT_EQ(ink(10, 80), 0);
  EXPECT_GT(ink(240, 312), 0);
}

TEST_F(WorkAreaTest, ExeOnTheEmptyFirstLineDoesNothing) {
  EXPECT_EQ(Run({"key 13"}), "E 0 \nanswer 0\n");
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(WorkAreaTest, AnsIsTheResultAbove) {
  std::vector<std::string> script;
  Enter(script, "2");
  Enter(script, "ans*10");
  Enter(script, "ans+1");
  EXPECT_EQ(Run(script), "E 0 2\nR 0 2\nE 0 ans*10\nR 0 20\nE 0 ans+1\nR 0 21\nE 0 \nanswer 21\n");
}

TEST_F(WorkAreaTest, EditingTheFirstEntryRecomputesTheLinesBelow) {
  std::vector<std::string> script;
  Enter(script, "2");
  Enter(script, "ans*10");
  Enter(script, "ans+1");
  // Up five lines to the first entry (each line's content selected on the
  // way), type over it and EXE.
  // A tap at the end of the first entry, then type over it.
  script.insert(script.end(), {"down 280 75", "up 280 75", "key 8"});
  Enter(script, "5");
  EXPECT_EQ(Run(script), "E 0 5\nR 0 5\nE 0 ans*10\nR 0 50\nE 0 ans+1\nR 0 51\nE 0 \nanswer 51\n");
}

TEST_F(WorkAreaTest, ExeOnAResultLineStoresItAsTheAnswer) {
  std::vector<std::string> script;
  Enter(script, "7");
  Enter(script, "8");
  // EXE on the first result line: the lines from the top are executed again,
  // each result line visited becoming the answer; the last is "8".
  script.insert(script.end(), {"down 280 95", "up 280 95", "key 13"});
  EXPECT_EQ(Run(script), "E 0 7\nR 0 7\nE 0 8\nR 0 8\nE 0 \nanswer 8\n");
  uint8_t type = 0;
  uint32_t size = 0;
  ASSERT_EQ(McsFindItem("@APLWORK", "Answer", &type, nullptr, nullptr, &size), 0);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(size, 4u);
}

TEST_F(WorkAreaTest, ThirtyPairsAndTheEmptyLineRemain) {
  std::vector<std::string> script;
  for (int k = 1; k <= 31; ++k) Enter(script, std::to_string(k));
  std::string expected;
  for (int k = 2; k <= 31; ++k) expected += "E 0 " + std::to_string(k) + "\nR 0 " + std::to_string(k) + "\n";
  expected += "E 0 \nanswer 31\n";
  EXPECT_EQ(Run(script), expected);
}

TEST(StripSelectWrappers, RemovesTheMarksOfASelection) {
  std::string text = "1+select(2)";
  StripSelectWrappers(text);
  EXPECT_EQ(text, "1+2");
  text = "1+select(2";
  StripSelectWrappers(text);
  EXPECT_EQ(text, "1+2");
  text = "select(a)+select((b))*c";
  StripSelectWrappers(text);
  EXPECT_EQ(text, "a+(b)*c");
}

TEST_F(WorkAreaTest, ErrorsShowTheBoxAndAddNoLine) {
  std::vector<std::string> script;
  Enter(script, "1+");
  EXPECT_EQ(Run(script), "E 0 1+\nanswer 0\n");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "ERROR!|Invalid Syntax");
}

TEST_F(WorkAreaTest, BaseNEntriesCarryTheRadixCode) {
  // Hexadecimal chosen in the Base-N drop-down.
  std::vector<std::string> script = {"signal 2302 7"};
  Enter(script, "A+1");
  EXPECT_EQ(Run(script), "E 7 A+1\nR 7 Bh\nE 7 \nanswer Bh\n");
}

TEST_F(WorkAreaTest, ExecuteStripKeepsTheSetupAndLeavesAnswerLinesAlone) {
  shell::InstallSystemShell();
  ASSERT_TRUE(StartMainKernel());
  WorksheafMathWindowQV line(PegRect::Make(0, 0, 99, 19), 0, 0, kMathStripBufferSize);
  shell::SetSetupFlag(0, 1);
  shell::SetSetupFlag(1, 0);
  shell::SetSetupFlag(4, 0);
  QVString result;
  line.GetInnerWindow()->SetMathObject(LMORef(new StringMathObject(QVString("1/4"))));
  // Standard: one toggle from 0 gives 2, the line evaluates approximately.
  line.ToggleDecimalOverride();
  EXPECT_EQ(line.DecimalOverride(), 2);
  line.ExecuteStrip(result, false);
  EXPECT_STREQ(result.Text(), "0.25");
  EXPECT_EQ(shell::GetSetupFlag(0), 1);
  EXPECT_EQ(shell::GetSetupFlag(1), 0);
  EXPECT_EQ(shell::GetSetupFlag(4), 0);
  line.ToggleDecimalOverride();
  EXPECT_EQ(line.DecimalOverride(), 0);
  line.ExecuteStrip(result, false);
  EXPECT_STREQ(result.Text(), "1/4");
  // An answer line gives nothing.
  line.SetResultMode(true);
  line.ExecuteStrip(result, false);
  EXPECT_STREQ(result.Text(), "");
  EXPECT_EQ(shell::GetSetupFlag(0), 1);
}

// The fraction template on the work line: the keys go into its boxes and
// the line shows the fraction stacked (ink over more than one text line).
TEST_F(WorkAreaTest, TheFractionTemplateStacksOnTheWorkLine) {
  const std::vector<std::string> keys = {"signal 3863", "key 49", "key 607", "key 50", "key 609", "key 43",
                                         "key 120"};
  std::vector<std::string> script = keys;
  EXPECT_EQ(Run(script), "E 0 ((1)/(2))+x\nanswer \n");
  McsDeleteItem("@APLWORK", "History");
  qvtest::RgbImage image;
  ASSERT_TRUE(qvtest::SnapshotAfterScript(script, image));
  int top = -1, bottom = -1;
  for (int y = 60; y < 200; ++y)
    for (int x = 6; x < 40; ++x)
      if (image.Pixel565(x, y) != 0xFFFF) {
        if (top < 0) top = y;
        bottom = y;
      }
  ASSERT_GE(top, 0);
  EXPECT_GT(bottom - top, 24);
}

}  // namespace

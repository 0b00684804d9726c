// The loader's runs: the parameter line, the results a run ends with (Done,
// the error box, the pause and its resume or abandonment), the refusals
// before a run, text programs, and when the lists are rebuilt.
#include <gtest/gtest.h>

#include "apps/program/lists/prog_combo_boxes.h"
#include "apps/program/prog_loader.h"
#include "apps/program/tests/program_fixture.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "host/host_break.h"
#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "system/busy_state.h"

namespace {

using progtest::ProgramTest;

const std::string kSum = "\\pn\\p0⇒main\\\\s\\x0dFor 1⇒i To n\\x0ds+i⇒main\\\\s\\x0dNext";

class LoaderRuns : public ProgramTest {
 protected:
  void Run(const char* params) {
    Loader()->ParamField()->SetText(params);
    Click(kCmdProgRun);
  }
};

TEST_F(LoaderRuns, ParametersReachTheProgramAndTheRunEndsWithDone) {
  Store("p", 0, kSum);
  Launch();
  Run("4");
  EXPECT_EQ(Var("main", "s"), "10");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Status|Done"});
  EXPECT_TRUE(Loader()->RefreshNeeded());
  EXPECT_STREQ(Loader()->SelectedName(), "p");
}

TEST_F(LoaderRuns, AnEmptyParameterLineRunsWithAnEmptyList) {
  Store("e", 0, "7⇒main\\\\t");
  Store("p", 0, kSum);
  Launch();
  Run("");
  EXPECT_EQ(Var("main", "t"), "7");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Status|Done"});
  // A program that wants a parameter gets none.
  ASSERT_TRUE(SelectComboItemByText(Loader()->FileCombo(), "p"));
  Boxes().clear();
  Run("");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("ERROR!|", 0), 0u);
}

TEST_F(LoaderRuns, ATokenisingErrorRunsNothingAndForgetsTheSelection) {
  Store("p", 0, kSum);
  Launch();
  Loader()->SetSelectedName("p");
  Run("3**");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Invalid Syntax"});
  EXPECT_STREQ(Loader()->SelectedName(), "");
  EXPECT_EQ(Var("main", "s"), "missing");
}

TEST_F(LoaderRuns, ParametersPastTheWorkBufferGiveTheirErrorAndRunNothing) {
  Store("p", 0, kSum);
  Launch();
  Run("seq(x,x,1,5000)");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].rfind("ERROR!|", 0), 0u) << Boxes()[0];
  EXPECT_EQ(Var("main", "s"), "missing");
}

TEST_F(LoaderRuns, AFailureShowsItsErrorAndKeepsTheLine) {
  Store("fl", 0, "For 1⇒i To 2\\x0dDraw3D\\x0dNext");
  Launch();
  Run("");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Invalid Syntax"});
  EXPECT_EQ(Loader()->ErrorLine(), 2u);
  EXPECT_TRUE(Loader()->RefreshNeeded());
  EXPECT_EQ(shell::GetProgPausedFlag(), 0);
  // The editor is asked to open at the failing line.
  EXPECT_TRUE(kit_->queue().PurgeType(PegSignalType(kCmdProgEditAtError, kSignalClicked)));
}

TEST_F(LoaderRuns, WhileShuttingDownAFailureLeavesTheListsAlone) {
  Store("fl", 0, "For 1⇒i To 2\\x0dDraw3D\\x0dNext");
  Launch();
  kit_->queue().SetQuit(true);
  Run("");
  kit_->queue().SetQuit(false);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Invalid Syntax"});
  EXPECT_FALSE(Loader()->RefreshNeeded());
  EXPECT_FALSE(kit_->queue().PurgeType(PegSignalType(kCmdProgEditAtError, kSignalClicked)));
}

TEST_F(LoaderRuns, AMissingProgramIsNoFile) {
  Launch();
  Run("");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|No file is specified."});
}

TEST_F(LoaderRuns, PauseKeepsTheProgramAndResumeFinishesItWithItsLocals) {
  Store("pz", 0, "Local a\\x0d5⇒a\\x0dPause\\x0da+1⇒main\\\\b");
  Launch();
  Run("");
  EXPECT_EQ(shell::GetProgPausedFlag(), 1);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Var("main", "b"), "missing");
  // Editing and a second run are refused while paused.
  Click(kCmdProgOpenEditor);
  Click(kCmdProgRun);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ERROR!|Can't Edit", "ERROR!|Locked or Protected"}));
  Boxes().clear();
  Send(kMsgProgResume);
  EXPECT_EQ(shell::GetProgPausedFlag(), 0);
  EXPECT_EQ(Var("main", "b"), "6");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Status|Done"});
}

TEST_F(LoaderRuns, ACloseWhilePausedAbandonsTheRun) {
  Store("pz", 0, "Local a\\x0d5⇒a\\x0dPause\\x0da+1⇒main\\\\b");
  Launch();
  Run("");
  ASSERT_EQ(shell::GetProgPausedFlag(), 1);
  Send(kMsgCloseRequest);
  EXPECT_EQ(shell::GetProgPausedFlag(), 0);
  EXPECT_TRUE(Loader()->RefreshNeeded());
  Send(kMsgProgResume);
  EXPECT_EQ(Var("main", "b"), "missing");
  // A Break while paused abandons it too, and says so.
  Run("");
  ASSERT_EQ(shell::GetProgPausedFlag(), 1);
  Boxes().clear();
  Send(kMsgProgBreak);
  EXPECT_EQ(shell::GetProgPausedFlag(), 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Break"});
}

TEST_F(LoaderRuns, TheFrameHandsTheResumeToTheLoaderOnlyWhilePaused) {
  Store("pz", 0, "Local a\\x0d5⇒a\\x0dPause\\x0da+1⇒main\\\\b");
  Launch();
  Frame()->HandleMessage(PegMessage(kMsgProgResume, Frame()));
  EXPECT_EQ(Var("main", "b"), "missing");
  Run("");
  Frame()->HandleMessage(PegMessage(kMsgProgResume, Frame()));
  EXPECT_EQ(Var("main", "b"), "6");
}

// A window of the editor's kind beside the loader.
class EditorKindWindow : public QVModuleWindow {
 public:
  explicit EditorKindWindow(QVMainFrame* frame) : QVModuleWindow(QVMainFrame::LowerHalf(), nullptr, nullptr, frame) {
    type_code = kProgEditorWindowId;
  }
};

TEST_F(LoaderRuns, AnEditorBesideTheLoaderRefusesTheRun) {
  Store("e", 0, "7⇒main\\\\t");
  Launch();
  Click(kCmdProgRefresh);
  Frame()->ShowSecondaryWindow(new EditorKindWindow(Frame()), false);
  Run("");
  EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Locked or Protected"});
  EXPECT_EQ(Var("main", "t"), "missing");
  EXPECT_STREQ(Loader()->SelectedName(), "e");
}

TEST_F(LoaderRuns, ATextProgramOpensInTheTextWindow) {
  Store("tx", 2, "first line\\x0dsecond 1⇒x");
  Launch();
  Run("");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Dump(), "textwindow tx\n| first line\n| second 1⇒x\n");
  EXPECT_EQ(Var("main", "x"), "missing");
}

TEST_F(LoaderRuns, TheFirstActivationKeepsTheListsAndLaterOnesRebuildThem) {
  Store("p", 0, kSum);
  Launch();
  Send(kMsgGainFocus);
  kit_->Flush();
  Store("e", 0, "7⇒main\\\\t");
  EXPECT_EQ(Dump(), "loader folder=main program=p param= paused=0\nfolders main library\nprograms p\n");
  // Later refreshes (after a run, an edit) pick up what was stored since.
  Click(kCmdProgRefresh);
  EXPECT_EQ(Dump(), "loader folder=main program=p param= paused=0\nfolders main library\nprograms e p\n");
}

}  // namespace

namespace {

// A host that asks to end what runs (a close, a Break) while the program runs.
class EndingPump : public platform::HostPump {
 public:
  explicit EndingPump(uint16_t type) : type_(type) {}
  void PumpOne() override {
    if (pumps++ == 0) PegGetMessageQueue()->Push(PegMessage(type_));
  }
  int pumps = 0;

 private:
  uint16_t type_;
};

TEST_F(LoaderRuns, AnEndRequestDuringAnEndlessLoopEndsTheRunWithBreak) {
  Store("inf", 0, "For 1⇒i To 2 Step 0\\x0dNext");
  Launch();
  for (uint16_t type : {uint16_t{kMsgCloseRequest}, uint16_t{kMsgProgBreak}}) {
    Boxes().clear();
    EndingPump pump(type);
    platform::SetHostPump(&pump);
    InstallHostBreakPoll();
    Run("");
    platform::SetHostPump(nullptr);
    platform::SetBreakPoll(nullptr);
    EXPECT_GT(pump.pumps, 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"ERROR!|Break"}) << type;
    // The loader outlived the run; the request waits in the queue again
    // (taken out here: closing the calculator is not this test's business).
    EXPECT_EQ(FindProgLoader(), Loader());
    EXPECT_TRUE(kit_->queue().PurgeType(type)) << type;
  }
}

}  // namespace

// The work area hosted by another application, with a fake guest: the
// guest's rewrite of each entry and its own history item, no Base-N, the
// entry's Standard mode kept while the calculator is in Decimal, the change
// flags put back after an evaluation, the guest's commands, Clear All, and
// the linear-text field under the lines with its dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/entries/program/statement_runner.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "apps/main/hosted_runcas_window.h"
#include "apps/main/main_application.h"
#include "apps/main/tests/main_script_fixture.h"
#include "framework/documents/app_state_records.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace hosted_work_area {

std::vector<std::string> g_calls;
uint32_t g_answer = kButtonOk;

uint32_t AnswerBox(const char*, const char*, uint16_t) { return g_answer; }

// Turns "X" into "2" and marks every item of main memory changed while it
// does, as an expansion that stores would.
class FakeGuest : public WorkAreaGuest {
 public:
  uint8_t Kind() const override { return 216; }
  const char* HistoryFolder() const override { return "system"; }
  const char* HistoryItem() const override { return "guest_h"; }
  const PegMenuDescription* MenuDescription() override { return nullptr; }
  void FillToolbar(QVModuleWindow*) override { g_calls.push_back("toolbar"); }
  bool HandleCommand(QVModuleWindow*, uint16_t command) override {
    g_calls.push_back("command " + std::to_string(command));
    return command == 3104;
  }
  void AfterClearAll(QVModuleWindow*) override { g_calls.push_back("cleared"); }
  std::string RewriteEntry(const std::string& text) override {
    McsMarkChanged();
    std::string out = text;
    for (char& c : out)
      if (c == 'X') c = '2';
    return out;
  }
};

class HostedWorkAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    g_calls.clear();
    g_answer = kButtonOk;
    run_ = std::make_unique<qvtest::KitRun>();
    shell::InstallSystemShell();
    shell::SetBoxRunner(AnswerBox);
    LaunchMainApplication(&run_->manager());
    InstallHostedWorkArea();
    QVMainFrame* frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    QVModuleWindow* window = HostedWorkArea().create(QVMainFrame::ModuleArea(), frame, std::make_unique<FakeGuest>());
    area_ = dynamic_cast<HostedRUNCASModuleWindow*>(window);
    ASSERT_NE(area_, nullptr);
    frame->ShowPrimaryWindow(area_, true);
    frame->ActivateWindow(area_, true);
    run_->manager().SetFocus(area_->GetFocusTarget());
    run_->Flush();
  }
  void TearDown() override {
    run_.reset();
    shell::SetBoxRunner(nullptr);
    SetHostedWorkAreaServices(nullptr);
    CasSetLineRunner(nullptr);
    MainBaseNMode() = 0;
    CasSetDecimalMode(0);
    shell::SetSetupFlag(4, 0);
  }

  void Key(uint16_t code) {
    PegMessage key(kMsgKey);
    key.SetKey(0, code);
    run_->queue().Push(key);
    run_->Flush();
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) Key(c);
  }
  void Enter(const std::string& text) {
    Type(text);
    Key(13);
  }
  void Signal(uint16_t id) {
    area_->HandleMessage(PegMessage(PegSignalType(id, 8), area_));
    run_->Flush();
  }
  std::string Dump() {
    std::FILE* out = std::tmpfile();
    EXPECT_TRUE(HostedWorkArea().dump(area_, out));
    return mainscript::ReadPrinted(out, "status ", false);
  }

  std::unique_ptr<qvtest::KitRun> run_;
  HostedRUNCASModuleWindow* area_ = nullptr;
};

TEST_F(HostedWorkAreaTest, EntriesAreRewrittenKeptInTheGuestsHistoryAndNotInBaseN) {
  EXPECT_EQ(area_->type_code, 216);
  MainBaseNMode() = 16;
  Enter("X+8");
  EXPECT_EQ(Dump(), "E 0 X+8\nR 0 10\nE 0 \nanswer 10\nlinear 10\n");
  EXPECT_EQ(McsFindItem("system", "guest_h", nullptr, nullptr, nullptr, nullptr), 0);
  // The field under the lines follows the entry being typed.
  Type("7*6");
  EXPECT_STREQ(area_->LinearTextLine()->DataGet(), "7*6");
  EXPECT_LT(area_->client.bottom, area_->LinearTextLine()->outer.top);
}

TEST_F(HostedWorkAreaTest, AStandardEntryInDecimalModeAndTheChangeFlags) {
  CasSetDecimalMode(1);
  shell::SetSetupFlag(4, 1);
  McsClearChanged();
  McsChangeFlagSet before;
  before.Take();
  Type("1/3");
  WorksheafMathWindowQV* entry = area_->Lines().front();
  entry->SetDecimalOverrideByte(1);
  QVString result;
  area_->EvaluateEntryLine(entry, result);
  EXPECT_STREQ(result.Text(), "1/3");
  EXPECT_EQ(CasGetDecimalMode(), 1);
  EXPECT_EQ(shell::GetSetupFlag(4), 1);
  // The guest's rewrite marked everything changed; that is undone.
  McsChangeFlagSet after;
  after.Take();
  EXPECT_TRUE(after.Equals(before));
  // Unmarked, the entry follows the mode.
  entry->SetDecimalOverrideByte(0);
  area_->EvaluateEntryLine(entry, result);
  EXPECT_STREQ(result.Text(), "0.333333333333333");
}

TEST_F(HostedWorkAreaTest, GuestCommandsAndClearAll) {
  Enter("1+2");
  Signal(3104);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"toolbar", "command 3104"}));
  g_calls.clear();
  g_answer = kButtonCancel;
  Signal(1914);
  EXPECT_EQ(Dump(), "E 0 1+2\nR 0 3\nE 0 \nanswer 3\nlinear 3\n");
  EXPECT_TRUE(g_calls.empty());
  g_answer = kButtonOk;
  Signal(1914);
  EXPECT_EQ(Dump(), "E 0 \nanswer 0\nlinear \n");
  EXPECT_EQ(g_calls, std::vector<std::string>{"cleared"});
  EXPECT_EQ(area_->FocusedLine(), area_->Lines().back());
}

}  // namespace hosted_work_area

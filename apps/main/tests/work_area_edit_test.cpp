// The work area's editing around execution, driven on a kit run without the
// script pump so that a test can send the menu and toolbar signals to the
// window and look at its focus: moving between lines, Delete, Clear All,
// the executing toolbar buttons, and what ExecuteStrip shows besides its
// result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "algebra/core/entries/program/statement_runner.h"
#include "algebra/core/runtime/kernel_warnings.h"
#include "apps/main/main_application.h"
#include "apps/main/runcas_module_window.h"
#include "apps/main/tests/main_script_fixture.h"
#include "framework/clipboard/qv_clipboard.h"
#include "mathobjects/string_math_object.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/messages.h"
#include "testing/kit_fixture.h"

namespace work_area_edit {

std::vector<std::string> g_boxes;
uint32_t g_answer = kButtonOk;

uint32_t RecordBox(const char* title, const char* text, uint16_t) {
  g_boxes.push_back(std::string(title) + "|" + text);
  return g_answer;
}

class WorkAreaEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    McsInitArena();
    g_boxes.clear();
    g_answer = kButtonOk;
    run_ = std::make_unique<qvtest::KitRun>();
    shell::InstallSystemShell();
    shell::SetBoxRunner(RecordBox);
    LaunchMainApplication(&run_->manager());
    area_ = ActiveWorkArea();
    ASSERT_NE(area_, nullptr);
  }
  void TearDown() override {
    run_.reset();
    shell::SetBoxRunner(nullptr);
    CasSetLineRunner(nullptr);
    MainBaseNMode() = 0;
  }

  void Key(uint16_t code) {
    PegMessage key(kMsgKey);
    key.SetKey(0, code);
    run_->queue().Push(key);
    run_->Flush();
  }
  // Types the text into the focused line and presses EXE.
  void Enter(const std::string& text) {
    Type(text);
    Key(13);
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) Key(c);
  }
  // A signal (8) of a menu or toolbar widget id to the work area.
  void Signal(uint16_t id) {
    area_->HandleMessage(PegMessage(PegSignalType(id, 8), area_));
    run_->Flush();
  }
  std::string Dump() {
    std::FILE* out = std::tmpfile();
    DumpWorkArea(out);
    // The status bar's line is the toolbar tests' concern.
    return mainscript::ReadPrinted(out, "status ", false);
  }
  WorksheafMathWindowQV* Line(size_t i) { return area_->Lines().at(i); }

  std::unique_ptr<qvtest::KitRun> run_;
  RUNCASModuleWindow* area_ = nullptr;
};

TEST_F(WorkAreaEditTest, UpAndDownMoveBetweenLinesAndStopAtTheEnds) {
  Enter("1+2");
  Enter("2*3");
  const std::string lines = Dump();
  ASSERT_EQ(lines, "E 0 1+2\nR 0 3\nE 0 2*3\nR 0 6\nE 0 \nanswer 6\n");
  // Down on the last line changes nothing.
  Key(kMathKeyDown);
  EXPECT_EQ(area_->FocusedLine(), Line(4));
  // Up selects the result above.
  Key(kMathKeyUp);
  EXPECT_EQ(area_->FocusedLine(), Line(3));
  EXPECT_NE(Line(3)->GetInnerWindow()->SelectionShown, 0);
  // Up again: the entry above, selected whole.
  Key(kMathKeyUp);
  EXPECT_EQ(area_->FocusedLine(), Line(2));
  EXPECT_TRUE(Line(2)->GetInnerWindow()->IsEverythingSelected());
  // Down onto a result line selects it too.
  Key(kMathKeyDown);
  EXPECT_EQ(area_->FocusedLine(), Line(3));
  EXPECT_NE(Line(3)->GetInnerWindow()->SelectionShown, 0);
  // Up on the first line changes nothing.
  area_->SetFocusLine(Line(0));
  Key(kMathKeyUp);
  EXPECT_EQ(area_->FocusedLine(), Line(0));
  EXPECT_EQ(Dump(), lines);
}

// A selected result wider than the work area scrolls sideways with Left
// and Right, keeping its selection, so that all of it can be read.
TEST_F(WorkAreaEditTest, LeftAndRightScrollAWideResultLine) {
  Enter("expand((x+1)^12)");
  Key(kMathKeyUp);
  WorksheafMathWindowQV* result = Line(1);
  ASSERT_EQ(area_->FocusedLine(), result);
  MathWindowQV* inner = result->GetInnerWindow();
  ASSERT_GT(inner->outer.Width(), result->client.Width()) << "the result must be wider than its line";
  const int16_t start = inner->outer.left;
  EXPECT_LE(start, result->client.left + 1);  // its beginning shows first
  for (int i = 0; i < 40; ++i) Key(kMathKeyRight);
  // Its end is in view.
  EXPECT_LT(inner->outer.left, start);
  EXPECT_LE(inner->outer.right, result->client.right);
  EXPECT_TRUE(inner->IsEverythingSelected());
  for (int i = 0; i < 40; ++i) Key(kMathKeyLeft);
  EXPECT_EQ(inner->outer.left, start);
  EXPECT_EQ(area_->FocusedLine(), result);
}

TEST_F(WorkAreaEditTest, DeleteRemovesAnEntryWithItsResult) {
  Enter("1+2");
  Enter("2*3");
  // The focused result line goes with its entry; the answer is the last
  // result left.
  area_->SetFocusLine(Line(3));
  Signal(1029);
  EXPECT_EQ(Dump(), "E 0 1+2\nR 0 3\nE 0 \nanswer 3\n");
  EXPECT_EQ(area_->FocusedLine(), Line(2));
  // The empty last line: a new one takes its place.
  Signal(1029);
  EXPECT_EQ(Dump(), "E 0 1+2\nR 0 3\nE 0 \nanswer 3\n");
  EXPECT_EQ(area_->LineCount(), 3);
  EXPECT_EQ(area_->FocusedLine(), Line(2));
  // An entry with its result; no result is left, the answer is 0.
  area_->SetFocusLine(Line(0));
  Signal(1029);
  EXPECT_EQ(Dump(), "E 0 \nanswer 0\n");
  EXPECT_EQ(area_->LineCount(), 1);
}

TEST_F(WorkAreaEditTest, ClearAllAsksFirst) {
  Enter("1+2");
  Enter("2*3");
  MainBaseNMode() = 16;
  ASSERT_EQ(McsStoreItem(area_->HistoryFolder(), area_->HistoryItem(), 6, 8, nullptr), 0);
  g_answer = kButtonCancel;
  Signal(1914);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "Clear All|Are you sure?");
  EXPECT_EQ(Dump(), "E 0 1+2\nR 0 3\nE 0 2*3\nR 0 6\nE 0 \nanswer 6\n");
  EXPECT_EQ(MainBaseNMode(), 16);
  g_answer = kButtonOk;
  Signal(1914);
  EXPECT_EQ(Dump(), "E 0 \nanswer 0\n");
  EXPECT_EQ(area_->LineCount(), 1);
  EXPECT_EQ(area_->FocusedLine(), Line(0));
  EXPECT_EQ(MainBaseNMode(), 0);
  EXPECT_NE(McsFindItem(area_->HistoryFolder(), area_->HistoryItem(), nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(WorkAreaEditTest, SelectAllSelectsTheFocusedLine) {
  Type("12+3");
  Signal(1030);
  EXPECT_TRUE(Line(0)->GetInnerWindow()->IsEverythingSelected());
}

TEST_F(WorkAreaEditTest, StandardDecimalToggleFlipsTheLine) {
  Enter("1/3");
  // From the result line: the button works on its entry.
  area_->SetFocusLine(Line(1));
  Signal(2413);
  std::string shown = Dump();
  EXPECT_EQ(shown.rfind("E 2 1/3\nR 0 0.3333", 0), 0u) << shown;
  EXPECT_EQ(area_->FocusedLine(), Line(2));
  area_->SetFocusLine(Line(0));
  Signal(2413);
  const std::string exact = "E 0 1/3\nR 0 ((1)/(3))\nE 0 \nanswer 1/3\n";
  EXPECT_EQ(Dump(), exact);
  // 2415 executes in the setup's mode: the toggle is undone.
  area_->SetFocusLine(Line(0));
  Signal(2413);
  EXPECT_EQ(Line(0)->DecimalOverride(), 2);
  area_->SetFocusLine(Line(0));
  Signal(2415);
  EXPECT_EQ(Dump(), exact);
}

TEST_F(WorkAreaEditTest, SimplifyOnAnEmptyLineUsesTheAnswer) {
  Enter("2*3");
  Signal(2416);
  EXPECT_EQ(Dump(), "E 0 2*3\nR 0 6\nE 0 simplify(ans)\nR 0 6\nE 0 \nanswer 6\n");
  EXPECT_EQ(area_->FocusedLine(), Line(4));
}

TEST_F(WorkAreaEditTest, EntryShownUnevaluated) {
  Type("x+x");
  Signal(2404);
  EXPECT_EQ(Dump(), "E 0 x+x\nR 3 x+x\nE 0 \nanswer \n");
  EXPECT_EQ(area_->FocusedLine(), Line(2));
  // On an entry with a result line, that line is replaced.
  area_->SetFocusLine(Line(0));
  Signal(2404);
  EXPECT_EQ(Dump(), "E 0 x+x\nR 3 x+x\nE 0 \nanswer \n");
}

TEST_F(WorkAreaEditTest, ExecuteAfterInteractiveRunsTheLine) {
  Type("4+5");
  area_->ExecuteAfterInteractive(Line(0)->GetInnerWindow());
  EXPECT_EQ(Dump(), "E 0 4+5\nR 0 9\nE 0 \nanswer 9\n");
  EXPECT_EQ(area_->FocusedLine(), Line(2));
}

// A window a drag started in: it answers the drag query with a text.
class DragSource : public PegThing {
 public:
  DragSource() : PegThing(0, 0) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgMathDragQuery) return PegThing::HandleMessage(message);
    ++queries;
    *message.Pointer<QVClipboard*>() = new QVTextClipboard("7");
    return 0;
  }
  int queries = 0;
};

TEST_F(WorkAreaEditTest, ThePenFocusesTheLineUnderIt) {
  Enter("1+2");
  // A release over the first line while another window has the focus: that
  // window is asked for what it drags, then the line takes the focus.
  auto* source = new DragSource;
  area_->AddChild(source, false);
  run_->manager().SetFocus(source);
  PegMessage release(kMsgPointerUp, area_);
  release.SetPoint(static_cast<int16_t>(Line(0)->outer.left + 20), static_cast<int16_t>(Line(0)->outer.top + 2));
  area_->HandleMessage(release);
  EXPECT_EQ(source->queries, 1);
  EXPECT_EQ(area_->FocusedLine(), Line(0));
  // A press on the result line focuses it.
  PegMessage press(kMsgPointerDown, area_);
  press.SetPoint(static_cast<int16_t>(Line(1)->outer.left + 20), static_cast<int16_t>(Line(1)->outer.top + 2));
  area_->HandleMessage(press);
  EXPECT_EQ(area_->FocusedLine(), Line(1));
  area_->RemoveChild(source, false);
  delete source;
}

std::vector<PegThing*> g_copied;

TEST_F(WorkAreaEditTest, RichCopyWritesEveryLine) {
  Enter("1+2");
  RichCopyLineHook() = [](QVRichCopyWriter*, PegThing* line) { g_copied.push_back(line); };
  g_copied.clear();
  EXPECT_TRUE(area_->RenderRichCopy(nullptr));
  RichCopyLineHook() = nullptr;
  ASSERT_EQ(g_copied.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(g_copied[i], Line(i));
    EXPECT_EQ(Line(i)->parent, area_);
  }
  // Without a host writer nothing is written, and the copy still succeeds.
  EXPECT_TRUE(area_->RenderRichCopy(nullptr));
}

TEST_F(WorkAreaEditTest, WrapSelectionWrapsTheSelectedPart) {
  Type("x");
  MathWindowQV* inner = Line(0)->GetInnerWindow();
  inner->SelectAll();
  RUNCASModuleWindow::WrapSelection(inner, "abs(");
  QVString text;
  inner->CopyLinearText(text, false);
  EXPECT_STREQ(text.Text(), "abs(x)");
}

// The line runner stands for what the kernel reports about a line.
uint16_t g_status = 0;
uint16_t ReportStatus(const uint8_t** tokens, uint8_t* image, uint32_t size) {
  if (g_status == 0xFFFF) {
    CasSetMoreSolutionsFlag(1);
    CasRaiseWarning("Check the domain");
    return CasKernelRunLine(tokens, image, size);
  }
  return g_status;
}

TEST_F(WorkAreaEditTest, KernelStatusesOfAnExecutedLine) {
  CasSetLineRunner(ReportStatus);
  // Error 4: the box, and its text as the result.
  g_status = 4;
  Enter("1+1");
  // (The new result line, executed in turn, became the answer.)
  EXPECT_EQ(Dump(), "E 0 1+1\nR 0 ERROR:Insufficient Memory\nE 0 \nanswer ERROR:Insufficient Memory\n");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "ERROR!|Insufficient Memory");
  // 148: the vertical-view message, no result line.
  g_boxes.clear();
  g_status = 148;
  Enter("2+2");
  EXPECT_EQ(Dump(), "E 0 1+1\nR 0 ERROR:Insufficient Memory\nE 0 2+2\nanswer ERROR:Insufficient Memory\n");
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "ERROR!|Change to vertical view");
  // A result with more solutions and a warning: both windows, in order.
  g_boxes.clear();
  g_status = 0xFFFF;
  Key(13);
  EXPECT_EQ(Dump(), "E 0 1+1\nR 0 ERROR:Insufficient Memory\nE 0 2+2\nR 0 4\nE 0 \nanswer 4\n");
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[0], "WARNING!|More solutions may exist");
  EXPECT_EQ(g_boxes[1], "WARNING!|Check the domain");
}

// The history's room: the new size stays within 65536 bytes and main
// memory keeps 100 bytes beyond the estimate free.
TEST_F(WorkAreaEditTest, HistoryMemoryCheckBounds) {
  const char* folder = area_->HistoryFolder();
  const char* item = area_->HistoryItem();
  auto historySize = [&]() {
    area_->SaveHistory();
    uint32_t size = 0;
    if (McsFindItem(folder, item, nullptr, nullptr, nullptr, &size) != 0) {
      EXPECT_EQ(McsStoreItem(folder, item, 6, 100, nullptr), 0);
      size = 100;
    }
    return size;
  };
  // Without an object the estimate is the result length:
  // ((size + length + 11) rounded down to 4) + 20 <= 65536.
  uint32_t size = historySize();
  EXPECT_FALSE(area_->CheckHistoryMemory(0, 65509 - size, nullptr, LMORef()));
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0], "ERROR!|Insufficient Memory");
  EXPECT_TRUE(area_->CheckHistoryMemory(0, 65508 - size, nullptr, LMORef()));
  // A passed check deletes the item; the next save writes it anew.
  EXPECT_NE(McsFindItem(folder, item, nullptr, nullptr, nullptr, nullptr), 0);

  // Fill main memory until less than the size bound is free.
  size = historySize();
  uint32_t total = 0, used = 0, free = 0;
  McsGetMemorySizes(&total, &used, &free);
  std::vector<std::string> fillers;
  while (free > 40000) {
    fillers.push_back("fill" + std::to_string(fillers.size()));
    ASSERT_EQ(McsStoreItem("@APLWORK", fillers.back().c_str(), 1, std::min<uint32_t>(60000, free - 35000), nullptr),
              0);
    McsGetMemorySizes(&total, &used, &free);
  }
  ASSERT_LT(free + size, 65000u);
  g_boxes.clear();
  EXPECT_FALSE(area_->CheckHistoryMemory(0, free - 99, nullptr, LMORef()));
  EXPECT_EQ(g_boxes.size(), 1u);
  EXPECT_TRUE(area_->CheckHistoryMemory(0, free - 100, nullptr, LMORef()));
  for (const std::string& name : fillers) McsDeleteItem("@APLWORK", name.c_str());
}

}  // namespace work_area_edit

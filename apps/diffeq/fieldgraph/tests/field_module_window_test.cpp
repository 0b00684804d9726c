// The Differential Equation Graph's module window: the delete key removes
// the switched-off and selected conditions; Paste (message 35) takes the
// frame's clipboard; the Value mode steps one field cell and reads the
// field there; the status label follows Picture Plot's "@PPMODE"; in
// Picture Plot a cursor shows only inside the window's first viewport.
#include "apps/diffeq/fieldgraph/field_module_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "framework/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/windows/status_bar.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/fieldgraph/graph_cursor.h"
#include "plot/fieldgraph/field_paste.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"
#include "plot/framework/tz_world_window.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"

namespace {

class FieldModuleWindowTest : public fieldtest::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    run = std::make_unique<qvtest::KitRun>();
    LaunchFieldApplication(&run->manager());
    frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    window = static_cast<VFieldModuleWindow*>(frame->FindWindowByKind(kFieldModuleWindowKind));
    ASSERT_NE(window, nullptr);
    graph = window->GraphWindow()->FieldGraph();
    ASSERT_NE(graph, nullptr);
  }
  void TearDown() override {
    run.reset();
    FieldTest::TearDown();
  }
  std::string StatusText() {
    PegStatusBar* bar = frame->GetActiveStatusBar();
    const PegPrompt* field = bar != nullptr ? bar->FindField(1) : nullptr;
    return field != nullptr && field->DataGet() != nullptr ? field->DataGet() : "";
  }
  void Key(uint16_t code) {
    PegMessage key(kMsgKey, window);
    key.SetKey(code);
    window->HandleMessage(key);
  }
  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;
  VFieldModuleWindow* window = nullptr;
  VFieldGraph* graph = nullptr;
};

TEST_F(FieldModuleWindowTest, DeleteKeyRemovesSwitchedOffAndSelectedConditions) {
  ASSERT_TRUE(FieldPasteText(*graph, "y'=x"));
  ASSERT_TRUE(FieldPasteText(*graph, "[[0,1][2,0][1,1]]"));
  ASSERT_EQ(graph->ConditionCount(), 3);
  Key(8);  // nothing selected or off: nothing deleted
  EXPECT_EQ(graph->ConditionCount(), 3);
  graph->SetConditionActive(0, false);
  const QVPoint at = window->GraphWindow()->World()->WorldToScreen(OBCDPoint(qvtest::Num("2"), qvtest::Num("0")));
  ASSERT_EQ(window->GraphWindow()->FindICAt(at), 1);
  Key(8);
  ASSERT_EQ(graph->ConditionCount(), 1);
  OBCD x, y;
  graph->GetICStart(0, x, y);
  EXPECT_EQ(qvtest::Text(x), "1E+0");
}

TEST_F(FieldModuleWindowTest, ValueModeStepsOneCellAndReadsTheField) {
  ASSERT_TRUE(FieldPasteText(*graph, "y'=x"));
  window->GraphWindow()->Invalidate();
  window->GraphWindow()->Draw();  // the field and its cache
  ASSERT_EQ(window->HandleCommand(1018, kSignalClicked), 0);
  auto* mode = dynamic_cast<VFieldValueMode*>(window->GraphWindow()->currentMode.Get());
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(mode->cursor, nullptr);
  const OBCDPoint before = mode->world;
  TZEvent up{kTZKey, 606, QVPoint()};
  mode->OnKey(&up);
  // One row up (to the last of the 14 digits the centres carry).
  const OBCD off = ObcdAbs(ObcdMinus(ObcdMinus(mode->world.y, before.y), graph->FieldRowHeight()));
  EXPECT_TRUE(ObcdLess(off, qvtest::Num("1E-12"))) << qvtest::Text(off);
  EXPECT_EQ(qvtest::Text(mode->world.x), qvtest::Text(before.x));
  OBCD u{}, v{};
  graph->FieldVector(mode->world, u, v);
  EXPECT_EQ(qvtest::Text(mode->value.x), qvtest::Text(u));  // y' = x: the value is x
  EXPECT_EQ(qvtest::Text(mode->value.x), qvtest::Text(mode->world.x));
  EXPECT_EQ(StatusText().substr(0, 5), "x,y:(");
}

TEST_F(FieldModuleWindowTest, PicturePlotsModeNamesTheStatusLabel) {
  ASSERT_EQ(window->HandleCommand(903, kSignalClicked), 0);
  auto* mode = dynamic_cast<VFieldPointMode*>(window->GraphWindow()->currentMode.Get());
  ASSERT_NE(mode, nullptr);
  mode->world = OBCDPoint(qvtest::Num("1.23456"), qvtest::Num("-0.5"));
  mode->UpdateStatusText(false);
  EXPECT_EQ(StatusText(), "x,y:(1.235,-0.5)");
  McsCreateFolder("@APLWORK", nullptr);
  const uint8_t two[4] = {0, 0, 0, 2};  // most significant byte first
  uint32_t stored = 0;
  std::memcpy(&stored, two, 4);
  ASSERT_EQ(McsWriteIntegerVariable("@APLWORK", "@PPMODE", &stored), 0);
  mode->UpdateStatusText(false);
  EXPECT_EQ(StatusText(), "x,y:(1.235,-0.5)");  // not in Picture Plot
  window->type_code = 243;
  mode->UpdateStatusText(false);
  EXPECT_EQ(StatusText(), "t,y:(1.235,-0.5)");
  mode->UpdateStatusText(true);
  EXPECT_EQ(StatusText(), "");
  window->type_code = kFieldModuleWindowKind;
}

TEST_F(FieldModuleWindowTest, InPicturePlotOnlyACursorInsideTheFirstViewportShows) {
  VFieldGraphWindow* gw = window->GraphWindow();
  run->manager().SetFocus(gw);
  ASSERT_NE(gw->viewports, nullptr);
  window->type_code = 243;
  const PegRect view = gw->viewports->rect;
  auto* inside = new VGraphCursor(static_cast<int16_t>((view.left + view.right) / 2),
                                  static_cast<int16_t>((view.top + view.bottom) / 2));
  auto* across = new VGraphCursor(static_cast<int16_t>(view.left + 2), static_cast<int16_t>(view.top + 30));
  for (VGraphCursor* c : {inside, across}) {
    gw->AddChild(c, true);
    EXPECT_FALSE(c->IsShown());  // there only Show draws
    c->Show();
  }
  EXPECT_TRUE(inside->IsShown());
  EXPECT_FALSE(across->IsShown());
  for (VGraphCursor* c : {inside, across}) {
    c->Hide();
    gw->RemoveChild(c, false);
    gw->Destroy(c);
  }
  window->type_code = kFieldModuleWindowKind;
}

TEST_F(FieldModuleWindowTest, PasteMessageTakesTheClipboard) {
  frame->SetClipboardContents(new QVTextClipboard("{x'=y,y'=-x}"));
  window->HandleMessage(PegMessage(kMsgPaste, window));
  EXPECT_EQ(graph->GetKind(), 2);
}

}  // namespace

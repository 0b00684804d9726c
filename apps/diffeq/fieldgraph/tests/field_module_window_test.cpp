// The Differential Equation Graph's module window: the delete key removes
// the switched-off and selected conditions; Paste (message 35) takes the
// frame's clipboard.
#include "apps/diffeq/fieldgraph/field_module_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/qv_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/fieldgraph/field_paste.h"
#include "plot/fieldgraph/tests/field_test_fixture.h"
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

TEST_F(FieldModuleWindowTest, PasteMessageTakesTheClipboard) {
  frame->SetClipboardContents(new QVTextClipboard("{x'=y,y'=-x}"));
  window->HandleMessage(PegMessage(kMsgPaste, window));
  EXPECT_EQ(graph->GetKind(), 2);
}

}  // namespace

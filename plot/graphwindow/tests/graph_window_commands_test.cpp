// The graph window's commands: leaving an interactive function, ESC, the
// menus, the system notifications, Cls, Clear All and Trace.
#include <memory>
#include <string>
#include <vector>

#include "framework/framework_services.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/message_queue.h"
#include "plot/graphwindow/tests/graph_redraw_fixture.h"
#include "storage/memory/main_memory.h"

namespace {

using namespace graphtest;

TEST_F(GraphRedrawTest, LeavingTheFunctionKeepsAtMost30GraphsAndIsHarmlessTwice) {
  GraphPlotEngine* engine = window->Engine();
  for (int extra : {32, 31, 30}) {
    engine->ClearDrawnGraphs();
    for (int i = 0; i < extra; ++i) {
      auto record = std::make_unique<PlotGraphRecord>();
      record->text = Tokens("x");
      record->typeFlags = kGraphFunctionOfX;
      engine->AddDrawnGraph(std::move(record));
    }
    window->SetStateCode(5);
    EXPECT_EQ(window->CancelFunctionMode(false, true, false, false), 0u);
    EXPECT_EQ(engine->GraphCount(), 30) << extra;
    EXPECT_EQ(window->StateCode(), 1);
    EXPECT_EQ(window->CancelFunctionMode(false, true, false, false), 0u);
    EXPECT_EQ(engine->GraphCount(), 30) << extra;
    EXPECT_EQ(window->StateCode(), 1);
  }
}

TEST_F(GraphRedrawTest, EscapeEmptiesTheTextLineAndLeavesTheFunction) {
  window->TextLine()->SetText("(1,2)");
  window->SetStateCode(5);
  PegMessage esc(kMsgKey, window);
  esc.iData = kKeyEsc;
  window->HandleMessage(esc);
  EXPECT_EQ(window->StateCode(), 1);
  const char* text = window->TextLine()->DataGet();
  EXPECT_TRUE(text == nullptr || text[0] == 0);
}

TEST_F(GraphRedrawTest, MenuItemsFollowTheDrawnGraphsAndTheLogAxes) {
  // The menu bar with its texts, as the frame makes it for its active window.
  InstallFrameworkServices();
  shell::InstallSystemShell();
  window->DetachFromFrame();
  window->SetupToolbar();
  ASSERT_NE(window->MenuBar(), nullptr);
  auto item = [&](std::initializer_list<int32_t> path) -> PegMenuButton* {
    auto it = path.begin();
    PegMenuButton* b = window->MenuBar()->FindItemByText(shell::MessageTextOr(*it));
    for (++it; it != path.end() && b != nullptr; ++it) b = b->FindItemByText(shell::MessageTextOr(*it));
    return b;
  };
  Store(1, "x^2", kGraphBlue, true);
  Command(kCmdDrawSheet);
  ASSERT_NE(item({759, 706, 711}), nullptr);
  EXPECT_TRUE(item({759, 706, 711})->IsEnabled());   // Root
  EXPECT_FALSE(item({759, 706, 707})->IsEnabled());  // Intersection needs two
  EXPECT_TRUE(item({682, 681})->IsEnabled());        // Square
  Store(2, "x", kGraphRed, true);
  Command(kCmdDrawSheet);
  EXPECT_TRUE(item({759, 706, 707})->IsEnabled());
  // One logarithmic axis: no Square, no Round, no Quick zooms.
  SetViewWindowXLog(1);
  window->UpdateMenus();
  EXPECT_FALSE(item({682, 681})->IsEnabled());
  EXPECT_FALSE(item({682, 680})->IsEnabled());
  EXPECT_FALSE(item({682, 1676, 691})->IsEnabled());
  SetViewWindowYLog(1);
  window->UpdateMenus();
  EXPECT_TRUE(item({682, 681})->IsEnabled());
}

TEST_F(GraphRedrawTest, TheViewWindowDialogRedrawsAndTheVariableManagerDropsTableGraphs) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->SetLastDrawCommand(3109);  // as if drawn from a table
  run->Flush();
  Command(1905);
  run->Flush();
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
  EXPECT_EQ(window->LastDrawCommand(), 3109);
  Command(1904);
  run->Flush();
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
  EXPECT_EQ(window->LastDrawCommand(), 0);
}

TEST_F(GraphRedrawTest, ClsDrawsTheLastDrawingAgain) {
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->BitmapWindow()->ClearAllLayers();
  Command(kCmdCls);
  EXPECT_EQ(Pixel(0, 166, 190), kGraphBlue);
  EXPECT_EQ(window->LastDrawCommand(), kCmdDrawSheet);
}

// An activation after a main-memory change queues Cls; a sheet draw that
// comes before it reads the definitions as they are, so the Cls is dropped
// rather than drawing everything a second time. A Cls queued after the
// draw stays.
TEST_F(GraphRedrawTest, ASheetDrawTakesTheQueuedClsAlong) {
  auto queuedCls = [this] {
    for (const PegMessage* m = run->queue().Head(); m != nullptr; m = m->link)
      if (m->target == window && m->type == PegSignalType(kCmdCls, kSignalClicked)) return true;
    return false;
  };
  Store(1, "x", kGraphBlue, true);
  const uint8_t value[12] = {};
  ASSERT_EQ(McsStoreItem("main", "a", 1, 12, value), 0);
  window->OnActivate();
  ASSERT_TRUE(queuedCls());
  Command(kCmdDrawSheet);
  EXPECT_FALSE(queuedCls());
  EXPECT_EQ(Pixel(0, 166, 190), kGraphBlue);
  ASSERT_EQ(McsStoreItem("main", "b", 1, 12, value), 0);
  window->OnActivate();
  EXPECT_TRUE(queuedCls());
}

uint32_t AnswerOk(const char*, const char*, uint16_t) { return 1002; }

TEST_F(GraphRedrawTest, ClearAllResetsTheColourTheLogAxesAndTheView) {
  shell::SetBoxRunner(AnswerOk);
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->Engine()->SetCurveColour(kGraphRed);
  SetViewWindowXLog(1);
  SetViewWindowYLog(1);
  Set(kXmin, "1");
  PegMessage clear(PegSignalType(1914, kSignalClicked), window);
  clear.iData = 1914;
  window->HandleMessage(clear);
  shell::SetBoxRunner(nullptr);
  EXPECT_EQ(window->Engine()->CurveColour(), kGraphBlue);
  EXPECT_EQ(IsViewWindowXLog(), 0);
  EXPECT_EQ(IsViewWindowYLog(), 0);
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
  EXPECT_EQ(View().xmin, "-7.7E+0");
  EXPECT_EQ(Ink(0), 0);
}

TEST_F(GraphRedrawTest, TraceWithoutAGraphEmptiesTheTextLineAndStaysOut) {
  window->TextLine()->SetText("(1,2)");
  PegMessage trace(PegSignalType(3008, kSignalClicked), window);
  trace.iData = 3008;
  window->HandleMessage(trace);
  const char* text = window->TextLine()->DataGet();
  EXPECT_TRUE(text == nullptr || text[0] == 0);
  EXPECT_EQ(window->StateCode(), 1);
  // With a graph the trace starts on it (state 5).
  Store(1, "x", kGraphBlue, true);
  Command(kCmdDrawSheet);
  window->HandleMessage(trace);
  EXPECT_EQ(window->StateCode(), 5);
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
}

}  // namespace

namespace {

// A focused object that offers a text as its clipboard data (null: none).
class TextSource : public PegThing {
 public:
  explicit TextSource(const char* text) : PegThing(PegRect::Make(0, 0, 10, 10), 1, 0), text_(text) {}
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type != kMsgAskClipboardObject) return PegThing::HandleMessage(message);
    if (text_ != nullptr) *message.Pointer<PegClipboard*>() = new PegTextClipboard(text_);
    return 0;
  }

 private:
  const char* text_;
};

uint32_t AnswerOkToo(const char*, const char*, uint16_t) { return 1002; }

TEST_F(GraphRedrawTest, ADroppedExpressionIsDrawnAndAnEquationThroughItsExplicitFormOrAsAConic) {
  shell::SetBoxRunner(AnswerOkToo);
  auto drop = [&](const char* text) {
    auto* source = new TextSource(text);
    run->manager().AddChild(source, false);
    run->manager().SetFocus(source);
    window->HandleMessage(PegMessage(kMsgLoseFocus, window));
    PegMessage up(kMsgPointerUp, window);
    window->HandleMessage(up);
    run->manager().RemoveChild(source);
    delete source;
  };
  drop("x/2");
  ASSERT_EQ(window->Engine()->GraphCount(), 1);
  EXPECT_EQ(Pixel(0, 196, 180), kGraphBlue);  // x = 2, y = 1
  // A circle has no explicit form: it is drawn as a conic, a parametric pair.
  drop("x^2+y^2=4");
  ASSERT_EQ(window->Engine()->GraphCount(), 2);
  EXPECT_EQ(window->Engine()->Graph(1)->typeFlags, 0x1409u);
  EXPECT_EQ(Pixel(0, 196, 200), 0x633F);  // (2, 0)
  // No conic at all: "Invalid Syntax", every drawn graph gone.
  drop("x^2+y^2=-1");
  EXPECT_EQ(window->Engine()->GraphCount(), 0);
  // An equation with one: y = 2x.
  drop("y=2x");
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
  // No drop source data: nothing.
  drop(nullptr);
  EXPECT_EQ(window->Engine()->GraphCount(), 1);
  shell::SetBoxRunner(nullptr);
}

}  // namespace

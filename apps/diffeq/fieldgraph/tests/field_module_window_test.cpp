// The Differential Equation Graph's module window: the delete key removes
// the switched-off and selected conditions; Paste (message 35) takes the
// frame's clipboard; the Value mode steps one field cell and reads the
// field there; the graph writes the status line of its own window only;
// the status label follows Picture Plot's "@PPMODE"; in
// Picture Plot a cursor shows only inside the window's first viewport. The
// document between windows: a second window reads the first one's state,
// Default Setup starts afresh, a failed save is the exit-save error and
// leaves the old item, a notebook strip shows and stores its own item and
// keeps its view and inset when reopened. Every start shows the kept view
// below the editor; a drawn view keeps its scales on a new size.
#include "apps/diffeq/fieldgraph/field_module_window.h"

#include "apps/diffeq/fieldgraph/document/field_document_store.h"
#include "framework/framework_services.h"
#include "system/messages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/clipboard/qv_clipboard.h"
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
#include "storage/memory/local_levels.h"
#include "storage/memory/main_memory.h"
#include "system/picture_plot_windows.h"
#include "testing/kit_fixture.h"

namespace {

class FieldModuleWindowTest : public fieldtest::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    run = std::make_unique<qvtest::KitRun>();
    RegisterFieldApplication();
    LaunchFieldApplication(&run->manager());
    frame = GetMainFrame();
    ASSERT_NE(frame, nullptr);
    window = static_cast<VFieldModuleWindow*>(frame->FindWindowByKind(kFieldModuleWindowKind));
    ASSERT_NE(window, nullptr);
    // The start focuses the equation editor; the graph is made active.
    frame->ActivateWindow(window, true);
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
  // The application closed (its document kept) and started again as the
  // icon menu starts it; false without its window.
  bool StartAgain() {
    run.reset();
    run = std::make_unique<qvtest::KitRun>();
    LaunchFieldApplication(&run->manager());
    run->Flush();
    frame = GetMainFrame();
    window = frame != nullptr ? static_cast<VFieldModuleWindow*>(frame->FindWindowByKind(kFieldModuleWindowKind))
                              : nullptr;
    if (window == nullptr) return false;
    graph = window->GraphWindow()->FieldGraph();
    return true;
  }
  // A document of a notebook strip: item NAME in folder "main".
  static void NameStripDocument(VFieldDocument& document, const char* name) {
    if (McsFindFolder("main", nullptr, nullptr) != kMcsOk) McsCreateFolder("main", nullptr);
    document.withSignature = 0;
    document.folderName = "main";
    document.itemName = name;
  }
  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;
  VFieldModuleWindow* window = nullptr;
  VFieldGraph* graph = nullptr;
};

// The graph's two ranges, byte for byte.
std::string ViewBytes(const VFieldGraph& g) {
  return std::string(reinterpret_cast<const char*>(&g.xRange), sizeof g.xRange) +
         std::string(reinterpret_cast<const char*>(&g.yRange), sizeof g.yRange);
}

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

// The graph's texts go to the status line only while its own window is the
// active one (the application's answer), never over the editor's.
TEST_F(FieldModuleWindowTest, TheGraphWritesTheStatusLineOnlyOfItsOwnWindow) {
  graph->SetGraphStatusText("x,y:(1,2)");
  EXPECT_EQ(StatusText(), "x,y:(1,2)");
  QVModuleWindow* editor = frame->GetOtherWindow(window);
  ASSERT_NE(editor, nullptr);
  frame->ActivateWindow(editor, true);
  PegStatusBar* bar = frame->GetActiveStatusBar();
  ASSERT_TRUE(bar != nullptr && bar->FindField(1) != nullptr);
  bar->SetFieldText(1, "editor");
  graph->SetGraphStatusText("x,y:(3,4)");
  EXPECT_EQ(StatusText(), "editor");
  frame->ActivateWindow(window, true);
  graph->SetGraphStatusText("x,y:(3,4)");
  EXPECT_EQ(StatusText(), "x,y:(3,4)");
}

// The window taken for Picture Plot's graph window, as Picture Plot says
// of its own (null: none).
PegThing* g_pictureGraph = nullptr;
void ActAsPicturePlotGraph(PegThing* window) {
  g_pictureGraph = window;
  const shell::PicturePlotWindowTest test = [](const PegThing* w, shell::PicturePlotWindow kind) {
    return w == g_pictureGraph && kind == shell::PicturePlotWindow::kGraph;
  };
  shell::SetPicturePlotWindowTest(window != nullptr ? test : nullptr);
}

TEST_F(FieldModuleWindowTest, PicturePlotsModeNamesTheStatusLabel) {
  ASSERT_EQ(window->HandleCommand(903, kSignalClicked), 0);
  auto* mode = dynamic_cast<VFieldPointMode*>(window->GraphWindow()->currentMode.Get());
  ASSERT_NE(mode, nullptr);
  mode->world = OBCDPoint(qvtest::Num("1.23456"), qvtest::Num("-0.5"));
  mode->UpdateStatusText(false);
  EXPECT_EQ(StatusText(), "x,y:(1.2346,-0.5)");
  McsCreateFolder("@APLWORK", nullptr);
  const uint8_t two[4] = {0, 0, 0, 2};  // most significant byte first
  uint32_t stored = 0;
  std::memcpy(&stored, two, 4);
  ASSERT_EQ(McsWriteIntegerVariable("@APLWORK", "@PPMODE", &stored), 0);
  mode->UpdateStatusText(false);
  EXPECT_EQ(StatusText(), "x,y:(1.2346,-0.5)");  // not in Picture Plot
  ActAsPicturePlotGraph(window);
  mode->UpdateStatusText(false);
  EXPECT_EQ(StatusText(), "t,y:(1.2346,-0.5)");
  mode->UpdateStatusText(true);
  EXPECT_EQ(StatusText(), "");
  ActAsPicturePlotGraph(nullptr);
}

// Each coordinate through the display rounding with 4: five significant
// digits, rounded (the whole part kept whole).
TEST(FieldCoordinateTextTest, RoundsForDisplayWithFour) {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {{"1.23456", "1.2346"}, {"3.14159", "3.1416"}, {"12.00123", "12.001"},
               {"12345.678", "12346"}, {"-0.5", "-0.5"},     {"-7.70000000000003", "-7.7"}};
  for (const auto& c : cases) EXPECT_EQ(FieldCoordinateText(qvtest::Num(c.value)), c.text) << c.value;
}

TEST_F(FieldModuleWindowTest, InPicturePlotOnlyACursorInsideTheFirstViewportShows) {
  VFieldGraphWindow* gw = window->GraphWindow();
  run->manager().SetFocus(gw);
  ASSERT_NE(gw->viewports, nullptr);
  ActAsPicturePlotGraph(window);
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
  ActAsPicturePlotGraph(nullptr);
}

TEST_F(FieldModuleWindowTest, PasteMessageTakesTheClipboard) {
  frame->SetClipboardContents(new QVTextClipboard("{x'=y,y'=-x}"));
  window->HandleMessage(PegMessage(kMsgPaste, window));
  EXPECT_EQ(graph->GetKind(), 2);
}

TEST_F(FieldModuleWindowTest, ASecondWindowReadsTheFirstOnesState) {
  ASSERT_TRUE(FieldPasteText(*graph, "y'=x*y"));
  ASSERT_TRUE(FieldPasteText(*graph, "[[0,1]]"));
  auto second = std::make_unique<VFieldModuleWindow>(QVMainFrame::ModuleArea(), frame, nullptr, true);
  VFieldGraph* read = second->FieldDocument()->GetGraph();
  ASSERT_NE(read, graph);
  EXPECT_STREQ(read->CurrentList()->EquationAt(0)->Text().Text(), graph->CurrentList()->EquationAt(0)->Text().Text());
  EXPECT_EQ(read->ConditionCount(), 1);
  // Read and kept while the window runs, until it is written again.
  EXPECT_EQ(McsItemExists(kFieldSaveFolder, kFieldSaveItem), 1);
  EXPECT_EQ(McsItemExists(kFieldSaveFolder, kFieldLoadItem), 0);
}

TEST_F(FieldModuleWindowTest, DefaultSetupStartsAfresh) {
  ASSERT_TRUE(FieldPasteText(*graph, "{x'=y,y'=-x}"));
  VFieldDocument* before = window->FieldDocument();
  PegMessage command(kMsgCommand, window);
  command.iData = 1907;
  window->HandleMessage(command);
  VFieldDocument* after = window->FieldDocument();
  ASSERT_NE(after, before);
  EXPECT_EQ(after->itemName, kFieldSaveItem);
  EXPECT_EQ(after->folderName, kFieldSaveFolder);
  EXPECT_EQ(after->GetGraph()->GetKind(), 1);
  EXPECT_EQ(window->GraphWindow()->FieldGraph(), after->GetGraph());
}

TEST_F(FieldModuleWindowTest, AFailedSaveIsTheExitSaveErrorAndKeepsTheOldItem) {
  if (McsFindFolder(kFieldSaveFolder, nullptr, nullptr) != kMcsOk) McsCreateFolder(kFieldSaveFolder, nullptr);
  const uint8_t old[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(McsStoreItem(kFieldSaveFolder, kFieldSaveItem, kFieldItemType, sizeof old, old), kMcsOk);
  // Main memory filled up to a few words.
  const uint32_t free = McsGetFreeBytes(nullptr);
  std::vector<uint8_t> filler((free - 256) & ~3u, 0);
  ASSERT_EQ(McsStoreItem(kFieldSaveFolder, "filler", 9, static_cast<uint32_t>(filler.size()), filler.data()), kMcsOk);
  ASSERT_TRUE(FieldPasteText(*graph, "y'=x"));
  shell::ClearExitSaveWarning();
  window->HandleMessage(PegMessage(kMsgPause, window));
  EXPECT_NE(shell::ExitSaveWarningCode(), 0u);
  EXPECT_EQ(window->saved, 0);
  uint8_t kept[8] = {};
  ASSERT_EQ(McsReadItemData(kFieldSaveFolder, kFieldSaveItem, 0, sizeof kept, kept), kMcsOk);
  EXPECT_EQ(std::memcmp(kept, old, sizeof old), 0);
  McsDeleteItem(kFieldSaveFolder, "filler");
  EXPECT_EQ(window->SaveDocument(), 0);
  shell::ClearExitSaveWarning();
}

TEST_F(FieldModuleWindowTest, AStripShowsAndStoresItsOwnItem) {
  VFieldDocument stored;
  NameStripDocument(stored, "vf1");
  ASSERT_TRUE(FieldPasteText(*stored.GetGraph(), "y'=-x"));
  ASSERT_EQ(SaveDocumentToMainMemory(stored), 0);
  auto strip = std::make_unique<VFieldModuleWindow>(QVMainFrame::ModuleArea(), frame, "main", "vf1", false);
  VFieldGraph* shown = strip->FieldDocument()->GetGraph();
  EXPECT_STREQ(shown->CurrentList()->EquationAt(0)->Text().Text(), "-x");
  // Kept in place while the strip runs; a pause writes it back.
  EXPECT_EQ(McsItemExists("main", "vf1"), 1);
  shown->SetEquation(0, QVExpression("x^2", 0));
  strip->HandleMessage(PegMessage(kMsgPause, strip.get()));
  std::unique_ptr<VFieldDocument> back(LoadDocumentFromMainMemory(stored));
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->GetGraph()->CurrentList()->EquationAt(0)->Text().Text(), "x^2");
  // Without a folder or a name the strip keeps the application's item.
  VFieldModuleWindow unnamed(QVMainFrame::ModuleArea(), frame, "", nullptr, false);
  EXPECT_EQ(unnamed.FieldDocument()->itemName, kFieldSaveItem);
  EXPECT_EQ(unnamed.FieldDocument()->folderName, kFieldSaveFolder);
  unnamed.saved = 1;
}

}  // namespace

namespace {

TEST_F(FieldModuleWindowTest, AStripReopenedKeepsItsViewAndItsInset) {
  VFieldDocument stored;
  NameStripDocument(stored, "vf2");
  ASSERT_EQ(SaveDocumentToMainMemory(stored), 0);
  // Built over one rectangle and then placed a pixel lower, as the
  // notebook's split does.
  const PegRect built = QVMainFrame::ModuleArea();
  PegRect placed = built;
  placed.top += 1;
  placed.bottom += 1;
  std::vector<std::string> views;
  for (int open = 0; open < 3; ++open) {
    auto strip = std::make_unique<VFieldModuleWindow>(built, frame, "main", "vf2", false);
    strip->SendResizeMessage(placed);
    const PegRect& g = strip->GraphWindow()->outer;
    const PegRect& c = strip->client;
    EXPECT_EQ(g.left, c.left + 1);
    EXPECT_EQ(g.top, c.top + 1);
    EXPECT_EQ(g.right, c.right - 1);
    EXPECT_EQ(g.bottom, c.bottom - 1);
    const VFieldGraph* shown = strip->FieldDocument()->GetGraph();
    views.push_back(ViewBytes(*shown));
    strip->HandleMessage(PegMessage(kMsgPause, strip.get()));
  }
  // The document's view the first time; then the one kept in its saved
  // scales and origin (the same up to the last digit of the decimal
  // division), and that one every time after, not one moved by the
  // placement.
  VFieldDocument fresh;
  const VFieldGraph* defaults = fresh.GetGraph();
  EXPECT_EQ(views[0], ViewBytes(*defaults));
  EXPECT_EQ(views[2], views[1]);
}

}  // namespace

namespace {

TEST_F(FieldModuleWindowTest, TheStartShowsTheKeptViewBelowTheEditorAndADrawnViewKeepsItsScales) {
  // The split and the swap leave the document's ranges, the View Window.
  run->Flush();
  VFieldDocument fresh;
  EXPECT_EQ(ViewBytes(*graph), ViewBytes(*fresh.GetGraph()));
  VFieldGraphWindow* shown = window->GraphWindow();
  EXPECT_GT(shown->outer.top, QVMainFrame::ModuleArea().top + 100);
  // Zoomed in and started again: the same view.
  shown->ZoomBy(-1);
  run->Flush();
  const std::string zoomed = ViewBytes(*graph);
  ASSERT_TRUE(StartAgain());
  EXPECT_EQ(ViewBytes(*graph), zoomed);
  // Once drawn, a new size keeps the scales and shows more of the plane.
  window->GraphWindow()->Draw();
  ASSERT_FALSE(window->GraphWindow()->requestedView.has_value());
  const OBCD scale = window->GraphWindow()->World()->yPixelsPerUnit;
  const OBCD height = graph->yRange.Width();
  window->SendResizeMessage(QVMainFrame::ModuleArea());
  EXPECT_EQ(std::memcmp(&window->GraphWindow()->World()->yPixelsPerUnit, &scale, sizeof scale), 0);
  EXPECT_TRUE(ObcdGreater(graph->yRange.Width(), height));
}

// The graph's ranges as the dump prints them: xmin xmax ymin ymax.
std::string ViewText(const VFieldGraph& g) {
  return qvtest::Text(g.xRange.low) + " " + qvtest::Text(g.xRange.high) + " " + qvtest::Text(g.yRange.low) + " " +
         qvtest::Text(g.yRange.high);
}

// The application started again and again as the icon menu starts it (the
// window built over the whole module area, then placed below the editor):
// the kept view each time, whether the graph was zoomed or nobody touched it.
TEST_F(FieldModuleWindowTest, EveryStartShowsTheViewTheLastOneLeft) {
  for (const int zoom : {0, -1}) {
    SCOPED_TRACE(zoom);
    if (zoom != 0) window->GraphWindow()->ZoomBy(zoom);
    run->Flush();
    const std::string first = ViewText(*graph);
    for (int start = 1; start <= 3; ++start) {
      ASSERT_TRUE(StartAgain());
      EXPECT_EQ(ViewText(*graph), first) << "start " << start;
    }
  }
}

}  // namespace

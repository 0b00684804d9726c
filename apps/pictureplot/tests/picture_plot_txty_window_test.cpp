// Picture Plot's t-x/t-y window on the running application: the window
// without a sheet, the pointer status over no point, the selection's
// rectangle, the refresh from text and missing cells, a resize, Toggle
// Axes, pasted texts, Copy without a selection, a refit, the trace, the
// View Window dialog, the sheet button and a drag after the main window
// went; and a drag in the x-y graph window through the same modes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "apps/pictureplot/picture_plot_application.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/tests/picture_plot_app_fixture.h"
#include "apps/pictureplot/tests/picture_plot_trace_checks.h"
#include "apps/pictureplot/txty/picture_plot_txty_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "apps/pictureplot/window/picture_plot_view_window_dialog.h"
#include "guikit/core/presentation_manager.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "framework/canvas/tz_window.h"
#include "framework/qv_main_frame.h"
#include "framework/dialogs/qv_validating_edits.h"
#include "geometry/objects/geometry_selection.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_text.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "storage/memory/item_services.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "testing/bcd_literals.h"
#include "testing/cas_entry_fixture.h"
#include "testing/kit_fixture.h"
#include "testing/modal_answer_pump.h"

namespace {

int g_txtyBoxes = 0;
std::string g_txtyBoxText;

uint32_t TxtyCountBox(const char*, const char* text, uint16_t) {
  ++g_txtyBoxes;
  g_txtyBoxText = text != nullptr ? text : "";
  return 1002;
}

std::string TxtyView(const OBCDRect& r) {
  std::string out;
  for (OBCD v : {r.xmin, r.xmax, r.ymin, r.ymax}) {
    char text[48] = {};
    BcdToText(&v, text, sizeof text);
    out += std::string(out.empty() ? "" : " ") + text;
  }
  return out;
}

// Fills the View Window dialog's four fields and answers OK.
struct TxtyViewPump : qvtest::ModalAnswerPump {
  void PumpOne() override {
    for (PegThing* c = PegGetPresentationManager()->first_child; c != nullptr && dialogKind < 0; c = c->next) {
      auto* view = dynamic_cast<PPViewWindowDialog*>(c);
      if (view == nullptr) continue;
      dialogKind = view->Kind();
      for (int32_t i = 0; i < 4; ++i) view->Field(i)->SetText(fields[i]);
    }
    ModalAnswerPump::PumpOne();
  }
  const char* fields[4] = {"-1", "1", "-1", "1"};
  int32_t dialogKind = -1;
};

class PictTxtyWindowTest : public pptest::PicturePlotAppTest {
 protected:
  void SetUp() override {
    qvtest::CasEntryTest::SetUp();
    g_txtyBoxes = 0;
    shell::SetBoxRunner(TxtyCountBox);
    StartAnswering(&pump);
  }
  void TearDown() override {
    StopAnswering();
    shell::SetBoxRunner(nullptr);
    qvtest::CasEntryTest::TearDown();
  }
  // x and y of the rows, then Transform Axes.
  PicturePlotTXTYWindow* Open(int32_t axis, std::initializer_list<std::pair<const char*, const char*>> rows) {
    FillRows(rows);
    OwnerCommand(axis == kPicturePlotAxisTX ? kCmdPictTransformTX : kCmdPictTransformTY);
    return dynamic_cast<PicturePlotTXTYWindow*>(owner->TXTYWindow());
  }
  static void Command(PicturePlotTXTYWindow* window, uint16_t command) {
    window->HandleMessage(PegMessage(PegSignalType(command, kSignalClicked), window));
  }
  // The drawing-area pixel of a drawn point.
  static QVPoint MarkPixel(PicturePlotTXTYWindow* window, int32_t point) {
    for (const PPCalcGraph::DrawnMark& m : window->GetGraph()->DrawnMarks())
      if (m.point == point)
        return QVPoint(static_cast<int16_t>(m.x - window->DrawingArea()->client.left),
                       static_cast<int16_t>(m.y - window->DrawingArea()->client.top));
    return QVPoint(-1, -1);
  }

  // A pen event at a drawing-area pixel.
  static void Pen(PicturePlotTXTYWindow* window, int32_t kind, const QVPoint& at) {
    TZEvent event;
    event.kind = kind;
    event.point = at;
    window->DrawingArea()->HandleEvent(&event);
  }

  TxtyViewPump pump;
};

TEST_F(PictTxtyWindowTest, WithoutASheetTheCommandsThatNeedOneSayNoSheet) {
  auto* window = new PicturePlotTXTYWindow(frame, nullptr, kPicturePlotAxisTY, frame->GetSplitRect(owner),
                                           owner->Sheet());
  std::unique_ptr<PicturePlotTXTYWindow> held(window);
  window->RestoreView(owner->PlotSettings());
  EXPECT_EQ(window->GetGraph(), nullptr);
  window->Refresh();
  for (uint16_t command : {kCmdPictOpenGraph, kCmdPictTransformTX, kCmdPictTransformTY, kCmdPictTimeSetting,
                           kCmdPictViewWindow}) {
    g_txtyBoxes = 0;
    Command(window, command);
    EXPECT_EQ(g_txtyBoxes, 1) << command;
    EXPECT_EQ(g_txtyBoxText, "The operation cannot be performed because there is no sheet.") << command;
  }
}

TEST_F(PictTxtyWindowTest, PointerStatusAndTheSelectionRectangle) {
  PicturePlotTXTYWindow* window = Open(kPicturePlotAxisTY, {{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->StatusText(), "t-y");
  // Over no point the status still shows the pen's coordinates.
  EXPECT_FALSE(window->PickAt(QVPoint(2, 2), false));
  EXPECT_EQ(window->StatusText().rfind("t,y:(", 0), 0u) << window->StatusText();
  const QVPoint p = MarkPixel(window, 1);
  ASSERT_GE(p.x, 0);
  EXPECT_FALSE(window->PickAt(p, true));
  // Picked again on the selected point: a drag may start there.
  EXPECT_TRUE(window->PickAt(p, false));
  EXPECT_EQ(window->StatusText().rfind("t,y:(", 0), 0u) << window->StatusText();
  const QVRect r = window->SelectionPixelRect();
  EXPECT_EQ(r.bottom - r.top + 1, 7);
  EXPECT_EQ(r.right - r.left + 1, 7);
  EXPECT_EQ(window->DragDirections(), 3);
}

TEST_F(PictTxtyWindowTest, RefreshMakesTextUndefinedAndKeepsAPointWithoutACell) {
  PicturePlotTXTYWindow* window = Open(kPicturePlotAxisTX, {{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetGraph()->DrawnMarks().size(), 3u);
  owner->Sheet()->SetTextAt("\"abc\"", 2, 1, 2);
  owner->Sheet()->SetCellAt(3, 1, nullptr);
  RecalculateSheet(owner->Sheet());
  window->Refresh();
  run->Flush();
  const auto& marks = window->GetGraph()->DrawnMarks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].point, 0);
  EXPECT_EQ(marks[1].point, 2);
  CalcGraphData* data = window->GetGraph()->Chart().GetData();
  OBCD v{};
  data->GetDataValue(v, 2, 2);
  char text[48] = {};
  BcdToText(&v, text, sizeof text);
  EXPECT_STREQ(text, "3E+0");
}

TEST_F(PictTxtyWindowTest, ResizeKeepsTheLastViewAndFiveToggleAxesReturn) {
  PicturePlotTXTYWindow* window = Open(kPicturePlotAxisTX, {{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  const std::string before = TxtyView(window->DrawingArea()->View());
  PegRect rect = window->outer;
  rect.top = static_cast<int16_t>(rect.top - 20);
  window->Resize(rect);
  EXPECT_EQ(TxtyView(window->DrawingArea()->View()), before);
  const uint32_t axes = window->DrawingArea()->axesSetting;
  for (int i = 0; i < 5; ++i) Command(window, 3014);
  EXPECT_EQ(window->DrawingArea()->axesSetting, axes);
}

TEST_F(PictTxtyWindowTest, PasteTakesFunctionsOnlyAndCopyWithoutSelectionEmpties) {
  PicturePlotTXTYWindow* window = Open(kPicturePlotAxisTX, {{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  auto live = [&] {
    int32_t n = 0;
    gob_iterator it;
    for (gobject* o = window->Objects().First(it); o != nullptr; o = window->Objects().Next(it))
      if (!o->IsRemoved()) ++n;
    return n;
  };
  for (const char* text : {"4", "(1,2)"}) {
    PegTextClipboard clip(text);
    window->PasteFunction(&clip);
    EXPECT_EQ(live(), 0) << text;
  }
  PegTextClipboard function("=2x+1");
  window->PasteFunction(&function);
  EXPECT_EQ(live(), 1);
  // Undo/Redo takes the pasted curve away and brings it back.
  Command(window, 3846);
  EXPECT_EQ(live(), 0);
  Command(window, 3846);
  EXPECT_EQ(live(), 1);
  frame->SetClipboardContents(new PegTextClipboard("kept"));
  window->ClearSelection();
  Command(window, 1027);
  EXPECT_EQ(frame->GetClipboardContents(), nullptr);
}

TEST_F(PictTxtyWindowTest, RefitOfASelectedSeriesKeepsTheCurve) {
  PicturePlotTXTYWindow* window = Open(kPicturePlotAxisTX, {{"1", "3"}, {"2", "5"}, {"4", "7"}});
  ASSERT_NE(window, nullptr);
  Command(window, 2281);
  gob_iterator it;
  gobject* first = window->Objects().First(it);
  ASSERT_NE(first, nullptr);
  // The series selected: the fit is there already, nothing changes.
  CalcGraph& chart = window->GetGraph()->Chart();
  chart.SetSelection(new CalcGraphSelection(chart.GetData(), 0, 2, 0));
  Command(window, 2281);
  int32_t n = 0;
  for (gobject* o = window->Objects().First(it); o != nullptr; o = window->Objects().Next(it))
    if (!o->IsRemoved()) ++n;
  EXPECT_EQ(n, 1);
  EXPECT_EQ(window->Objects().First(it), first);
}


TEST_F(PictTxtyWindowTest, ASelectedFitIsRefittedAndUndoBringsADeletedCurveBack) {
  PicturePlotTXTYWindow* window = Open(kPicturePlotAxisTX, {{"1", "3"}, {"2", "5"}, {"4", "7"}});
  ASSERT_NE(window, nullptr);
  auto live = [&] {
    std::vector<gobject*> out;
    gob_iterator it;
    for (gobject* o = window->Objects().First(it); o != nullptr; o = window->Objects().Next(it))
      if (!o->IsRemoved()) out.push_back(o);
    return out;
  };
  // The line through (0, 1), (1, 2), (2, 4) is x = 1.5 t + 5/6; at t = 0.5
  // it lies far from every point.
  auto selectCurve = [&] {
    TZWorldWindow* world = window->DrawingArea()->World();
    const QVPoint p = world->WorldToScreen(OBCDPoint(qvtest::Num("0.5"), qvtest::Num("1.5833333333")));
    const PegRect& c = window->DrawingArea()->client;
    window->PickAt(QVPoint(static_cast<int16_t>(p.x - c.left), static_cast<int16_t>(p.y - c.top)), true);
    GeometrySelection* s = window->GetGraph()->Chart().GetSelection();
    return s != nullptr && s->GetKind() == kChartCurveSelectionKind;
  };
  Command(window, 2281);
  ASSERT_EQ(live().size(), 1u);
  gobject* first = live()[0];
  ASSERT_TRUE(selectCurve());
  // The selected curve of the same model: deleted and fitted again.
  Command(window, 2281);
  ASSERT_EQ(live().size(), 1u);
  EXPECT_NE(live()[0], first);
  gobject* second = live()[0];
  // Delete takes the selected curve away; Undo/Redo brings it back.
  ASSERT_TRUE(selectCurve());
  Command(window, 1029);
  EXPECT_TRUE(live().empty());
  Command(window, 3846);
  ASSERT_EQ(live().size(), 1u);
  EXPECT_EQ(live()[0], second);
}

TEST_F(PictTxtyWindowTest, TraceReadsTheViewAndEndsWhenTheChartIsNeeded) {
  PicturePlotTXTYWindow* window = Open(kPicturePlotAxisTY, {{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  PPCalcGraph* chart = window->GetGraph();
  const std::string view = TxtyView(window->DrawingArea()->View());
  Command(window, 3019);
  ASSERT_TRUE(window->Tracing());
  EXPECT_EQ(window->ToolState(), 2);
  EXPECT_EQ(AsPPCalcGraph(window->SavedGraph()), chart);
  auto* field = dynamic_cast<VFieldGraph*>(window->DrawingArea()->GetGraph());
  ASSERT_NE(field, nullptr);
  // The auxiliary window stands where the drawing area is and shows the
  // trace graph over the same view, so its cursor reads the view's t and y.
  VFieldGraphWindow* trace = window->TraceWindow();
  ASSERT_NE(trace, nullptr);
  pptest::ExpectTraceWindowOver(*window->DrawingArea(), *trace, *field);
  EXPECT_EQ(TxtyView(trace->World()->worldRect), view);
  EXPECT_EQ(TxtyView(window->DrawingArea()->View()), view);
  EXPECT_EQ(window->StatusText().rfind("t,y:(", 0), 0u) << window->StatusText();
  // The select mode hands the press to the trace mode, which keeps the
  // readout (an empty trace graph has no curve to snap to).
  Pen(window, kTZPointerDown, QVPoint(10, 10));
  // The pen stays with the drawing area (the auxiliary window is not on
  // the screen), so every later event reaches the trace through it too.
  EXPECT_EQ(trace->status & kStatusHasCapture, 0);
  EXPECT_NE(run->manager().CaptureTop(), static_cast<PegThing*>(trace));
  Pen(window, kTZPointerUp, QVPoint(10, 10));
  EXPECT_TRUE(window->Tracing());
  EXPECT_EQ(window->StatusText().rfind("t,y:(", 0), 0u) << window->StatusText();
  EXPECT_FALSE(chart->Chart().GetSelection() != nullptr);
  // A new size: the auxiliary window follows the drawing area.
  PegRect lower = window->outer;
  lower.top = static_cast<int16_t>(lower.top + 40);
  PegMessage resize(kMsgResize, window);
  resize.SetRect(lower);
  window->HandleMessage(resize);
  EXPECT_TRUE(window->Tracing());
  EXPECT_TRUE(trace->outer == window->DrawingArea()->client);
  EXPECT_EQ(TxtyView(trace->World()->worldRect), TxtyView(window->DrawingArea()->View()));
  // Toggle Axes goes on tracing and keeps the new setting in the view's
  // record.
  Command(window, 3014);
  EXPECT_TRUE(window->Tracing());
  EXPECT_EQ(window->DrawingArea()->axesSetting, 3u);
  EXPECT_EQ(owner->PlotSettings()->viewWord, 3u);
  // Setting 0 (two more) takes the axes off the chart under the trace too.
  Command(window, 3014);
  Command(window, 3014);
  EXPECT_EQ(window->DrawingArea()->axesSetting, 0u);
  EXPECT_EQ(window->SavedGraph()->flags & kGraphAxes, 0);
  // Whatever needs the chart ends the trace and gets the same chart back.
  EXPECT_EQ(window->GetGraph(), chart);
  EXPECT_FALSE(window->Tracing());
  EXPECT_EQ(window->TraceWindow(), nullptr);
  EXPECT_EQ(window->DrawingArea()->frozen, 0);
  EXPECT_EQ(window->DrawingArea()->ModeKind(), kPicturePlotSelectModeKind);
}

TEST_F(PictTxtyWindowTest, ViewWindowIsPicturePlotsDialogAndKeepsOnlyTheStandardXWhenItOverflows) {
  PicturePlotTXTYWindow* window = Open(kPicturePlotAxisTX, {{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* fields[4];
    const char* view;
  };
  const Case cases[] = {
      {{"-1", "4", "0", "5"}, "-1E+0 4E+0 0E+0 5E+0"},
      // The points fall thousands of pixels off this view: it goes back.
      {{"100", "100.001", "0", "5"}, "-1E+0 4E+0 0E+0 5E+0"},
      // The same overflow with the x range -7.7 to 7.7 keeps the new view.
      {{"-7.7", "7.7", "1000", "1000.001"}, "-7.7E+0 7.7E+0 1E+3 1.000001E+3"},
  };
  for (const Case& c : cases) {
    std::copy(c.fields, c.fields + 4, pump.fields);
    pump.dialogKind = -1;
    pump.answers = {kButtonOk};
    Command(window, kCmdPictViewWindow);
    run->Flush();
    EXPECT_EQ(pump.dialogKind, kPicturePlotAxisTX) << c.fields[0];
    EXPECT_EQ(TxtyView(window->DrawingArea()->View()), c.view) << c.fields[0];
  }
  EXPECT_EQ(g_txtyBoxes, 0);
}

TEST_F(PictTxtyWindowTest, AfterTheMainWindowWentADragMovesTheGraphOnlyAndTheSheetButtonMakesOne) {
  PicturePlotTXTYWindow* window = Open(kPicturePlotAxisTX, {{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  // What the main window's destructor does to this window and to itself.
  window->ForgetMainWindow();
  owner->SetTXTYWindow(nullptr);
  // Refresh and RestoreView leave the graph as it is.
  PPCalcGraph* graph = window->GetGraph();
  ASSERT_NE(graph, nullptr);
  window->Refresh();
  window->RestoreView(owner->PlotSettings());
  EXPECT_EQ(window->GetGraph(), graph);
  window->ResetSelectMode(true);
  const QVPoint at = MarkPixel(window, 1);
  ASSERT_GE(at.x, 0);
  Pen(window, kTZPointerDown, at);
  Pen(window, kTZPointerUp, at);
  Pen(window, kTZPointerDown, at);
  ASSERT_EQ(window->DrawingArea()->ModeKind(), PicturePlotTXTYDragMode::kKind);
  const QVPoint up(at.x, static_cast<int16_t>(at.y - 20));
  Pen(window, kTZPointerMove, up);
  Pen(window, kTZPointerUp, up);
  OBCD moved{};
  window->GetGraph()->Chart().GetData()->GetDataValue(moved, 1, 2);
  char text[48] = {};
  BcdToText(&moved, text, sizeof text);
  EXPECT_STRNE(text, "2E+0") << window->StatusText();
  EXPECT_EQ(owner->Sheet()->DataCellAt(2, 1)->DisplayText(), "2");

  Command(window, 2656);
  auto* sheet = dynamic_cast<PicturePlotModuleWindow*>(frame->ActiveWindow());
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(sheet, owner);
  EXPECT_EQ(frame->FirstWindow(), sheet);
  EXPECT_EQ(sheet->AxesKind(), kPicturePlotAxisTX);
  EXPECT_EQ(sheet->DocumentItemName(), "PictSave");
  // The replot with data 2 waits for the new main window.
  struct Replot : PegMessageVisitor {
    PegThing* target = nullptr;
    bool Test(const PegMessage& m) override {
      return m.type == PegSignalType(kCmdPictReplot, kSignalClicked) && m.target == target && m.iData == 2;
    }
  } replot;
  replot.target = sheet;
  EXPECT_TRUE(run->queue().PurgeMatching(replot));
  // The new main window handles it without harm.
  PegMessage again(PegSignalType(kCmdPictReplot, kSignalClicked), sheet);
  again.iData = 2;
  sheet->HandleMessage(again);
  run->Flush();
  EXPECT_EQ(frame->FirstWindow(), sheet);
}
}  // namespace

namespace {

// The x-y graph window's select mode: a press on the selected point and a
// release 20 pixels higher write the point's new y into the sheet.
TEST_F(PictTxtyWindowTest, GraphWindowDragWritesTheSheet) {
  PicturePlotGraphModuleWindow* window = Plot({{"1", "3"}, {"2", "5"}, {"3", "7"}});
  ASSERT_NE(window, nullptr);
  window->ResetToSelectMode(true);
  PicturePlotGeomWindow* geom = window->Geom();
  ASSERT_EQ(geom->ModeKind(), kPicturePlotSelectModeKind);
  const PPCalcGraph::DrawnMark m = window->PPGraph()->DrawnMarks().at(1);
  const QVPoint at(static_cast<int16_t>(m.x - geom->client.left), static_cast<int16_t>(m.y - geom->client.top));
  auto send = [&](int32_t kind, int16_t dy) {
    TZEvent event;
    event.kind = kind;
    event.point = QVPoint(at.x, static_cast<int16_t>(at.y + dy));
    geom->HandleEvent(&event);
  };
  send(kTZPointerDown, 0);
  send(kTZPointerUp, 0);
  EXPECT_EQ(window->StatusText().rfind("x,y:(", 0), 0u) << window->StatusText();
  send(kTZPointerDown, 0);
  EXPECT_EQ(geom->ModeKind(), PicturePlotTXTYDragMode::kKind);
  send(kTZPointerMove, -20);
  send(kTZPointerUp, -20);
  const SheetDataCell* y = owner->Sheet()->DataCellAt(2, 2);
  ASSERT_NE(y, nullptr);
  EXPECT_NE(y->DisplayText(), "5");
  EXPECT_EQ(owner->Sheet()->DataCellAt(2, 1)->DisplayText(), "2");
}

}  // namespace

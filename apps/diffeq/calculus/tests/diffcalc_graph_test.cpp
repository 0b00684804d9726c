// The graph view beside the pages: the graph tool's graphs, trace steps,
// points kept in view and guide lines; the toolbars kept in step between a
// page window and the graph module; the graph module's routing, partner
// notice, cursor pad and its timer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_tool.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/peg_message.h"
#include "numbers/arithmetic.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/tests/graph_fixture.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_string.h"
#include "system/kernel_start.h"
#include "testing/bcd_literals.h"
#include "testing/kit_fixture.h"

namespace diffcalc {
namespace {

using qvtest::Num;

// The page window above the graph view: it keeps the messages it got and
// lets its own controller answer the graph-tool and regression commands.
class StubPage : public QVModuleWindow {
 public:
  StubPage(const PegRect& rect, QVMainFrame* frame) : QVModuleWindow(rect, nullptr, nullptr, frame) {
    // The stub has this kind whatever kind of graph view a test opens below it.
    type_code = kTraceModuleKind;
  }
  int32_t HandleMessage(const PegMessage& message) override {
    // The message is kept before it is routed, so the tests also see those that a toolbar answers
    // and that never reach QVModuleWindow.
    got.push_back(message);
    const uint16_t command = CommandOf(message);
    if (command == 3008 || command == 3012 || command == 3035 || command == 3037 || command == 3038) {
      trace.OnGraphToolCommand(message, this);
      return 0;
    }
    // 3310 (clear regression) lies outside this range and goes on to QVModuleWindow; the page's
    // regression drop-down therefore keeps its choice when that command arrives.
    if (command >= 1302 && command <= 1311) {
      derivative.OnRegressionCommand(message, this);
      return 0;
    }
    return QVModuleWindow::HandleMessage(message);
  }
  // Compares the type alone; a test that needs the message's words looks into got itself.
  bool Got(uint16_t type) const {
    for (const PegMessage& m : got)
      if (m.type == type) return true;
    return false;
  }
  std::vector<PegMessage> got;
  DerivativeTraceToolbar trace;
  DerivativeToolbar derivative;
};

class DiffCalcGraph : public GraphFixture {
 protected:
  // The memory and the algebra kernel must be ready before the work folder is made and the windows
  // are built. If the kernel doesn't start, the ASSERT ends SetUp with run still null, which the
  // reset in TearDown allows.
  void SetUp() override {
    GraphFixture::SetUp();
    ASSERT_TRUE(shell::StartAlgebraKernel());
    uint8_t index = 0;
    McsCreateFolder(kWorkFolder, &index);
    run = std::make_unique<qvtest::KitRun>();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    run->manager().AddChild(frame, false);
  }
  void TearDown() override {
    // The windows go with the run before the base fixture is taken down. The frame, page and graph
    // pointers are not deleted here, since the frame was given to the run's manager and the other
    // two to the frame.
    run.reset();
    GraphFixture::TearDown();
  }
  // The graph view of a kind in the lower half and the page window above it.
  IADiffCalcGraphModule* Open(uint8_t kind, uint8_t notify = 1, IADiffCalcDocument* document = nullptr) {
    // The page goes in first, so the graph view has its partner from the start. The show message
    // is sent by hand, but no focus message, which leaves the first focus to the test that counts
    // partner notices. A second call replaces page and graph with the new windows.
    page = new StubPage(QVMainFrame::UpperHalf(), frame);
    frame->ShowPrimaryWindow(page, false);
    graph = new IADiffCalcGraphModule(QVMainFrame::LowerHalf(), document, frame, kind, notify, 0);
    frame->ShowSecondaryWindow(graph, false);
    PegMessage show(kMsgShow, graph);
    graph->HandleMessage(show);
    return graph;
  }
  static void StoreText(const char* folder, const char* name, const char* text) {
    ASSERT_EQ(StoreTextVariable(folder, name, QVString(text)), 0);
  }
  std::unique_ptr<qvtest::KitRun> run;
  QVMainFrame* frame = nullptr;
  StubPage* page = nullptr;
  IADiffCalcGraphModule* graph = nullptr;
};

// ---- graph tool ----

TEST_F(DiffCalcGraph, TheToolAddsTheApplicationsGraphsWithTheirColoursAndSkipsMissingOnes) {
  IADiffCalcGraphTool* tool = Open(3)->Tool();
  // The graph view may have entered graphs of its own while opening; the indices and the count
  // below need an empty list.
  tool->ClearGraphs();
  EXPECT_EQ(tool->AddFunctionGraph(0), 0);
  // Neither a missing secant text nor "Undefined" is an error: both calls answer 0 and add no
  // graph. A missing predicted or regression text answers -1 instead. The count of 4 further down
  // proves that none of these four calls left an entry.
  EXPECT_EQ(tool->AddSecantGraph(5), 0);
  StoreText(kWorkFolder, kSecantVariable, "Undefined");
  EXPECT_EQ(tool->AddSecantGraph(5), 0);
  EXPECT_EQ(tool->AddPredictedGraph(), -1);
  EXPECT_EQ(tool->AddRegressionGraph(), -1);
  EXPECT_EQ(tool->AddDerivativeGraph(), 0);
  EXPECT_EQ(tool->AddSecondDerivativeGraph(), 0);
  StoreText(kSystemFolder, kRegressionVariable, "2x+1");
  EXPECT_EQ(tool->AddRegressionGraph(), 0);
  GraphPlotEngine* engine = graph->Engine();
  ASSERT_EQ(engine->GraphCount(), 4);
  // The order is that of the successful calls: f, its first derivative, its second derivative and
  // the regression. The colours below follow the same order.
  const char* labels[] = {"y=x", "y=diff(x)", "y=diff(diff(x))", "y=2x+1"};
  const uint16_t colours[] = {0x633F, 0xF986, 0xF99B, 0xFD40};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tool->GraphLabel(i), labels[i]);
    EXPECT_EQ(engine->Graph(i)->colour, colours[i]);
    EXPECT_EQ(engine->Graph(i)->typeFlags, 0x108u);
    EXPECT_EQ(engine->Graph(i)->typeByte, 13);
  }
  EXPECT_EQ(tool->SetGraphText(0, "x^2"), 0);
  EXPECT_EQ(tool->GraphLabel(0), "y=x^2");
  // 40 is refused as out of range, while 9 is accepted although no graph has that index, so a 0
  // from SetGraphText doesn't mean that a graph exists.
  EXPECT_EQ(tool->SetGraphText(40, "x"), -1);
  EXPECT_EQ(tool->SetGraphText(9, "x"), 0);
  EXPECT_EQ(tool->ClearGraphs(), 0);
  EXPECT_EQ(engine->GraphCount(), 0);
  // A tool that was never joined to a graph view answers -1 to these calls.
  IADiffCalcGraphTool bare;
  EXPECT_EQ(bare.AddFunctionGraph(0), -1);
  EXPECT_EQ(bare.Replot(true), -1);
}

TEST_F(DiffCalcGraph, ACursorStepThatLeavesTheViewWindowIsRefusedAndTheCursorStays) {
  IADiffCalcGraphTool* tool = Open(3)->Tool();
  tool->ClearGraphs();
  tool->AddFunctionGraph(0);
  ASSERT_EQ(tool->ResetTraceStep(), 0);
  // The Initial View Window: x dot 0.05, so a step of 0.1.
  EXPECT_EQ(qvtest::Text(tool->TraceStep()), "1E-1");
  // xmax 7.7: the step to 7.8 is refused.
  ASSERT_EQ(tool->SetCursor(Num("7.7"), Num("7.7")), 0);
  // f is x here, so x and y of the cursor stay equal. The refused step right leaves the tool's
  // cursor on 7.7; the step left (608) gives 7.7 - 0.1 = 7.6, in the caller's record as well as in
  // the tool's own cursor.
  DiffCalcCursor moved;
  EXPECT_EQ(tool->StepCursor(609, &moved), -1);
  EXPECT_EQ(qvtest::Text(tool->Cursor().x), "7.7E+0");
  EXPECT_EQ(tool->StepCursor(608, &moved), 0);
  EXPECT_EQ(qvtest::Text(moved.x), "7.6E+0");
  EXPECT_EQ(qvtest::Text(moved.y), "7.6E+0");
  EXPECT_EQ(qvtest::Text(tool->Cursor().x), "7.6E+0");
}

TEST_F(DiffCalcGraph, PointsOutsideAZoomedViewComeBackRightOfTheCentreOnTheGraph) {
  IADiffCalcGraphTool* tool = Open(1)->Tool();
  StoreText(kSystemFolder, kFunctionVariable, "x^2");
  tool->ClearGraphs();
  tool->AddFunctionGraph(0);
  tool->ResetTraceStep();
  OBCD y = Num("0");
  int32_t column = 0, row = 0;
  // Both points lie far outside the view, whose right edge is 7.7.
  ASSERT_EQ(tool->AddPoint(0, Num("-50"), &y, &column, &row, 0), 0);
  ASSERT_EQ(tool->AddPoint(0, Num("60"), &y, &column, &row, 0), 0);
  // The result has one bit for each moved point: 1 for point 0 and 2 for point 1, together 3. The
  // second call below answers 0, as both are in view by then.
  EXPECT_EQ(tool->KeepPointsInView(true), 3u);
  int32_t centre = 0;
  // x = 0 is taken as the middle column of this view. The points come back 20 and 40 dots to its
  // right, so they don't fall on each other.
  graph->Engine()->WorldToPixelX(&centre, Num("0"));
  DiffCalcCursor d, e;
  ASSERT_EQ(tool->GetPoint(0, &d), 0);
  ASSERT_EQ(tool->GetPoint(1, &e), 0);
  EXPECT_EQ(d.column, centre + 20);
  EXPECT_EQ(e.column, centre + 40);
  // On the graph: y = x^2 at the new x.
  OBCD square = e.x;
  BcdMultiply(&square, &e.x);
  EXPECT_EQ(qvtest::Text(e.y), qvtest::Text(square));
  // After both points have moved, the trace cursor stands on the second one.
  EXPECT_EQ(qvtest::Text(tool->Cursor().x), qvtest::Text(e.x));
  // Inside the view now: nothing moves.
  EXPECT_EQ(tool->KeepPointsInView(false), 0u);
  OBCD middle;
  // (1 + 4) / 2 = 2.5.
  IADiffCalcGraphTool::Midpoint(&middle, Num("1"), Num("4"));
  EXPECT_EQ(qvtest::Text(middle), "2.5E+0");
}

TEST_F(DiffCalcGraph, PointsFollowTheCursorAndTheTangentAtEIsDrawnWithoutANewGraph) {
  IADiffCalcGraphTool* tool = Open(1)->Tool();
  StoreText(kSystemFolder, kFunctionVariable, "x^2");
  tool->ClearGraphs();
  tool->AddFunctionGraph(0);
  tool->ResetTraceStep();
  OBCD y = Num("0");
  int32_t column = 0, row = 0;
  const uint8_t label[16] = {1, 2, 3};
  ASSERT_EQ(tool->AddLabelledPoint(0, Num("1"), &y, &column, &row, label, 1, 0), 0);
  // y is also an output: it goes in as 0 and comes back as f(2) = 4.
  ASSERT_EQ(tool->AddPoint(0, Num("2"), &y, &column, &row, 0), 0);
  EXPECT_EQ(qvtest::Text(y), "4E+0");
  EXPECT_TRUE(tool->PointLabelShown(0));
  // Shown and hidden are two views of one setting, so shown = 0 must read back as hidden. Index 5
  // has no point and is refused.
  EXPECT_EQ(tool->SetPointShown(1, 0), 0);
  EXPECT_TRUE(tool->PointHidden(1));
  EXPECT_EQ(tool->SetPointHidden(5, 1), -1);
  DiffCalcCursor record;
  record.x = Num("3");
  // Only x is set in the record; the call finds y = 3^2 = 9 and writes it back.
  ASSERT_EQ(tool->MovePointTo(1, &record), 0);
  EXPECT_EQ(qvtest::Text(record.y), "9E+0");
  // From the cursor at x = 1, one step right gives 1.1 and y = 1.21. StepPoint moves the cursor,
  // and point 0 gets the new place only through StoreCursorAsPoint.
  tool->SetCursor(Num("1"), Num("1"));
  OBCD x;
  ASSERT_EQ(tool->StepPoint(609, &x, &y, &column, &row), 0);
  EXPECT_EQ(qvtest::Text(x), "1.1E+0");
  EXPECT_EQ(qvtest::Text(y), "1.21E+0");
  ASSERT_EQ(tool->StoreCursorAsPoint(0, &record), 0);
  DiffCalcCursor d;
  tool->GetPoint(0, &d);
  EXPECT_EQ(qvtest::Text(d.x), "1.1E+0");
  // The tangent at E = (3, 9) is drawn; the graph list keeps f alone.
  auto inked = [&] {
    int n = 0;
    // Counts the dots that are not 0xFFFF on layers 0 to 7. A dot inked on two layers counts
    // twice, which doesn't matter for a comparison of before and after.
    for (int layer = GraphBitmapWindow::kLayer0; layer <= GraphBitmapWindow::kLayer7; ++layer) {
      const uint8_t* bytes = graph->BitmapWindow()->LayerBytes(layer);
      for (int r = 0; r < GraphLayerHeight(); ++r)
        for (int c = 0; c < GraphLayerWidth(); ++c) n += ReadLayerPixel(c, r, bytes) != 0xFFFF;
    }
    return n;
  };
  const int before = inked();
  EXPECT_EQ(tool->DrawTangentAtE(), 0);
  // The tangent leaves ink but no entry in the graph list, so trace and labels still see f alone.
  // More than 50 new dots rule out a mere marker at the point.
  EXPECT_EQ(graph->Engine()->GraphCount(), 1);
  EXPECT_GT(inked(), before + 50);
  EXPECT_EQ(graph->Engine()->Point(), nullptr);
  // A sketched tangent sets the entry's cursor flags, which it keeps.
  EXPECT_EQ(tool->SketchTangent(0, Num("1"), Num("1"), true, false, true), 0);
  EXPECT_EQ(graph->Engine()->GraphCount(), 1);
  EXPECT_EQ(graph->Engine()->Graph(0)->typeFlags, 0x108u | 0x1000000u | 0x20000000u);
  // Index 3 has no graph, so nothing can be sketched on it.
  EXPECT_EQ(tool->SketchTangent(3, Num("1"), Num("1"), true, true, true), -1);
  EXPECT_EQ(tool->RunEngineCommand(3231, 0, 0), 0);
  // The mask holds two bits, 0x1000000 and 0x800000, and both must be set after the command.
  EXPECT_EQ(graph->Engine()->Graph(0)->typeFlags & 0x1800000u, 0x1800000u);
  EXPECT_EQ(tool->PlotAll(), 0);
  IADiffCalcGraphTool bare;
  EXPECT_EQ(bare.RunEngineCommand(3231, 0, 0), -1);
}

TEST_F(DiffCalcGraph, GuideLinesDrawNothingBetweenEqualValuesAndMoveDownInAHalfWindow) {
  IADiffCalcGraphTool* tool = Open(1)->Tool();
  tool->ClearGraphs();
  tool->AddFunctionGraph(0);
  tool->ResetTraceStep();
  // In a window 528 high the guide lines lie 108 rows lower; the checks below use this number.
  EXPECT_EQ(IADiffCalcGraphTool::GuideRowOffset(528), 108);
  GraphBitmapWindow* bitmap = graph->BitmapWindow();
  // The guide lines go to layer 6. The pointer is fetched once and read again after each clear, so
  // it has to stay valid across ClearLayer().
  const uint8_t* layer = bitmap->LayerBytes(GraphBitmapWindow::kLayer6);
  auto inked = [&] {
    int n = 0;
    for (int r = 0; r < GraphLayerHeight(); ++r)
      for (int c = 0; c < GraphLayerWidth(); ++c) n += ReadLayerPixel(c, r, layer) != 0xFFFF;
    return n;
  };
  tool->ClearLayer();
  // Equal x and equal y: neither segment.
  tool->DrawRiseRunLines(Num("1"), Num("1"), Num("1"), Num("1"), 0, 0xF800, 1, false);
  EXPECT_EQ(inked(), 0);
  // The horizontal segment at y = 2 from x = 0 to 1, moved down by 108 rows.
  tool->DrawRiseRunLines(Num("0"), Num("2"), Num("1"), Num("2"), 0, 0xF800, 1, false);
  int32_t row = 0, c0 = 0, c1 = 0;
  graph->Engine()->WorldToPixelY(&row, Num("2"));
  graph->Engine()->WorldToPixelX(&c0, Num("0"));
  graph->Engine()->WorldToPixelX(&c1, Num("1"));
  // Both end columns are inked, hence the + 1. As the two y are equal, the vertical segment is
  // left out and no other dots appear.
  EXPECT_EQ(inked(), c1 - c0 + 1);
  EXPECT_EQ(ReadLayerPixel(c0, row + 108, layer), 0xF800);
  tool->ClearLayer();
  // With 1 as the fifth argument the line stays on its own row; the 0 in the calls above moved it
  // down.
  tool->DrawRiseRunLines(Num("0"), Num("2"), Num("1"), Num("2"), 1, 0xF800, 1, false);
  EXPECT_EQ(ReadLayerPixel(c0, row, layer), 0xF800);
}

// ---- toolbars ----

class DiffCalcToolbars : public DiffCalcGraph {
 protected:
  void SetUp() override {
    DiffCalcGraph::SetUp();
    // Kind 3 gives the graph view the toolbar that is filled here. The page's two toolbars share
    // one bar and the graph view's has its own, so each side has buttons of its own and the two
    // agree only through messages.
    Open(3);
    pageBar = new PegWindow(PegRect::Make(0, 0, 319, 40), 0);
    graphBar = new PegWindow(PegRect::Make(0, 0, 319, 40), 0);
    page->trace.Fill(pageBar);
    page->derivative.Fill(pageBar);
    graph->derivativeTraceToolbar->Fill(graphBar);
  }
  void TearDown() override {
    // The bars were never added to the manager, so the test deletes them itself, while the page
    // and the graph view still exist.
    delete pageBar;
    delete graphBar;
    DiffCalcGraph::TearDown();
  }
  // The page's drop-down chosen at index, its command reported.
  void ChooseOnPage(int32_t index, uint16_t command) {
    // The item is chosen before the command is reported, as when the user picks it. Flush then
    // carries the posted command to the graph view, so both drop-downs can be compared at once.
    page->trace.tools.graphTools->SelectItem(index);
    PegMessage m(PegSignalType(command, kSignalClicked), pageBar, page->trace.tools.graphTools);
    page->trace.OnGraphToolCommand(m, page);
    run->Flush();
  }
  int32_t PageTool() const { return page->trace.tools.graphTools->CurrentIndex(); }
  int32_t GraphTool() const { return graph->derivativeTraceToolbar->tools.graphTools->CurrentIndex(); }
  PegWindow* pageBar = nullptr;
  PegWindow* graphBar = nullptr;
};

TEST_F(DiffCalcToolbars, ZoomInFromThePageReachesTheGraphAndBothShowTheRememberedMode) {
  // Pan is a mode that lasts and Zoom In acts once: after the zoom both drop-downs go back to Pan,
  // the remembered tool. The changed xmax shows that the command reached the graph view and didn't
  // just change the buttons.
  ChooseOnPage(kToolPan, 3012);
  EXPECT_EQ(GraphTool(), kToolPan);
  const std::string before = qvtest::Text(graph->Engine()->ViewWindow().xmax);
  ChooseOnPage(kToolZoomIn, 3037);
  EXPECT_EQ(PageTool(), kToolPan);
  EXPECT_EQ(GraphTool(), kToolPan);
  EXPECT_EQ(graph->derivativeTraceToolbar->tools.rememberedTool, 1u);
  EXPECT_NE(qvtest::Text(graph->Engine()->ViewWindow().xmax), before);
}

TEST_F(DiffCalcToolbars, BoxShowsInBothUntilTheGraphReportsItFinished) {
  ChooseOnPage(kToolBox, 3035);
  EXPECT_EQ(PageTool(), kToolBox);
  EXPECT_EQ(GraphTool(), kToolBox);
  // Box stays pending on both sides until its end is reported; only the flag tells a chosen box
  // from a finished one.
  EXPECT_EQ(page->trace.tools.boxPending, 1);
  EXPECT_EQ(graph->derivativeTraceToolbar->tools.boxPending, 1);
  PegMessage done(PegSignalType(3035, kSignalClicked), nullptr, graph);
  // The end of the box uses the same command, 3035, as its choice; word 0 makes the difference. It
  // is given to the graph view's toolbar only, and the page learns of it through the posted
  // message.
  done.SetWord(0, kBoxFinished);
  graph->derivativeTraceToolbar->OnGraphToolCommand(done, graph);
  run->Flush();
  EXPECT_EQ(GraphTool(), kToolTrace);
  EXPECT_EQ(PageTool(), kToolTrace);
  EXPECT_EQ(page->trace.tools.boxPending, 0);
  EXPECT_EQ(graph->derivativeTraceToolbar->tools.boxPending, 0);
}

TEST_F(DiffCalcToolbars, ZoomInOnTheGraphDuringAPendingBoxCancelsItAndResynchronisesThePage) {
  ChooseOnPage(kToolBox, 3035);
  GraphToolState& tools = graph->derivativeTraceToolbar->tools;
  // This time the zoom starts on the graph view's side. With a box pending, both sides go back to
  // Trace and not to Box, and the pending flag is cleared on both.
  tools.graphTools->SelectItem(kToolZoomIn);
  PegMessage zoom(PegSignalType(3037, kSignalClicked), nullptr, tools.graphTools);
  graph->derivativeTraceToolbar->OnGraphToolCommand(zoom, graph);
  run->Flush();
  EXPECT_EQ(tools.boxPending, 0);
  EXPECT_EQ(GraphTool(), kToolTrace);
  EXPECT_EQ(PageTool(), kToolTrace);
  EXPECT_EQ(page->trace.tools.boxPending, 0);
}

TEST_F(DiffCalcToolbars, ClearRegressionFromTheMenuTravelsAs65535AndThePartnerIgnoresIt) {
  DerivativeToolbar graphSide;
  PegWindow bar(PegRect::Make(0, 0, 319, 40), 0);
  graphSide.Fill(&bar);
  // The two sides start on different items, 2 and 1, so it can be seen that clearing changes
  // neither.
  graphSide.regressions->SelectItem(2);
  page->derivative.regressions->SelectItem(1);
  PegMessage clear(PegSignalType(3310, kSignalClicked), frame, nullptr);
  // The menu message comes from no drop-down, so it has no index. The -1 travels in a 16-bit word
  // and arrives as 65535, which is why the word is masked below.
  EXPECT_EQ(DerivativeToolbar::IndexOf(clear), -1);
  // From the graph's menu: posted to the page with 65535.
  graphSide.OnRegressionCommand(clear, graph);
  EXPECT_EQ(graphSide.regressions->CurrentIndex(), 2);
  run->Flush();
  ASSERT_TRUE(page->Got(PegSignalType(3310, kSignalClicked)));
  EXPECT_EQ(page->got.back().Word(0) & 0xFFFF, 65535u);
  EXPECT_EQ(page->derivative.regressions->CurrentIndex(), 1);
  // A regression from the page's drop-down: the graph's shows it.
  PegMessage cubic(PegSignalType(1308, kSignalClicked), graph, page);
  // Word 0 carries the index of the chosen item for the partner's drop-down.
  cubic.SetWord(0, 2);
  graphSide.OnRegressionCommand(cubic, graph);
  EXPECT_EQ(graphSide.regressions->CurrentIndex(), 2);
}

TEST_F(DiffCalcToolbars, TheStoredCurveSetIsTakenOnceAndATangentBarWithoutMenuShowsNoHiddenTangent) {
  // The stored set, 2, is handed out once; a second call on the same toolbar answers -1.
  ASSERT_EQ(StoreIntegerVariable(kSystemFolder, kTraceGraphsVariable, 2), 0);
  DerivativeTraceToolbar bar;
  EXPECT_EQ(bar.TakeStoredCurveSet(), 2);
  EXPECT_EQ(bar.TakeStoredCurveSet(), -1);
  DeleteSystemVariable(kTraceGraphsVariable);
  DerivativeTraceToolbar fresh;
  // With the variable gone, a new toolbar answers 0 and also stores that 0. The read below has -1
  // as its fallback, so a 0 there can only come from a stored variable.
  EXPECT_EQ(fresh.TakeStoredCurveSet(), 0);
  int32_t stored = -1;
  ReadIntegerVariableOr(kSystemFolder, kTraceGraphsVariable, stored, -1, false);
  EXPECT_EQ(stored, 0);
  // Fill() was never called, so this toolbar has no buttons; asking it or resetting it must still
  // work.
  TangentToolbar tangent;
  EXPECT_EQ(tangent.IsTangentHidden(), 0);
  // No buttons: its operations leave them alone.
  tangent.Reset();
  EXPECT_EQ(tangent.GetPointMode(), 0);
}

// ---- graph module ----

TEST_F(DiffCalcGraph, TheModuleIgnoresReDrawAndResizesAfterClosing) {
  Open(3);
  graph->HandleMessage(PegMessage(PegSignalType(kGraphRefreshId, kSignalClicked), graph, page));
  // The refresh enters two graphs for kind 3. This gives ReDraw something that it could change.
  ASSERT_EQ(graph->Engine()->GraphCount(), 2);
  EXPECT_EQ(graph->HandleMessage(PegMessage(PegSignalType(kCmdReDraw, kSignalClicked), graph)), 0);
  EXPECT_EQ(graph->Engine()->GraphCount(), 2);
  // Once closing, the view must not post anything for a resize, as the message could arrive after
  // the window is gone. The length of the queue shows this for both resize messages.
  graph->SetClosing();
  const size_t queued = run->queue().Count();
  PegMessage resize(kMsgResize, graph);
  EXPECT_EQ(graph->HandleMessage(resize), 0);
  graph->HandleMessage(PegMessage(kMsgParentResized, graph));
  EXPECT_EQ(run->queue().Count(), queued);
}

TEST_F(DiffCalcGraph, ThePartnerIsToldOnceAtTheFirstFocusAndOnlyWithTheNotifyFlag) {
  for (uint8_t notify : {0, 1}) {
    Open(2, notify);
    // Messages that came while the windows opened are dropped, so only those caused by the two
    // focus messages are counted.
    page->got.clear();
    graph->HandleMessage(PegMessage(kMsgGainFocus, graph));
    graph->HandleMessage(PegMessage(kMsgGainFocus, graph));
    run->Flush();
    int told = 0;
    // The comparison is done before the +=, so each matching message adds 1. The total equals
    // notify: 0 without the flag, and 1 with it in spite of the second focus.
    for (const PegMessage& m : page->got) told += m.type == PegSignalType(kPartnerNotifyId, kSignalClicked);
    EXPECT_EQ(told, notify) << int(notify);
    frame->CloseModuleWindow(graph);
  }
}

TEST_F(DiffCalcGraph, ThePartnerHearsOfNewPointsAndTheEndOfThePageClosesItOnPageZero) {
  IADiffCalcDocument document;
  document.SetPage(3);
  Open(3, 1, &document);
  // Got() is asked without a Flush, so the notice reaches the page during the call. A null partner
  // is allowed and does nothing.
  IADiffCalcGraphModule::NotifyPartnerPointsChanged(page);
  EXPECT_TRUE(page->Got(PegSignalType(kValuesChangedId, kSignalClicked)));
  IADiffCalcGraphModule::NotifyPartnerPointsChanged(nullptr);
  EXPECT_EQ(graph->HandleMessage(PegMessage(kEndPageMessage, graph)), 0);
  EXPECT_EQ(document.GetPage(), 0);
  // No other window is left beside the graph view, so page must not be used from here on.
  EXPECT_EQ(frame->GetOtherWindow(graph), nullptr);
}

TEST_F(DiffCalcGraph, APadPressShowsItsPressedImageForNineTicksAndASecondPressRearms) {
  Open(3);
  EXPECT_EQ(graph->StateCode(), 5);
  graph->DrawCursorPad(608);
  EXPECT_EQ(graph->PadPressedKey(), 608);
  EXPECT_EQ(run->queue().TimerCount(), 1u);
  // The second press comes after 5 of the 9 ticks. If it didn't start the time again, the image
  // would be released on the 4th tick after it; instead 609 is still pressed after 8 and is
  // released on the 9th, which also ends the timer.
  for (int i = 0; i < 5; ++i) run->queue().TickTimers();
  run->Flush();
  graph->DrawCursorPad(609);
  for (int i = 0; i < 8; ++i) run->queue().TickTimers();
  run->Flush();
  EXPECT_EQ(graph->PadPressedKey(), 609);
  run->queue().TickTimers();
  run->Flush();
  EXPECT_EQ(graph->PadPressedKey(), kPadNoKey);
  EXPECT_EQ(run->queue().TimerCount(), 0u);
  // The pressed and the unpressed left button differ on the layer.
  const uint8_t* layer = graph->BitmapWindow()->LayerBytes(GraphBitmapWindow::kLayerE);
  auto sample = [&] {
    std::vector<uint16_t> pixels;
    for (int r = 0; r < GraphLayerHeight(); ++r)
      for (int c = 0; c < GraphLayerWidth(); ++c) pixels.push_back(ReadLayerPixel(c, r, layer));
    return pixels;
  };
  // The pixels are copied, because the layer pointer would show the new picture after the next
  // press.
  const std::vector<uint16_t> unpressed = sample();
  graph->DrawCursorPad(608);
  EXPECT_NE(sample(), unpressed);
  // Outside Trace nothing is drawn.
  graph->SetStateCode(1);
  graph->DrawCursorPad(607);
  EXPECT_EQ(graph->PadPressedKey(), 608);
}

TEST_F(DiffCalcGraph, ThePadSitsAtHalfTheTopEdgeLess36OrHalfTheHeightPlus3) {
  // The first case takes half the top edge: 264 / 2 - 36 = 96. The second takes half the height:
  // 210 / 2 + 3 = 108. The third has the same rectangle, but tall selects the top edge again: 40 /
  // 2 - 36 = -16, so a negative y is a valid result. x is 250 in each case for a width of 320.
  struct Case {
    PegRect rect;
    bool tall;
    int16_t x, y;
  } cases[] = {
      {PegRect::Make(0, 264, 319, 500), false, 250, 96},
      {PegRect::Make(0, 40, 319, 250), false, 250, 108},
      {PegRect::Make(0, 40, 319, 250), true, 250, -16},
  };
  for (const Case& c : cases) {
    const PegPoint p = IADiffCalcGraphModule::CursorPadOrigin(c.rect, c.tall, 320);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

TEST_F(DiffCalcGraph, KindZeroKeepsTheGraphWindowsMenuAndHandling) {
  Open(0);
  // A plain graph window serves for comparison. It is never shown or given to the frame, so the
  // test deletes it.
  auto* plain = new GraphWindow(QVMainFrame::LowerHalf(), frame, 0);
  EXPECT_EQ(graph->GetMenuDescription(), plain->GetMenuDescription());
  EXPECT_NE(graph->GetMenuDescription(), nullptr);
  delete plain;
  // Kind 0 has no toolbar state, and the view starts in state 1 instead of Trace, so the cursor
  // pad isn't drawn.
  EXPECT_EQ(graph->ToolState(), nullptr);
  EXPECT_EQ(graph->type_code, kGraphModuleKind);
  EXPECT_EQ(graph->StateCode(), 1);
}

TEST_F(DiffCalcGraph, AResizeInTheFixedFaceRedrawsThePadAndInTheLcdWindowAsksForARefresh) {
  Open(3);
  platform::SetWindowMode(platform::kWindowModeLcd);
  // In the LCD window the resize only posts a message, so the queue must have grown before Flush
  // empties it.
  const size_t before = run->queue().Count();
  graph->HandleMessage(PegMessage(kMsgResize, graph));
  EXPECT_GT(run->queue().Count(), before);
  run->Flush();
  // graph is now the new view of kind 2. In the skinned window the resize draws the pad at once,
  // with no key pressed and one timer running.
  Open(2);
  platform::SetWindowMode(platform::kWindowModeSkinned);
  graph->HandleMessage(PegMessage(kMsgResize, graph));
  EXPECT_EQ(graph->PadPressedKey(), kPadNoKey);
  EXPECT_EQ(run->queue().TimerCount(), 1u);
}

// A focused object that offers a text as its clipboard data.
class TextSource : public PegThing {
 public:
  // Only the pointer is kept, so the text must outlive the object; the test passes a literal.
  explicit TextSource(const char* text) : PegThing(PegRect::Make(0, 0, 10, 10), 1, 0), text_(text) {}
  int32_t HandleMessage(const PegMessage& message) override {
    // The asker passes the address of its pointer in the message, and a newly allocated clipboard
    // object is put there. Other messages go to PegThing.
    if (message.type != kMsgAskClipboardObject) return PegThing::HandleMessage(message);
    *message.Pointer<PegClipboard*>() = new PegTextClipboard(text_);
    return 0;
  }

 private:
  const char* text_;
};

// An expression let go over the graph view from another window draws
// nothing there (a graph window of Graph & Table draws it).
TEST_F(DiffCalcGraph, TheGraphViewTakesNoDroppedExpression) {
  Open(0);
  const int32_t before = graph->Engine()->GraphCount();
  auto* source = new TextSource("x/2");
  // The focus must be on the source, since the focused object is the one that could offer its
  // text. Losing the focus and then getting the pointer's release is what a drop from another
  // window looks like to the graph view.
  run->manager().AddChild(source, false);
  run->manager().SetFocus(source);
  graph->HandleMessage(PegMessage(kMsgLoseFocus, graph));
  graph->HandleMessage(PegMessage(kMsgPointerUp, graph));
  EXPECT_EQ(graph->Engine()->GraphCount(), before);
  // The source is taken out of the manager before it is deleted, so the manager keeps no pointer
  // to a dead object.
  run->manager().RemoveChild(source);
  delete source;
}

}  // namespace
}  // namespace diffcalc

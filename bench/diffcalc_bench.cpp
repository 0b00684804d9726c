// The differential calculus's graph view. PageReplot: f = x^3 - 2x with its
// f' and f'' put into the view's plot engine again and replotted in the
// half-height view, as a page refresh does. PadPress: the cursor pad drawn
// with a button pressed and the view redrawn. TangentStep: on the Tangent
// page (f = x^2, D = 1, E = 2) a right-key step of the active point E with
// the secant and the tangent redrawn and the page's eight boxes recomputed
// (E steps back after each 60 steps to stay in view). CollectPoint: on the
// Deriv page (f = x^2) with 29 points collected, EXE at a traced x: the
// table rebuilt with its 30th row, the point plotted and the view redrawn
// (the point taken back, untimed, after each). TraceRowStep: on the D
// Trace page (f = x^2, all three curves) Down in the table: the table's
// cursor moved, the graph's trace cursor moved to the new row's x and both
// windows redrawn (Up after each 10 rows to stay in view). TraceTableBuild:
// the page's table of 31 rows with f, f' and f'' built and shown.
// frame_fraction is the
// time of one over the 16.67 ms of a 60 Hz frame. Pin it with taskset.
#include <benchmark/benchmark.h>

#include "apps/diffeq/calculus/deriv/diffcalc_derivative_graph.h"
#include "apps/diffeq/calculus/deriv/diffcalc_derivative_module.h"
#include "apps/diffeq/calculus/diffcalc_document.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_module.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_tool.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_graph.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_module.h"
#include "apps/diffeq/calculus/tangent/diffcalc_tangent_window.h"
#include "bench/frame_time.h"
#include "bench/graph_bench_window.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "numbers/arithmetic.h"
#include "numbers/obcd.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "storage/objects/qv_string.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

void SetFrameFraction(benchmark::State& state) {
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The D Trace page's graph view in the lower half of a frame.
diffcalc::IADiffCalcGraphModule* OpenView(qvtest::KitRun& run) {
  shell::SetSetupFlag(2, 1);
  uint8_t index = 0;
  McsCreateFolder(diffcalc::kWorkFolder, &index);
  diffcalc::StoreTextVariable(diffcalc::kSystemFolder, diffcalc::kFunctionVariable, QVString("x^3-2x"));
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  auto* view = new diffcalc::IADiffCalcGraphModule(QVMainFrame::LowerHalf(), nullptr, frame, 3, 0, 0);
  frame->ShowPrimaryWindow(view, true);
  PegMessage show(kMsgShow, view);
  view->HandleMessage(show);
  return view;
}

void BM_PageReplot(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  diffcalc::IADiffCalcGraphModule* view = OpenView(run);
  diffcalc::IADiffCalcGraphTool* tool = view->Tool();
  for (auto _ : state) {
    tool->ClearGraphs();
    tool->AddFunctionGraph(0);
    tool->AddDerivativeGraph();
    tool->AddSecondDerivativeGraph();
    benchmark::DoNotOptimize(tool->Replot(false));
  }
  if (view->Engine()->GraphCount() != 3) state.SkipWithError("the three graphs were not added");
  SetFrameFraction(state);
}
BENCHMARK(BM_PageReplot)->Unit(benchmark::kMillisecond);

void BM_PadPress(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  diffcalc::IADiffCalcGraphModule* view = OpenView(run);
  view->HandleMessage(PegMessage(PegSignalType(diffcalc::kGraphRefreshId, kSignalClicked), view));
  uint16_t key = 608;
  for (auto _ : state) {
    view->DrawCursorPad(key);
    view->Redraw();
    key = key == 608 ? 609 : 608;
  }
  SetFrameFraction(state);
}
BENCHMARK(BM_PadPress)->Unit(benchmark::kMillisecond);

void BM_TangentStep(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  uint8_t index = 0;
  McsCreateFolder(diffcalc::kWorkFolder, &index);
  diffcalc::StoreTextVariable(diffcalc::kSystemFolder, diffcalc::kFunctionVariable, QVString("x^2"));
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && screen->DrawNesting() > 0) screen->EndDraw();
  auto* document = new diffcalc::IADiffCalcDocument(frame);
  document->SetPage(diffcalc::kTangentPage);
  auto* page = new diffcalc::IADiffCalcTangentModule(QVMainFrame::UpperHalf(), nullptr, document, frame);
  frame->ShowPrimaryWindow(page, false);
  auto* view = new diffcalc::IADiffCalcGraphModule(QVMainFrame::LowerHalf(), document, frame, 1, 1, 0);
  frame->ShowSecondaryWindow(view, false);
  PegMessage show(kMsgShow, view);
  view->HandleMessage(show);
  view->HandleMessage(PegMessage(kMsgGainFocus, view));
  run.Flush();
  if (view->tangent.firstRefreshPending != 0) return state.SkipWithError("the tangent graph did not start");
  int steps = 0;
  for (auto _ : state) {
    const uint16_t key = (steps++ / 60) % 2 == 0 ? 609 : 608;
    diffcalc::StepActivePoint(view, key);
    // The page reloads D and E and recomputes its boxes.
    run.Flush();
  }
  if (page->TangentWindow()->BoxText(diffcalc::kBoxSlope).empty()) state.SkipWithError("no slope shown");
  SetFrameFraction(state);
}
BENCHMARK(BM_TangentStep)->Unit(benchmark::kMillisecond);

void BM_CollectPoint(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  uint8_t index = 0;
  McsCreateFolder(diffcalc::kWorkFolder, &index);
  diffcalc::StoreTextVariable(diffcalc::kSystemFolder, diffcalc::kFunctionVariable, QVString("x^2"));
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && screen->DrawNesting() > 0) screen->EndDraw();
  auto* document = new diffcalc::IADiffCalcDocument(frame);
  document->SetPage(diffcalc::kDerivativePage);
  auto* page = new diffcalc::IADiffCalcDerivativeModule(QVMainFrame::UpperHalf(), nullptr, document, frame);
  frame->ShowPrimaryWindow(page, false);
  auto* view = new diffcalc::IADiffCalcGraphModule(QVMainFrame::LowerHalf(), document, frame, 2, 1, 0);
  frame->ShowSecondaryWindow(view, false);
  view->HandleMessage(PegMessage(kMsgShow, view));
  view->HandleMessage(PegMessage(kMsgGainFocus, view));
  run.Flush();
  // 29 points at -2.9, -2.8, ... -0.1; the cursor stays at 0.
  const char* lists[] = {diffcalc::kSlopeXVariable, diffcalc::kSlopeYVariable};
  for (const char* name : lists) McsCreateList(diffcalc::kSystemFolder, name, 12, 29, 1);
  for (uint32_t i = 0; i < 29; ++i) {
    OBCD x{}, tenth{};
    BcdFromInt32(static_cast<int32_t>(i) - 29, &x);
    BcdFromInt32(10, &tenth);
    BcdDivide(&x, &tenth);
    McsWriteListElement(diffcalc::kSystemFolder, diffcalc::kSlopeXVariable, 12, i, 1, x.b);
  }
  if (page->RebuildTable() != 0) return state.SkipWithError("the table was not built");
  diffcalc::RedrawDerivativePicture(view, false, true);
  for (auto _ : state) {
    diffcalc::DerivativeTraceKey(view, 13, true);
    run.Flush();
    state.PauseTiming();
    if (view->derivative.points.size() != 30) return state.SkipWithError("the point was not collected");
    for (const char* name : lists) McsDeleteListElement(diffcalc::kSystemFolder, name, 29);
    McsDeleteMatrixRow(diffcalc::kSystemFolder, diffcalc::kSlopeTableVariable, 29);
    view->derivative.points.pop_back();
    state.ResumeTiming();
  }
  SetFrameFraction(state);
}
BENCHMARK(BM_CollectPoint)->Unit(benchmark::kMillisecond);

// The D Trace page: its table module above the graph view, all three
// curves, the table focused.
struct TracePage {
  diffcalc::IADiffCalcDerivativeTraceModule* page = nullptr;
  diffcalc::IADiffCalcGraphModule* view = nullptr;
};

TracePage OpenTracePage(qvtest::KitRun& run) {
  uint8_t index = 0;
  McsCreateFolder(diffcalc::kWorkFolder, &index);
  diffcalc::StoreTextVariable(diffcalc::kSystemFolder, diffcalc::kFunctionVariable, QVString("x^2"));
  diffcalc::StoreIntegerVariable(diffcalc::kSystemFolder, diffcalc::kTraceGraphsVariable, 2);
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && screen->DrawNesting() > 0) screen->EndDraw();
  auto* document = new diffcalc::IADiffCalcDocument(frame);
  document->SetPage(diffcalc::kTracePage);
  TracePage p;
  int32_t code = 0;
  p.page = new diffcalc::IADiffCalcDerivativeTraceModule(QVMainFrame::UpperHalf(), nullptr, document, frame, &code);
  frame->ShowPrimaryWindow(p.page, false);
  p.view = new diffcalc::IADiffCalcGraphModule(QVMainFrame::LowerHalf(), document, frame, 3, 1, 0);
  frame->ShowSecondaryWindow(p.view, false);
  p.view->HandleMessage(PegMessage(kMsgShow, p.view));
  p.view->HandleMessage(PegMessage(kMsgGainFocus, p.view));
  run.Flush();
  PegSetFocus(p.page);
  run.Flush();
  return p;
}

void BM_TraceRowStep(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  TracePage p = OpenTracePage(run);
  if (p.page->CurveSet() != 7) return state.SkipWithError("the three curves were not chosen");
  int steps = 0;
  for (auto _ : state) {
    PegMessage key(kMsgKey, p.page);
    key.SetKey((steps++ / 10) % 2 == 0 ? 607 : 606);
    p.page->HandleMessage(key);
    // The graph takes the posted key and moves its cursor.
    run.Flush();
  }
  if (p.view->trace.firstRefreshPending != 0) state.SkipWithError("the graph did not start");
  SetFrameFraction(state);
}
BENCHMARK(BM_TraceRowStep)->Unit(benchmark::kMillisecond);

void BM_TraceTableBuild(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  TracePage p = OpenTracePage(run);
  for (auto _ : state) {
    p.page->DeleteTable();
    p.page->BuildTraceFunctions(7);
    if (p.page->LoadInputList() != 0) return state.SkipWithError("the table was not built");
    p.page->FormatCell();
  }
  if (p.page->tableRows != 31) state.SkipWithError("the table has not 31 rows");
  SetFrameFraction(state);
}
BENCHMARK(BM_TraceTableBuild)->Unit(benchmark::kMillisecond);

}  // namespace

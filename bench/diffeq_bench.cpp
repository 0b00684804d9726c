// The Differential Equation Graph on the headless kit, in a 308 × 185
// world window over its default ranges. SolutionCurves: the three solution
// curves of y' = x·y from (0, 1), (0, 0.5) and (0, −1), integrated in
// decimals and drawn (target ≤ 3 frames). The direction field of y' = x·y
// on its 12 × 12 grid evaluated and drawn (FieldEvaluate, ≤ 0.5), drawn
// from the cache (FieldFromCache, ≤ 0.25), the field and three curves
// after a zoom (FullRedraw, ≤ 4), and the graph window showing its kept
// picture when nothing changed (PictureRestore, ≤ 0.125); one Trace key
// press over those three curves (TraceStep, ≤ 0.25) and one Show plus
// Hide of the blinking cursor (CursorBlink, ≤ 0.05). The counter
// `frame_fraction` is the time in 60 Hz frames.
#include <benchmark/benchmark.h>

#include <string>

#include "algebra/core/output/error_text.h"
#include "bench/frame_time.h"
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_cursor_modes.h"
#include "plot/fieldgraph/field_graph.h"
#include "plot/fieldgraph/field_graph_window.h"
#include "plot/fieldgraph/graph_cursor.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/install_shell.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/kit_fixture.h"

namespace {

void FrameFraction(benchmark::State& state) {
  state.counters["frame_fraction"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * bench::kFrameSeconds,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The kernel in radians; false (the benchmark skipped) without one.
bool StartKernel(benchmark::State& state) {
  if (!qvtest::StartCasKernel()) {
    state.SkipWithError("no kernel");
    return false;
  }
  CasSetAngleUnit(1);
  return true;
}

void SolutionCurves(benchmark::State& state) {
  shell::InstallSystemShell();
  qvtest::KitRun run;
  if (!StartKernel(state)) return;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 308, 185), 0, kTZColourDefault, 0);
  canvas->client = PegRect::Make(0, 0, 308, 185);
  run.manager().AddChild(canvas, false);
  VFieldGraph graph;
  TZWorldWindow world(canvas, OBCDRect::FromRanges(graph.xRange, graph.yRange), false);
  graph.view = &world;
  graph.SetEquation(0, QVExpression("x*y", 0));
  for (const int32_t tenths : {10, 5, -10}) graph.AddIC(ObcdZero(), ObcdDivideByInt(ObcdFromInt(tenths), 10), false);
  PegScreen* screen = PegGetScreen();
  const auto compute = [&] {
    screen->Invalidate(canvas->client);
    screen->BeginDraw(canvas);
    graph.ComputeAllCurves(&world, graph.conditions);
    screen->EndDraw();
    shell::IdleNotify();
  };
  compute();
  if (graph.CurvePointCount(0) < 100) {
    state.SkipWithError("the curves stored too few points");
    return;
  }
  for (auto _ : state) {
    compute();
    benchmark::ClobberMemory();
  }
  FrameFraction(state);
  qvtest::StopCasKernel();
}

BENCHMARK(SolutionCurves)->Unit(benchmark::kMillisecond);

enum class Case { kEvaluate, kFromCache, kFullRedraw, kPictureRestore, kTraceStep, kCursorBlink };

void Field(benchmark::State& state, Case which) {
  shell::InstallSystemShell();
  qvtest::KitRun run;
  if (!StartKernel(state)) return;
  auto* window = new VFieldGraphWindow(PegRect::Make(0, 0, 308, 185), 1);
  run.manager().AddChild(window, false);
  VFieldGraph graph;
  window->ShowGraph(&graph);
  graph.ApplyRangesToWindow(*window->World());
  graph.SetEquation(0, QVExpression(which == Case::kTraceStep ? "cos(3*x)" : "x*y", 0));
  // The window lets go of the graph however the benchmark ends.
  struct Detach {
    VFieldGraphWindow* w;
    ~Detach() { w->ShowGraph(nullptr); }
  } detach{window};
  if (which == Case::kFullRedraw || which == Case::kTraceStep)
    for (const int32_t tenths : {10, 5, -10}) graph.AddIC(ObcdZero(), ObcdDivideByInt(ObcdFromInt(tenths), 10), false);
  TZWorldWindow& world = *window->World();
  PegScreen* screen = PegGetScreen();
  const auto field = [&] {
    screen->Invalidate(window->client);
    screen->BeginDraw(window);
    graph.DrawField(world);
    screen->EndDraw();
  };
  window->Invalidate();
  window->Draw();
  if (graph.fieldEvaluations != 144 || window->needsRedraw != 0) {
    state.SkipWithError("the window did not draw the field and keep its picture");
    return;
  }
  VGraphCursor* cursor = nullptr;
  VFieldTraceMode* trace = nullptr;
  if (which == Case::kTraceStep) {
    for (int32_t i = 0; i < 3; ++i)
      if (graph.CurvePointCount(i) < 300) {
        state.SkipWithError(("a curve stored " + std::to_string(graph.CurvePointCount(i)) + " points").c_str());
        return;
      }
    trace = new VFieldTraceMode(window);
    window->SetFieldMode(trace);
  } else if (which == Case::kCursorBlink) {
    run.manager().SetFocus(window);
    cursor = new VGraphCursor(150, 90);
    window->AddChild(cursor, false);
  }
  int32_t step = 0;
  for (auto _ : state) {
    switch (which) {
      case Case::kEvaluate:
        graph.ClearCaches();
        field();
        break;
      case Case::kFromCache: field(); break;
      case Case::kFullRedraw:
        window->ZoomBy(step++ % 2 == 0 ? -1 : 1);
        window->Draw();
        break;
      case Case::kPictureRestore:
        screen->Invalidate(window->client);
        window->Draw();
        break;
      case Case::kTraceStep: {
        TZEvent key{kTZKey, step++ % 2 == 0 ? 606 : 609, QVPoint()};
        trace->OnKey(&key);
        break;
      }
      case Case::kCursorBlink:
        cursor->Show();
        cursor->Hide();
        break;
    }
    shell::IdleNotify();
    benchmark::ClobberMemory();
  }
  FrameFraction(state);
  if (trace != nullptr && trace->curve < 0) state.SkipWithError("the trace found no curve");
  qvtest::StopCasKernel();
}

void FieldEvaluate(benchmark::State& state) { Field(state, Case::kEvaluate); }
void FieldFromCache(benchmark::State& state) { Field(state, Case::kFromCache); }
void FullRedraw(benchmark::State& state) { Field(state, Case::kFullRedraw); }
void PictureRestore(benchmark::State& state) { Field(state, Case::kPictureRestore); }
void TraceStep(benchmark::State& state) { Field(state, Case::kTraceStep); }
void CursorBlink(benchmark::State& state) { Field(state, Case::kCursorBlink); }

BENCHMARK(FieldEvaluate)->Unit(benchmark::kMillisecond);
BENCHMARK(FieldFromCache)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureRestore)->Unit(benchmark::kMillisecond);
BENCHMARK(TraceStep)->Unit(benchmark::kMillisecond);
BENCHMARK(CursorBlink)->Unit(benchmark::kMillisecond);


}  // namespace

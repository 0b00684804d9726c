// Trace in the half-height graph window. TraceStep: one right (or left)
// key of Trace on y1 = x^2 - 1 through the window's message handler: the
// value at the cursor's new x, xc and yc, the value fields, the auxiliary
// lines, the coordinate label and the cross cursor. TraceScroll: the right
// key at the plot area's edge, the view scrolled by 24 pixels and the
// graph drawn again. TraceEngineStep: the engine's part of a step on
// y1 = sin(x) alone (the evaluation and the cursor). frame_fraction is one
// step's time over the 16.67 ms of a 60 Hz frame. Pin it with taskset.
#include <benchmark/benchmark.h>

#include "bench/frame_time.h"
#include "bench/graph_bench_window.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "system/setup_flags.h"

namespace {

void BM_TraceEngineStep(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 1);
  GraphPlotEngine* engine = window->Engine();
  OBCD x{};
  engine->PixelToWorldX(&x, static_cast<uint16_t>(engine->Area().left));
  if (engine->GraphCount() != 1 || engine->StartPointAt(0, x) != 0)
    return state.SkipWithError("the trace did not start");
  PlotGraphRecord* graph = engine->MutableGraph(0);
  uint32_t failed = 0;
  for (auto _ : state) {
    GraphPointState& point = *engine->Point();
    int32_t column = point.column + 1;
    if (column > engine->Area().right) column = engine->Area().left;
    engine->PixelToWorldX(&point.x, static_cast<uint16_t>(column));
    failed |= engine->EvaluateGraphAt(*graph, &point.y, point.x, 0, 0, 0);
    point.column = column;
    point.outsideCode = static_cast<int32_t>(engine->WorldToPixelY(&point.row, point.y));
    engine->ShowGraphCursor(0);
    benchmark::ClobberMemory();
  }
  if (failed != 0) state.SkipWithError("an evaluation failed");
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}
BENCHMARK(BM_TraceEngineStep)->Unit(benchmark::kMillisecond);

// y1 = x^2 - 1 drawn and Trace started in the middle of the plot area.
GraphWindow* StartTrace(qvtest::KitRun& run) {
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 1);
  graphbench::g_tokens[0] = graphbench::Tokens("x^2-1");
  PegMessage draw(kMsgCommand, window);
  draw.iData = kCmdDrawSheet;
  window->HandleMessage(draw);
  PegMessage trace(PegSignalType(3008, kSignalClicked), window, window);
  trace.iData = 3008;
  window->HandleMessage(trace);
  return window;
}

void Key(GraphWindow* window, uint16_t key) {
  PegMessage message(kMsgKey, window);
  message.iData = key;
  window->HandleMessage(message);
}

void BM_TraceStep(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  shell::SetSetupFlag(2, 0);
  qvtest::KitRun run;
  GraphWindow* window = StartTrace(run);
  if (window->StateCode() != 5) return state.SkipWithError("the trace did not start");
  bool right = true;
  for (auto _ : state) {
    Key(window, right ? 609 : 608);
    right = !right;
    benchmark::ClobberMemory();
  }
  if (window->StateCode() != 5) state.SkipWithError("the trace ended");
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}
BENCHMARK(BM_TraceStep)->Unit(benchmark::kMillisecond);

void BM_TraceScroll(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  shell::SetSetupFlag(2, 0);
  qvtest::KitRun run;
  GraphWindow* window = StartTrace(run);
  if (window->StateCode() != 5) return state.SkipWithError("the trace did not start");
  // To the right edge: every further key scrolls.
  for (int i = 0; i < 80; ++i) Key(window, 609);
  for (auto _ : state) {
    Key(window, 609);
    state.PauseTiming();
    for (int i = 0; i < 11; ++i) Key(window, 609);  // back to the edge (22 pixels)
    state.ResumeTiming();
    benchmark::ClobberMemory();
  }
  if (window->StateCode() != 5) state.SkipWithError("the trace ended");
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}
BENCHMARK(BM_TraceScroll)->Unit(benchmark::kMillisecond);

}  // namespace

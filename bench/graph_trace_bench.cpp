// One trace step on y1 = sin(x) (radian) in the half-height graph window:
// the value at the next column's x, xc and yc written, the point placed and
// the cross cursor moved with the bitmap window drawn again, as a held
// cursor key steps the trace. frame_fraction is one step's time over the
// 16.67 ms of a 60 Hz frame (the target is at most 0.25). Pin it with
// taskset.
#include <benchmark/benchmark.h>

#include "bench/graph_bench_window.h"
#include "numbers/obcd.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_point_state.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_TraceStep(benchmark::State& state) {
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
      benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}
BENCHMARK(BM_TraceStep)->Unit(benchmark::kMillisecond);

}  // namespace

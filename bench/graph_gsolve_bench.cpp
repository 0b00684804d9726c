// G-Solve from the left edge over the Initial View Window (radian): the
// first Root of y1 = sin(x), and the first Intersection of sin(x) with
// y2 = x^3 - 3x, each search with its display (point, cursor, title).
// frame_fraction is one search's time over the 16.67 ms of a 60 Hz frame
// (the target is at most 3 frames). Pin it with taskset.
#include <benchmark/benchmark.h>

#include "bench/frame_time.h"
#include "bench/graph_bench_window.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

namespace {

void RunSearch(benchmark::State& state, uint32_t command) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 2);
  GraphPlotEngine* engine = window->Engine();
  uint32_t failed = 0;
  for (auto _ : state) {
    failed |= engine->RunGSolveStep(command, 0, 0, ObcdZero());
    benchmark::ClobberMemory();
  }
  if (failed != 0) state.SkipWithError("the search failed");
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}

void BM_GSolveRoot(benchmark::State& state) { RunSearch(state, 3060); }
BENCHMARK(BM_GSolveRoot)->Unit(benchmark::kMillisecond);

void BM_GSolveIntersection(benchmark::State& state) { RunSearch(state, 3064); }
BENCHMARK(BM_GSolveIntersection)->Unit(benchmark::kMillisecond);

}  // namespace

// A conic drawn by the graph window: the ellipse 2x^2 + 3y^2 = 6 classified
// by the kernel's conicsForm, rewritten as a parametric pair and drawn
// (DrawConicGraph), as a dropped equation or the Conics window asks.
// frame_fraction is one draw's time over the 16.67 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include "apps/graphtable/conics/conic_analysis.h"
#include "bench/graph_bench_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

namespace {

constexpr double kConicFrameSeconds = 1.0 / 60.0;

void BM_DrawConicEllipse(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 0);
  uint32_t failed = 0;
  for (auto _ : state) {
    window->Engine()->ClearDrawnGraphs();
    failed |= window->DrawConicGraph("2x^2+3y^2=6");
    benchmark::ClobberMemory();
  }
  if (failed != 0) state.SkipWithError("the conic was not drawn");
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kConicFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}
BENCHMARK(BM_DrawConicEllipse)->Unit(benchmark::kMillisecond);

}  // namespace

// One step of the conic analysis as the right key runs it: the ellipse's
// vertex for the next result, classification, turn and exact formula
// included (ComputeConicCommand), the step a user waits for.

namespace {

void BM_ConicVertexStep(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  int32_t failed = 0, index = 0;
  for (auto _ : state) {
    ConicResult result;
    failed |= ComputeConicCommand("2x^2+3y^2=6", kConicVertex, index, nullptr, &result);
    index = (index + 1) % 4;
    benchmark::DoNotOptimize(result.x);
  }
  if (failed != 0) state.SkipWithError("the vertex was not found");
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kConicFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ConicVertexStep)->Unit(benchmark::kMillisecond);

}  // namespace

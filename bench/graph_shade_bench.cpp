// Draw Shade in the graph window: the region between x^2 and x + 2 over
// [-1, 2] filled column by column (the Program's DrawShade fill), and the
// two curves with their fill drawn as one graph on top of the window, as
// the Program's DrawShade adds it. frame_fraction is one draw's time over
// the 16.67 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/graph_bench_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/sketch/graph_draw_from_texts.h"
#include "plot/graphwindow/sketch/graph_draw_shade.h"

namespace {

constexpr double kShadeFrameSeconds = 1.0 / 60.0;

void Rate(benchmark::State& state) {
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kShadeFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ShadeFill(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 0);
  uint32_t failed = 0;
  for (auto _ : state) {
    failed |= DrawShadeForProgram(*window, "x^2", "x+2", "-1", "2", 0x633F);
    benchmark::ClobberMemory();
  }
  if (failed != 0) state.SkipWithError("the shade was not drawn");
  Rate(state);
  ResetGraphAppServices();
}
BENCHMARK(BM_ShadeFill)->Unit(benchmark::kMillisecond);

void BM_ShadeGraph(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 0);
  // "{x^2,x+2}|-1<x<2" as token text: every character is its own token.
  const std::string text = "{x^2,x+2}|-1<x<2";
  uint32_t failed = 0;
  for (auto _ : state) {
    // The window emptied as Cls does (its recorded points with it), untimed.
    state.PauseTiming();
    window->Engine()->ClearDrawnGraphs();
    window->Engine()->RedrawGraphWindow();
    state.ResumeTiming();
    failed |= DrawGraphFromTexts(reinterpret_cast<const uint8_t*>(text.c_str()), nullptr, 0xA008, 0, *window,
                                 0x633F, 0, true);
    benchmark::ClobberMemory();
  }
  if (failed != 0) state.SkipWithError("the shade graph was not drawn");
  Rate(state);
  ResetGraphAppServices();
}
BENCHMARK(BM_ShadeGraph)->Unit(benchmark::kMillisecond);

}  // namespace

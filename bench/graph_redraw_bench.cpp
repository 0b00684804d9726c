// A full ReDraw of the graph window: 3014 through HandleMessage with
// y1 = sin(x) (radian) and y2 = x^3 - 3x over the Initial View Window, axes
// shown, composition included; half and full layout (arg 0), Connect and
// Plot draw types (arg 1). BackgroundOnly draws an empty table, PlotOnly the
// two curves without axes. frame_fraction is the time of one redraw over the
// 16.67 ms of a 60 Hz frame. GraphRedraw/n draws the first n of twenty
// functions (y1 = x^2-3, y2 = sin(x), ...) in the lower half, Connect, axes
// shown. Pin it with taskset.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/graph_bench_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

namespace {

constexpr double kRedrawFrameSeconds = 1.0 / 60.0;

const std::vector<std::string> kTwentyFunctions = {
    "x^2-3",     "sin(x)",      "cos(x)",  "x^3-3x",    "x/2+1",   "2sin(x)",  "x^2/4-1", "cos(2x)",
    "-x^2+4",    "sin(x)+cos(x)", "x-1",   "3cos(x)",   "x^4/10-2", "sin(x/2)", "-x/3",    "x^2-x-2",
    "2cos(x)-1", "x^3/8",       "sin(3x)", "0.5x^2+x"};

void RunRedraw(benchmark::State& state, bool fullHeight, bool connect, int curves, bool axes,
               const std::vector<std::string>& texts = {}) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  shell::SetSetupFlag(25, connect ? 0 : 1);
  shell::SetSetupFlag(16, axes ? 2 : 0);
  shell::SetSetupFlag(15, axes ? 2 : 0);
  qvtest::KitRun run;
  GraphWindow* window = graphbench::OpenGraphWindow(run, fullHeight, curves, texts);
  PegMessage redraw(kMsgCommand, window);
  redraw.iData = kCmdReDraw;
  for (auto _ : state) {
    window->HandleMessage(redraw);

    benchmark::ClobberMemory();
  }
  if (window->LastDrawCode() != 0 || window->Engine()->GraphCount() != curves)
    state.SkipWithError("the graphs were not drawn");
  state.counters["frame_fraction"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kRedrawFrameSeconds,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}

void BM_FullRedraw(benchmark::State& state) { RunRedraw(state, state.range(0) != 0, state.range(1) != 0, 2, true); }
BENCHMARK(BM_FullRedraw)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"full", "connect"})->Unit(benchmark::kMillisecond);

void BM_BackgroundOnly(benchmark::State& state) { RunRedraw(state, false, true, 0, true); }
BENCHMARK(BM_BackgroundOnly)->Unit(benchmark::kMillisecond);

void BM_PlotOnly(benchmark::State& state) { RunRedraw(state, false, true, 2, false); }
BENCHMARK(BM_PlotOnly)->Unit(benchmark::kMillisecond);

void BM_GraphRedraw(benchmark::State& state) {
  RunRedraw(state, false, true, static_cast<int>(state.range(0)), true, kTwentyFunctions);
}
BENCHMARK(BM_GraphRedraw)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

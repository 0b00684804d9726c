// SolutionCurves: the three solution curves of y' = x·y from (0, 1),
// (0, 0.5) and (0, −1) over the default ranges of the Differential
// Equation Graph, integrated in decimals and drawn into a 308-pixel-wide
// world window on the headless kit. The counter `frame_fraction` is the
// time of one computation of all three in 60 Hz frames (target ≤ 3).
#include <benchmark/benchmark.h>

#include "algebra/core/output/error_text.h"
#include "bench/frame_time.h"
#include "framework/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/fieldgraph/field_graph.h"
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

void SolutionCurves(benchmark::State& state) {
  shell::InstallSystemShell();
  qvtest::KitRun run;
  if (!qvtest::StartCasKernel()) {
    state.SkipWithError("no kernel");
    return;
  }
  CasSetAngleUnit(1);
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

}  // namespace

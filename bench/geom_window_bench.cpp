// The GeomWindow's drawing against the 60 Hz frame: GeomRedraw is a full
// redraw of y = sin(x) over ±10 on a 300 × 200 canvas (the curve walk
// through the kernel's point evaluation, the background and the capture of
// the picture), GeomRestore a window that only moved and is restored from
// the kept picture. frame_fraction is one drawing's time over 16.67 ms (at
// most 1.0 for the redraw, 0.125 for the restore).
#include <benchmark/benchmark.h>

#include "algebra/core/runtime/shell_services.h"
#include "bench/bench_math_kernel.h"
#include "guikit/screen/peg_screen.h"
#include "plot/framework/functions/cas_expression_function.h"
#include "plot/framework/graphs/function_graphs.h"
#include "plot/framework/geom_window.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

// A drawing window with y = sin(x) on the screen of a kit run (which owns
// it), not yet drawn.
struct SineWindow {
  SineWindow() : geom(*new GeomWindow(PegRect::Make(0, 0, 299, 199), false, 0)) {
    CasShellSetSetupFlag(2, 1);     // radians
    shell::SetColorSetting(3, 1);  // the application's angle unit too
    geom.client = PegRect::Make(0, 0, 299, 199);
    run.manager().AddChild(&geom, false);
    geom.SetGraph(new SimpleGraph(new CASExpressionFunction(QVExpression("sin(x)", 0), QVExpression("x", 0), true, 0)));
    geom.ApplyAxesSetting();
  }
  qvtest::KitRun run;
  GeomWindow& geom;
};

void FrameFraction(benchmark::State& state) {
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GeomRedraw(benchmark::State& state) {
  if (!BenchMathKernelStarted()) {
    state.SkipWithError("no kernel");
    return;
  }
  SineWindow w;
  for (auto _ : state) w.geom.Redraw();
  if (w.geom.FullDrawings() < state.iterations()) state.SkipWithError("a redraw did not draw");
  FrameFraction(state);
}
BENCHMARK(BM_GeomRedraw)->Unit(benchmark::kMicrosecond);

void BM_GeomRestore(benchmark::State& state) {
  if (!BenchMathKernelStarted()) {
    state.SkipWithError("no kernel");
    return;
  }
  SineWindow w;
  w.geom.Redraw();
  int16_t step = 1;
  for (auto _ : state) {
    // Moved, not resized: the kept picture comes back.
    w.geom.Shift(step, step);
    step = static_cast<int16_t>(-step);
    PegGetScreen()->Invalidate(w.geom.client);
    w.geom.Draw();
  }
  if (w.geom.FullDrawings() != 1) state.SkipWithError("the moved window was drawn again");
  FrameFraction(state);
}
BENCHMARK(BM_GeomRestore)->Unit(benchmark::kMicrosecond);

}  // namespace

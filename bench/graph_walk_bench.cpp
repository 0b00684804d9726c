// The plot framework's curve walk: a FunctionWalker over sin on [−10, 10]
// with the step of a 300-pixel canvas, the kernel's point evaluation
// included, as a curve plot repeats it for each drawn function.
// frame_fraction is the time of one walk over the 16.67 ms of a 60 Hz frame
// (it should stay at or below one half). BM_PlotSine plots the same curve
// through a Graph into a headless canvas.
#include <benchmark/benchmark.h>

#include "algebra/core/runtime/shell_services.h"
#include "bench/bench_math_kernel.h"
#include "numbers/obcd_values.h"
#include "plot/framework/functions/cas_expression_function.h"
#include "framework/canvas/tz_window.h"
#include "plot/framework/functions/curve_walkers.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/tz_world_window.h"
#include "system/setup_flags.h"
#include "testing/bcd_literals.h"

namespace {

void BM_WalkSine(benchmark::State& state) {
  if (!BenchMathKernelStarted()) {
    state.SkipWithError("no kernel");
    return;
  }
  CasShellSetSetupFlag(2, 1);     // radians
  shell::SetColorSetting(3, 1);  // the application's angle unit too
  CASExpressionFunction sine(QVExpression("sin(x)", 0), QVExpression("x", 0), true, 0);
  const OBCD lo = qvtest::Num("-10"), hi = qvtest::Num("10"), step = ObcdDivideByInt(qvtest::Num("20"), 300);
  for (auto _ : state) {
    FunctionWalker walker(&sine, lo, hi, step, true);
    int windows = 0;
    while (walker.Step()) ++windows;
    benchmark::DoNotOptimize(windows);
  }
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WalkSine)->Unit(benchmark::kMicrosecond);

// y = sin(x) as a graph of the framework.
class SineGraph : public Graph {
 public:
  explicit SineGraph(CASExpressionFunction* f) : f_(f) {}
  OBCD YAt(const OBCD& t) override { return f_->Evaluate(t); }
  Graph* Clone() const override { return new SineGraph(f_); }

 private:
  CASExpressionFunction* f_;
};

// One curve plot of sin on [−10, 10] into a 300-pixel canvas, the pen
// lifted and the breaks searched as a redraw does.
void BM_PlotSine(benchmark::State& state) {
  if (!BenchMathKernelStarted()) {
    state.SkipWithError("no kernel");
    return;
  }
  CasShellSetSetupFlag(2, 1);     // radians
  shell::SetColorSetting(3, 1);  // the application's angle unit too
  CASExpressionFunction sine(QVExpression("sin(x)", 0), QVExpression("x", 0), true, 0);
  SineGraph graph(&sine);
  TZWindow canvas(PegRect::Make(0, 0, 300, 200), 0, kTZColourDefault, 0);
  canvas.client = PegRect::Make(0, 0, 300, 200);
  TZWorldWindow world(&canvas, OBCDRect(qvtest::Num("-10"), qvtest::Num("-2"), qvtest::Num("10"), qvtest::Num("2")),
                      false);
  for (auto _ : state) graph.PlotCurve(world, nullptr, 0x001F);
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlotSine)->Unit(benchmark::kMicrosecond);

}  // namespace

// The graph window's side of the wizard's graph button: a bell-shaped
// density (the Cauchy density's shape, in plain ASCII text) set as the
// window's graph, the window cleared first, and both tails beyond
// |z| = 1.58 shaded, as a two-sided Z test draws them, against the 16.67 ms
// of a 60 Hz frame (frame_fraction).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/graph_bench_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/variants/stat_graph_services.h"
#include "testing/bcd_literals.h"

namespace {

constexpr double kDistFrameSeconds = 1.0 / 60.0;

void BM_NormalDensityWithShadedTails(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 0);
  const char* formula = "1/(1+x^2)";
  const std::string region = std::string("{0,") + formula + "}";
  const OBCD low = qvtest::Num("-4"), high = qvtest::Num("4");
  const OBCD z = qvtest::Num("1.5811388"), minusZ = qvtest::Num("-1.5811388");
  const StatGraphServices& s = StatServices();
  for (auto _ : state) {
    s.setDistGraphFunction(formula, 0x633F);
    s.addDistShadedRegion(region.c_str(), low, minusZ, 0x633F);
    s.addDistShadedRegion(region.c_str(), z, high, 0x633F);
    benchmark::ClobberMemory();
  }
  if (window->Engine()->GraphCount() != 3) {
    const std::string why = "graphs drawn: " + std::to_string(window->Engine()->GraphCount());
    state.SkipWithError(why.c_str());
  }
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDistFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  ResetGraphAppServices();
}
BENCHMARK(BM_NormalDensityWithShadedTails)->Unit(benchmark::kMillisecond);

}  // namespace

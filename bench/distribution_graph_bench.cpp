// The wizard's graph button as the user waits for it: the binomial point
// graph (32 kernel evaluations of its density text into "DistX"/"DistY")
// and the chi-square density with its normalising integral, each against
// the 60 Hz frame budget (16.7 ms) that a redraw of the graph window needs
// on top.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "apps/statistics/wizard/distribution.h"
#include "statistics/app/list_sys.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/dist_value_map.h"
#include "testing/kit_fixture.h"

namespace {

using Values = qvtesting::DistValueMap;

void Start() {
  McsInitArena();
  uint8_t index = 0;
  McsCreateFolder("system", &index);
  McsCreateFolder("main", &index);
  shell::InstallSystemShell();
  shell::StartAlgebraKernel();
  InstallStatisticsEngine();
  ListSysEnsure();
}

void Run(benchmark::State& state, int kind, const Values& values) {
  for (auto _ : state) {
    auto dist = CreateDistribution(kind, 2, values);
    if (dist == nullptr || dist->Run() != 0) {
      state.SkipWithError("the distribution did not draw");
      break;
    }
  }
}

void BM_BinomialPointGraph(benchmark::State& state) {
  Start();
  qvtest::KitRun kit;
  const Values values({{"Numtrial", "100"}, {"pos", "0.4"}, {"x", "40"}, {"prob", "0.08"}});
  Run(state, kDistBinomial, values);
}
BENCHMARK(BM_BinomialPointGraph)->Unit(benchmark::kMillisecond);

void BM_ChiSquareDensityWithIntegral(benchmark::State& state) {
  Start();
  qvtest::KitRun kit;
  const Values values({{"df", "4"}, {"x", "1"}, {"prob", "0.15"}});
  Run(state, kDistChi, values);
}
BENCHMARK(BM_ChiSquareDensityWithIntegral)->Unit(benchmark::kMillisecond);

}  // namespace

// The Probability experiment a user waits for after OK, against the 60 Hz
// frame (16.7 ms; the budget is 6 frames): 1000 trials of two 20-face dice
// multiplied — the run, the 400-column table and both 2D results.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/statistics/probability/prob_window.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

void BM_ProbabilityDice1000(benchmark::State& state) {
  McsInitArena();
  uint8_t index = 0;
  McsCreateFolder("system", &index);
  McsCreateFolder("main", &index);
  shell::InstallSystemShell();
  shell::StartAlgebraKernel();
  qvtest::KitRun kit;
  ProbabilityWindow window(PegRect::Make(0, 69, 319, 495), nullptr, "", "");
  for (auto _ : state) {
    LMORef shown, other;
    const uint32_t error = window.RunExperiment("1000", "20", 2, &shown, &other);
    if (error != 0 || !shown.IsSet() || !other.IsSet()) {
      state.SkipWithError(("the experiment failed with " + std::to_string(error)).c_str());
      break;
    }
    benchmark::DoNotOptimize(shown.Get());
  }
}
BENCHMARK(BM_ProbabilityDice1000)->Unit(benchmark::kMillisecond);

}  // namespace

// The Verify window's check of one step as the user waits for it (the OK
// mark's half second aside): the judge test and the difference test of a
// step against its first line, in the real and the positive-real modes.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/main/main_application.h"
#include "apps/main/verify/verify_evaluation.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"

namespace {

void StartKernel() {
  static bool started = false;
  if (started) return;
  McsInitArena();
  shell::InstallSystemShell();
  StartMainKernel();
  started = true;
}

void verify_judge_step(benchmark::State& state) {
  StartKernel();
  uint32_t error = 0;
  for (auto _ : state) {
    std::string answer = VerifyEvaluate("judge(x^2-1=(x-1)*(x+1))", error, VerifyKind::kCompare, kVerifyModeReal, 1);
    benchmark::DoNotOptimize(answer);
    if (error != 0 || answer != "0") state.SkipWithError(("the step did not hold: " + std::to_string(error) + " " + answer).c_str());
  }
}
BENCHMARK(verify_judge_step)->Unit(benchmark::kMillisecond);

void verify_difference_step(benchmark::State& state) {
  StartKernel();
  uint32_t error = 0;
  const uint8_t mode = static_cast<uint8_t>(state.range(0));
  for (auto _ : state) {
    std::string answer =
        VerifyEvaluate("simplify(expand((x+1)^5)-expand(x^5+5*x^4+10*x^3+10*x^2+5*x+1))", error,
                       VerifyKind::kCompare, mode, 1);
    benchmark::DoNotOptimize(answer);
    if (error != 0 || answer != "0") state.SkipWithError(("the step did not hold: " + std::to_string(error) + " " + answer).c_str());
  }
}
BENCHMARK(verify_difference_step)->Arg(kVerifyModeReal)->Arg(kVerifyModePositive)->Unit(benchmark::kMillisecond);

}  // namespace

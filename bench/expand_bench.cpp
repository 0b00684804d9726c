// expand((x+y+1)^n) typed as an entry and printed: the kernel's work grows
// with the number of terms of the result, (n+1)(n+2)/2 (n = 10, 20, 30).
#include <benchmark/benchmark.h>

#include <string>

#include "algebra/core/entries/entry_text.h"
#include "bench/bench_math_kernel.h"

namespace {

void BM_ExpandTrinomialPower(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("the kernel did not start");
  const std::string entry = "expand((x+y+1)^" + std::to_string(state.range(0)) + ")";
  std::string text;
  for (auto _ : state) {
    if (CasRunEntryToText(entry.c_str(), &text) != 0) return state.SkipWithError("the expansion failed");
    benchmark::DoNotOptimize(text);
  }
  state.counters["terms"] = static_cast<double>((state.range(0) + 1) * (state.range(0) + 2) / 2);
}
BENCHMARK(BM_ExpandTrinomialPower)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

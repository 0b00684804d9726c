// Inverse cumulative probabilities a user waits for in the distribution
// commands: the hypergeometric inverse over a large population (the sum
// of its terms by their ratios per probe of a bisection), and the inverse
// t of a tiny upper area, far out in the tail.
#include <benchmark/benchmark.h>

#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/hypergeometric_distribution.h"
#include "statistics/distributions/t_distribution.h"

namespace {

void BM_InvHypergeometric(benchmark::State& state) {
  const OBCD area = StatDecimal("0.9"), n = StatDecimal("3000");
  for (auto _ : state) {
    OBCD out{};
    if (StatInvHypergeometricCdf(area, n, n, n, &out) != kStatOk) {
      state.SkipWithError("the inverse failed");
      break;
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_InvHypergeometric)->Unit(benchmark::kMillisecond);

void BM_InvHypergeometricNearOne(benchmark::State& state) {
  const OBCD area = StatDecimal("0.99999999999642"), n = StatDecimal("269"), m = StatDecimal("1679"),
             total = StatDecimal("3000");
  for (auto _ : state) {
    OBCD out{};
    if (StatInvHypergeometricCdf(area, n, m, total, &out) != kStatOk) {
      state.SkipWithError("the inverse failed");
      break;
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_InvHypergeometricNearOne)->Unit(benchmark::kMillisecond);

void BM_InvTTinyArea(benchmark::State& state) {
  for (auto _ : state) {
    OBCD out{};
    if (StatInvTCdf(StatDecimal("1E-300"), StatDecimal("38"), &out) != kStatOk) {
      state.SkipWithError("the inverse failed");
      break;
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_InvTTinyArea)->Unit(benchmark::kMillisecond);

}  // namespace

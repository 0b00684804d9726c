// det typed as an entry and printed: an n × n matrix with the variable x on
// the diagonal and integers from −9 to 9 off it (a fixed seed), whose
// fraction-free elimination works on polynomials of degree up to n, for
// n = 8 … 20; and integer matrices (−99 … 99) for n = 10, 20, 30. The
// counter growth is the exponent g of time ∝ n^g between the 6 × 6 matrix
// of the same kind (the smallest that is eliminated) and this one, each
// timed in this run. Pin it with taskset.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "algebra/core/entries/entry_text.h"
#include "bench/bench_math_kernel.h"

namespace {

// det of the n × n matrix: x on the diagonal (symbolic) or not, the other
// elements drawn from −range … range.
std::string DetEntry(int n, bool symbolic, int range) {
  std::mt19937 rng(static_cast<uint32_t>(250 + n));
  std::uniform_int_distribution<int> element(-range, range);
  std::string text = "det([";
  for (int i = 0; i < n; ++i) {
    text += i == 0 ? "[" : ",[";
    for (int j = 0; j < n; ++j) {
      if (j != 0) text += ",";
      text += symbolic && i == j ? std::string("x") : std::to_string(element(rng));
    }
    text += "]";
  }
  return text + "])";
}

// Seconds of one entry, the mean of `runs`.
double EntrySeconds(const std::string& entry, int runs) {
  std::string text;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) CasRunEntryToText(entry.c_str(), &text);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

void RunDeterminant(benchmark::State& state, bool symbolic, int range) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("the kernel did not start");
  const int n = static_cast<int>(state.range(0));
  const std::string entry = DetEntry(n, symbolic, range);
  std::string text;
  for (auto _ : state) {
    if (CasRunEntryToText(entry.c_str(), &text) != 0 || text.find('x') == std::string::npos) {
      if (symbolic) return state.SkipWithError("no polynomial");
    }
    benchmark::DoNotOptimize(text);
  }
  const int runs = static_cast<int>(std::max<benchmark::IterationCount>(1, state.iterations()));
  const double small = EntrySeconds(DetEntry(6, symbolic, range), runs);
  const double large = EntrySeconds(entry, std::min(runs, 5));
  state.counters["growth"] = std::log(large / small) / std::log(n / 6.0);
}

void BM_SymbolicDeterminant(benchmark::State& state) { RunDeterminant(state, true, 9); }
BENCHMARK(BM_SymbolicDeterminant)->DenseRange(8, 16, 2)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_IntegerDeterminant(benchmark::State& state) { RunDeterminant(state, false, 99); }
BENCHMARK(BM_IntegerDeterminant)->Arg(10)->Arg(20)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace

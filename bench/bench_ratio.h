// Ratios between the number layer and a reference library (GCC's decimal
// floating point, MPFR) in one run. On a shared machine the load changes
// from one benchmark to the next, so a ratio is not taken from two
// benchmarks' times: PairedTimes times the functions in alternation, chunk
// by chunk on the same operands, and takes each one's median, so both sides
// of a ratio see the same load.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace bench {

// The thread's CPU time in ns.
double ThreadCpuNs();

// Median CPU ns per call of each fn (called with an operand index below
// pool): `rounds` rounds, each running every fn over the same `chunk`
// consecutive indices (wrapping round the pool), the start moving on by a
// chunk from round to round.
template <typename... Fns>
std::array<double, sizeof...(Fns)> PairedTimes(size_t pool, size_t chunk, int rounds, Fns... fns) {
  constexpr size_t kCount = sizeof...(Fns);
  std::array<std::vector<double>, kCount> samples;
  size_t start = 0;
  for (int round = 0; round < rounds; ++round) {
    size_t which = 0;
    auto run = [&](auto fn) {
      double t0 = ThreadCpuNs();
      size_t i = start;
      for (size_t n = 0; n < chunk; ++n) {
        fn(i);
        if (++i == pool) i = 0;
      }
      samples[which++].push_back((ThreadCpuNs() - t0) / static_cast<double>(chunk));
    };
    (run(fns), ...);
    start = (start + chunk) % pool;
  }
  std::array<double, kCount> medians;
  for (size_t k = 0; k < kCount; ++k) {
    std::vector<double>& v = samples[k];
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    medians[k] = v[v.size() / 2];
  }
  return medians;
}

// True for the benchmark runs that should also measure ratios: the final
// runs, not the short ones that size the iteration count.
inline bool MeasuresRatios(const benchmark::State& state) { return state.iterations() >= 1000; }

}  // namespace bench

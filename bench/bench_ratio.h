// Ratios between benchmarks of one run: a reference benchmark (GCC's
// decimal floating point, MPFR) records its CPU time per operation under a
// name, and a benchmark of the number layer shows its own time divided by
// the reference's in a counter, so one run shows where the engine stands.
// A reference must be registered (and so run) before the benchmarks that
// compare with it; the last run of the reference counts.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

// The thread's CPU time per operation of the benchmark loop given, in ns:
// time a loop with LoopTimer t; for (auto _ : state) {...}; t.PerOperation().
class LoopTimer {
 public:
  explicit LoopTimer(const benchmark::State& state);
  double PerOperation() const;

 private:
  const benchmark::State& state_;
  double start_ns_;
};

// Stores the time per operation of reference `name`.
void RecordReference(const std::string& name, double ns_per_op);
// Sets counter `counter` of state to ns_per_op divided by the time of
// reference `name` (no counter when that reference has not run).
void SetRatio(benchmark::State& state, const std::string& counter, const std::string& name,
              double ns_per_op);

}  // namespace bench

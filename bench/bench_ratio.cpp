#include "bench/bench_ratio.h"

#include <ctime>
#include <map>

namespace bench {

namespace {

double ThreadCpuNs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

std::map<std::string, double>& References() {
  static std::map<std::string, double> references;
  return references;
}

}  // namespace

LoopTimer::LoopTimer(const benchmark::State& state) : state_(state), start_ns_(ThreadCpuNs()) {}

double LoopTimer::PerOperation() const {
  double iterations = static_cast<double>(state_.iterations());
  return iterations > 0 ? (ThreadCpuNs() - start_ns_) / iterations : 0.0;
}

void RecordReference(const std::string& name, double ns_per_op) { References()[name] = ns_per_op; }

void SetRatio(benchmark::State& state, const std::string& counter, const std::string& name,
              double ns_per_op) {
  auto it = References().find(name);
  if (it == References().end() || it->second <= 0) return;
  state.counters[counter] = ns_per_op / it->second;
}

}  // namespace bench

/*
 * Reads the per-thread CPU clock whose differences PairedTimes samples.
 */
#include "bench/bench_ratio.h"

#include <ctime>

namespace bench {

double ThreadCpuNs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  // Whole nanoseconds stay exact up to 2^53, about 104 days.
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

}  // namespace bench

/*
 * Takes the size, mean and standard deviation of a sample from the one-variable sums. List lengths
 * are checked before summing, and error values held in the sums are turned into status codes
 * afterwards.
 */
#include "statistics/distributions/sample_summary.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/descriptive/variable_sums.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/element_variables.h"

namespace {

// The error test comes first, so a code is read only from a value that is an error.
bool HoldsMemoryError(const OBCD& x) { return StatIsError(x) && BcdErrorCode(&x) == kStatMemory; }

}  // namespace

uint16_t StatTestOneVarSums(StatListRef list, StatOneVarResult* result) {
  return StatOneVarSumsAs(kStatSumsTests, list, nullptr, result);
}

uint16_t StatTestOneVarSumsFreq(StatListRef list, StatListRef frequencies, StatOneVarResult* result) {
  return StatOneVarSumsAs(kStatSumsTests, list, &frequencies, result);
}

uint16_t StatSampleSummary(OBCD* n, StatListRef list, StatListRef frequencies, uint16_t useFrequencies,
                           OBCD* mean, OBCD* sx) {
  uint16_t count = 0;
  if (uint16_t code = StatListCount(list, &count)) return code;
  if (count == 0) return kStatInvalidDimension;
  StatOneVarResult sums;
  if (useFrequencies != 0) {
    uint16_t frequencyCount = 0;
    if (uint16_t code = StatListCount(frequencies, &frequencyCount)) return code;
    // Each data value pairs with one frequency, so the lengths must agree before summing.
    if (frequencyCount != count) return kStatInvalidDimension;
    // The returned 0 or 1 is not needed: a failure's actual code sits in the values and is picked
    // up from n below.
    StatTestOneVarSumsFreq(list, frequencies, &sums);
  } else {
    StatTestOneVarSums(list, &sums);
  }
  *n = sums.values[kStatN];
  *mean = sums.values[kStatMean];
  *sx = sums.values[kStatSX];
  // The outputs are already written here, so a nonzero code can accompany them. A bad n is
  // reported ahead of a memory error in the mean or sx.
  if (useFrequencies != 0) {
    if (uint16_t code = StatCheckPositiveInteger(n)) return code;
  } else if (StatIsError(*n)) {
    return BcdErrorCode(n);
  }
  if (HoldsMemoryError(*mean) || HoldsMemoryError(*sx)) return kStatMemory;
  return kStatOk;
}

/*
 * Finds the most frequent values by sorting two parallel work lists, values and weights, more than
 * once. Sorting by value puts equal values side by side, so a run can gather its weight on one
 * element; sorting by weight then brings the winners to the front. The rest is cut off, and what
 * remains is sorted by value and copied to the caller's list. Raw pointers into the work lists are
 * fetched again after a sort, and a polled break ends the work with its code.
 */
#include "statistics/descriptive/mode.h"

#include "numbers/engine/engine_dispatch.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/descriptive/heap_sorts.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kWork = "@APLWORK";

// Deletes the work lists that exist when it goes out of scope.
struct ModeWork {
  // Each flag is set before its list is created, so a return from partway through that step still
  // cleans up.
  bool values = false, weights = false;
  ~ModeWork() {
    if (weights) McsDeleteItem(kWork, "sta_clmf");
    if (values) McsDeleteItem(kWork, "sta_clmx");
  }
};

// The most negative number of the current range: it marks merged entries.
OBCD Sentinel() {
  return StatDecimal(BcdGetEngineMode() == 1 ? "-9.99999999999999E999" : "-9.99999999999999E299");
}

uint16_t Count(StatListRef list, uint16_t* n) {
  if (uint16_t code = StatCheckList(list, n, false)) return code;
  return *n == 0 || *n > kMaxElements ? kStatInvalidDimension : kStatOk;
}

// The frequencies into "sta_clmf" (each 1 without a frequency list); a
// frequency list of another size, of zeros only or summing to 0 is refused.
uint16_t Weights(StatListRef frequencies, uint16_t hasFrequencies, uint16_t n) {
  if (McsCreateList(kWork, "sta_clmf", sizeof(OBCD), n, kElementReal) != 0) return kStatMemory;
  OBCD* target = nullptr;
  if (StatPackedReals({kWork, "sta_clmf"}, n, &target) != 0) return kStatMemory;
  if (hasFrequencies == 0) {
    for (uint16_t i = 0; i < n; ++i) {
      target[i] = StatDigit(1);
      if (uint16_t stop = StatPollBreak()) return stop;
    }
    return kStatOk;
  }
  uint16_t count = 0;
  if (uint16_t code = StatCheckList(frequencies, &count, false)) return code;
  if (count != n) return kStatInvalidDimension;
  OBCD* f = nullptr;
  if (uint16_t code = StatPackedReals(frequencies, n, &f)) return code;
  if (StatPackedReals({kWork, "sta_clmf"}, n, &target) != 0) return kStatMemory;
  OBCD total = StatDigit(0);
  bool nonZero = false;
  for (uint16_t i = 0; i < n; ++i) {
    target[i] = f[i];
    BcdAdd(&total, &f[i]);
    OBCD probe = f[i];
    // Noted apart from the sum because the two refusals differ: frequencies 0, 0 give a dimension
    // error, while 1, -1 are non-zero but sum to 0 and give a calculation error.
    if (BcdTestZero(&probe) != 1) nonZero = true;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  if (!nonZero) return kStatInvalidDimension;
  OBCD probe = total;
  if (BcdTestZero(&probe) == 1) return kStatCalculation;
  return kStatOk;
}

}  // namespace

uint16_t StatMode(StatListRef data, StatListRef frequencies, uint16_t hasFrequencies, StatListRef modes,
                  OBCD* modeN, OBCD* modeF) {
  const OBCD sentinel = Sentinel();
  BusyBegin();
  uint16_t n = 0;
  if (uint16_t code = Count(data, &n)) return code;
  ModeWork work;
  work.weights = true;
  if (uint16_t code = Weights(frequencies, hasFrequencies, n)) return code;
  if (uint16_t stop = StatPollBreak()) return stop;
  work.values = true;
  if (McsCreateList(kWork, "sta_clmx", sizeof(OBCD), n, kElementReal) != 0) return kStatMemory;
  OBCD *x = nullptr, *wx = nullptr, *wf = nullptr;
  if (uint16_t code = StatPackedReals(data, n, &x)) return code;
  if (StatPackedReals({kWork, "sta_clmx"}, n, &wx) != 0) return kStatMemory;
  for (uint16_t i = 0; i < n; ++i) {
    wx[i] = x[i];
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  if (uint16_t stop = StatPollBreak()) return stop;
  if (uint16_t code = StatHeapSortPaired(n, {kWork, "sta_clmx"}, {kWork, "sta_clmf"}, 0)) return code;
  if (StatPackedReals({kWork, "sta_clmx"}, n, &wx) != 0 || StatPackedReals({kWork, "sta_clmf"}, n, &wf) != 0)
    return kStatMemory;
  // Each run of equal values gathers its total on its first element.
  for (uint16_t i = static_cast<uint16_t>(n - 1); i >= 1; --i) {
    // Walking from the end rolls a run's sum down to its first element: sorted values 2, 2, 5 with
    // weights 1, 1, 1 end with weights 2, sentinel, 1. With n = 1 there is nothing to merge.
    if (StatEqual(wx[i], wx[i - 1])) {
      BcdAdd(&wf[i - 1], &wf[i]);
      if (StatIsError(wf[i - 1])) return BcdErrorCode(&wf[i - 1]);
      wf[i] = sentinel;
    }
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  if (uint16_t stop = StatPollBreak()) return stop;
  // Descending by weight: the example becomes weights 2, 1, sentinel, so a merged duplicate sinks
  // to the end and is not counted as a mode of its own.
  if (uint16_t code = StatHeapSortPaired(n, {kWork, "sta_clmf"}, {kWork, "sta_clmx"}, 1)) return code;
  if (StatPackedReals({kWork, "sta_clmf"}, n, &wf) != 0) return kStatMemory;
  *modeF = wf[0];
  StatClassifyResult(modeF);
  uint16_t m = n;
  for (uint16_t i = 1; i < n; ++i) {
    // The first weight that differs from the top one fixes m, the number of modes; if none
    // differs, m stays n and every value is a mode.
    uint16_t relation = StatCompare(wf[i], *modeF);
    if (uint16_t stop = StatPollBreak()) return stop;
    if (relation == 2 || relation == 4) {
      m = i;
      break;
    }
  }
  // A deletion moves the later elements down, so the same index m is deleted n - m times.
  for (uint16_t k = m; k < n; ++k)
    if (McsDeleteListElement(kWork, "sta_clmx", m) != 0) return kStatMemory;
  if (uint16_t code = StatHeapSortList(m, kWork, "sta_clmx")) return code;
  McsDeleteItem(kWork, "sta_clmf");
  work.weights = false;
  // The caller's mode list is replaced this late so that the failures above leave the old one in
  // place.
  McsDeleteItem(modes.folder, modes.name);
  if (McsCreateList(modes.folder, modes.name, sizeof(OBCD), m, kElementReal) != 0) return kStatMemory;
  for (uint16_t i = 0; i < m; ++i) {
    OBCD value{};
    uint8_t type = 0;
    if (McsReadListElement(kWork, "sta_clmx", sizeof value, i, &type, &value) != 0 ||
        McsWriteListElement(modes.folder, modes.name, sizeof value, i, type, &value) != 0)
      return kStatMemory;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  BcdFromInt32(m, modeN);
  return StatPollBreak();
}


/*
 * Builds the two lists of a normal probability plot: a sorted copy of the data and one score per
 * position. The scores depend on n alone, so it is the sort that pairs the i-th score with the
 * i-th smallest value, and equal values still get different scores. For a position i the path is
 * plot position, then range and end checks, then the polynomial approximation.
 */
#include "statistics/descriptive/normal_plot.h"

#include <vector>

#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/descriptive/heap_sorts.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

// From the highest power of y down to the linear term's coefficient.
const char* const kQuantileCoefficients[11] = {
    "6.936233982E-13", "3.657763036E-11", "-3.231081277E-9", "8.360937017E-8",
    "-1.04527497E-6",  "5.824238515E-6",  "6.841218299E-6",  "-2.250947176E-4",
    "-8.364353589E-4", "3.706987906E-2",  "1.570796288"};

// Deletes a list and creates it again with n zero reals.
uint16_t Recreate(StatListRef list, uint16_t n) {
  // The result of the deletion is ignored, so a list that does not exist yet is no error.
  McsDeleteItem(list.folder, list.name);
  return McsCreateList(list.folder, list.name, sizeof(OBCD), n, kElementReal) == 0 ? kStatOk : kStatMemory;
}

}  // namespace

uint16_t StatPlotPosition(uint32_t n, uint32_t i, OBCD* p) {
  OBCD denominator{};
  // With n = 4, i = 1 gives 1/8 and i = 4 gives 7/8, so p stays strictly between 0 and 1 for i
  // from 1 to n.
  BcdFromInt32(static_cast<int32_t>(2 * i - 1), p);
  BcdFromInt32(static_cast<int32_t>(2 * n), &denominator);
  BcdDivide(p, &denominator);
  uint16_t code = StatIsError(*p) ? BcdErrorCode(p) : uint16_t{kStatOk};
  if (uint16_t stop = StatPollBreak()) return stop;
  return code;
}

uint16_t StatNormalScore(const OBCD* p, OBCD* z) {
  if (StatLess(*p, StatDigit(0)) || StatGreater(*p, StatDigit(1))) {
    BcdSetError(kStatCalculation, z);
    return kStatCalculation;
  }
  OBCD q = StatDifference(StatDigit(1), *p);
  // These two ends keep 4pq = 0 away from the logarithm. Plot positions stay at least 1/(2n) from
  // 0 and 1 and do not reach them; a direct caller can.
  if (StatLess(q, StatDecimal("5E-13"))) {
    *z = StatDecimal("1E99");
    return kStatOk;
  }
  if (StatEqual(q, StatDigit(1))) {
    *z = StatDecimal("-1E99");
    return kStatOk;
  }
  if (StatIsError(*p)) return BcdErrorCode(p);
  if (uint16_t stop = StatPollBreak()) return stop;
  return StatNormalQuantileApprox(&q, p, z);
}

uint16_t StatNormalQuantileApprox(const OBCD* q, const OBCD* p, OBCD* z) {
  if (uint16_t stop = StatPollBreak()) return stop;
  // Two doublings make 4pq, which is at most 1, so its negated logarithm y is not negative. For p
  // = 0.125, 4pq = 0.4375 and y is about 0.8267; the polynomial gives about 1.3233, its root is
  // 1.1503, and the sign step below makes it -1.1503.
  OBCD t = StatProduct(*q, *p);
  BcdAdd(&t, &t);
  BcdAdd(&t, &t);
  BcdLn(&t);
  BcdNegate(&t);
  OBCD s = StatProduct(StatDecimal(kQuantileCoefficients[0]), t);
  for (int k = 1; k < 11; ++k) s = StatProduct(StatSum(s, StatDecimal(kQuantileCoefficients[k])), t);
  *z = StatSqrtOf(s);
  if (!StatLess(*q, StatDecimal("0.5"))) BcdNegate(z);
  return kStatOk;
}

uint16_t StatNormalPlotData(StatListRef data, StatListRef sorted, StatListRef scores) {
  BusyBegin();
  uint16_t n = 0;
  if (uint16_t code = StatCheckList(data, &n, false)) return code;
  // The target is deleted before the data is read, so data and sorted must name different lists.
  if (uint16_t code = Recreate(sorted, n)) return code;
  for (uint16_t i = 0; i < n; ++i) {
    uint32_t size = 0;
    uint8_t* element = nullptr;
    uint8_t type = 0;
    // The bytes are taken out before the write, which may move the store.
    if (McsGetListElement(data.folder, data.name, i, &size, &element, &type) != 0) return kStatMemory;
    std::vector<uint8_t> bytes(element, element + size);
    if (McsWriteListElement(sorted.folder, sorted.name, size, i, type, bytes.data()) != 0) return kStatMemory;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  if (uint16_t code = StatHeapSortList(n, sorted.folder, sorted.name)) return code;
  if (uint16_t code = Recreate(scores, n)) return code;
  for (uint16_t i = 1; i <= n; ++i) {
    OBCD p{}, z{};
    if (uint16_t code = StatPlotPosition(n, i, &p)) return code;
    if (uint16_t code = StatNormalScore(&p, &z)) return code;
    if (McsWriteListElement(scores.folder, scores.name, sizeof z, i - 1u, kElementReal, &z) != 0) return kStatMemory;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  return kStatOk;
}

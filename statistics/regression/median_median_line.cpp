#include "statistics/regression/median_median_line.h"

#include <cstring>

#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/descriptive/heap_sorts.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint16_t kInvalidDimension = 9;
constexpr const char* kWork = "@APLWORK";

uint16_t Poll() { return PollCalculationBreak() != 0 ? kStatBreak : kStatOk; }

uint16_t Read(const char* folder, const char* list, int32_t i, OBCD* out) {
  return McsReadListElement(folder, list, sizeof *out, static_cast<uint32_t>(i), nullptr, out) == 0 ? kStatOk
                                                                                                     : kStatMemory;
}

// Equal for grouping: the eight mantissa bytes and the exponent word agree.
bool SameX(const OBCD& a, const OBCD& b) {
  return std::memcmp(a.b, b.b, 8) == 0 && a.b[10] == b.b[10] && a.b[11] == b.b[11];
}

uint16_t TieRun(const char* folder, const char* xList, int32_t k, int32_t step, int32_t end, int32_t* index) {
  OBCD xk{}, xi{};
  if (Read(folder, xList, k, &xk)) return kStatMemory;
  for (int32_t i = k + step; i != end; i += step) {
    if (uint16_t stop = Poll()) return stop;
    if (Read(folder, xList, i, &xi)) return kStatMemory;
    if (!SameX(xi, xk)) return *index = i, kStatOk;
  }
  *index = end;
  return kStatOk;
}

struct MedMedWork {
  ~MedMedWork() {
    for (const char* name : {"sta_calx", "sta_caly", "sta_casy"}) McsDeleteItem(kWork, name);
  }
};

// The y median of one group: its y values sorted in "sta_casy".
uint16_t GroupYMedian(int32_t lo, int32_t hi, OBCD* out) {
  if (McsCreateList(kWork, "sta_casy", sizeof(OBCD), static_cast<uint32_t>(hi - lo), kElementReal) != 0)
    return kStatMemory;
  for (int32_t i = lo; i < hi; ++i) {
    OBCD y{};
    if (Read(kWork, "sta_caly", i, &y) ||
        McsWriteListElement(kWork, "sta_casy", sizeof y, static_cast<uint32_t>(i - lo), kElementReal, &y) != 0)
      return kStatMemory;
  }
  if (uint16_t code = StatHeapSortList(static_cast<uint16_t>(hi - lo), kWork, "sta_casy")) return code;
  return StatMedianOfRange(kWork, "sta_casy", 0, hi - lo, out);
}

}  // namespace

uint16_t StatTieRunBelow(const char* folder, const char* xList, int32_t k, int32_t* index, uint16_t flag) {
  if (uint16_t code = TieRun(folder, xList, k, -1, -1, index)) return code;
  return *index == -1 && flag == 0 ? uint16_t{kStatCalculation} : uint16_t{kStatOk};
}

uint16_t StatTieRunAbove(const char* folder, const char* xList, int32_t k, int32_t* index, uint16_t flag,
                         int32_t n) {
  if (uint16_t code = TieRun(folder, xList, k, 1, n, index)) return code;
  return *index == n && flag != 0 ? uint16_t{kStatCalculation} : uint16_t{kStatOk};
}

uint16_t StatMedianOfRange(const char* folder, const char* list, int32_t lo, int32_t hi, OBCD* out) {
  int32_t m = hi - lo;
  if (m <= 0) return kStatMemory;
  if (m % 2 == 1) return Read(folder, list, lo + m / 2, out);
  OBCD a{}, b{};
  if (Read(folder, list, lo + m / 2 - 1, &a) || Read(folder, list, lo + m / 2, &b)) return kStatMemory;
  *out = StatProduct(StatSum(a, b), StatDecimal("0.5"));
  return kStatOk;
}

uint16_t StatMedMedLine(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t hasFrequencies,
                        StatMedMedRecord* record) {
  (void)frequencies;
  BusyBegin();
  uint16_t n = 0, ny = 0;
  if (uint16_t code = StatCheckList(x, &n, false)) return code;
  if (uint16_t code = StatCheckList(y, &ny, false)) return code;
  if (n == 0 || n > kMaxElements || ny != n) return kInvalidDimension;
  if (n < 3) return kStatCalculation;
  if (hasFrequencies != 0) return kStatIncorrectArgument;
  MedMedWork work;
  if (McsCopyItem(x.folder, x.name, kWork, "sta_calx") != 0 || McsCopyItem(y.folder, y.name, kWork, "sta_caly") != 0)
    return kStatMemory;
  int32_t m = n;
  if (uint16_t code = StatHeapSortPaired(n, {kWork, "sta_calx"}, {kWork, "sta_caly"}, 0)) return code;
  int32_t q = m / 3, r = m % 3, g = r == 2 ? q + 1 : q;
  int32_t j = 0, k = 0;
  if (uint16_t code = StatTieRunBelow(kWork, "sta_calx", g, &j, 1)) return code;
  if (uint16_t code = StatTieRunAbove(kWork, "sta_calx", g, &k, 1, m)) return code;
  int32_t dL = g - (j + 1), dR = k - g;
  int32_t edge1 = dL < dR || (dL == dR && r == 2) ? j + 1 : k;
  if (uint16_t code = StatTieRunBelow(kWork, "sta_calx", m - g, &j, 0)) return code;
  if (uint16_t code = StatTieRunAbove(kWork, "sta_calx", m - g, &k, 0, m)) return code;
  dL = (m - g) - (j + 1);
  dR = k - (m - g);
  int32_t edge2 = dL < dR || (dL == dR && r != 2) ? j + 1 : k;
  if (edge1 <= 0 || edge2 >= m || edge1 >= edge2) return kStatCalculation;
  const int32_t bounds[4] = {0, edge1, edge2, m};
  OBCD* v = record->values;
  for (int group = 0; group < 3; ++group) {
    if (uint16_t code = StatMedianOfRange(kWork, "sta_calx", bounds[group], bounds[group + 1], &v[2 + 2 * group]))
      return code;
    if (uint16_t code = GroupYMedian(bounds[group], bounds[group + 1], &v[3 + 2 * group])) return code;
  }
  const OBCD &x1 = v[2], &y1 = v[3], &x2 = v[4], &y2 = v[5], &x3 = v[6], &y3 = v[7];
  OBCD a = StatQuotient(StatDifference(y3, y1), StatDifference(x3, x1));
  if (StatIsError(a)) return BcdErrorCode(&a);
  OBCD ax2 = StatProduct(a, x2);
  OBCD side = StatSum(ax2, StatDifference(y1, StatProduct(a, x1)));
  OBCD b = StatDifference(StatQuotient(StatSum(StatSum(side, side), y2), StatDigit(3)), ax2);
  if (StatIsError(b)) return BcdErrorCode(&b);
  v[0] = a;
  v[1] = b;
  for (int i = 0; i < 8; ++i) {
    BcdNormalize(&v[i]);
    if (uint16_t code = StatClassifyResult(&v[i]))
      return code == kStatOverflow || code == 44 || code == kStatCalculation ? code : uint16_t{kStatCalculation};
  }
  record->firstCount = static_cast<uint8_t>(edge1 & 0xFF);
  record->thirdStart = static_cast<uint8_t>(edge2 & 0xFF);
  return kStatOk;
}

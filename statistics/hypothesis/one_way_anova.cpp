// One-way analysis of variance by grouping: level sums and counts in work
// lists, then the sums of squares about the level means and the grand mean.
#include "statistics/hypothesis/one_way_anova.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/f_distribution.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/element_variables.h"

namespace {

// The level lists: values, sums (then means) and counts.
struct Levels {
  OBCD* values;
  OBCD* sums;
  OBCD* counts;
  uint32_t k;
};

// The index of the level equal to value (k when there is none), polling
// Break at every comparison.
uint16_t FindLevel(const Levels& levels, const OBCD& value, uint32_t* at) {
  uint32_t i = 0;
  for (; i < levels.k; ++i) {
    if (uint16_t stop = StatPollBreak()) return stop;
    if (StatEqual(levels.values[i], value)) break;
  }
  *at = i;
  return kStatOk;
}

// The grouping on the work lists, then the sums of squares about the level
// means (error) and of the level means about the grand mean (factor A).
uint16_t GroupAndSum(const OBCD* factor, const OBCD* data, uint16_t n, Levels* levels, OBCD* aSs, OBCD* errSs) {
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  levels->values[0] = factor[0];
  levels->sums[0] = data[0];
  levels->counts[0] = one;
  levels->k = 1;
  OBCD total = data[0];
  for (uint16_t i = 1; i < n; ++i) {
    uint32_t at = 0;
    if (uint16_t stop = FindLevel(*levels, factor[i], &at)) return stop;
    if (at == levels->k) {
      levels->values[at] = factor[i];
      levels->sums[at] = zero;
      levels->counts[at] = zero;
      ++levels->k;
    }
    StatAddTo(&levels->sums[at], data[i]);
    if (uint16_t code = StatErrorValueCode(levels->sums[at])) return code;
    StatAddTo(&levels->counts[at], one);
    StatAddTo(&total, data[i]);
    if (uint16_t code = StatErrorValueCode(total)) return code;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  OBCD size{};
  BcdFromInt32(n, &size);
  const OBCD grandMean = StatQuotient(total, size);
  for (uint32_t l = 0; l < levels->k; ++l) levels->sums[l] = StatQuotient(levels->sums[l], levels->counts[l]);
  OBCD within = zero;
  for (uint16_t i = 0; i < n; ++i) {
    uint32_t at = 0;
    if (uint16_t stop = FindLevel(*levels, factor[i], &at)) return stop;
    StatAddTo(&within, StatSquareOf(StatDifference(data[i], levels->sums[at])));
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  OBCD between = zero;
  for (uint32_t l = 0; l < levels->k; ++l)
    StatAddTo(&between, StatProduct(StatSquareOf(StatDifference(levels->sums[l], grandMean)), levels->counts[l]));
  *aSs = between;
  *errSs = within;
  return kStatOk;
}

}  // namespace

uint16_t StatOneWayANOVA(uint16_t /*mode*/, StatOneWayAnovaRecord* r) {
  uint16_t n = 0, dataCount = 0;
  if (StatListCount(r->factor, &n) != 0 || StatListCount(r->data, &dataCount) != 0) return kStatMemory;
  if (n != dataCount || n == 0) return kStatInvalidDimension;
  if (n == 1) return kStatCalculation;
  // The lists are read as packed reals: anything else is refused before
  // the work lists are made.
  OBCD *factor = nullptr, *data = nullptr;
  if (uint16_t code = StatPackedReals(r->factor, n, &factor)) return code;
  if (uint16_t code = StatPackedReals(r->data, n, &data)) return code;
  StatWorkVariables work;
  for (const char* name : {"sta_cam1", "sta_cam2", "sta_cam3"})
    if (work.CreateList(name, n) != 0) return kStatMemory;
  Levels levels{};
  if (StatPackedReals(r->factor, n, &factor) != 0 || StatPackedReals(r->data, n, &data) != 0 ||
      StatWorkList("sta_cam1", n, &levels.values) != 0 || StatWorkList("sta_cam2", n, &levels.sums) != 0 ||
      StatWorkList("sta_cam3", n, &levels.counts) != 0)
    return kStatMemory;
  OBCD aSs{}, errSs{};
  if (uint16_t code = GroupAndSum(factor, data, n, &levels, &aSs, &errSs)) return code;
  const uint32_t k = levels.k;
  work.Release();
  // One level leaves factor A no degrees of freedom, every observation its
  // own level none for the error.
  if (n <= k || k == 1) return kStatCalculation;
  OBCD aDf{}, errDf{};
  BcdFromInt32(static_cast<int32_t>(k - 1), &aDf);
  BcdFromInt32(static_cast<int32_t>(n - k), &errDf);
  const OBCD aMs = StatQuotient(aSs, aDf), errMs = StatQuotient(errSs, errDf);
  const OBCD zero = StatDigit(0), one = StatDigit(1), u = StatLargeBound(true);
  OBCD f{}, p{};
  if (StatEqual(aMs, zero)) {
    if (StatEqual(errMs, zero)) return kStatCalculation;
    f = zero;
    p = one;
  } else if (StatLess(errMs, one) && StatGreater(aMs, StatProduct(errMs, u))) {
    f = u;
    p = zero;
  } else {
    f = StatQuotient(aMs, errMs);
    if (uint16_t code = StatErrorValueCode(f)) return code;
    if (uint16_t code = StatFCdfByValue(f, u, aDf, errDf, &p)) return code;
    if (uint16_t code = StatErrorValueCode(p)) return code;
  }
  r->aDf = aDf;
  r->aSs = aSs;
  r->aMs = aMs;
  r->aF = f;
  r->aP = p;
  r->errDf = errDf;
  r->errSs = errSs;
  r->errMs = errMs;
  OBCD* results[] = {&r->aDf, &r->aSs, &r->aMs, &r->aF, &r->aP, &r->errDf, &r->errSs, &r->errMs};
  for (OBCD* x : results) BcdNormalize(x);
  for (OBCD* x : results)
    if (uint16_t code = StatClassifyResult(x)) return code;
  if (uint16_t code = StatFlushTiny(&r->aP)) return code;
  if (StatLess(r->aP, zero) || StatGreater(r->aP, one)) return kStatCalculation;
  for (const OBCD* x : {&r->aSs, &r->aMs, &r->errSs, &r->errMs})
    if (StatLess(*x, zero)) return kStatCalculation;
  return kStatOk;
}

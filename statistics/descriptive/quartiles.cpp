/*
 * Computes the median and the first and third quartiles, with or without frequencies, on work
 * lists so that the caller's data keeps its order. Without frequencies a sorted copy is read at
 * positions that follow from n. With frequencies the zero-weight pairs are dropped, the rest is
 * sorted by value with the weights carried along, and a running total finds the element that holds
 * the wanted position. Integer frequencies are counted as whole positions, while real ones are
 * compared with a share of their total. The public routines answer 0, or 1 with the error code
 * stored in the result.
 */
#include "statistics/descriptive/quartiles.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/decimal_names.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/descriptive/heap_sorts.h"
#include "statistics/numeric/fraction_approx.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kWork = "@APLWORK";

enum Which { kQ1, kMed, kQ3 };

// 1 with the code as an error value in the result.
uint16_t Fail(uint16_t code, OBCD* result) {
  BcdSetError(code, result);
  return 1;
}

uint16_t Finish(OBCD* result) { return StatIsError(*result) ? 1 : 0; }

// (a + b) / 2, classified and normalised when asked.
OBCD Average(const OBCD& a, const OBCD& b, bool finish) {
  OBCD sum = a;
  BcdAdd(&sum, &b);
  OBCD two = StatDigit(2);
  BcdDivide(&sum, &two);
  if (finish) {
    StatClassifyResult(&sum);
    BcdNormalize(&sum);
  }
  return sum;
}

// Deletes the named work lists when it goes out of scope.
struct WorkLists {
  // A name is entered after its list has been created, and null entries are skipped, so an early
  // return deletes just what this call made.
  const char* names[2] = {};
  ~WorkLists() {
    for (const char* name : names)
      if (name) McsDeleteItem(kWork, name);
  }
};

// The table's result from the sorted x (1-based positions).
OBCD FromTable(Which which, const OBCD* x0, uint16_t n, bool onData) {
  const OBCD* x = x0 - 1;
  uint32_t k = n / 4, r = n % 4;
  // The on-data setting does not touch the median: an even n averages the two middle values either
  // way.
  if (which == kMed) return n % 2 ? x[(n + 1) / 2] : Average(x[n / 2], x[n / 2 + 1], true);
  // Needed for n = 1, where k is 0 and the averaging below would read x[0], in front of the list.
  if (n <= 3) return which == kQ1 ? x[1] : x[n];
  // On data, the positions are n/4 and 3n/4 rounded up: n = 10 gives x[3] and x[8], n = 9 gives
  // x[3] and x[7].
  if (onData) return which == kQ1 ? x[(n + 3) / 4] : x[(3u * n + 3) / 4];
  // Otherwise a quartile is the median of the lower or upper half, the middle element of an odd n
  // belonging to neither. For n = 9, k = 2 and r = 1: the halves are 1 to 4 and 6 to 9, giving the
  // averages of x[2], x[3] and of x[7], x[8]. For n = 11, r = 3 and single elements result, x[3]
  // and x[9].
  if (which == kQ1) return r <= 1 ? Average(x[k], x[k + 1], true) : x[k + 1];
  switch (r) {
    case 0: return Average(x[3 * k], x[3 * k + 1], true);
    case 1: return Average(x[3 * k + 1], x[3 * k + 2], true);
    case 2: return x[3 * k + 2];
    default: return x[3 * k + 3];
  }
}

uint16_t Unweighted(Which which, StatListRef list, OBCD* result) {
  if (which != kMed) BusyBegin();
  bool onData = GetSetupFlag(kSetupQuartilesOnData) != 0;
  uint16_t n = 0;
  if (uint16_t code = StatCheckList(list, &n)) return Fail(code, result);
  if (McsCopyItem(list.folder, list.name, kWork, "sta_cllt") != 0) return Fail(kStatMemory, result);
  WorkLists work;
  work.names[0] = "sta_cllt";
  // This pointer is read again after the sort, so it relies on the sort exchanging elements in
  // place.
  OBCD* x = nullptr;
  if (uint16_t code = StatPackedReals({kWork, "sta_cllt"}, n, &x)) return Fail(code, result);
  if (which == kQ1)
    if (uint16_t stop = StatPollBreak()) return Fail(stop, result);
  if (uint16_t code = StatHeapSortList(n, kWork, "sta_cllt")) return Fail(code, result);
  if (which == kQ1)
    if (uint16_t stop = StatPollBreak()) return Fail(stop, result);
  *result = FromTable(which, x, n, onData);
  return Finish(result);
}

// The checks the frequency forms start with: both lists valid and of one
// size, 1 to kMaxElements elements; the count in *n.
uint16_t CheckPair(StatListRef list, StatListRef frequencies, uint16_t* n) {
  uint16_t count = 0, frequencyCount = 0;
  if (uint16_t code = StatCheckList(list, &count, false)) return code;
  if (uint16_t code = StatCheckList(frequencies, &frequencyCount, false)) return code;
  if (count == 0 || count > kMaxElements || count != frequencyCount) return kStatInvalidDimension;
  *n = count;
  return kStatOk;
}

// Copies the pairs whose frequency is not zero into the two work lists
// (each created with n elements), the frequency as it is or divided by
// divisor, and shortens both to the m pairs kept. 0, or the code.
uint16_t Compact(StatListRef list, StatListRef frequencies, uint16_t n, const char* values, const char* weights,
                 const OBCD* divisor, uint16_t* m) {
  OBCD *x = nullptr, *f = nullptr, *wx = nullptr, *wf = nullptr;
  if (uint16_t code = StatPackedReals(list, n, &x)) return code;
  if (uint16_t code = StatPackedReals(frequencies, n, &f)) return code;
  if (StatPackedReals({kWork, values}, n, &wx) != 0 || StatPackedReals({kWork, weights}, n, &wf) != 0)
    return kStatMemory;
  // z counts the zero frequencies so far, which is how far a kept pair moves down. Frequencies 2,
  // 0, 3 leave 2, 3 in places 0 and 1, and the last element is then cut.
  uint16_t z = 0;
  for (uint16_t i = 0; i < n; ++i) {
    OBCD fi = f[i];
    if (StatIsError(fi)) return BcdErrorCode(&fi);
    if (BcdSign(&fi) == 1) {
      ++z;
    } else {
      wx[i - z] = x[i];
      if (divisor) BcdDivide(&fi, divisor);
      wf[i - z] = fi;
    }
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  // Deleting from the end leaves the kept pairs at the front where they are.
  for (uint16_t k = 0; k < z; ++k)
    if (McsDeleteListElement(kWork, values, n - 1u - k) != 0 || McsDeleteListElement(kWork, weights, n - 1u - k) != 0)
      return kStatMemory;
  *m = static_cast<uint16_t>(n - z);
  return *m == 0 ? kStatInvalidDimension : kStatOk;
}

bool CreateWork(const char* name, uint16_t n) { return McsCreateList(kWork, name, sizeof(OBCD), n, 1) == 0; }

}  // namespace

uint16_t StatFirstQuartile(StatListRef list, OBCD* result) { return Unweighted(kQ1, list, result); }
uint16_t StatMedian(StatListRef list, OBCD* result) { return Unweighted(kMed, list, result); }
uint16_t StatThirdQuartile(StatListRef list, OBCD* result) { return Unweighted(kQ3, list, result); }

uint16_t StatMedianFreq(StatListRef list, StatListRef frequencies, OBCD* result) {
  uint16_t n = 0, m = 0;
  if (uint16_t code = CheckPair(list, frequencies, &n)) return Fail(code, result);
  WorkLists work;
  if (!CreateWork("sta_cll1", n)) return Fail(kStatMemory, result);
  work.names[0] = "sta_cll1";
  if (!CreateWork("sta_cll2", n)) return Fail(kStatMemory, result);
  work.names[1] = "sta_cll2";
  if (uint16_t code = Compact(list, frequencies, n, "sta_cll1", "sta_cll2", nullptr, &m)) return Fail(code, result);
  OBCD *x = nullptr, *f = nullptr;
  if (StatPackedReals({kWork, "sta_cll1"}, m, &x) != 0 || StatPackedReals({kWork, "sta_cll2"}, m, &f) != 0)
    return Fail(kStatMemory, result);
  uint32_t integerTotal = 0;
  OBCD total{};
  // Source and target are the same list: the copy is made in place to cache the integers that the
  // walk below reads, and the sort then carries them along with their values.
  if (uint16_t code = StatCopyFrequencies(f, f, m, &integerTotal, &total)) return Fail(code, result);
  if (uint16_t code = StatHeapSortPaired(m, {kWork, "sta_cll1"}, {kWork, "sta_cll2"}, 0)) return Fail(code, result);
  bool integers = integerTotal != 0xFFFFFFFF;
  uint16_t i = 0;
  int64_t r = 0;
  OBCD realR{}, scale{};
  if (integers) {
    // r is signed because it must show whether the half was passed or just reached. Frequencies 3,
    // 2 start at 2 and drop to -1, so the middle lies inside x[0]; frequencies 2, 3 drop to
    // exactly 0, so it lies beyond x[0].
    r = integerTotal / 2;
    for (i = 0; i < m; ++i) {
      r -= StatCachedFrequency(f[i]);
      if (uint16_t stop = StatPollBreak()) return Fail(stop, result);
      if (r < 1) break;
    }
  } else {
    // The half total scaled by the denominator of the total's fractional
    // part, so that whole multiples compare exactly.
    OBCD whole = total, num{};
    if (uint16_t code = StatFractionApprox15(&whole, &num, &scale)) return Fail(code, result);
    // For a total of 2.5 the scale is 2 and the start is 2.5; frequencies 1.25, 1.25 become steps
    // of 2.5, and the first one reaches exactly 0.
    realR = StatQuotient(StatProduct(total, scale), StatDigit(2));
    for (i = 0; i < m; ++i) {
      OBCD step = StatProduct(f[i], scale);
      BcdSubtractBuiltin(&realR, &step);
      if (uint16_t stop = StatPollBreak()) return Fail(stop, result);
      if (BcdSign(&realR) != 4) break;
    }
  }
  if (i >= m) return Fail(kStatInvalidDimension, result);
  // Past the half, or at the last element, x[i] is the median. At exactly 0 an odd integer total
  // has its middle in the next element, as with 2, 3, while an even one such as 2, 2 has it
  // between the two.
  bool below = integers ? r < 0 : BcdSign(&realR) == 2;
  if (below || i + 1 >= m) {
    *result = x[i];
  } else if (integers && integerTotal % 2 == 1) {
    *result = x[i + 1];
  } else {
    *result = Average(x[i], x[i + 1], true);
  }
  return Finish(result);
}

namespace {

uint16_t WeightedQuartile(bool third, StatListRef list, StatListRef frequencies, OBCD* result) {
  bool onData = GetSetupFlag(kSetupQuartilesOnData) != 0;
  BusyBegin();
  uint16_t n = 0, m = 0;
  if (uint16_t code = CheckPair(list, frequencies, &n)) return Fail(code, result);
  WorkLists work;
  if (!CreateWork("sta_clq1", n)) return Fail(kStatMemory, result);
  work.names[0] = "sta_clq1";
  uint32_t integerTotal = 0;
  OBCD total{};
  {
    // The first work list serves here as scratch space for totalling the frequencies; Compact
    // later overwrites it with the values. The total must come first because real frequencies are
    // divided by it there. The block ends the life of both pointers before the next list is
    // created.
    OBCD *f = nullptr, *copy = nullptr;
    if (uint16_t code = StatPackedReals(frequencies, n, &f)) return Fail(code, result);
    if (StatPackedReals({kWork, "sta_clq1"}, n, &copy) != 0) return Fail(kStatMemory, result);
    if (uint16_t code = StatCopyFrequencies(f, copy, n, &integerTotal, &total)) return Fail(code, result);
  }
  bool integers = integerTotal != 0xFFFFFFFF;
  if (integers) BcdFromInt32(static_cast<int32_t>(integerTotal), &total);
  if (!CreateWork("sta_clq2", n)) return Fail(kStatMemory, result);
  work.names[1] = "sta_clq2";
  if (uint16_t code = Compact(list, frequencies, n, "sta_clq1", "sta_clq2", integers ? nullptr : &total, &m))
    return Fail(code, result);
  if (uint16_t stop = StatPollBreak()) return Fail(stop, result);
  // With integers the third quartile is found as the first one counted from the top, so one walk
  // serves both. Real shares are walked upwards in either case and differ in the target, 1/4 or
  // 3/4.
  uint16_t order = third && integers ? 1 : 0;
  if (uint16_t code = StatHeapSortPaired(m, {kWork, "sta_clq1"}, {kWork, "sta_clq2"}, order))
    return Fail(code, result);
  OBCD *x = nullptr, *f = nullptr;
  if (StatPackedReals({kWork, "sta_clq1"}, m, &x) != 0 || StatPackedReals({kWork, "sta_clq2"}, m, &f) != 0)
    return Fail(kStatMemory, result);
  OBCD c = StatDigit(0);
  if (!integers) {
    // The comma stores the value first and then returns what Finish answers.
    if (m == 1) return *result = x[0], Finish(result);
    OBCD q = StatQuotient(StatDigit(third ? 3 : 1), StatDigit(4));
    for (uint16_t i = 0; i < m; ++i) {
      BcdAdd(&c, &f[i]);
      uint16_t relation = StatCompare(c, q);
      if (relation == 4 || (relation == 1 && onData)) return *result = x[i], Finish(result);
      // A running share of exactly q falls on the border between two values. Frequencies 0.5, 0.5,
      // 1 give shares 0.25, 0.25, 0.5, so the first quartile is the average of x[0] and x[1], or
      // x[0] when on data.
      if (relation == 1 && i + 1 < m) {
        *result = Average(x[i], x[i + 1], false);
        return 0;
      }
    }
    return Fail(kStatInvalidDimension, result);
  }
  if (integerTotal == 1) return *result = x[0], Finish(result);
  // h is the size of one half, without the middle element of an odd total. An odd h has a single
  // middle at (h + 1)/2; an even h has its middle between h/2 and the position after it. A total
  // of 10 gives h = 5 and t = 3, a total of 8 gives h = 4 and t = 2.
  uint32_t h = integerTotal / 2;
  bool odd = h % 2 == 1;
  OBCD t = StatDigit(0);
  BcdFromInt32(static_cast<int32_t>(odd ? (h + 1) / 2 : h / 2), &t);
  for (uint16_t i = 0; i < m; ++i) {
    BcdAdd(&c, &f[i]);
    uint16_t relation = StatCompare(c, t);
    if (relation == 240) return *result = t, Finish(result);
    if (relation == 4 || (odd && relation == 1)) return *result = x[i], Finish(result);
    if (relation == 1 && i + 1 < m) {
      // Reached for an even h when position t ends one value and the next begins another. The
      // on-data choices match the unweighted positions: for a total of 8 the first quartile is the
      // 2nd value, x[i], but the third is the 6th, which is the 3rd from the top, x[i + 1]. For a
      // total of 9 both are the 3rd from their end.
      if (!onData) {
        *result = Average(x[i], x[i + 1], true);
      } else if (third || integerTotal % 2 == 1) {
        *result = x[i + 1];
      } else {
        *result = x[i];
      }
      return Finish(result);
    }
  }
  return Fail(kStatInvalidDimension, result);
}

}  // namespace

uint16_t StatFirstQuartileFreq(StatListRef list, StatListRef frequencies, OBCD* result) {
  return WeightedQuartile(false, list, frequencies, result);
}

uint16_t StatThirdQuartileFreq(StatListRef list, StatListRef frequencies, OBCD* result) {
  return WeightedQuartile(true, list, frequencies, result);
}

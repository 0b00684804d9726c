/*
 * Fits a line through three summary points: the data are sorted by x and cut into three groups,
 * and each group gives its median x and median y. StatMedMedLine puts copies of the points into
 * lists of one work folder, and the helpers find them there by fixed names, so the caller's lists
 * keep their order. Sorting must precede the cuts, because equal x values are found by walking
 * neighbours, and the cuts must precede the medians. Over plain points or integer frequencies, a
 * run of equal x is never split between two groups.
 */
#include "statistics/regression/median_median_line.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/descriptive/heap_sorts.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr const char* kWork = "@APLWORK";

// Any failed read becomes a memory error, so callers can test the result as a plain condition.
uint16_t Read(const char* folder, const char* list, int32_t i, OBCD* out) {
  return McsReadListElement(folder, list, sizeof *out, static_cast<uint32_t>(i), nullptr, out) == 0 ? kStatOk
                                                                                                     : kStatMemory;
}

// Equal for grouping: the eight mantissa bytes and the exponent word agree.
bool SameX(const OBCD& a, const OBCD& b) {
  // Bytes 8 and 9 are left out, so x values that differ only there count as tied.
  return std::memcmp(a.b, b.b, 8) == 0 && a.b[10] == b.b[10] && a.b[11] == b.b[11];
}

// Walks from k in the direction of step and reports the first index whose x differs, or end when
// the run reaches the edge of the list. The list must be sorted. For x = 1, 2, 2, 3 and k = 2,
// walking down gives 0 and walking up gives 3.
uint16_t TieRun(const char* folder, const char* xList, int32_t k, int32_t step, int32_t end, int32_t* index) {
  OBCD xk{}, xi{};
  if (Read(folder, xList, k, &xk)) return kStatMemory;
  for (int32_t i = k + step; i != end; i += step) {
    if (uint16_t stop = StatPollBreak()) return stop;
    if (Read(folder, xList, i, &xi)) return kStatMemory;
    if (!SameX(xi, xk)) return *index = i, kStatOk;
  }
  *index = end;
  return kStatOk;
}

// Its destructor deletes the work lists on every way out of StatMedMedLine, early error returns
// included, so the helpers need no cleanup of their own.
struct MedMedWork {
  ~MedMedWork() {
    for (const char* name : {"sta_calx", "sta_caly", "sta_calf", "sta_casy", "sta_casf"}) McsDeleteItem(kWork, name);
  }
};

// The integer a copied frequency caches in bytes 7-8.
uint16_t Cached(const char* folder, const char* list, int32_t i, uint32_t* f) {
  OBCD v{};
  if (Read(folder, list, i, &v)) return kStatMemory;
  *f = StatCachedFrequency(v);
  return kStatOk;
}

// TieRun that also adds the cached frequency of every tied point passed over.
uint16_t TieRunFreq(const char* folder, const char* xList, const char* fList, int32_t k, int32_t step, int32_t end,
                    int32_t* index, uint32_t* count) {
  // The copies of point k itself are not added. The caller must start count with the share of k
  // that lies on this side of the ideal cut.
  OBCD xk{}, xi{};
  if (Read(folder, xList, k, &xk)) return kStatMemory;
  for (int32_t i = k + step; i != end; i += step) {
    if (uint16_t stop = StatPollBreak()) return stop;
    if (Read(folder, xList, i, &xi)) return kStatMemory;
    if (!SameX(xi, xk)) return *index = i, kStatOk;
    uint32_t f = 0;
    if (Cached(folder, fList, i, &f)) return kStatMemory;
    *count += f;
  }
  *index = end;
  return kStatOk;
}

bool CreateWork(const char* name, uint32_t n) {
  return McsCreateList(kWork, name, sizeof(OBCD), n, kElementReal) == 0;
}

// With frequencies: the points of non-zero frequency, in their given order,
// into "sta_calx", "sta_caly" and "sta_calf"; m their number (fewer than 3
// is a calculation error).
uint16_t KeepWeighted(StatListRef x, StatListRef y, StatListRef f, uint16_t n, uint16_t* m) {
  OBCD *xs = nullptr, *ys = nullptr, *fs = nullptr;
  if (uint16_t code = StatPackedReals(x, n, &xs)) return code;
  if (uint16_t code = StatPackedReals(y, n, &ys)) return code;
  if (uint16_t code = StatPackedReals(f, n, &fs)) return code;
  // The kept points are gathered here first, so no pointer into the caller's lists is used once
  // the work lists are being created.
  std::vector<OBCD> kept[3];
  for (uint16_t i = 0; i < n; ++i) {
    OBCD fi = fs[i];
    if (BcdTestZero(&fi) != 1) {
      kept[0].push_back(xs[i]);
      kept[1].push_back(ys[i]);
      kept[2].push_back(fs[i]);
    }
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  *m = static_cast<uint16_t>(kept[0].size());
  // No point left is a dimension error, while one or two left are a calculation error.
  if (*m == 0) return kStatInvalidDimension;
  if (*m < 3) return kStatCalculation;
  const char* names[3] = {"sta_calx", "sta_caly", "sta_calf"};
  for (int k = 0; k < 3; ++k) {
    OBCD* data = nullptr;
    if (!CreateWork(names[k], *m) || StatPackedReals({kWork, names[k]}, *m, &data) != 0) return kStatMemory;
    std::copy(kept[k].begin(), kept[k].end(), data);
  }
  return kStatOk;
}

// The edge between the first and middle groups over integer frequencies
// (g copies in the first group).
uint16_t FirstEdgeInteger(int32_t m, uint32_t g, uint32_t r, int32_t* edge) {
  // Finds the point k at which the running count reaches g, then moves the cut to an end of the
  // run of x values tied with k. With frequencies 2, 3, 1, 3 and distinct x, g is 3 and the count
  // goes 2, 5, so k = 1 with one copy below the cut and two above; the edge becomes 1 and the
  // first group holds 2 copies.
  uint32_t c = 0, f = 0;
  int32_t k = 0;
  for (; k < m; ++k) {
    if (Cached(kWork, "sta_calf", k, &f)) return kStatMemory;
    c += f;
    if (c >= g) break;
  }
  // The count was reached only at the last point, or not at all, which leaves no point for the
  // other groups.
  if (k >= m - 1) return kStatCalculation;
  uint32_t below = 0, above = 0;
  // The cut falls exactly between k and k + 1. If their x values differ it stands; otherwise k
  // moves up one, its copies count as above, and the walk down collects those below.
  if (c == g) {
    OBCD xk{}, xn{};
    if (Read(kWork, "sta_calx", k, &xk) || Read(kWork, "sta_calx", k + 1, &xn)) return kStatMemory;
    if (!SameX(xk, xn)) return *edge = k + 1, kStatOk;
    ++k;
    if (Cached(kWork, "sta_calf", k, &above)) return kStatMemory;
  } else {
    // The cut runs through the copies of point k: c - g of them lie beyond it and the rest before
    // it.
    below = f - (c - g);
    above = c - g;
  }
  int32_t j = 0, after = 0;
  // below and above now grow to all tied copies on each side of the cut. The whole run joins the
  // side that already holds more of it, which moves the fewest copies. On a draw the middle group
  // takes the run when r is 2, since it is then the smallest group, and the first group takes it
  // otherwise.
  if (uint16_t code = StatTieRunBelowFreq(kWork, "sta_calx", "sta_calf", k, &j, 1, &below)) return code;
  if (uint16_t code = StatTieRunAboveFreq(kWork, "sta_calx", "sta_calf", k, &after, 1, &above, m)) return code;
  *edge = below > above || (below == above && r != 2) ? after : j + 1;
  return kStatOk;
}

// The edge between the middle and third groups (g3 copies in the third).
uint16_t SecondEdgeInteger(int32_t m, uint32_t g3, uint32_t r, int32_t* edge) {
  // Mirrors FirstEdgeInteger from the top end: counts down until g3 copies are reached, so above
  // means copies inside the third group and below those outside it.
  uint32_t c = 0, f = 0;
  int32_t k = m - 1;
  for (; k >= 0; --k) {
    if (Cached(kWork, "sta_calf", k, &f)) return kStatMemory;
    c += f;
    if (c >= g3) break;
  }
  if (k <= 0) return kStatCalculation;
  uint32_t below = 0, above = 0;
  if (c == g3) {
    OBCD xk{}, xp{};
    if (Read(kWork, "sta_calx", k, &xk) || Read(kWork, "sta_calx", k - 1, &xp)) return kStatMemory;
    // With equal x on both sides of an exact cut, k stays where it is; its own copies start above,
    // and the walk down adds the tied ones below.
    if (!SameX(xk, xp)) return *edge = k, kStatOk;
    above = f;
  } else {
    below = c - g3;
    above = f - (c - g3);
  }
  int32_t j = 0, after = 0;
  // Flag 0 makes a tied run that reaches the first point an error here, whereas FirstEdgeInteger
  // passes 1 and refuses a run that reaches the last point.
  if (uint16_t code = StatTieRunBelowFreq(kWork, "sta_calx", "sta_calf", k, &j, 0, &below)) return code;
  if (uint16_t code = StatTieRunAboveFreq(kWork, "sta_calx", "sta_calf", k, &after, 0, &above, m)) return code;
  *edge = below > above || (below == above && r == 2) ? after : j + 1;
  return kStatOk;
}

// x - y by the built-in engine, whose result holds 15 significant digits
// (and is exactly zero when the operands agree to 13 places).
OBCD Gap(OBCD x, const OBCD& y) {
  // The engine writes the result over its first operand, which is why x is taken by value.
  BcdSubtractBuiltin(&x, &y);
  return x;
}

// The edges over real frequencies: each divided by the total W, the points
// walked with their running proportion.
uint16_t EdgesReal(int32_t m, const OBCD& total, int32_t* edge1, int32_t* edge2) {
  OBCD* f = nullptr;
  if (StatPackedReals({kWork, "sta_calf"}, static_cast<uint16_t>(m), &f) != 0) return kStatMemory;
  // The list itself now holds proportions. The later weighted medians read these, and dividing all
  // weights by one total does not shift a median.
  for (int32_t i = 0; i < m; ++i) BcdDivide(&f[i], &total);
  const OBCD third = StatQuotient(StatDigit(1), StatDigit(3));
  const OBCD twoThirds = StatQuotient(StatDigit(2), StatDigit(3));
  OBCD p = StatDigit(0);
  int32_t i = 0;
  for (; i < m; ++i) {
    OBCD before = p;
    BcdAddBuiltin(&p, &f[i]);
    // The first point whose running proportion exceeds a third joins the first group if that
    // brings the group at least as close to a third as leaving it out. With five equal weights the
    // proportion goes 0.2, 0.4; the distances are 0.133 and 0.067, so the edge is 2.
    if (!StatGreater(p, third)) continue;
    *edge1 = StatCompare(Gap(third, before), Gap(p, third)) != 2 ? i + 1 : i;
    break;
  }
  // No point crossed a third. Both edges become m, which GroupWeighted refuses.
  if (i == m) *edge1 = m;
  // The walk goes on from the point that crossed a third.
  for (++i; i < m; ++i) {
    OBCD before = p;
    BcdAddBuiltin(&p, &f[i]);
    // With weights 0.1, 0.8, 0.1 the middle point passes both thirds at once. The walk resumes at
    // the last point with 0.9 already used, the distance before it is negative, and the edge stays
    // at 2, so each group gets one point.
    if (StatLess(p, twoThirds)) continue;
    *edge2 = StatGreater(Gap(twoThirds, before), Gap(p, twoThirds)) ? i + 1 : i;
    return kStatOk;
  }
  *edge2 = m;
  return kStatOk;
}

// The weighted y median of one group: its y values and frequencies sorted
// in "sta_casy" and "sta_casf".
uint16_t GroupYWeightedMedian(int32_t lo, int32_t hi, OBCD* out) {
  uint16_t count = static_cast<uint16_t>(hi - lo);
  OBCD *ys = nullptr, *fs = nullptr, *gy = nullptr, *gf = nullptr;
  // Removes the lists of the previous group, whose length may differ.
  McsDeleteItem(kWork, "sta_casy");
  McsDeleteItem(kWork, "sta_casf");
  if (!CreateWork("sta_casy", count) || !CreateWork("sta_casf", count)) return kStatMemory;
  if (StatPackedReals({kWork, "sta_caly"}, static_cast<uint16_t>(hi), &ys) != 0 ||
      StatPackedReals({kWork, "sta_calf"}, static_cast<uint16_t>(hi), &fs) != 0 ||
      StatPackedReals({kWork, "sta_casy"}, count, &gy) != 0 || StatPackedReals({kWork, "sta_casf"}, count, &gf) != 0)
    return kStatMemory;
  std::copy(ys + lo, ys + hi, gy);
  std::copy(fs + lo, fs + hi, gf);
  // The group is in x order, but StatWeightedMedian needs ascending values. Sorting separate
  // copies leaves sta_caly and sta_calf in step with sta_calx for the groups still to come.
  if (uint16_t code = StatHeapSortPaired(count, {kWork, "sta_casy"}, {kWork, "sta_casf"}, 0)) return code;
  return StatWeightedMedian(kWork, "sta_casy", "sta_casf", 0, count, out);
}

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
  // Only this copy is sorted; sta_caly has to keep the x order because later groups take their y
  // values from it by position.
  if (uint16_t code = StatHeapSortList(static_cast<uint16_t>(hi - lo), kWork, "sta_casy")) return code;
  return StatMedianOfRange(kWork, "sta_casy", 0, hi - lo, out);
}

// Grouping without frequencies: the points sorted by x, edges by the tie runs
// at the ideal group sizes, then the six plain medians.
uint16_t GroupPlain(int32_t m, int32_t* edge1, int32_t* edge2, OBCD* v) {
  if (uint16_t code = StatHeapSortPaired(static_cast<uint16_t>(m), {kWork, "sta_calx"}, {kWork, "sta_caly"}, 0))
    return code;
  // g is the ideal size of both outer groups: 7 points give 2, 3, 2 and 8 points give 3, 2, 3.
  int32_t q = m / 3, r = m % 3, g = r == 2 ? q + 1 : q;
  int32_t j = 0, k = 0;
  if (uint16_t code = StatTieRunBelow(kWork, "sta_calx", g, &j, 1)) return code;
  if (uint16_t code = StatTieRunAbove(kWork, "sta_calx", g, &k, 1, m)) return code;
  // dL counts the tied points before the ideal cut and dR those from it onward; the cut moves to
  // the nearer end of the run. For x = 1, 2, 2, 2, 3, 4, 5 and g = 2, j is 0 and k is 4, so dL =
  // 1, dR = 2 and the edge is 1. Without a tie across the cut dL is 0 and the edge stays at g.
  int32_t dL = g - (j + 1), dR = k - g;
  *edge1 = dL < dR || (dL == dR && r == 2) ? j + 1 : k;
  if (uint16_t code = StatTieRunBelow(kWork, "sta_calx", m - g, &j, 0)) return code;
  if (uint16_t code = StatTieRunAbove(kWork, "sta_calx", m - g, &k, 0, m)) return code;
  dL = (m - g) - (j + 1);
  dR = k - (m - g);
  *edge2 = dL < dR || (dL == dR && r != 2) ? j + 1 : k;
  // Each group must hold at least one point. StatMedianOfRange would report an empty group as a
  // memory error instead.
  if (*edge1 <= 0 || *edge2 >= m || *edge1 >= *edge2) return kStatCalculation;
  const int32_t bounds[4] = {0, *edge1, *edge2, m};
  for (int group = 0; group < 3; ++group) {
    // Slots 2 to 7 take the medians as x, y pairs, group by group. The x values need no further
    // sort.
    if (uint16_t code = StatMedianOfRange(kWork, "sta_calx", bounds[group], bounds[group + 1], &v[2 + 2 * group]))
      return code;
    if (uint16_t code = GroupYMedian(bounds[group], bounds[group + 1], &v[3 + 2 * group])) return code;
  }
  return kStatOk;
}

// Grouping with frequencies: edges over integer or real frequencies, then
// the six weighted medians.
uint16_t GroupWeighted(int32_t m, int32_t* edge1, int32_t* edge2, OBCD* v) {
  OBCD* f = nullptr;
  if (StatPackedReals({kWork, "sta_calf"}, static_cast<uint16_t>(m), &f) != 0) return kStatMemory;
  uint32_t integerTotal = 0;
  OBCD total{};
  // Works in place and must run before the sort, so that each cached integer travels with its
  // point.
  if (uint16_t code = StatCopyFrequencies(f, f, static_cast<uint16_t>(m), &integerTotal, &total)) return code;
  if (uint16_t code = StatHeapSortTriple(static_cast<uint16_t>(m), kWork, "sta_calx", "sta_caly", "sta_calf"))
    return code;
  // A total of 0xFFFFFFFF marks frequencies that are not all integers and leads to the walk over
  // proportions.
  if (integerTotal != 0xFFFFFFFF) {
    uint32_t q = integerTotal / 3, r = integerTotal % 3, g = r == 2 ? q + 1 : q;
    if (g == 0) return kStatCalculation;
    if (uint16_t code = FirstEdgeInteger(m, g, r, edge1)) return code;
    if (uint16_t code = SecondEdgeInteger(m, g, r, edge2)) return code;
    // The medians weigh by the integers themselves, not by the copies whose
    // low digits hold the cache.
    if (StatPackedReals({kWork, "sta_calf"}, static_cast<uint16_t>(m), &f) != 0) return kStatMemory;
    // Exact integers let the running rest in StatWeightedMedian reach exactly zero, the case in
    // which two values are averaged. The caches are gone after this, so the edges must be known by
    // now.
    for (int32_t i = 0; i < m; ++i) f[i] = StatDecimal(std::to_string(StatCachedFrequency(f[i])));
  } else if (uint16_t code = EdgesReal(m, total, edge1, edge2)) {
    return code;
  }
  if (*edge1 <= 0 || *edge2 >= m || *edge1 >= *edge2) return kStatCalculation;
  const int32_t bounds[4] = {0, *edge1, *edge2, m};
  for (int group = 0; group < 3; ++group) {
    if (uint16_t code =
            StatWeightedMedian(kWork, "sta_calx", "sta_calf", bounds[group], bounds[group + 1], &v[2 + 2 * group]))
      return code;
    if (uint16_t code = GroupYWeightedMedian(bounds[group], bounds[group + 1], &v[3 + 2 * group])) return code;
  }
  return kStatOk;
}

}  // namespace

uint16_t StatTieRunBelow(const char* folder, const char* xList, int32_t k, int32_t* index, uint16_t flag) {
  if (uint16_t code = TieRun(folder, xList, k, -1, -1, index)) return code;
  // The flag tells which cut is being placed. At the second cut (0) a run reaching down to the
  // first point leaves nothing before it; at the first cut that is allowed here.
  return *index == -1 && flag == 0 ? uint16_t{kStatCalculation} : uint16_t{kStatOk};
}

uint16_t StatTieRunAbove(const char* folder, const char* xList, int32_t k, int32_t* index, uint16_t flag,
                         int32_t n) {
  if (uint16_t code = TieRun(folder, xList, k, 1, n, index)) return code;
  // The counterpart at the upper end: only at the first cut (non-zero flag) is a run that reaches
  // the last point an error.
  return *index == n && flag != 0 ? uint16_t{kStatCalculation} : uint16_t{kStatOk};
}

uint16_t StatTieRunBelowFreq(const char* folder, const char* xList, const char* fList, int32_t k, int32_t* index,
                             uint16_t flag, uint32_t* count) {
  if (uint16_t code = TieRunFreq(folder, xList, fList, k, -1, -1, index, count)) return code;
  return *index == -1 && flag == 0 ? uint16_t{kStatCalculation} : uint16_t{kStatOk};
}

uint16_t StatTieRunAboveFreq(const char* folder, const char* xList, const char* fList, int32_t k, int32_t* index,
                             uint16_t flag, uint32_t* count, int32_t n) {
  if (uint16_t code = TieRunFreq(folder, xList, fList, k, 1, n, index, count)) return code;
  return *index == n && flag != 0 ? uint16_t{kStatCalculation} : uint16_t{kStatOk};
}

// Takes half the total weight and subtracts the frequencies in order, so the values from lo to hi
// must be ascending. For values 1, 2, 5 with weights 1, 2, 1 the rest goes 2, 1, -1 and the median
// is 2. With weights 1, 1, 2 it goes 2, 1, 0 and the median is (2 + 5) / 2 = 3.5.
uint16_t StatWeightedMedian(const char* folder, const char* values, const char* frequencies, int32_t lo,
                            int32_t hi, OBCD* out) {
  if (lo >= hi) return kStatMemory;
  OBCD total = StatDigit(0), f{};
  for (int32_t i = lo; i < hi; ++i) {
    if (Read(folder, frequencies, i, &f)) return kStatMemory;
    StatAddTo(&total, f);
  }
  OBCD rest = StatProduct(total, StatDecimal("0.5"));
  for (int32_t i = lo; i < hi; ++i) {
    if (Read(folder, frequencies, i, &f)) return kStatMemory;
    BcdSubtract(&rest, &f);
    OBCD probe = rest;
    uint16_t sign = BcdSign(&probe);
    // 4 means that weight is still left, 2 that this value passed the half, and 1 that the half
    // was met exactly, which needs a following value to average with.
    if (sign == 4) continue;
    OBCD x{}, next{};
    if (Read(folder, values, i, &x)) return kStatMemory;
    if (sign == 2) return *out = x, kStatOk;
    if (sign != 1 || i + 1 >= hi || Read(folder, values, i + 1, &next)) return kStatMemory;
    *out = StatProduct(StatSum(x, next), StatDecimal("0.5"));
    return kStatOk;
  }
  return kStatMemory;
}

// Needs a sorted range. For lo = 3 and hi = 7 it averages elements 4 and 5; for hi = 8 it returns
// element 5. An empty range is a memory error.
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
  BusyBegin();
  const bool weighted = hasFrequencies != 0;
  uint16_t n = 0, ny = 0, nf = 0;
  if (uint16_t code = StatCheckList(x, &n, false)) return code;
  if (uint16_t code = StatCheckList(y, &ny, false)) return code;
  if (weighted)
    if (uint16_t code = StatCheckList(frequencies, &nf, false)) return code;
  if (n == 0 || n > kMaxElements || ny != n || (weighted && nf != n)) return kStatInvalidDimension;
  if (n < 3) return kStatCalculation;
  // Declared after the argument checks and before the first work list is created, so a refused
  // call leaves the work folder alone.
  MedMedWork work;
  OBCD* v = record->values;
  int32_t edge1 = 0, edge2 = 0;
  if (weighted) {
    uint16_t m = 0;
    if (uint16_t code = KeepWeighted(x, y, frequencies, n, &m)) return code;
    if (uint16_t code = GroupWeighted(m, &edge1, &edge2, v)) return code;
  } else {
    if (McsCopyItem(x.folder, x.name, kWork, "sta_calx") != 0 ||
        McsCopyItem(y.folder, y.name, kWork, "sta_caly") != 0)
      return kStatMemory;
    if (uint16_t code = GroupPlain(n, &edge1, &edge2, v)) return code;
  }
  const OBCD &x1 = v[2], &y1 = v[3], &x2 = v[4], &y2 = v[5], &x3 = v[6], &y3 = v[7];
  OBCD a = StatQuotient(StatDifference(y3, y1), StatDifference(x3, x1));
  if (StatIsError(a)) return BcdErrorCode(&a);
  OBCD ax2 = StatProduct(a, x2);
  OBCD side = StatSum(ax2, StatDifference(y1, StatProduct(a, x1)));
  // The line through the outer medians gives both of them the same intercept, so it counts twice:
  // b is the mean of the three intercepts. Medians (1, 2), (2, 5), (3, 6) give a = 2 and side = 4,
  // so b = (4 + 4 + 5) / 3 - 4 = 1/3.
  OBCD b = StatDifference(StatQuotient(StatSum(StatSum(side, side), y2), StatDigit(3)), ax2);
  if (StatIsError(b)) return BcdErrorCode(&b);
  v[0] = a;
  v[1] = b;
  for (int i = 0; i < 8; ++i) {
    BcdNormalize(&v[i]);
    if (uint16_t code = StatClassifyResult(&v[i]))
      return code == kStatOverflow || code == 44 || code == kStatCalculation ? code : uint16_t{kStatCalculation};
  }
  // Set only on success, while the value slots may already be filled when an error is returned.
  // Both edges refer to the sorted points, without those of zero frequency, and the low byte of
  // each is stored.
  record->firstCount = static_cast<uint8_t>(edge1 & 0xFF);
  record->thirdStart = static_cast<uint8_t>(edge2 & 0xFF);
  return kStatOk;
}

// Two-way analysis of variance: preparing the levels, the stable index
// sort, the effect coding of a design row and the kernel, which factorises
// the design matrix block by block (the main effects, the model without A,
// then without B and in full) and compares residual sums of squares.
#include "statistics/hypothesis/two_way_anova.h"

#include <algorithm>
#include <array>
#include <vector>

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/f_distribution.h"
#include "statistics/hypothesis/qr_least_squares.h"
#include "statistics/hypothesis/test_steps.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr const char* kLevelsA = "sta_cal1";
constexpr const char* kLevelsB = "sta_cal2";
constexpr const char* kLevelA = "sta_cal3";
constexpr const char* kLevelB = "sta_cal4";
constexpr const char* kObservations = "sta_cal5";
constexpr const char* kDiagonal = "sta_cal6";
constexpr const char* kCoefficients = "sta_cal7";
constexpr const char* kDesign = "sta_cam1";

OBCD Whole(int32_t n) {
  OBCD x{};
  BcdFromInt32(n, &x);
  return x;
}

// Walks the values in sorted order, numbering their levels from 1 (a new
// level wherever a value is greater than the one before); level(k, l)
// receives them. The number of levels.
template <typename Put>
uint32_t NumberLevels(const OBCD* values, const int32_t* order, uint32_t n, Put level) {
  uint32_t current = 1;
  for (uint32_t k = 0; k < n; ++k) {
    if (k > 0 && StatGreater(values[order[k]], values[order[k - 1]])) ++current;
    level(k, current);
  }
  return current;
}

// The distinct values in sorted order into the list name of count elements.
uint16_t StoreLevels(StatWorkVariables* work, const char* name, uint32_t count, StatListRef source,
                     const int32_t* order, uint32_t n) {
  if (work->CreateList(name, count) != 0) return kStatMemory;
  OBCD *levels = nullptr, *values = nullptr;
  if (StatWorkList(name, static_cast<uint16_t>(count), &levels) != 0 ||
      StatPackedReals(source, static_cast<uint16_t>(n), &values) != 0)
    return kStatMemory;
  uint32_t l = 0;
  for (uint32_t k = 0; k < n; ++k) {
    if (k == 0 || StatGreater(values[order[k]], values[order[k - 1]])) levels[l++] = values[order[k]];
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  return kStatOk;
}

uint16_t PrepareLists(const StatTwoWayAnovaRecord* r, uint16_t n, StatWorkVariables* work) {
  std::vector<int32_t> order(n + 1u);
  for (uint16_t i = 0; i < n; ++i) order[i] = i;
  for (const char* name : {kLevelA, kLevelB, kObservations})
    if (work->CreateList(name, n) != 0) return kStatMemory;
  // B levels in input order (held briefly in "sta_cal3").
  if (uint16_t code = StatIndexMergeSort(r->factorB, order.data(), n)) return code;
  OBCD *bValues = nullptr, *aLevels = nullptr;
  if (StatPackedReals(r->factorB, n, &bValues) != 0 || StatWorkList(kLevelA, n, &aLevels) != 0) return kStatMemory;
  const uint32_t q = NumberLevels(bValues, order.data(), n,
                                  [&](uint32_t k, uint32_t l) { aLevels[order[k]] = Whole(static_cast<int32_t>(l)); });
  if (uint16_t code = StoreLevels(work, kLevelsB, q, r->factorB, order.data(), n)) return code;
  // Sorted by A, and by B among equal A values.
  if (uint16_t code = StatIndexMergeSort(r->factorA, order.data(), n)) return code;
  OBCD *aValues = nullptr, *data = nullptr, *bLevels = nullptr, *observations = nullptr;
  if (StatPackedReals(r->factorA, n, &aValues) != 0 || StatPackedReals(r->data, n, &data) != 0 ||
      StatWorkList(kLevelA, n, &aLevels) != 0 || StatWorkList(kLevelB, n, &bLevels) != 0 ||
      StatWorkList(kObservations, n, &observations) != 0)
    return kStatMemory;
  for (uint16_t k = 0; k < n; ++k) {
    bLevels[k] = aLevels[order[k]];
    observations[k] = data[order[k]];
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  const uint32_t p = NumberLevels(aValues, order.data(), n,
                                  [&](uint32_t k, uint32_t l) { aLevels[k] = Whole(static_cast<int32_t>(l)); });
  if (uint16_t code = StoreLevels(work, kLevelsA, p, r->factorA, order.data(), n)) return code;
  // Cells: every change of the pair (A level, B level) in sorted order.
  if (StatWorkList(kLevelA, n, &aLevels) != 0 || StatWorkList(kLevelB, n, &bLevels) != 0) return kStatMemory;
  uint32_t cells = 0;
  OBCD lastA = StatDigit(0), lastB = StatDigit(0);
  for (uint16_t k = 0; k < n; ++k) {
    if (!StatEqual(aLevels[k], lastA) || !StatEqual(bLevels[k], lastB)) ++cells;
    lastA = aLevels[k];
    lastB = bLevels[k];
  }
  if (p < 2 || q < 2 || cells != p * q || p * q > n) return kStatCalculation;
  return kStatOk;
}

// The three residual sums of squares of the models and the full one.
struct Residuals {
  OBCD main, noA, noB, full;
};

// Writes columns first .. first + count - 1 of every design row from the
// entries of the coded row starting at from.
uint16_t WriteColumns(uint32_t n, int32_t p, int32_t q, int32_t first, int32_t from, int32_t count) {
  OBCD *design = nullptr, *aLevels = nullptr, *bLevels = nullptr;
  uint16_t rows = 0, columns = 0;
  if (StatPackedMatrix(kStatWorkFolder, kDesign, &rows, &columns, &design) != 0 ||
      StatWorkList(kLevelA, static_cast<uint16_t>(n), &aLevels) != 0 ||
      StatWorkList(kLevelB, static_cast<uint16_t>(n), &bLevels) != 0)
    return kStatMemory;
  std::vector<int32_t> row(static_cast<size_t>(p * q));
  for (uint32_t i = 0; i < n; ++i) {
    int16_t a = 0, b = 0;
    BcdToInt16(&aLevels[i], &a);
    BcdToInt16(&bLevels[i], &b);
    StatAnovaEffectCoding(a, b, p, q, row.data());
    for (int32_t c = 0; c < count; ++c)
      design[i * columns + static_cast<uint32_t>(first - 1 + c)] = Whole(row[from + c]);
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  return kStatOk;
}

uint16_t Fit(int32_t c1, int32_t c2, bool writeBack, OBCD* rss) {
  StatLeastSquaresFlags flags;
  flags.solve = true;
  flags.writeBack = writeBack;
  flags.residual = true;
  return StatQrLeastSquares(kDesign, kDiagonal, kObservations, c1, c2, rss, flags, kCoefficients);
}

// The four models fitted on the one design matrix, each factorisation
// reusing the reflections of the columns it keeps.
uint16_t FitModels(uint32_t n, int32_t p, int32_t q, Residuals* out) {
  const int32_t m = p * q, w = (p - 1) * (q - 1);
  const int32_t intercept = 0, interaction = 1, aBlock = 1 + w, bBlock = w + p;
  if (uint16_t code = WriteColumns(n, p, q, 1, intercept, 1)) return code;
  if (uint16_t code = WriteColumns(n, p, q, 2, aBlock, p + q - 2)) return code;
  if (uint16_t code = StatQrFactorColumns(kDesign, kDiagonal, 1, 1)) return code;
  if (uint16_t code = StatQrFactorColumns(kDesign, kDiagonal, 2, p + q - 1)) return code;
  if (uint16_t code = Fit(1, p + q - 1, false, &out->main)) return code;
  // Without A: the interaction block, then B.
  if (uint16_t code = WriteColumns(n, p, q, 2, interaction, w)) return code;
  if (uint16_t code = WriteColumns(n, p, q, w + 2, bBlock, q - 1)) return code;
  if (uint16_t code = StatQrFactorColumns(kDesign, kDiagonal, 2, w + q)) return code;
  if (uint16_t code = Fit(1, w + q, false, &out->noA)) return code;
  // Full: the interaction block, A, then B; the observations reflected for
  // the model without B serve the full one.
  if (uint16_t code = WriteColumns(n, p, q, w + 2, aBlock, p - 1)) return code;
  if (uint16_t code = WriteColumns(n, p, q, w + p + 1, bBlock, q - 1)) return code;
  if (uint16_t code = StatQrFactorColumns(kDesign, kDiagonal, w + 2, w + p)) return code;
  if (uint16_t code = Fit(1, w + p, true, &out->noB)) return code;
  if (uint16_t code = StatQrFactorColumns(kDesign, kDiagonal, w + p + 1, m)) return code;
  return Fit(w + p + 1, m, false, &out->full);
}

// One effect's five results from its degrees of freedom and sum of squares,
// finished in record order; an error value in p answers its code.
// (df, SS, MS, F, p).
using EffectFields = std::array<OBCD*, 5>;

uint16_t Effect(const OBCD& df, const OBCD& ss, const OBCD& errMs, const OBCD& errDf, const EffectFields& fields) {
  *fields[0] = df;
  *fields[1] = ss;
  *fields[2] = StatQuotient(ss, df);
  StatFRatioPValue(fields[2], fields[0], &errMs, &errDf, fields[3], fields[4]);
  for (OBCD* x : fields) BcdNormalize(x);
  for (OBCD* x : fields)
    if (uint16_t code = StatClassifyResult(x)) return code;
  return kStatOk;
}

}  // namespace

uint16_t StatIndexMergeSort(StatListRef list, int32_t* indexes, uint32_t n) {
  OBCD* values = nullptr;
  if (StatPackedReals(list, static_cast<uint16_t>(n), &values) != 0) return kStatMemory;
  std::vector<int32_t> copy(n);
  int32_t* from = indexes;
  int32_t* to = copy.data();
  for (uint32_t width = 1; width < n; width *= 2) {
    for (uint32_t left = 0; left < n; left += 2 * width) {
      const uint32_t middle = std::min(left + width, n), right = std::min(left + 2 * width, n);
      uint32_t i = left, j = middle, k = left;
      // Equal values take the left run's first: the sort is stable.
      while (i < middle && j < right) to[k++] = StatGreater(values[from[i]], values[from[j]]) ? from[j++] : from[i++];
      while (i < middle) to[k++] = from[i++];
      while (j < right) to[k++] = from[j++];
      if (uint16_t stop = StatPollBreak()) return stop;
    }
    std::swap(from, to);
  }
  if (from != indexes)
    for (uint32_t k = 0; k < n; ++k) indexes[k] = from[k];
  return kStatOk;
}

uint16_t StatAnovaEffectCoding(int32_t a, int32_t b, int32_t p, int32_t q, int32_t* row) {
  const int32_t w = (p - 1) * (q - 1);
  int32_t* aBlock = row + 1 + w;
  int32_t* bBlock = aBlock + (p - 1);
  row[0] = 1;
  for (int32_t s = 0; s < p - 1; ++s) aBlock[s] = a == p ? -1 : (s + 1 == a ? 1 : 0);
  for (int32_t t = 0; t < q - 1; ++t) bBlock[t] = b == q ? -1 : (t + 1 == b ? 1 : 0);
  for (int32_t t = 0; t < q - 1; ++t)
    for (int32_t s = 0; s < p - 1; ++s) row[1 + t * (p - 1) + s] = bBlock[t] * aBlock[s];
  return kStatOk;
}

uint16_t StatTwoWayAnovaPrepare(const StatTwoWayAnovaRecord* r) {
  uint16_t na = 0, nb = 0, n = 0;
  if (StatListCount(r->factorA, &na) != 0 || StatListCount(r->factorB, &nb) != 0 || StatListCount(r->data, &n) != 0)
    return kStatMemory;
  if (n == 0 || na != n || nb != n) return kStatInvalidDimension;
  // The lists are read as packed reals: anything else is refused first.
  OBCD* values = nullptr;
  for (StatListRef list : {r->factorA, r->factorB, r->data})
    if (uint16_t code = StatPackedReals(list, n, &values)) return code;
  StatWorkVariables work;
  if (uint16_t code = PrepareLists(r, n, &work)) return code;
  // The lists stay for the kernel, which deletes them.
  work.Keep();
  return kStatOk;
}

uint16_t StatTwoWayANOVA(uint16_t /*mode*/, StatTwoWayAnovaRecord* r) {
  if (uint16_t code = StatTwoWayAnovaPrepare(r)) return code;
  StatWorkVariables work;
  for (const char* name : {kLevelsA, kLevelsB, kLevelA, kLevelB, kObservations}) work.Adopt(name);
  uint16_t n = 0, p = 0, q = 0;
  if (StatListCount({kStatWorkFolder, kLevelA}, &n) != 0 || StatListCount({kStatWorkFolder, kLevelsA}, &p) != 0 ||
      StatListCount({kStatWorkFolder, kLevelsB}, &q) != 0)
    return kStatMemory;
  r->noRepetition = n == p * q ? 1 : 0;
  const int32_t m = p * q, w = (p - 1) * (q - 1);
  if (work.CreateList(kDiagonal, static_cast<uint32_t>(m)) != 0 ||
      work.CreateList(kCoefficients, static_cast<uint32_t>(m)) != 0 ||
      work.CreateMatrix(kDesign, n, static_cast<uint32_t>(m)) != 0)
    return kStatMemory;
  Residuals rss{};
  if (uint16_t code = FitModels(n, p, q, &rss)) return code;

  const bool repetition = r->noRepetition == 0;
  r->errDf = Whole(repetition ? n - m : w);
  r->errSs = repetition ? rss.full : StatAbsOf(rss.main);
  r->errMs = StatQuotient(r->errSs, r->errDf);
  for (OBCD* x : {&r->errDf, &r->errSs, &r->errMs})
    if (uint16_t code = StatTestFinish(x)) return code;
  const OBCD aSs = repetition ? StatAbsOf(StatDifference(rss.noA, rss.full)) : StatAbsOf(rss.noA);
  if (uint16_t code = Effect(Whole(p - 1), aSs, r->errMs, r->errDf, {&r->aDf, &r->aSs, &r->aMs, &r->aF, &r->aP}))
    return code;
  const OBCD bSs = repetition ? StatAbsOf(StatDifference(rss.noB, rss.full)) : StatAbsOf(rss.noB);
  if (uint16_t code = Effect(Whole(q - 1), bSs, r->errMs, r->errDf, {&r->bDf, &r->bSs, &r->bMs, &r->bF, &r->bP}))
    return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  for (OBCD* x : {&r->abDf, &r->abSs, &r->abMs, &r->abF, &r->abP}) *x = zero;
  if (repetition) {
    const OBCD abSs = StatAbsOf(StatDifference(rss.main, rss.full));
    if (uint16_t code = Effect(Whole(w), abSs, r->errMs, r->errDf, {&r->abDf, &r->abSs, &r->abMs, &r->abF, &r->abP}))
      return code;
  }
  for (OBCD* x : {&r->aP, &r->bP, &r->abP}) {
    if (uint16_t code = StatFlushTiny(x)) return code;
    if (StatLess(*x, zero) || StatGreater(*x, one)) return kStatCalculation;
  }
  return kStatOk;
}

// Pearson's chi-square tests of goodness of fit and of independence.
#include "statistics/hypothesis/chi_square_tests.h"

#include <cstring>

#include "algebra/core/entries/image_numbers.h"
#include "numbers/complex_pair.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/chi_square_distribution.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/hypothesis/test_steps.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint16_t kWrongArgumentType = 43;
constexpr uint16_t kUndefinedVariable = 65;
constexpr const char* kWorkMatrix = "sta_camt";

// Element i of a goodness-of-fit list: a 12-byte real as it is, an
// expression image by its value, which must be real (else 43); 4 when the
// element cannot be read.
uint16_t GofElement(StatListRef list, uint32_t i, OBCD* out) {
  uint32_t size = 0;
  uint8_t* data = nullptr;
  uint8_t type = 0;
  if (McsGetListElement(list.folder, list.name, i, &size, &data, &type) != 0) return kStatMemory;
  if (type == kElementReal) {
    // A real of another size is reported as unreadable instead of being copied, because out holds
    // exactly one OBCD.
    if (size != sizeof(OBCD)) return kStatMemory;
    std::memcpy(out->b, data, sizeof out->b);
    return kStatOk;
  }
  if (type != kElementImage) return kWrongArgumentType;
  CasNumberRecord record{};
  if (CasConvertImageNumber(&data, &record, 0) != 0) return kWrongArgumentType;
  CBCD value{};
  value.re = record.re;
  value.im = record.im;
  if (BcdComplexIsReal(&value) != 1) return kWrongArgumentType;
  *out = value.re;
  return kStatOk;
}

// p of the test into *p and finished (the distribution's code, then the
// p checks').
uint16_t ChiSquareP(const OBCD& chiSquare, const OBCD& upper, const OBCD& df, OBCD* p) {
  // The statistic is the lower bound and upper stands in for infinity, so p is the upper tail: the
  // probability of a chi-square at least this large.
  if (uint16_t code = StatChiSquareCdfByValue(chiSquare, upper, df, p)) return code;
  return StatTestFinishP(p);
}

// Chi-square and df written and finished; p = 1 for a chi-square of 0.
uint16_t FinishIndependence(StatChiTestRecord* r, const OBCD& chiSquare, const OBCD& df) {
  r->chiSquare = chiSquare;
  r->df = df;
  if (uint16_t code = StatTestFinish(&r->chiSquare)) return code;
  if (uint16_t code = StatTestFinish(&r->df)) return code;
  // Relies on ChiSquareP having filled r->p beforehand; in the opposite order the distribution's
  // value would replace this 1.
  if (!StatGreater(r->chiSquare, StatDigit(0))) r->p = StatDigit(1);
  return kStatOk;
}

// The row and column passes of a table of rows x columns counts into the
// work matrix, which ends up holding the expected counts.
uint16_t IndependencePasses(const OBCD* observed, OBCD* work, uint16_t rows, uint16_t columns, OBCD* chiSquare) {
  const uint32_t c = columns;
  const OBCD zero = StatDigit(0), u = StatLargeBound(true), scale = StatDecimal("1E50");
  OBCD total = zero;
  // This pass validates the counts, so the column pass reads them unchecked. Row totals are parked
  // in the last column of work, which needs no extra storage: for the rows 10 20 and 30 40 it then
  // holds 30 and 70, and total is 100.
  for (uint32_t i = 0; i < rows; ++i) {
    OBCD rowTotal = zero;
    for (uint32_t j = 0; j < c; ++j) {
      if (uint16_t code = StatCheckNonNegativeInteger(&observed[i * c + j])) return code;
      StatAddTo(&rowTotal, observed[i * c + j]);
      if (uint16_t code = StatErrorValueCode(rowTotal)) return code;
      if (uint16_t stop = StatPollBreak()) return stop;
    }
    // An empty row would have expected counts of 0, and the statistic divides by their square
    // roots. Empty columns are refused below for the same reason.
    if (StatEqual(rowTotal, zero)) return kStatCalculation;
    work[i * c + c - 1] = rowTotal;
    StatAddTo(&total, rowTotal);
    if (uint16_t code = StatErrorValueCode(total)) return code;
  }
  OBCD sum = zero;
  // Columns go from left to right because the last one still holds the row totals and must be
  // overwritten last. In the example, column 0 (total 40) receives 40 * 30 / 100 = 12 and 28, then
  // column 1 (total 60) receives 18 and 42.
  for (uint32_t j = 0; j < c; ++j) {
    OBCD columnTotal = zero;
    for (uint32_t i = 0; i < rows; ++i) {
      StatAddTo(&columnTotal, observed[i * c + j]);
      if (uint16_t stop = StatPollBreak()) return stop;
    }
    if (StatEqual(columnTotal, zero)) return kStatCalculation;
    for (uint32_t i = 0; i < rows; ++i) {
      // The row total is read before the last column's cell takes its
      // expected count.
      const OBCD rowTotal = work[i * c + c - 1];
      OBCD expected{};
      // Dividing the bound by rowTotal tests for overflow without forming the product that might
      // overflow. rowTotal cannot be 0 here, since the row pass refused such rows.
      if (StatLess(columnTotal, StatQuotient(u, rowTotal))) {
        expected = StatQuotient(StatProduct(columnTotal, rowTotal), total);
      } else {
        // Scaled so that the product of two large totals stays in range.
        expected = StatQuotient(StatProduct(StatQuotient(rowTotal, scale), StatQuotient(columnTotal, scale)), total);
        // Both totals were divided by 1E50, so the quotient is short by a factor of 1E100, which
        // these two multiplications restore.
        expected = StatProduct(StatProduct(expected, scale), scale);
      }
      work[i * c + j] = expected;
      const OBCD root = StatSqrtOf(expected);
      // (O/root - root)^2 equals the usual (O - E)^2/E: for O = 10 and E = 4 it is (5 - 2)^2 = 9,
      // the same as 36/4.
      StatAddTo(&sum, StatSquareOf(StatDifference(StatQuotient(observed[i * c + j], root), root)));
      if (uint16_t code = StatErrorValueCode(sum)) return code;
      if (uint16_t stop = StatPollBreak()) return stop;
    }
  }
  *chiSquare = sum;
  return kStatOk;
}

}  // namespace

// List sizes and dfIn are checked before the contribution list is created, so those refusals leave
// nothing to delete. One walk over the pairs then validates, stores and sums. The degrees of
// freedom are used as given, not derived from the number of categories.
uint16_t StatChiGOFTest(uint16_t /*mode*/, StatChiGOFTestRecord* r) {
  uint16_t n = 0, expectedCount = 0;
  if (StatListCount(r->observed, &n) != 0 || StatListCount(r->expected, &expectedCount) != 0) return kStatMemory;
  if (n == 0 || n != expectedCount) return kStatInvalidDimension;
  if (uint16_t code = StatCheckPositiveInteger(&r->dfIn)) return code;
  const StatListRef contributions = r->contributions;
  if (McsCreateList(contributions.folder, contributions.name, sizeof(OBCD), n, kElementReal) != 0) {
    McsDeleteItem(contributions.folder, contributions.name);
    return kStatMemory;
  }
  // Every failure from here on deletes the contribution list.
  auto fail = [&](uint16_t code) {
    McsDeleteItem(contributions.folder, contributions.name);
    return code;
  };
  OBCD chiSquare = StatDigit(0);
  for (uint16_t i = 0; i < n; ++i) {
    OBCD observed{}, expected{};
    if (uint16_t code = GofElement(r->observed, i, &observed)) return fail(code);
    if (uint16_t code = GofElement(r->expected, i, &expected)) return fail(code);
    // An observed count must be whole and may be 0, while an expected count may be a fraction but
    // must exceed 0 because it is the divisor below.
    if (uint16_t code = StatCheckNonNegativeInteger(&observed)) return fail(code);
    if (uint16_t code = StatCheckPositive(&expected)) return fail(code);
    const OBCD d = StatDifference(observed, expected);
    if (uint16_t code = StatErrorValueCode(d)) return fail(code);
    if (uint16_t stop = StatPollBreak()) return fail(stop);
    // With 12 observed and 10 expected, the contribution is 2^2/10 = 0.4.
    const OBCD contribution = StatQuotient(StatSquareOf(d), expected);
    if (uint16_t code = StatErrorValueCode(contribution)) return fail(code);
    if (McsWriteListElement(contributions.folder, contributions.name, sizeof(OBCD), i, kElementReal,
                            &contribution) != 0)
      return fail(kStatMemory);
    StatAddTo(&chiSquare, contribution);
    if (uint16_t code = StatErrorValueCode(chiSquare)) return fail(code);
  }
  // This is the last failure that deletes the list. The record's chiSquare and df are still
  // unwritten at this point, so a failing p leaves them as they were.
  if (uint16_t code = ChiSquareP(chiSquare, StatLargeBound(true), r->dfIn, &r->p)) return fail(code);
  // The contribution list stays from here on, also when a result fails.
  r->chiSquare = chiSquare;
  r->df = r->dfIn;
  if (uint16_t code = StatTestFinish(&r->chiSquare)) return code;
  return StatTestFinish(&r->df);
}

uint16_t StatChiTest(uint16_t /*mode*/, StatChiTestRecord* r) {
  const char* folder = r->matrix.folder;
  const char* name = r->matrix.name;
  uint8_t kinds = 0;
  int32_t found = McsGetMatrixElementTypes(folder, name, &kinds);
  if (found == kMcsItemNotFound || found == kMcsFolderNotFound) return kUndefinedVariable;
  if (found != 0) return kStatMemory;
  // kinds is a mask over the elements, so a single complex cell refuses the whole table. This bit
  // is tested first: a mask of 0x06 gives kStatDomain, not kStatIncorrectArgument.
  if (kinds & 0x02) return kStatDomain;
  // Only 12-byte reals are read as counts: strings, integers and expression
  // images are refused alike.
  if ((kinds & 0x1C) != 0 || kinds == 0) return kStatIncorrectArgument;
  uint16_t rows = 0, columns = 0;
  if (McsGetMatrixSize(folder, name, nullptr, nullptr, nullptr, &rows, &columns) != 0) return kStatMemory;
  if (rows == 0 || columns == 0) return kStatInvalidDimension;
  // One column would give (rows - 1) * 0 = 0 degrees of freedom. A single row would too by that
  // formula, but it has its own path, which uses columns - 1 instead.
  if (columns == 1) return kStatDomain;
  StatWorkVariables work;
  if (work.CreateMatrix(kWorkMatrix, rows, columns) != 0) return kStatMemory;
  if (rows == 1) return StatChiTestOneRow(r, columns);

  OBCD *observed = nullptr, *expected = nullptr;
  uint16_t r2 = 0, c2 = 0;
  if (uint16_t code = StatPackedMatrix(folder, name, &rows, &columns, &observed)) return code;
  if (StatPackedMatrix(kStatWorkFolder, kWorkMatrix, &r2, &c2, &expected) != 0) return kStatMemory;
  OBCD chiSquare{};
  if (uint16_t code = IndependencePasses(observed, expected, rows, columns, &chiSquare)) return code;
  OBCD df{};
  // A table of 3 rows and 4 columns has 2 * 3 = 6 degrees of freedom.
  BcdFromInt32(static_cast<int32_t>((rows - 1) * (columns - 1)), &df);
  if (uint16_t code = ChiSquareP(chiSquare, StatDecimal("1E11"), df, &r->p)) return code;
  const uint32_t cells = uint32_t{rows} * columns;
  // The caller's table is overwritten after p has succeeded, so a failure in the passes or in p
  // leaves the observed counts in place. A Break inside this loop leaves the cells before it
  // already replaced.
  for (uint32_t k = 0; k < cells; ++k) {
    observed[k] = expected[k];
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  // The expected counts have been copied out by now, so the work matrix can go; expected must not
  // be used after this. A code from FinishIndependence comes back with the table already replaced.
  work.Release();
  return FinishIndependence(r, chiSquare, df);
}

uint16_t StatChiTestOneRow(StatChiTestRecord* r, uint16_t columns) {
  const char* folder = r->matrix.folder;
  const char* name = r->matrix.name;
  OBCD total{};
  // The sum has to be taken before the loop, which replaces the counts it is built from. For the
  // row 8 12 10 the total is 30, each expected count is 10, and chi-square is 0.4 + 0.4 + 0 = 0.8
  // with 2 degrees of freedom.
  if (StatMatrixRowSum(folder, name, 0, columns, &total) != 0) return kStatMemory;
  OBCD count{};
  BcdFromInt32(columns, &count);
  const OBCD expected = StatQuotient(total, count);
  OBCD chiSquare = StatDigit(0);
  for (uint16_t j = 0; j < columns; ++j) {
    OBCD observed{};
    uint8_t type = 0;
    if (McsReadMatrixElement(folder, name, sizeof(OBCD), 0, j, &type, &observed) != 0) return kStatMemory;
    if (StatLess(observed, StatDigit(0))) return kStatDomain;
    StatAddTo(&chiSquare, StatQuotient(StatSquareOf(StatDifference(observed, expected)), expected));
    // The cell was read above, so its count is already in the sum when the expected count replaces
    // it. Leaving the loop early keeps the replacements made so far, unlike the path for several
    // rows, which writes the table at the end.
    if (McsWriteMatrixElement(folder, name, sizeof(OBCD), 0, j, kElementReal, &expected) != 0) return kStatMemory;
    if (uint16_t stop = StatPollBreak()) return stop;
  }
  // A row of zeros has no expected count to divide by.
  if (uint16_t code = StatErrorValueCode(chiSquare)) return code;
  OBCD df{};
  // StatChiTest turns away a single column before coming here, so on that route this is at least
  // 1.
  BcdFromInt32(columns - 1, &df);
  if (uint16_t code = ChiSquareP(chiSquare, StatDecimal("1E11"), df, &r->p)) return code;
  return FinishIndependence(r, chiSquare, df);
}

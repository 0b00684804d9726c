// Householder least squares over matrix variables of "@APLWORK".
#include "statistics/hypothesis/qr_least_squares.h"

#include "statistics/core/stat_numbers.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

// Reflections are applied to this list, so the caller's observation list keeps its values unless
// writeBack is asked for.
constexpr const char* kCopy = "sta_clap";

// A packed matrix seen with 1-based rows and columns.
struct Matrix {
  OBCD* data = nullptr;
  uint32_t rows = 0, columns = 0;
  // Elements lie row by row: with 3 columns, At(2, 1) is data[3]. Indices are not checked here, so
  // callers go through InRange or their own bounds test first.
  OBCD& At(uint32_t i, uint32_t k) const { return data[(i - 1) * columns + (k - 1)]; }
};

uint16_t OpenMatrix(const char* folder, const char* name, Matrix* m) {
  uint16_t rows = 0, columns = 0;
  if (StatPackedMatrix(folder, name, &rows, &columns, &m->data) != 0) return kStatMemory;
  m->rows = rows;
  m->columns = columns;
  return kStatOk;
}

// A column range c1 .. c2 of the matrix: c2 at most N and the columns.
bool InRange(const Matrix& m, int32_t c1, int32_t c2) {
  // c2 may not exceed the rows because each reflection starts at a diagonal element. A c1 above c2
  // passes: no column is then reflected, but StatQrLeastSquares still solves over columns 1 .. c2.
  return c2 >= 1 && static_cast<uint32_t>(c2) <= m.rows && static_cast<uint32_t>(c2) <= m.columns && c1 >= 1;
}

// The reflection stored in column j applied to the vector at(i), i = j .. N:
// at -= 2 v (v . at).
template <typename At>
uint16_t Reflect(const Matrix& m, uint32_t j, At at) {
  // The factor 2 needs no division by |v|^2 only because the stored v has squared length 1. The
  // dot product must be complete before the vector is changed. With v = (0.6, 0.8) and at = (1,
  // 0), dot is 0.6, s is -1.2 and at becomes (0.28, -0.96), still of length 1.
  OBCD dot = StatDigit(0);
  for (uint32_t i = j; i <= m.rows; ++i) StatAddTo(&dot, StatProduct(m.At(i, j), at(i)));
  const OBCD s = StatProduct(StatDecimal("-2"), dot);
  for (uint32_t i = j; i <= m.rows; ++i) StatAddTo(&at(i), StatProduct(s, m.At(i, j)));
  return StatPollBreak();
}

// Column k must differ from j, or the reflection would be overwritten while it is being read.
uint16_t ReflectColumn(const Matrix& m, uint32_t j, uint32_t k) {
  return Reflect(m, j, [&](uint32_t i) -> OBCD& { return m.At(i, k); });
}

}  // namespace

uint16_t StatColumnNorm(const char* folder, const char* matrix, int32_t firstRow, int32_t column, int32_t count,
                        OBCD* result) {
  auto fail = [result](uint16_t code) {
    BcdSetError(code, result);
    return code;
  };
  if (count < 0) return fail(kStatInvalidDimension);
  const OBCD zero = StatDigit(0);
  if (count == 0) {
    *result = zero;
    return kStatOk;
  }
  Matrix m;
  if (OpenMatrix(folder, matrix, &m) != 0) return fail(kStatMemory);
  if (firstRow < 1 || column < 1 || static_cast<uint32_t>(column) > m.columns ||
      static_cast<uint32_t>(firstRow) + static_cast<uint32_t>(count) - 1 > m.rows)
    return fail(kStatInvalidDimension);
  // A single element needs no squaring and no root, so its magnitude comes back unrounded.
  if (count == 1) {
    *result = StatAbsOf(m.At(firstRow, column));
    return kStatOk;
  }
  const OBCD big = StatDecimal("1E50"), tiny = StatDecimal("1E-50");
  OBCD large = zero, middle = zero, small = zero;
  // Each element goes into one sum at a scale where its square is representable: 1E60 enters large
  // as (1E10)^2 = 1E20, and the root times 1E50 gives 1E60 again. Once large is non-zero, tiny
  // elements are skipped because they cannot affect the result.
  for (int32_t i = 0; i < count; ++i) {
    const OBCD x = StatAbsOf(m.At(firstRow + i, column));
    if (!StatLess(x, big))
      StatAddTo(&large, StatSquareOf(StatProduct(x, tiny)));
    else if (StatGreater(x, tiny))
      StatAddTo(&middle, StatSquareOf(x));
    else if (!StatEqual(x, zero) && StatEqual(large, zero))
      StatAddTo(&small, StatSquareOf(StatProduct(x, big)));
    if (uint16_t stop = StatPollBreak()) return fail(stop);
  }
  // The next smaller sum is brought to the scale of the leading one by two factors of 1E-50, since
  // the sums hold squares.
  if (!StatEqual(large, zero))
    *result = StatProduct(big, StatSqrtOf(StatSum(large, StatProduct(StatProduct(middle, tiny), tiny))));
  else if (!StatEqual(middle, zero))
    *result = StatSqrtOf(StatSum(middle, StatProduct(StatProduct(small, tiny), tiny)));
  else
    *result = StatProduct(StatSqrtOf(small), tiny);
  return kStatOk;
}

uint16_t StatQrFactorColumns(const char* matrix, const char* diagonal, int32_t c1, int32_t c2) {
  Matrix m;
  if (OpenMatrix(kStatWorkFolder, matrix, &m) != 0) return kStatMemory;
  if (!InRange(m, c1, c2)) return kStatInvalidDimension;
  OBCD* r = nullptr;
  if (StatWorkList(diagonal, static_cast<uint16_t>(c2), &r) != 0) return kStatMemory;
  // New columns must first pass through the earlier reflections, in ascending order, to reach the
  // state they would have had if factorised together with them.
  for (int32_t j = 1; j < c1; ++j)
    for (int32_t k = c1; k <= c2; ++k)
      if (uint16_t stop = ReflectColumn(m, j, k)) return stop;
  const OBCD zero = StatDigit(0), root2 = StatDecimal("1.4142135623731");
  for (int32_t k = c1; k <= c2; ++k) {
    OBCD nu{};
    if (uint16_t code = StatColumnNorm(kStatWorkFolder, matrix, k, k, static_cast<int32_t>(m.rows) - k + 1, &nu))
      return code;
    OBCD d = m.At(k, k);
    // The norm is added with the sign of d, so the two never cancel, and the diagonal of R gets
    // the opposite sign. For a column (3, 4), nu is 5, d becomes 8 and r is -5; |v|^2 = 64 + 16 =
    // 80 = 2 * 5 * 8.
    if (!StatLess(d, zero)) {
      d = StatSum(d, nu);
      r[k - 1] = StatNegated(nu);
    } else {
      d = StatDifference(d, nu);
      r[k - 1] = nu;
    }
    m.At(k, k) = d;
    // The stored vector gets squared length 1: |v|^2 = 2 nu |d|.
    const OBCD scale =
        StatQuotient(StatDigit(1), StatProduct(StatProduct(root2, StatSqrtOf(nu)), StatSqrtOf(StatAbsOf(d))));
    // Scaling starts at the diagonal, so d must be stored before it. The reflection now occupies
    // that place, and the diagonal of R survives only in the list.
    for (uint32_t i = k; i <= m.rows; ++i) m.At(i, k) = StatProduct(m.At(i, k), scale);
    if (uint16_t stop = StatPollBreak()) return stop;
    for (int32_t next = k + 1; next <= c2; ++next)
      if (uint16_t stop = ReflectColumn(m, k, next)) return stop;
  }
  return kStatOk;
}

uint16_t StatQrLeastSquares(const char* matrix, const char* diagonal, const char* observations, int32_t c1,
                            int32_t c2, OBCD* rss, StatLeastSquaresFlags flags, const char* coefficients) {
  Matrix m;
  if (OpenMatrix(kStatWorkFolder, matrix, &m) != 0) return kStatMemory;
  if (!InRange(m, c1, c2)) return kStatInvalidDimension;
  const uint16_t n = static_cast<uint16_t>(m.rows);
  StatWorkVariables work;
  if (work.CreateList(kCopy, n) != 0 || McsCopyItem(kStatWorkFolder, observations, kStatWorkFolder, kCopy) != 0)
    return kStatMemory;
  OBCD *z = nullptr, *r = nullptr, *y = nullptr;
  // The pointers are taken only after the work list has been made and filled; the first opening
  // serves just the row count and the range check.
  if (OpenMatrix(kStatWorkFolder, matrix, &m) != 0 || StatWorkList(kCopy, n, &z) != 0 ||
      StatWorkList(diagonal, static_cast<uint16_t>(c2), &r) != 0 || StatWorkList(observations, n, &y) != 0)
    return kStatMemory;
  // With c1 above 1 the observations must already carry reflections 1 .. c1 - 1, as an earlier
  // call with writeBack leaves them.
  for (int32_t j = c1; j <= c2; ++j)
    if (uint16_t stop = Reflect(m, j, [&](uint32_t i) -> OBCD& { return z[i - 1]; })) return stop;
  // This has to precede the solving, which overwrites the start of z with coefficients.
  if (flags.writeBack) {
    for (uint16_t i = 0; i < n; ++i) {
      y[i] = z[i];
      if (uint16_t stop = StatPollBreak()) return stop;
    }
  }
  if (flags.solve) {
    OBCD* b = nullptr;
    if (StatWorkList(coefficients, static_cast<uint16_t>(c2), &b) != 0) return kStatMemory;
    // Back substitution runs from the last column up. For R = (2 1; 0 4) and z = (7, 12), b2 = 12
    // / 4 = 3, then z1 = 7 - 3 = 4 and b1 = 2. A quotient that is an error value ends the call
    // before the coefficient list is written.
    for (int32_t j = c2; j >= 1; --j) {
      const OBCD bj = StatQuotient(z[j - 1], r[j - 1]);
      if (uint16_t code = StatErrorValueCode(bj)) return code;
      z[j - 1] = bj;
      for (int32_t i = 1; i < j; ++i) z[i - 1] = StatDifference(z[i - 1], StatProduct(m.At(i, j), bj));
      if (uint16_t stop = StatPollBreak()) return stop;
    }
    for (int32_t j = 0; j < c2; ++j) b[j] = z[j];
  }
  if (flags.residual) {
    OBCD sum = StatDigit(0);
    // The elements after c2 are untouched by back substitution, so solve and residual can be asked
    // for together. When c2 equals n the sum is empty and the answer is 0.
    for (uint32_t i = static_cast<uint32_t>(c2) + 1; i <= n; ++i) StatAddTo(&sum, StatSquareOf(z[i - 1]));
    *rss = sum;
    if (uint16_t code = StatErrorValueCode(sum)) return code;
  }
  return kStatOk;
}

/*
 * Solves A·x = b for matrices held as named items in a memory folder. All of A and b is read into
 * fractions first; two unknowns are solved by determinant, other sizes by a Crout decomposition
 * with row pivoting, then forward and back substitution. Sums are formed with SubtractProduct,
 * which turns a difference that is mere rounding noise into a true zero, so singular systems are
 * recognised. x is written only once every component is known to be finite, and any failure
 * deletes all three items.
 */
#include "statistics/regression/linear_system_solver.h"

#include <utility>
#include <vector>

#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/complex_operations.h"
#include "statistics/regression/exact_fractions.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"

namespace {

constexpr uint16_t kCannotSolve = 27;
constexpr uint16_t kFailed = 240;

using Cf = StatComplexFraction;

// The working copies of A (overwritten by L and U) and b.
struct System {
  uint16_t n = 0;
  std::vector<Cf> a;
  std::vector<Cf> b;
  // Elements lie row by row: in a 3 by 3 system A(1, 2) is a[5].
  Cf& A(int r, int c) { return a[static_cast<size_t>(r) * n + static_cast<size_t>(c)]; }
};

// Conversion codes are not passed on; Solve tests the finished x for finite values instead.
CBCD Complex(const Cf& z) {
  CBCD value{};
  StatCFracToComplex(z, &value);
  return value;
}

// s := s - t with the cancellation rule; products t that are zero are
// skipped.
uint16_t SubtractProduct(Cf* s, Cf t, const Cf& factor) {
  if (uint16_t code = StatCFracMultiply(&t, factor)) return code;
  if (StatCFracIsZero(t) == 1) return kStatOk;
  if (uint16_t code = StatCFracSubtract(s, t)) return code;
  // A difference no larger than 1E-13 of the product just subtracted counts as cancellation. With
  // s = 0.333333333333333 and t = 0.333333333333334 the difference is 1E-15 in size, below
  // 3.3E-14, so s becomes exactly 0. Without this, noise could serve as a pivot.
  CBCD scaled = Complex(t), tiny{StatDecimal("1E-13"), StatDigit(0)};
  CbcdMultiply(&scaled, &tiny);
  CBCD sum = Complex(*s);
  uint16_t relation = StatComplexCompareAbs(&scaled, &sum);
  // The comparison itself failed: an error held in the scaled product supplies the code, otherwise
  // it is 27.
  if (relation == kFailed) return StatIsError(scaled.re) ? BcdErrorCode(&scaled.re) : kCannotSolve;
  if (relation != 2) StatCFracFromComplex(CBCD{StatDigit(0), StatDigit(0)}, s);
  return kStatOk;
}

// |z| as a decimal.
OBCD Modulus(Cf z) {
  StatCFracAbs(&z);
  OBCD m{};
  StatFracToDecimal(z.re, &m);
  return m;
}

// Brings the row with the largest modulus in column k, at or below the diagonal, to row k. The
// comparison is strict, so on a tie the upper row stays.
uint16_t PivotRows(System& s, int k) {
  OBCD m = Modulus(s.A(k, k));
  int p = k;
  for (int r = k + 1; r < s.n; ++r) {
    OBCD candidate = Modulus(s.A(r, k));
    if (StatLess(m, candidate)) {
      m = candidate;
      p = r;
    }
  }
  // Not even the largest candidate reaches 1E-999, so the column holds no usable pivot and the
  // system has no unique solution.
  if (StatLess(m, StatDecimal("1E-999"))) return kStatNoSolution;
  if (StatIsError(m)) return BcdErrorCode(&m);
  if (p != k) {
    // The whole row moves, including the L elements left of column k, and b moves with it. The
    // unknowns keep their order, so no permutation has to be undone later.
    for (int c = 0; c < s.n; ++c) std::swap(s.A(k, c), s.A(p, c));
    std::swap(s.b[k], s.b[p]);
  }
  return kStatOk;
}

// Leaves L on and below the diagonal and U above it, U's diagonal being 1 and not stored. Row 0
// must already be pivoted. The rows (2, 1, 1), (1, 3, 2), (1, 0, 2) give U01 = U02 = 1/2, L11 =
// 5/2, L21 = -1/2, U12 = 3/5 and the last pivot 9/5.
uint16_t CroutDecompose(System& s) {
  const int n = s.n;
  for (int j = 1; j < n; ++j) {
    if (uint16_t code = StatCFracDivide(&s.A(0, j), s.A(0, 0))) return code;
    StatCFracExactify(&s.A(0, j));
  }
  for (int k = 1; k <= n - 2; ++k) {
    // Column k of L is completed before the pivot is chosen, because the choice must compare
    // updated elements; row k of U then divides by that pivot.
    for (int i = k; i < n; ++i) {
      for (int j = 0; j < k; ++j)
        if (uint16_t code = SubtractProduct(&s.A(i, k), s.A(i, j), s.A(j, k))) return code;
      // A finished element that had become decimal is turned back into a fraction where possible,
      // before later sums use it.
      StatCFracExactify(&s.A(i, k));
    }
    if (uint16_t code = PivotRows(s, k)) return code;
    if (uint16_t stop = StatPollBreak()) return stop;
    for (int j = k + 1; j < n; ++j) {
      Cf sum = s.A(k, j);
      for (int m = 0; m < k; ++m)
        if (uint16_t code = SubtractProduct(&sum, s.A(k, m), s.A(m, j))) return code;
      if (StatCFracIsZero(s.A(k, k)) == 1) {
        StatCFracFromComplex(CBCD{StatDigit(0), StatDigit(0)}, &sum);
      } else if (uint16_t code = StatCFracDivide(&sum, s.A(k, k))) {
        return code;
      }
      StatCFracExactify(&sum);
      s.A(k, j) = sum;
    }
  }
  // The last diagonal element has no row below to swap with and no U elements to its right, so it
  // is formed apart. If it is zero, the matrix is singular.
  Cf& last = s.A(n - 1, n - 1);
  for (int j = 0; j < n - 1; ++j)
    if (uint16_t code = SubtractProduct(&last, s.A(n - 1, j), s.A(j, n - 1))) return code;
  StatCFracExactify(&last);
  uint16_t zero = StatCFracIsZero(last);
  if (zero == 1) return kStatNoSolution;
  if (zero != 6) return zero != 0 ? zero : kCannotSolve;
  return kStatOk;
}

uint16_t ReadElement(const char* folder, const char* name, uint8_t kinds, int r, int c, Cf* out) {
  CBCD z{};
  uint32_t size = kinds == 0x01 ? sizeof(OBCD) : sizeof(CBCD);
  if (McsReadMatrixElement(folder, name, size, static_cast<uint32_t>(r), static_cast<uint32_t>(c), nullptr, &z) != 0)
    return kStatMemory;
  // For a real matrix only the real part was read, so the imaginary part is set to a proper
  // decimal zero.
  if (kinds == 0x01) z.im = StatDigit(0);
  if (!StatIsFinite(z.re) || !StatIsFinite(z.im)) return kStatIncorrectArgument;
  // The code is ignored: 18 merely means that the element stays decimal, and non-finite values
  // were refused above.
  StatCFracFromComplex(z, out);
  return kStatOk;
}

uint16_t Kinds(const char* folder, const char* name, uint8_t* kinds) {
  if (McsGetMatrixElementTypes(folder, name, kinds) != 0) return kStatMemory;
  // Only an all-real (0x01) or all-complex (0x02) matrix is accepted; ReadElement relies on this
  // to pick one element size for all reads.
  return *kinds == 0x01 || *kinds == 0x02 ? uint16_t{kStatOk} : uint16_t{kCannotSolve};
}

// Writes x_i as a real element unless it is complex or the element held is.
uint16_t WriteSolution(const char* folder, const char* name, int i, const CBCD& value) {
  uint32_t size = 0;
  uint8_t type = 0;
  // The element of x must already exist, since its present size decides the form written: 3 + 0i
  // goes into a real element as 3, but into a complex one as a complex number.
  if (McsGetMatrixElement(folder, name, static_cast<uint32_t>(i), 0, &size, nullptr, &type) != 0) return kStatMemory;
  bool real = size != sizeof(CBCD) && BcdComplexIsReal(&value) == 1;
  int32_t code = real ? McsWriteMatrixElement(folder, name, sizeof(OBCD), static_cast<uint32_t>(i), 0, kElementReal,
                                              &value.re)
                      : McsWriteMatrixElement(folder, name, sizeof(CBCD), static_cast<uint32_t>(i), 0,
                                              kElementComplex, &value);
  return code == 0 ? uint16_t{kStatOk} : uint16_t{kStatMemory};
}

uint16_t Solve(uint16_t n, const char* folder, const char* an, const char* bn, const char* xn) {
  BusyBegin();
  if (n == 0) return kStatIncorrectArgument;
  uint8_t ka = 0, kb = 0;
  if (uint16_t code = Kinds(folder, an, &ka)) return code;
  if (uint16_t code = Kinds(folder, bn, &kb)) return code;
  System s;
  s.n = n;
  s.a.resize(static_cast<size_t>(n) * n);
  s.b.resize(n);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c)
      if (uint16_t code = ReadElement(folder, an, ka, r, c, &s.A(r, c))) return code;
    if (uint16_t code = ReadElement(folder, bn, kb, r, 0, &s.b[r])) return code;
  }
  std::vector<CBCD> x(n);
  if (n == 2) {
    Cf det = s.A(0, 0);
    if (uint16_t code = StatCFracMultiply(&det, s.A(1, 1))) return code;
    // The cancellation rule applies to the determinant too, so one that differs from zero only by
    // rounding is answered as no solution.
    if (uint16_t code = SubtractProduct(&det, s.A(0, 1), s.A(1, 0))) return code;
    if (StatCFracIsZero(det) == 1) return kStatNoSolution;
    // x0 = (a11/det) b0 - (a01/det) b1; x1 = -((a10/det) b0 - (a00/det) b1).
    auto term = [&](Cf coefficient, const Cf& rhs, Cf* out) {
      uint16_t code = StatCFracDivide(&coefficient, det);
      if (code == 0) code = StatCFracMultiply(&coefficient, rhs);
      *out = coefficient;
      return code;
    };
    // For 2x + y = 5 and x + 3y = 10, det is 5: x0 = (3/5)·5 - (1/5)·10 = 1 and x1 = -((1/5)·5 -
    // (2/5)·10) = 3.
    Cf p{}, q{};
    uint16_t code = term(s.A(1, 1), s.b[0], &p);
    if (code == 0) code = term(s.A(0, 1), s.b[1], &q);
    if (code == 0) code = StatCFracSubtract(&p, q);
    if (code != 0) return code;
    x[0] = Complex(p);
    code = term(s.A(1, 0), s.b[0], &p);
    if (code == 0) code = term(s.A(0, 0), s.b[1], &q);
    if (code == 0) code = StatCFracSubtract(&p, q);
    if (code == 0) code = StatCFracNegate(&p);
    if (code != 0) return code;
    x[1] = Complex(p);
  } else {
    // CroutDecompose divides row 0 by A(0, 0) without a test of its own, so column 0 is pivoted
    // here first.
    if (uint16_t code = PivotRows(s, 0)) return code;
    if (uint16_t stop = StatPollBreak()) return stop;
    if (uint16_t code = CroutDecompose(s)) return code;
    if (uint16_t stop = StatPollBreak()) return stop;
    // Forward substitution solves L·y = b from the top; b already follows the row swaps.
    std::vector<Cf> y(n);
    for (int i = 0; i < n; ++i) {
      Cf sum = s.b[i];
      for (int j = 0; j < i; ++j)
        if (uint16_t code = SubtractProduct(&sum, s.A(i, j), y[j])) return code;
      if (uint16_t code = StatCFracDivide(&sum, s.A(i, i))) return code;
      StatCFracExactify(&sum);
      y[i] = sum;
    }
    // Back substitution solves U·x = y from the bottom, with no division because U's diagonal is
    // 1.
    std::vector<Cf> solution(n);
    for (int i = n - 1; i >= 0; --i) {
      Cf sum = y[i];
      for (int j = i + 1; j < n; ++j)
        if (uint16_t code = SubtractProduct(&sum, s.A(i, j), solution[j])) return code;
      StatCFracExactify(&sum);
      solution[i] = sum;
    }
    for (int i = 0; i < n; ++i) x[i] = Complex(solution[i]);
  }
  for (int i = 0; i < n; ++i)
    if (!StatIsFinite(x[i].re) || !StatIsFinite(x[i].im)) return kCannotSolve;
  for (int i = 0; i < n; ++i)
    if (uint16_t code = WriteSolution(folder, xn, i, x[i])) return code;
  return kStatOk;
}

}  // namespace

uint16_t StatSolveLinearSystem(uint16_t n, const char* folder, const char* a, const char* b, const char* x) {
  // Every non-zero code leads to the deletion, a Break or a rejected argument included, so a
  // caller that needs A or b afterwards must keep its own copy.
  uint16_t code = Solve(n, folder, a, b, x);
  if (code != 0) {
    // By contract the failing solver takes its operands with it.
    McsDeleteItem(folder, a);
    McsDeleteItem(folder, b);
    McsDeleteItem(folder, x);
  }
  return code;
}

// Gaussian elimination in decimals: pivot search, row exchange,
// elimination below the pivot and back substitution.
#include "plot/framework/functions/linear_solver.h"

#include <utility>

#include "numbers/obcd_values.h"
#include "plot/framework/plot_numbers.h"

// Only LinearSolveIsZero reads this, so it changes the last pivot's test and back substitution,
// while the other pivots are held to PivotTooSmall at either setting. A last pivot of 1e-15 counts
// as singular at 1 and is solved at 0.
uint8_t coarsePivotTolerance = 1;

namespace {

const OBCD& PivotLimit() {
  static const OBCD limit = PlotDecimal("1E-30");
  return limit;
}

bool PivotTooSmall(const OBCD& v) { return ObcdLess(ObcdAbs(v), PivotLimit()) != 0; }

OBCD& At(OBCD* A, uint32_t stride, int32_t r, int32_t c) { return A[static_cast<size_t>(r) * stride + c]; }
const OBCD& At(const OBCD* A, uint32_t stride, int32_t r, int32_t c) {
  return A[static_cast<size_t>(r) * stride + c];
}

}  // namespace

bool LinearSolveIsZero(const OBCD& v) { return coarsePivotTolerance != 0 ? ObcdIsNearlyZero(v) : PivotTooSmall(v); }

OBCD LinearSolveDivide(const OBCD& a, const OBCD& b) { return ObcdDivide(a, b); }

int32_t LinearSolveFindPivot(int32_t n, const OBCD* A, uint32_t stride, int32_t k) {
  int32_t p = k;
  OBCD largest = ObcdAbs(At(A, stride, k, k));
  for (int32_t r = k + 1; r < n; ++r) {
    const OBCD v = ObcdAbs(At(A, stride, r, k));
    if (ObcdGreater(v, largest)) {
      largest = v;
      p = r;
    }
  }
  return p;
}

// Starts at column k because the entries to the left belong to columns already eliminated and are
// not read again.
void LinearSolveSwapRows(int32_t n, OBCD* A, OBCD* b, uint32_t stride, int32_t k, int32_t p) {
  for (int32_t c = k; c < n; ++c) std::swap(At(A, stride, k, c), At(A, stride, p, c));
  std::swap(b[k], b[p]);
}

// Adds a multiple of row k to each row below it so that column k would cancel: with pivot 2 and
// entry 6, f is -0.5 and m is -3. The cancelled entries are not written as zeros, so what lies
// below the diagonal afterwards is stale.
void LinearSolveEliminate(int32_t n, OBCD* A, OBCD* b, uint32_t stride, int32_t k) {
  const OBCD f = ObcdNegate(LinearSolveDivide(ObcdFromInt(1), At(A, stride, k, k)));
  for (int32_t r = k + 1; r < n; ++r) {
    const OBCD m = ObcdMultiply(At(A, stride, r, k), f);
    b[r] = ObcdPlus(b[r], ObcdMultiply(m, b[k]));
    for (int32_t c = k + 1; c < n; ++c)
      At(A, stride, r, c) = ObcdPlus(At(A, stride, r, c), ObcdMultiply(m, At(A, stride, k, c)));
  }
}

void LinearSolveBackSubstitute(int32_t n, const OBCD* A, const OBCD* b, OBCD* x, uint32_t stride) {
  // Runs from the last row up, since row r needs every x[c] to its right already solved.
  for (int32_t r = n - 1; r >= 0; --r) {
    OBCD s = ObcdZero();
    for (int32_t c = r + 1; c < n; ++c) s = ObcdPlus(s, ObcdMultiply(At(A, stride, r, c), x[c]));
    const OBCD& pivot = At(A, stride, r, r);
    x[r] = LinearSolveIsZero(pivot) ? ObcdZero() : LinearSolveDivide(ObcdMinus(b[r], s), pivot);
  }
}

uint32_t SolveLinearSystem(int32_t n, OBCD* A, OBCD* b, OBCD* x, uint32_t* singular, uint32_t stride) {
  *singular = 0;
  if (n < 1) return 1;
  // The return value is 1 whether or not this succeeds, so only *singular tells the caller if x[0]
  // was written.
  if (n == 1) {
    if (PivotTooSmall(A[0])) *singular = 1;
    else x[0] = LinearSolveDivide(b[0], A[0]);
    return 1;
  }
  for (int32_t k = 0; k < n - 1; ++k) {
    const int32_t p = LinearSolveFindPivot(n, A, stride, k);
    // Row p holds the column's largest entry, so if that is too small no row can serve. A and b
    // keep the changes of the earlier steps.
    if (PivotTooSmall(At(A, stride, p, k))) {
      *singular = 1;
      return 1;
    }
    if (p != k) LinearSolveSwapRows(n, A, b, stride, k, p);
    LinearSolveEliminate(n, A, b, stride, k);
  }
  // The last pivot is tested too: a zero there (by the back substitution's
  // own test, which is the pivot search's 1e-30 under the fine tolerance)
  // is a singular system, never a solution with a made-up 0 in it.
  if (LinearSolveIsZero(At(A, stride, n - 1, n - 1))) {
    *singular = 1;
    return 1;
  }
  LinearSolveBackSubstitute(n, A, b, x, stride);
  return 0;
}

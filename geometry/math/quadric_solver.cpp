/*
 * Reduces a small linear system with one quadric to a single quadratic and turns its roots back
 * into full solutions. Elimination brings the linear rows to triangular form, the remaining
 * freedom becomes a line v + t·u, and putting that line into the quadric gives the quadratic in t.
 * Columns are exchanged on the way, so the solutions come out permuted and the recorded exchanges
 * are undone last. The circle and cone entry points only fill in the quadric and the fixed values
 * before calling the same solver.
 */
#include "geometry/math/quadric_solver.h"

#include <initializer_list>
#include <utility>

#include "geometry/math/geometry_constants.h"
#include "numbers/obcd_values.h"

namespace {


bool BelowTolerance(const OBCD& x) { return ObcdLess(ObcdAbs(x), GeometryTolerance()) != 0; }

// The column exchanges made on the way, undone on the solutions at the end.
struct Exchanges {
  int32_t from[2 * kQuadricMaxVariables + 2]{};
  int32_t to[2 * kQuadricMaxVariables + 2]{};
  int32_t count = 0;
};

// Exchanges columns i and j of A (rows 1 … m), of w and of Q (rows and
// columns), and records it.
void ExchangeColumns(QuadricSystem& s, int32_t m, int32_t i, int32_t j, Exchanges& record) {
  if (i == j) return;
  for (int32_t r = 1; r <= m; ++r) std::swap(s.a[r][i], s.a[r][j]);
  // The fixed value travels with its variable, so w[j] still belongs to column j whichever
  // variables end up in the last k places.
  std::swap(s.w[i], s.w[j]);
  for (int32_t r = 1; r <= s.n + 1; ++r) std::swap(s.q[r][i], s.q[r][j]);
  for (int32_t c = 1; c <= s.n + 1; ++c) std::swap(s.q[i][c], s.q[j][c]);
  record.from[record.count] = i;
  record.to[record.count] = j;
  ++record.count;
}

// xᵀQy over the extended indices, accumulated from zero.
OBCD Form(const QuadricSystem& s, const OBCD* x, const OBCD* y) {
  OBCD sum = GeometryZero();
  for (int32_t i = 1; i <= s.n + 1; ++i)
    for (int32_t j = 1; j <= s.n + 1; ++j) sum = ObcdPlus(sum, ObcdTimes(ObcdTimes(x[i], s.q[i][j]), y[j]));
  return sum;
}

// Σ A[i][l]·x[l] over l = i + 1 … n.
OBCD RowTail(const QuadricSystem& s, int32_t i, const OBCD* x) {
  // Reads only entries above i, so back substitution must run from the last row upwards. Columns
  // before i are zero after elimination and are left out.
  OBCD sum = GeometryZero();
  for (int32_t l = i + 1; l <= s.n; ++l) sum = ObcdPlus(sum, ObcdTimes(s.a[i][l], x[l]));
  return sum;
}

}  // namespace

int32_t SolveQuadraticTolerant(OBCD a, OBCD b, OBCD c, OBCD* r1, OBCD* r2, int32_t* degenerate) {
  *degenerate = 0;
  if (ObcdGreater(ObcdAbs(a), GeometryTolerance())) {
    const OBCD d = ObcdMinus(ObcdSquare(b), ObcdTimesInt(ObcdTimes(a, c), 4));
    const OBCD scale = ObcdIsNearlyZero(b) ? GeometryOne() : ObcdAbs(b);
    const OBCD tol = ObcdTimes(GeometryCoarseTolerance(), scale);
    // This is 1/(2a), sign included. For a = −1, b = 3, c = −2 the discriminant is 1 and half is
    // −0.5, so the +√D root is 1 and the other is 2: r1 is not necessarily the larger.
    const OBCD half = ObcdDivide(ObcdDivideByInt(GeometryOne(), 2), a);
    if (ObcdLess(d, ObcdNegate(tol))) return 0;
    // Only r1 is written for a double root, whereas the linear case below sets both.
    if (ObcdLess(ObcdAbs(d), tol)) {
      *r1 = ObcdTimes(ObcdNegate(b), half);
      return 1;
    }
    const OBCD root = ObcdSqrt(d);
    *r1 = ObcdTimes(ObcdPlus(ObcdNegate(b), root), half);
    *r2 = ObcdTimes(ObcdMinus(ObcdNegate(b), root), half);
    return 2;
  }
  if (ObcdGreater(ObcdAbs(b), GeometryTolerance())) {
    *r1 = *r2 = ObcdDivide(ObcdNegate(c), b);
    return 1;
  }
  *r1 = *r2 = GeometryZero();
  *degenerate = 1;
  return 0;
}

int32_t SolveQuadricSystem(QuadricSystem s, QuadricSolution* x1, QuadricSolution* x2, int32_t* status) {
  *status = 0;
  const int32_t n = s.n, k = s.k, m = n - k - 1;
  // Keeps the 1-based indices inside the fixed arrays and leaves at least one variable free. With
  // m = 0 there are no equations and the quadric alone decides.
  if (n < 1 || n > kQuadricMaxVariables || k < 0 || m < 0) {
    *status = 1;
    return 0;
  }
  Exchanges record;

  // Forward elimination with full pivoting.
  for (int32_t step = 1; n - k >= 3 && step <= n - k - 2 && *status == 0; ++step) {
    int32_t pr = step, pc = step;
    OBCD best = ObcdAbs(s.a[step][step]);
    for (int32_t i = step; i <= m; ++i)
      for (int32_t j = step; j <= n; ++j)
        if (ObcdGreater(ObcdAbs(s.a[i][j]), best)) {
          best = ObcdAbs(s.a[i][j]);
          pr = i;
          pc = j;
        }
    if (BelowTolerance(best)) {
      *status = 1;
      break;
    }
    ExchangeColumns(s, m, step, pc, record);
    for (int32_t j = 1; j <= n; ++j) std::swap(s.a[step][j], s.a[pr][j]);
    std::swap(s.b[step], s.b[pr]);
    for (int32_t i = step + 1; i <= m; ++i) {
      // f is taken before the row changes, since the loop below clears a[i][step] itself.
      const OBCD f = ObcdDivide(s.a[i][step], s.a[step][step]);
      s.b[i] = ObcdMinus(s.b[i], ObcdTimes(f, s.b[step]));
      for (int32_t j = step; j <= n; ++j) s.a[i][j] = ObcdMinus(s.a[i][j], ObcdTimes(f, s.a[step][j]));
    }
  }
  if (*status != 0) return 0;

  // The last k columns become the fixed variables and column n − k the free
  // parameter: the smallest coefficients of the last equation go there.
  for (int32_t j = 1; j <= k + 1; ++j) {
    const int32_t target = n - j + 1;
    int32_t pick = target;
    if (m >= 1) {
      OBCD smallest = ObcdAbs(s.a[m][target]);
      // The search starts at column m, as earlier columns hold pivots already chosen. Once the k +
      // 1 smallest coefficients have moved back, the largest is left in column m as the last
      // pivot.
      for (int32_t col = m; col <= target; ++col)
        if (ObcdLess(ObcdAbs(s.a[m][col]), smallest)) {
          smallest = ObcdAbs(s.a[m][col]);
          pick = col;
        }
    }
    ExchangeColumns(s, m, pick, target, record);
  }

  const int32_t free = n - k;
  int32_t count = 0;
  for (int32_t attempt = 1; attempt <= (n > 1 ? n - 1 : 1); ++attempt) {
    if (attempt > 1) ExchangeColumns(s, m, n - attempt + 1, n, record);
    // The solution line v + t·u of the linear part.
    OBCD u[kQuadricMaxVariables + 2]{}, v[kQuadricMaxVariables + 2]{};
    // The extra coordinate is 0 in u and 1 in v, so v + t·u keeps x(n+1) = 1 for every t and the
    // quadric's linear and constant terms count correctly.
    u[n + 1] = GeometryZero();
    v[n + 1] = GeometryOne();
    for (int32_t j = free + 1; j <= n; ++j) {
      u[j] = GeometryZero();
      v[j] = s.w[j];
    }
    u[free] = GeometryOne();
    v[free] = GeometryZero();
    for (int32_t i = m; i >= 1; --i) {
      // Elimination has not tested the pivot of row m, so it is tested here before dividing.
      if (BelowTolerance(s.a[i][i])) {
        *status = 1;
        return 0;
      }
      u[i] = ObcdDivide(ObcdNegate(RowTail(s, i, u)), s.a[i][i]);
      v[i] = ObcdDivide(ObcdMinus(s.b[i], RowTail(s, i, v)), s.a[i][i]);
    }
    // These are the coefficients of t², t and 1 in (v + t·u)ᵀQ(v + t·u). The roots go straight
    // into the free variable's slot of each solution.
    const OBCD alpha = Form(s, u, u);
    const OBCD beta = ObcdPlus(Form(s, u, v), Form(s, v, u));
    const OBCD gamma = Form(s, v, v);
    int32_t degenerate = 0;
    count = SolveQuadraticTolerant(alpha, beta, gamma, &x1->x[free], &x2->x[free], &degenerate);
    if (degenerate == 0) break;
  }

  // Both records are filled whatever the count, so a caller may use only the first count of them.
  // The pivots need no new test, having passed the one above.
  for (QuadricSolution* x : {x1, x2}) {
    for (int32_t j = free + 1; j <= n; ++j) x->x[j] = s.w[j];
    for (int32_t i = m; i >= 1; --i) x->x[i] = ObcdDivide(ObcdMinus(s.b[i], RowTail(s, i, x->x)), s.a[i][i]);
    // Exchanges do not commute, so they are undone from the newest to the oldest. After (1, 3) and
    // then (3, 4), the pair (3, 4) has to be swapped back first.
    for (int32_t e = record.count - 1; e >= 0; --e) std::swap(x->x[record.from[e]], x->x[record.to[e]]);
  }
  return count;
}

namespace {

int32_t SolveWithSignedQuadric(QuadricSystem s, QuadricSolution* x1, QuadricSolution* x2, int32_t* status, int32_t p,
                               const OBCD* centre, const OBCD& r, bool cone) {
  const int32_t e = s.n + 1;
  for (int32_t i = 1; i <= e; ++i) {
    for (int32_t j = 1; j <= e; ++j) s.q[i][j] = GeometryZero();
    if (i <= s.n) s.w[i] = GeometryZero();
  }
  OBCD constant = GeometryZero();
  for (int32_t i = 1; i <= p; ++i) {
    const bool negative = cone && i == p;
    const OBCD& c = centre[i - 1];
    s.w[i] = c;
    s.q[i][i] = negative ? ObcdFromInt(-1) : GeometryOne();
    // Expanding (x − P)² gives x² − 2Px + P², and the middle term is split evenly over the two
    // symmetric entries as −P each. The subtracted square of a cone flips all three signs.
    s.q[i][e] = s.q[e][i] = negative ? c : ObcdNegate(c);
    constant = negative ? ObcdMinus(constant, ObcdSquare(c)) : ObcdPlus(constant, ObcdSquare(c));
  }
  // For a circle about (3, 4) with r = 5 this is 9 + 16 − 25 = 0, as it must be for a circle
  // through the origin.
  s.q[e][e] = ObcdMinus(constant, ObcdSquare(r));
  return SolveQuadricSystem(s, x1, x2, status);
}

}  // namespace

int32_t SolveWithCircleQuadric(QuadricSystem system, QuadricSolution* x1, QuadricSolution* x2, int32_t* status,
                               int32_t p, const OBCD* centre, const OBCD& r) {
  return SolveWithSignedQuadric(system, x1, x2, status, p, centre, r, false);
}

int32_t SolveWithConeQuadric(QuadricSystem system, QuadricSolution* x1, QuadricSolution* x2, int32_t* status,
                             int32_t p, const OBCD* centre, const OBCD& r) {
  return SolveWithSignedQuadric(system, x1, x2, status, p, centre, r, true);
}

/*
 * Reduces each tangency problem to linear equations in x, y and R. Circle conditions are
 * subtracted in pairs to lose their squares, while line conditions are linear already. Three lines
 * give three rows, which SolveLinear3 solves directly. With a circle among the conditions there
 * are two rows, and SolveLinearWithQuadric adds the second circle's own condition, or the single
 * circle's, as a quadric. Its answers, up to two, go through Choose, which drops unusable radii
 * and settles a tie with a side test times the caller's choice.
 */
#include "geometry/math/circles_from_conditions.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/quadric_solver.h"
#include "numbers/obcd_values.h"
#include "plot/math/linear_system.h"

namespace {

OBCD Int(int32_t n) { return ObcdFromInt(n); }

// The difference of two squared circle conditions (the R² terms cancel):
// 2(Cj − Ci)·X + 2(kj·rj − ki·ri)·R = (ri − rj)(ri + rj) + (Cj − Ci)·(Cj + Ci).
LinearRow3 CircleRow(const OBCDPoint& ci, const OBCD& ri, int32_t ki, const OBCDPoint& cj, const OBCD& rj,
                     int32_t kj) {
  // The R² terms are ki²·R² and kj²·R², so they cancel only when ki² = kj². Circles of radius 1 at
  // (0, 0) and (4, 0) with both k = 1 give d = (4, 0), kr = 0 and right = 16, that is 8x = 16: the
  // centre lies on x = 2.
  const OBCDPoint d = cj - ci;
  const OBCD kr = ObcdMinus(ObcdTimes(Int(kj), rj), ObcdTimes(Int(ki), ri));
  const OBCD right =
      ObcdPlus(ObcdTimes(ObcdMinus(ri, rj), ObcdPlus(ri, rj)), OBCDPoint::Dot(d, cj + ci));
  return {ObcdTimesInt(d.x, 2), ObcdTimesInt(d.y, 2), ObcdTimesInt(kr, 2), right};
}

// N·X − s·R = s·d − c, or N·X = s·d − c when k is 0.
LinearRow3 LineRow(const OBCDLine& line, const OBCD& d, int32_t k, int32_t s) {
  // The sign s says on which side of the line the centre lies. For the line y = 0 with normal (0,
  // 1) and d = 0, s = 1 gives y = R and s = −1 gives y = −R.
  const OBCD right = ObcdMinus(ObcdTimes(Int(s), d), line.c);
  return {line.a, line.b, k != 0 ? ObcdNegate(Int(s)) : GeometryZero(), right};
}

// Steps shared by the three solvers with a quadric: count ≤ 0 fails; one
// solution stands when its R ≥ 0; of two, those with R ≤ 0 go and the
// tie-break (a side test of S1 times the choice) picks among two left.
template <class Side>
void Choose(OBCDCircle* out, int32_t count, int32_t status, const OBCDCircle& s1, const OBCDCircle& s2,
            int32_t choice, int32_t* failed, Side side) {
  *failed = 1;
  *out = OBCDCircle(GeometryZero(), GeometryZero(), GeometryOne());
  // The failure circle and failed = 1 are already in place, so an early return from here on
  // reports failure. The solutions may be read only after this test.
  if (status != 0 || count <= 0) return;
  if (count == 1) {
    if (ObcdLess(s1.radius, GeometryZero())) return;
    *out = s1;
    *failed = 0;
    return;
  }
  // The test is strict here, so of two solutions one with R = 0 is dropped, though a lone one
  // stands. Radii 3 and −1 leave the first without asking for a side. With both left, a product of
  // 0 picks S1.
  const bool keep1 = ObcdGreater(s1.radius, GeometryZero()), keep2 = ObcdGreater(s2.radius, GeometryZero());
  if (!keep1 && !keep2) return;
  *failed = 0;
  if (keep1 != keep2) {
    *out = keep1 ? s1 : s2;
    return;
  }
  *out = side(s1) * choice >= 0 ? s1 : s2;
}

}  // namespace

void SolveLinear3(OBCDVector3* out, const LinearRow3& row1, const LinearRow3& row2, const LinearRow3& row3,
                  int32_t* failed) {
  const LinearRow3* rows[3] = {&row1, &row2, &row3};
  OBCD a[9], b[3], x[3];
  for (int i = 0; i < 3; ++i) {
    // The matrix is filled row by row, the unknowns in the order x, y, R.
    a[3 * i] = rows[i]->a;
    a[3 * i + 1] = rows[i]->b;
    a[3 * i + 2] = rows[i]->c;
    b[i] = rows[i]->d;
  }
  uint32_t singular = 0;
  SolveLinearSystem(3, a, b, x, &singular, 3);
  *failed = singular != 0 ? 1 : 0;
  // When the system is singular, out keeps its old value, so callers must look at failed first.
  if (singular == 0) *out = {x[0], x[1], x[2]};
}

int32_t SolveLinearWithQuadric(const LinearRow3& row1, const LinearRow3& row2, const OBCDPoint& p, const OBCD& rho,
                               int32_t k, OBCDCircle* s1, OBCDCircle* s2, int32_t* status) {
  QuadricSystem s;
  s.n = 3;
  const LinearRow3* rows[2] = {&row1, &row2};
  for (int i = 0; i < 2; ++i) {
    // The solver's arrays count from 1; the unknowns 1, 2 and 3 are x, y and R.
    s.a[i + 1][1] = rows[i]->a;
    s.a[i + 1][2] = rows[i]->b;
    s.a[i + 1][3] = rows[i]->c;
    s.b[i + 1] = rows[i]->d;
  }
  QuadricSolution x1, x2;
  int32_t count = 0;
  if (k == 0) {
    // Squaring and taking the root drops the sign of ρ, which matters because the callers pass −r:
    // ρ = −2 gives 4 and then 2. The quadric binds x and y alone here, and R follows from the
    // rows.
    OBCD r = ObcdSquare(rho);
    if (ObcdGreater(r, GeometryTolerance())) r = ObcdSqrt(r);
    const OBCD centre[2] = {p.x, p.y};
    count = SolveWithCircleQuadric(s, &x1, &x2, status, 2, centre, r);
  } else {
    // The apex lies at height k·ρ. With ρ = −r and k = ±1 the cone reads |X − P| = |R + k·r|,
    // which equals the circle condition |r + k·R|. For r = 2 and k = 1 the apex is at R = −2.
    const OBCD apex[3] = {p.x, p.y, ObcdTimes(Int(k), rho)};
    count = SolveWithConeQuadric(s, &x1, &x2, status, 3, apex, GeometryZero());
  }
  *s1 = OBCDCircle(x1.x[1], x1.x[2], x1.x[3]);
  *s2 = OBCDCircle(x2.x[1], x2.x[2], x2.x[3]);
  return count;
}

int32_t RadicalCircleSide(const OBCDCircle& c1, const OBCDCircle& c2, const OBCDCircle& c3, const OBCDCircle& q) {
  const OBCDPoint d2 = c2.centre - c1.centre, d3 = c3.centre - c1.centre;
  if (!ObcdIsNearlyZero(OBCDPoint::Cross(d2, d3))) {
    LinearRow3 rows[3];
    const OBCDCircle* given[3] = {&c1, &c2, &c3};
    for (int i = 0; i < 3; ++i) {
      const OBCDPoint& c = given[i]->centre;
      // The row 2C·M − z = |C|² − r² makes |M|² − z the power of M for this circle. Three rows
      // force one M with the same power for all three.
      const OBCD power = ObcdMinus(ObcdPlus(ObcdSquare(c.x), ObcdSquare(c.y)), ObcdSquare(given[i]->radius));
      rows[i] = {ObcdTimesInt(c.x, 2), ObcdTimesInt(c.y, 2), ObcdFromInt(-1), power};
    }
    OBCDVector3 solution;
    int32_t failed = 0;
    SolveLinear3(&solution, rows[0], rows[1], rows[2], &failed);
    if (failed != 0) return 1;
    const OBCDPoint m(solution.x, solution.y);
    // Unit circles at (0, 0), (4, 0) and (0, 4) give z = 1, M = (2, 2) and power 8 − 1 = 7. The
    // squared distance from M is therefore compared with 7, with no root taken. The absolute value
    // covers an M inside the circles, where the power is negative.
    const OBCD power = ObcdMinus(OBCDPoint::Dot(m, m), solution.z);
    const OBCDPoint away = q.centre - m;
    return ObcdGreater(OBCDPoint::Dot(away, away), ObcdAbs(power)) ? 1 : -1;
  }
  // If C1 and C2 coincide, d2 has no direction and C1 → C3 stands in for it. A centre exactly on
  // the line counts as −1.
  const OBCDPoint& along = ObcdLess(d2.MaxAbs(), GeometryTolerance()) ? d3 : d2;
  return ObcdGreater(OBCDPoint::Cross(along, q.centre - c1.centre), GeometryZero()) ? 1 : -1;
}

void CircleFromThreeCircles(OBCDCircle* out, const OBCDPoint& c1, const OBCD& r1, int32_t k1, const OBCDPoint& c2,
                            const OBCD& r2, int32_t k2, const OBCDPoint& c3, const OBCD& r3, int32_t k3,
                            int32_t choice, int32_t* failed) {
  OBCDCircle s1, s2;
  int32_t status = 0;
  // Both rows involve circle 2, so its quadric together with them implies the conditions of
  // circles 1 and 3 as well.
  const int32_t count = SolveLinearWithQuadric(CircleRow(c1, r1, k1, c2, r2, k2), CircleRow(c2, r2, k2, c3, r3, k3),
                                               c2, ObcdNegate(r2), k2, &s1, &s2, &status);
  Choose(out, count, status, s1, s2, choice, failed, [&](const OBCDCircle& s) {
    return RadicalCircleSide({c1, r1}, {c2, r2}, {c3, r3}, s);
  });
}

void CircleFromTwoCirclesAndLine(OBCDCircle* out, const OBCDPoint& c1, const OBCD& r1, int32_t k1,
                                 const OBCDPoint& c2, const OBCD& r2, int32_t k2, const OBCDLine& line, const OBCD& d,
                                 int32_t k3, int32_t s3, int32_t choice, int32_t* failed) {
  OBCDCircle s1, s2;
  int32_t status = 0;
  const int32_t count = SolveLinearWithQuadric(CircleRow(c1, r1, k1, c2, r2, k2), LineRow(line, d, k3, s3), c2,
                                               ObcdNegate(r2), k2, &s1, &s2, &status);
  // Two solutions are told apart by the side of the line through C1 and C2 on which their centres
  // lie.
  Choose(out, count, status, s1, s2, choice, failed,
         [&](const OBCDCircle& s) { return SideOfLine(c1, c2, s.centre); });
}

void CircleFromCircleAndTwoLines(OBCDCircle* out, const OBCDPoint& c, const OBCD& r, int32_t k, const OBCDLine& line1,
                                 const OBCD& d1, int32_t k1, int32_t s1, const OBCDLine& line2, const OBCD& d2,
                                 int32_t k2, int32_t s2, int32_t choice, int32_t* failed) {
  OBCDCircle a, b;
  int32_t status = 0;
  const int32_t count = SolveLinearWithQuadric(LineRow(line1, d1, k1, s1), LineRow(line2, d2, k2, s2), c,
                                               ObcdNegate(r), k, &a, &b, &status);
  Choose(out, count, status, a, b, choice, failed,
         [&](const OBCDCircle& s) { return SideOfIntersection(c, line1, line2, s.centre); });
}

void CircleFromThreeLines(OBCDCircle* out, const OBCDLine& line1, const OBCD& d1, int32_t k1, int32_t s1,
                          const OBCDLine& line2, const OBCD& d2, int32_t k2, int32_t s2, const OBCDLine& line3,
                          const OBCD& d3, int32_t k3, int32_t s3, int32_t* failed) {
  OBCDVector3 x;
  // No quadric means at most one solution, so there is no choice; the signs s select the circle.
  // The lines x = 0, y = 0 and 4 − x = 0, with s = 1 and d = 0, give x = R, y = R and x + R = 4:
  // centre (2, 2), radius 2.
  SolveLinear3(&x, LineRow(line1, d1, k1, s1), LineRow(line2, d2, k2, s2), LineRow(line3, d3, k3, s3), failed);
  *out = *failed != 0 ? OBCDCircle(GeometryZero(), GeometryZero(), GeometryZero()) : OBCDCircle(x.x, x.y, x.z);
}

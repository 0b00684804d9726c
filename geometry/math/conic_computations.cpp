/*
 * Finds where a line meets a conic and which lines touch it, and builds conics from foci or a
 * directrix. The first two tasks share one scheme: linear conditions go into a QuadricSystem's
 * rows, the conic's matrix or its dual into the quadratic part, and SolveQuadricSystem returns up
 * to two solutions. For tangents the unknowns are the line's coefficients (a, b, c). The
 * OBCDMatrix3 members only forward to the free functions.
 */
#include "geometry/math/conic_computations.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/quadric_solver.h"
#include "numbers/obcd_values.h"

namespace {


// The dual matrix in the upper left 3 × 3 block of the line problem's quadric.
void PlaceDual(QuadricSystem& s, const OBCDMatrix3& dual) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.q[i + 1][j + 1] = dual.m[i][j];
  for (int i = 1; i <= 3; ++i) s.w[i] = GeometryOne();
}

int32_t UnpackLines(int32_t count, int32_t status, const QuadricSolution& x1, const QuadricSolution& x2, OBCDLine* l1,
                    OBCDLine* l2) {
  // On a non-zero status nothing is written, and with one solution l2 keeps its old value, so
  // callers must go by status and count.
  if (status != 0) return count;
  if (count >= 1) *l1 = OBCDLine(x1.x[1], x1.x[2], x1.x[3]);
  if (count == 2) *l2 = OBCDLine(x2.x[1], x2.x[2], x2.x[3]);
  return count;
}

}  // namespace

int32_t IntersectLineConic(const OBCDMatrix3& conic, OBCDLine line, OBCDPoint* x1, OBCDPoint* x2, int32_t* status) {
  QuadricSystem s;
  s.n = 2;
  s.a[1][1] = line.a;
  s.a[1][2] = line.b;
  // The solver wants the constant on the right, so a·x + b·y + c = 0 becomes a·x + b·y = −c.
  s.b[1] = ObcdNegate(line.c);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) s.q[i + 1][j + 1] = conic.m[i][j];
  QuadricSolution p1, p2;
  const int32_t count = SolveQuadricSystem(s, &p1, &p2, status);
  if (*status != 0) return count;
  if (count >= 1) *x1 = {p1.x[1], p1.x[2]};
  if (count == 2) *x2 = {p2.x[1], p2.x[2]};
  return count;
}

int32_t TangentLinesThroughPoint(const OBCDMatrix3& dual, OBCDVector3 p, OBCDLine* l1, OBCDLine* l2,
                                 int32_t* status) {
  QuadricSystem s;
  s.n = 3;
  s.k = 1;
  // A line passes through P when a·x + b·y + c·w = 0. For P = (2, 0, 1) that is 2a + c = 0, which
  // x − 2 = 0 meets. The condition leaves the line's scale open.
  s.a[1][1] = p.x;
  s.a[1][2] = p.y;
  s.a[1][3] = p.z;
  PlaceDual(s, dual);
  QuadricSolution x1, x2;
  const int32_t count = SolveQuadricSystem(s, &x1, &x2, status);
  return UnpackLines(count, *status, x1, x2, l1, l2);
}

int32_t TangentLinesWithConditions(const OBCDMatrix3& dual, const OBCDVector3& u, const OBCD& uValue,
                                   const OBCDVector3& v, const OBCD& vValue, OBCDLine* l1, OBCDLine* l2,
                                   int32_t* status) {
  QuadricSystem s;
  s.n = 3;
  for (int j = 0; j < 3; ++j) {
    s.a[1][j + 1] = u.Component(j);
    s.a[2][j + 1] = v.Component(j);
  }
  // For the unit circle, U = (1, 0, 0) with u = 1 and V = (0, 1, 0) with v = 0 fix the normal (1,
  // 0), and the dual leaves c = ±1, the tangents x = ±1.
  s.b[1] = uValue;
  s.b[2] = vValue;
  PlaceDual(s, dual);
  QuadricSolution x1, x2;
  const int32_t count = SolveQuadricSystem(s, &x1, &x2, status);
  return UnpackLines(count, *status, x1, x2, l1, l2);
}

int32_t OBCDMatrix3::IntersectLine(const OBCDLine& line, OBCDPoint* x1, OBCDPoint* x2, int32_t* status) const {
  return IntersectLineConic(*this, line, x1, x2, status);
}

int32_t OBCDMatrix3::TangentLinesThroughPoint(const OBCDVector3& p, OBCDLine* l1, OBCDLine* l2,
                                              int32_t* status) const {
  // The leading :: is needed, because inside the class the plain name finds this member and hides
  // the free function.
  return ::TangentLinesThroughPoint(*this, p, l1, l2, status);
}

int32_t OBCDMatrix3::TangentLinesWithConditions(const OBCDVector3& u, const OBCD& uValue, const OBCDVector3& v,
                                                const OBCD& vValue, OBCDLine* l1, OBCDLine* l2,
                                                int32_t* status) const {
  return ::TangentLinesWithConditions(*this, u, uValue, v, vValue, l1, l2, status);
}

void CentralConicRecord(OBCDEllipse* out, OBCDPoint f1, OBCDPoint f2, OBCD b, uint32_t hyperbola) {
  const OBCDPoint m = Midpoint(f1, f2);
  OBCDPoint u = f2 - f1;
  u.Normalize();
  const OBCDPoint v = u.UnitNormal();
  const OBCD c = OBCDPoint::Distance(f1, m);
  // Foci 6 apart give c = 3, and an ellipse with b = 4 gets a = 5. A hyperbola needs b ≤ c for a
  // real root.
  const OBCD a = hyperbola != 0 ? ObcdSqrt(ObcdMinus(ObcdSquare(c), ObcdSquare(b)))
                                : ObcdSqrt(ObcdPlus(ObcdSquare(b), ObcdSquare(c)));
  *out = OBCDEllipse(m, m + OBCDPoint::ScaleBy(a, u), m + OBCDPoint::ScaleBy(b, v), hyperbola);
}

void CentralConicFromFociAndPoint(OBCDEllipse* out, OBCDPoint f1, OBCDPoint f2, OBCDPoint p, uint32_t hyperbola) {
  // The distances from P to the foci add up to 2a on an ellipse and differ by 2a on a hyperbola.
  // With foci (±3, 0) and P = (0, 4) both are 5, so a = 5 and b = 4, from which CentralConicRecord
  // finds a again.
  const OBCD d1 = OBCDPoint::Distance(p, f1), d2 = OBCDPoint::Distance(p, f2);
  const OBCD c = ObcdDivideByInt(OBCDPoint::Distance(f1, f2), 2);
  OBCD b;
  if (hyperbola != 0) {
    const OBCD a = ObcdDivideByInt(ObcdAbs(ObcdMinus(d1, d2)), 2);
    b = ObcdSqrt(ObcdMinus(ObcdSquare(c), ObcdSquare(a)));
  } else {
    const OBCD a = ObcdDivideByInt(ObcdPlus(d1, d2), 2);
    b = ObcdSqrt(ObcdMinus(ObcdSquare(a), ObcdSquare(c)));
  }
  CentralConicRecord(out, f1, f2, b, hyperbola);
}

void ParabolaRecord(OBCDEllipse* out, const OBCDPoint& focus, const OBCDLine& directrix) {
  out->SetParabola(focus, directrix);
}

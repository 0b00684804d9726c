/*
 * Evaluates, moves and inverts conics held as symmetric 3×3 matrices. SetSymmetric lays the six
 * coefficients out on both sides of the diagonal; QuadraticForm and DualConic read just the upper
 * half, so they depend on that symmetry. TransformConic preserves it up to rounding, because
 * Nᵀ·M·N of a symmetric M is symmetric.
 */
#include "geometry/math/obcd_matrix3.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_transform.h"
#include "numbers/obcd_values.h"

OBCDMatrix3::OBCDMatrix3() {
  SetSymmetric(GeometryOne(), GeometryOne(), GeometryZero(), GeometryZero(), GeometryZero(), ObcdFromInt(-1));
}

OBCDMatrix3::OBCDMatrix3(const OBCD& a, const OBCD& b, const OBCD& c, const OBCD& d, const OBCD& e, const OBCD& f) {
  SetSymmetric(a, b, c, d, e, f);
}

OBCDMatrix3 OBCDMatrix3::Identity() {
  // The default constructor leaves the unit circle with −1 in m22, so all nine entries are
  // overwritten.
  OBCDMatrix3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = i == j ? GeometryOne() : GeometryZero();
  return r;
}

void OBCDMatrix3::SetSymmetric(const OBCD& a, const OBCD& b, const OBCD& c, const OBCD& d, const OBCD& e,
                               const OBCD& f) {
  m[0][0] = a;
  m[1][1] = b;
  m[2][2] = f;
  m[0][1] = m[1][0] = c;
  m[0][2] = m[2][0] = d;
  m[1][2] = m[2][1] = e;
}

bool OBCDMatrix3::IsClose(const OBCDMatrix3& other, const OBCD& tolerance) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (ObcdGreater(ObcdAbs(ObcdMinus(m[i][j], other.m[i][j])), tolerance)) return false;
  return true;
}

OBCD OBCDMatrix3::QuadraticForm(const OBCD& x, const OBCD& y) const { return QuadraticForm(x, y, GeometryOne()); }

OBCD OBCDMatrix3::QuadraticForm(const OBCD& x, const OBCD& y, const OBCD& w) const {
  OBCD s = ObcdTimes(m[0][0], ObcdSquare(x));
  // A mixed term stands twice in the symmetric matrix, here as m01 and m10, so one is read and
  // doubled.
  s = ObcdPlus(s, ObcdTimesInt(ObcdTimes(m[0][1], ObcdTimes(x, y)), 2));
  s = ObcdPlus(s, ObcdTimes(m[1][1], ObcdSquare(y)));
  s = ObcdPlus(s, ObcdTimesInt(ObcdTimes(m[0][2], ObcdTimes(x, w)), 2));
  s = ObcdPlus(s, ObcdTimesInt(ObcdTimes(m[1][2], ObcdTimes(y, w)), 2));
  return ObcdPlus(s, ObcdTimes(m[2][2], ObcdSquare(w)));
}

OBCDPoint OBCDMatrix3::ApplyLinear(const OBCD& x, const OBCD& y) const {
  return {ObcdPlus(ObcdTimes(m[0][0], x), ObcdTimes(m[0][1], y)),
          ObcdPlus(ObcdTimes(m[1][0], x), ObcdTimes(m[1][1], y))};
}

OBCDMatrix3 OBCDMatrix3::Product(const OBCDMatrix3& a, const OBCDMatrix3& b) {
  OBCDMatrix3 r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      OBCD s = GeometryZero();
      for (int k = 0; k < 3; ++k) s = ObcdPlus(s, ObcdTimes(a.m[i][k], b.m[k][j]));
      r.m[i][j] = s;
    }
  return r;
}

void OBCDMatrix3::TransformConic(const OBCDTransform& t) {
  const OBCDMatrix3& n = t.inverse;
  *this = Product(*this, n);
  // The left factor is Nᵀ, hence n.m[k][i]; m is still being read, so the sums go to q first. With
  // N of rows (1, 0, −2), (0, 1, 0), (0, 0, 1) the unit circle gets d = −2 and f = 4 − 1 = 3,
  // which is (x − 2)² + y² = 1.
  OBCDMatrix3 q;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      OBCD s = GeometryZero();
      for (int k = 0; k < 3; ++k) s = ObcdPlus(s, ObcdTimes(n.m[k][i], m[k][j]));
      q.m[i][j] = s;
    }
  *this = q;
}

bool OBCDMatrix3::DualConic(OBCDMatrix3* out) const {
  const OBCD &a = m[0][0], &b = m[1][1], &c = m[0][1], &d = m[0][2], &e = m[1][2], &f = m[2][2];
  OBCD det = ObcdTimes(ObcdTimes(a, b), f);
  det = ObcdMinus(det, ObcdTimes(a, ObcdSquare(e)));
  det = ObcdMinus(det, ObcdTimes(b, ObcdSquare(d)));
  det = ObcdMinus(det, ObcdTimes(ObcdSquare(c), f));
  det = ObcdPlus(det, ObcdTimesInt(ObcdTimes(ObcdTimes(c, d), e), 2));
  if (ObcdIsNearlyZero(det)) return false;
  const OBCD k = ObcdDivide(GeometryOne(), det);
  auto minor = [&](const OBCD& p, const OBCD& q, const OBCD& r, const OBCD& s) {
    return ObcdTimes(ObcdMinus(ObcdTimes(p, q), ObcdTimes(r, s)), k);
  };
  // For x² + y² = 4, det = −4 and k = −0.25, so the dual is (1, 1, 0, 0, 0, −0.25); the tangent
  // (1, 0, −2) then yields 1 − 0.25·4 = 0.
  out->SetSymmetric(minor(b, f, e, e), minor(a, f, d, d), minor(d, e, c, f), minor(c, e, b, d), minor(c, d, a, e),
                    minor(a, b, c, c));
  return true;
}

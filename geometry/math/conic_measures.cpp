// The measures and points of a conic value: semi-axes, foci, focus and
// directrix, the curve parameter and its points, projection, tangency and
// the equation text.
#include <string>
#include <utility>

#include "geometry/math/equation_text.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_transform.h"
#include "numbers/obcd_values.h"

namespace {


// The vector is taken by value, so the caller's own is not normalised.
OBCDPoint Unit(OBCDPoint v) {
  v.Normalize();
  return v;
}

// p in the conic's canonical coordinates, and the transform back.
OBCDPoint Canonical(const OBCDEllipse& e, const OBCDPoint& p, OBCDTransform* t) {
  // The transform leads from canonical coordinates to the plane, hence the inverse for p. Callers
  // use t itself to bring their result back.
  e.GetCanonicalTransform(t);
  return OBCDTransform::ApplyToPoint(t->Inverse(), p);
}

}  // namespace

void OBCDEllipse::GetSemiAxes(OBCD& alpha, OBCD& beta) const {
  alpha = (end1 - centre).Length();
  beta = (end2 - centre).Length();
  // The negative sign marks a hyperbola, so code that needs lengths must square beta or drop the
  // sign.
  if (flag == kConicHyperbola) beta = ObcdNegate(beta);
}

OBCD OBCDEllipse::GetMinorSemiAxis() const {
  OBCD alpha, beta;
  GetSemiAxes(alpha, beta);
  return flag != kConicHyperbola && ObcdGreater(beta, alpha) ? alpha : beta;
}

void OBCDEllipse::GetFoci(OBCDPoint& f1, OBCDPoint& f2) const {
  OBCD alpha = (end1 - centre).Length(), beta = (end2 - centre).Length();
  OBCDPoint u = Unit(end1 - centre);
  OBCD c = GeometryZero();
  if (flag == kConicEllipse) {
    // The foci lie on the longer axis. With end1 at distance 3 and end2 at 5, the swap gives c = 4
    // along the normal; without it the root would be of 9 − 25. For a parabola c stays 0 and both
    // foci are the centre.
    if (ObcdGreater(beta, alpha)) {
      std::swap(alpha, beta);
      u = u.UnitNormal();
    }
    c = ObcdSqrt(ObcdMinus(ObcdSquare(alpha), ObcdSquare(beta)));
  } else if (flag == kConicHyperbola) {
    c = ObcdSqrt(ObcdPlus(ObcdSquare(alpha), ObcdSquare(beta)));
  }
  const OBCDPoint cu = OBCDPoint::ScaleBy(c, u);
  f1 = centre - cu;
  f2 = centre + cu;
}

void OBCDEllipse::GetFocusAndDirectrix(OBCDPoint& focus, OBCDLine& directrix) const {
  focus = end1;
  // For a parabola centre holds the vertex and end1 the focus. Going from the focus through the
  // vertex and as far again reaches the directrix: focus (0, 1) and vertex (0, 0) give y = −1.
  const OBCDPoint w = centre - end1;
  directrix = OBCDLine(Unit(w), centre + w);
}

void OBCDEllipse::SetParabola(const OBCDPoint& focus, const OBCDLine& directrix) {
  // The points are cleared before focus is read, so it must not refer to a point of this same
  // conic.
  centre = end1 = end2 = OBCDPoint();
  OBCDPoint foot;
  FootOfPerpendicular(&foot, focus, directrix);
  centre = Midpoint(focus, foot);
  end1 = focus;
  flag = kConicParabola;
}

void OBCDEllipse::ParameterOf(OBCD* t, const OBCDPoint& p) const {
  *t = GeometryZero();
  OBCDTransform canonical;
  const OBCDPoint q = Canonical(*this, p, &canonical);
  if (flag == kConicEllipse) {
    // The canonical ellipse is the unit circle, and t is the fraction of a full turn. The point
    // (0, −1) gives 0.75, whether its angle comes as −π/2 or 3π/2.
    OBCD s = ObcdDivide(OBCDPoint::Angle(q.x, q.y), GeometryTwoPi());
    if (ObcdLess(s, GeometryZero())) s = ObcdPlus(s, GeometryOne());
    if (ObcdGreater(s, GeometryOne())) s = ObcdMinus(s, GeometryOne());
    *t = s;
  } else if (flag == kConicHyperbola) {
    // Both branches share one parameter: the right one takes 0 to 6, the left one −6 to 0, with
    // the vertices at 3 and −3. Points beyond |y| = sinh 3, about 10, in canonical coordinates are
    // clamped to the end of their range.
    const OBCD limit = ObcdFromInt(3);
    OBCD s = ObcdAsinh(q.y);
    if (ObcdGreater(s, limit)) s = limit;
    if (ObcdLess(s, ObcdNegate(limit))) s = ObcdNegate(limit);
    *t = ObcdGreater(q.x, GeometryZero()) ? ObcdPlus(s, limit) : ObcdMinus(s, limit);
  } else if (flag == kConicParabola) {
    *t = q.x;
  }
}

void OBCDEllipse::PointAt(OBCDPoint* out, OBCD t) const {
  OBCDTransform canonical;
  GetCanonicalTransform(&canonical);
  OBCDPoint q;
  if (flag == kConicEllipse) {
    const OBCD angle = ObcdTimes(GeometryTwoPi(), t);
    q = {ObcdCos(angle), ObcdSin(angle)};
  } else if (flag == kConicHyperbola) {
    // Undoes the shift by 3 made in ParameterOf, so the two must change together. Here t = 0
    // belongs to the right branch.
    if (ObcdLess(t, GeometryZero())) {
      const OBCD s = ObcdPlusInt(t, 3);
      q = {ObcdNegate(ObcdCosh(s)), ObcdSinh(s)};
    } else {
      const OBCD s = ObcdPlusInt(t, -3);
      q = {ObcdCosh(s), ObcdSinh(s)};
    }
  } else if (flag == kConicParabola) {
    q = {t, ObcdSquare(t)};
  }
  *out = OBCDTransform::ApplyToPoint(canonical, q);
}

void OBCDEllipse::ProjectPoint(OBCDPoint* out, const OBCDPoint& p) const {
  *out = p;
  if (flag == kConicEllipse) {
    // The point is moved along the ray from the centre, which in general does not give the nearest
    // point of the ellipse.
    const OBCDPoint u = Unit(p - centre);
    OBCDMatrix3 m;
    GetConicMatrix(&m);
    OBCD q = ObcdPlus(ObcdTimes(m.m[0][0], ObcdSquare(u.x)), ObcdTimes(m.m[1][1], ObcdSquare(u.y)));
    q = ObcdPlus(q, ObcdTimesInt(ObcdTimes(m.m[0][1], ObcdTimes(u.x, u.y)), 2));
    if (ObcdIsNearlyZero(q)) return;
    // This is the conic's form at the centre, where the linear terms along u vanish, leaving s²·q
    // + value = 0. For x²/4 + y² − 1 and u = (1, 0), q = 1/4 and value = −1 give s = 2.
    const OBCD value = ObcdPlus(ObcdPlus(m.m[2][2], ObcdTimes(m.m[0][2], centre.x)), ObcdTimes(m.m[1][2], centre.y));
    const OBCD s2 = ObcdDivide(ObcdNegate(value), q);
    if (ObcdGreater(s2, GeometryZero())) *out = centre + OBCDPoint::ScaleBy(ObcdSqrt(s2), u);
  } else if (flag == kConicHyperbola || flag == kConicParabola) {
    OBCDTransform canonical;
    const OBCDPoint c = Canonical(*this, p, &canonical);
    OBCDPoint q;
    if (flag == kConicHyperbola) {
      // The canonical y is kept and x moves to the branch on p's side, the right one for x = 0.
      // The parabola below keeps x instead: (2, 1) goes to (2, 4).
      const OBCD x = ObcdSqrt(ObcdIntPlus(1, ObcdSquare(c.y)));
      q = {ObcdLess(c.x, GeometryZero()) ? ObcdNegate(x) : x, c.y};
    } else {
      q = {c.x, ObcdSquare(c.x)};
    }
    *out = OBCDTransform::ApplyToPoint(canonical, q);
  }
}

bool OBCDEllipse::IsTangentLine(const OBCDLine& line) const {
  OBCDMatrix3 q, dual;
  GetConicMatrix(&q);
  // A line touches the conic when its coefficients satisfy the dual form. A conic without a dual
  // has no tangent lines here.
  if (!q.DualConic(&dual)) return false;
  return ObcdIsNearlyZero(dual.QuadraticForm(line.a, line.b, line.c));
}

void OBCDEllipse::FormatEquation(QVString& out) const {
  OBCDMatrix3 q;
  GetConicMatrix(&q);
  // The matrix is symmetric and holds half of each mixed and linear coefficient, hence the
  // doubling.
  OBCD terms[6] = {q.m[0][0], q.m[1][1], ObcdTimesInt(q.m[0][1], 2), ObcdTimesInt(q.m[0][2], 2),
                   ObcdTimesInt(q.m[1][2], 2), q.m[2][2]};
  OBCD alpha, beta;
  GetSemiAxes(alpha, beta);
  // Multiplying by (α·β)² clears the denominators: x²/4 + y²/9 − 1 becomes 9x² + 4y² − 36. A
  // factor near zero is skipped, as it would wipe out the terms.
  const OBCD k = ObcdSquare(ObcdTimes(alpha, beta));
  if (!ObcdIsNearlyZero(k))
    for (OBCD& t : terms) t = ObcdTimes(t, k);
  // Kept in a named string because the table below holds a pointer into it.
  const std::string xy = std::string("x") + kEquationDot + "y";
  const char* variables[6] = {"x^2", "y^2", xy.c_str(), "x", "y", ""};
  bool first = true;
  for (int i = 0; i < 6; ++i) {
    // Rounding dust of a moved conic is no term.
    if (ObcdIsNearlyZero(terms[i])) continue;
    AppendEquationTerm(terms[i], variables[i], first, out);
  }
  out.AppendCString("=0");
}

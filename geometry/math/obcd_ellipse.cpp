/*
 * Converts conics between a geometric form, a centre with two further points and a kind flag, and
 * the symmetric matrix of a·x² + b·y² + 2c·xy + 2d·x + 2e·y + f = 0. Going to the matrix, a
 * canonical curve is scaled, turned and moved into place, while a line pair is multiplied out.
 * Going back, the determinant of the quadratic part chooses the kind and the eigenvectors give the
 * axes. Transforming and comparing both work on the matrix.
 */
#include "geometry/math/obcd_ellipse.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_transform.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

namespace {

OBCD Half(const OBCD& x) { return ObcdDivideByInt(x, 2); }

OBCDPoint Unit(OBCDPoint v) {
  v.Normalize();
  return v;
}

// The canonical matrices: x² + y² − 1, x² − y² − 1 and x² − y.
OBCDMatrix3 CanonicalMatrix(uint32_t kind) {
  const OBCD minusOne = ObcdFromInt(-1);
  if (kind == kConicHyperbola) return {GeometryOne(), minusOne, GeometryZero(), GeometryZero(), GeometryZero(), minusOne};
  // A mixed or linear entry appears twice in the symmetric matrix, so the term -y is stored as
  // -1/2.
  if (kind == kConicParabola) return {GeometryOne(), GeometryZero(), GeometryZero(), GeometryZero(), Half(minusOne), GeometryZero()};
  return {};
}

}  // namespace

OBCDEllipse::OBCDEllipse() : end1(GeometryOne(), GeometryZero()), end2(GeometryZero(), GeometryOne()) {}

OBCDEllipse::OBCDEllipse(const OBCD& a, const OBCD& b, const OBCD& c, const OBCD& d, const OBCD& e, const OBCD& f)
    : flag(kConicEllipse) {
  // A failed conversion may already have changed the flag and the centre, so the flag is
  // overwritten to mark the conic as unusable.
  if (!SetFromConic(a, b, c, d, e, f)) flag = kConicNone;
}

OBCDEllipse::OBCDEllipse(const OBCDMatrix3& q) : OBCDEllipse(q.m[0][0], q.m[1][1], q.m[0][1], q.m[0][2], q.m[1][2], q.m[2][2]) {}

OBCDEllipse OBCDEllipse::FromCircle(const OBCDCircle& circle) {
  const OBCDPoint& c = circle.centre;
  const OBCD f = ObcdMinus(ObcdPlus(ObcdSquare(c.x), ObcdSquare(c.y)), ObcdSquare(circle.radius));
  // The linear coefficients are half those of the written equation, hence -c.x and not -2·c.x. A
  // radius of 0 leaves the value 0 at the centre and no real line pair, so the result is
  // kConicNone.
  return {GeometryOne(), GeometryOne(), GeometryZero(), ObcdNegate(c.x), ObcdNegate(c.y), f};
}

void OBCDEllipse::GetAxisVectors(OBCDPoint* u, OBCDPoint* v) const {
  *u = end1 - centre;
  *v = end2 - centre;
}

// The end points are positions, not offsets from the centre, so they have to move along with it.
void OBCDEllipse::Translate(const OBCDPoint& d) {
  centre += d;
  end1 += d;
  end2 += d;
}

// ---- the two forms ------------------------------------------------------------------

void OBCDEllipse::GetCanonicalTransform(OBCDTransform* out) const {
  const OBCDPoint axis = end1 - centre;
  const OBCDPoint u = Unit(axis);
  OBCDTransform s, r;
  if (flag == kConicParabola) {
    // For a parabola end1 is the focus. Scaling x² = y by four times the focal distance p gives x²
    // = 4p·y: a focus 1 from the vertex gives x² = 4y.
    const OBCD p4 = ObcdTimesInt(axis.Length(), 4);
    s = OBCDTransform::Scaling(p4, p4);
    r = OBCDTransform::RotationBetween(u, {GeometryZero(), GeometryOne()});
  } else {
    // Beyond its distance from the centre end2 is not used here, so the second axis is taken as
    // perpendicular to the first.
    s = OBCDTransform::Scaling(axis.Length(), (end2 - centre).Length());
    r = OBCDTransform::RotationBetween(u, {GeometryOne(), GeometryZero()});
  }
  *out = OBCDTransform::Compose(OBCDTransform::Translation(centre), OBCDTransform::Compose(r, s));
}

void OBCDEllipse::GetConicMatrix(OBCDMatrix3* out) const {
  if (flag == kConicLinePair) {
    OBCDLine l1, l2;
    LineThroughPoints(&l1, centre, end1, {GeometryOne(), GeometryZero()});
    LineThroughPoints(&l2, centre, end2, {GeometryZero(), GeometryOne()});
    // Entries off the diagonal are half the sum of the two cross products obtained when the line
    // equations are multiplied.
    const auto mixed = [](const OBCD& p1, const OBCD& q2, const OBCD& q1, const OBCD& p2) {
      return Half(ObcdPlus(ObcdTimes(p1, q2), ObcdTimes(q1, p2)));
    };
    out->SetSymmetric(ObcdTimes(l1.a, l2.a), ObcdTimes(l1.b, l2.b), mixed(l1.a, l2.b, l1.b, l2.a),
                      mixed(l1.c, l2.a, l1.a, l2.c), mixed(l1.c, l2.b, l1.b, l2.c), ObcdTimes(l1.c, l2.c));
    return;
  }
  if (flag <= kConicParabola) *out = CanonicalMatrix(flag);
  OBCDTransform t;
  GetCanonicalTransform(&t);
  out->TransformConic(t);
}

void OBCDEllipse::GetCoefficients(OBCD* a, OBCD* b, OBCD* c, OBCD* d, OBCD* e, OBCD* f) const {
  OBCDMatrix3 q;
  GetConicMatrix(&q);
  *a = q.m[0][0];
  *b = q.m[1][1];
  *c = q.m[0][1];
  *d = q.m[0][2];
  *e = q.m[1][2];
  *f = q.m[2][2];
}

namespace {

// The parabola of an equation whose quadratic part has a zero determinant:
// turned so that the quadratic part is a multiple of x², then read off.
bool SetParabolaFromConic(OBCDEllipse& conic, const OBCD& a, const OBCD& b, const OBCD& c, const OBCD& d,
                          const OBCD& e, const OBCD& f) {
  OBCDMatrix3 q(a, b, c, d, e, f);
  OBCDTransform t;
  if (!ObcdIsNearlyZero(c)) {
    // With a zero determinant (c, b) is the direction in which the quadratic part acts. Turning it
    // back by its angle onto the x axis removes the xy and y² terms.
    const OBCD theta = ObcdNegate(ObcdAtan(ObcdDivide(b, c)));
    t = OBCDTransform::RotationCosSin(ObcdCos(theta), ObcdSin(theta));
  } else if (ObcdIsNearlyZero(a)) {
    const OBCD minusOne = ObcdFromInt(-1);
    t = OBCDTransform({GeometryZero(), GeometryOne()}, {minusOne, GeometryZero()}, {GeometryZero(), GeometryZero()}, {GeometryZero(), minusOne}, {GeometryOne(), GeometryZero()},
                      {GeometryZero(), GeometryZero()});
  }
  q.TransformConic(t);
  const OBCD& qa = q.m[0][0];
  if (ObcdIsNearlyZero(qa)) return false;
  const OBCD d1 = ObcdDivide(q.m[0][2], qa), e1 = ObcdDivide(q.m[1][2], qa), f1 = ObcdDivide(q.m[2][2], qa);
  // Without a linear y term the equation describes parallel lines or nothing real, not a parabola.
  if (ObcdIsNearlyZero(e1)) return false;
  // Completing the square in x² + 2·d1·x + 2·e1·y + f1 = 0 gives the vertex, and 4p = -2·e1 puts
  // the focus e1/2 below it. For x² - 4y = 0, e1 is -2, the vertex (0, 0) and the focus (0, 1).
  const OBCD vy = ObcdDivide(ObcdMinus(ObcdSquare(d1), f1), ObcdTimesInt(e1, 2));
  const OBCDPoint vertex(ObcdNegate(d1), vy);
  const OBCDPoint focus(ObcdNegate(d1), ObcdMinus(vy, Half(e1)));
  // Both points were found in the turned frame, so the inverse carries them back.
  t.Invert();
  conic.end1 = OBCDTransform::ApplyToPoint(t, focus);
  conic.centre = OBCDTransform::ApplyToPoint(t, vertex);
  return true;
}

}  // namespace

bool OBCDEllipse::SetFromConic(const OBCD& a, const OBCD& b, const OBCD& c, const OBCD& d, const OBCD& e, OBCD f) {
  // This determinant is positive for the ellipse type, negative for the hyperbola type and zero
  // for the parabola type, which has no centre to divide out.
  const OBCD delta = ObcdMinus(ObcdTimes(a, b), ObcdSquare(c));
  if (ObcdLess(ObcdAbs(delta), GeometryTolerance())) {
    flag = kConicParabola;
    return SetParabolaFromConic(*this, a, b, c, d, e, f);
  }
  flag = ObcdLess(delta, GeometryZero()) ? kConicHyperbola : kConicEllipse;
  centre = {ObcdDivide(ObcdMinus(ObcdTimes(c, e), ObcdTimes(b, d)), delta),
            ObcdDivide(ObcdMinus(ObcdTimes(c, d), ObcdTimes(a, e)), delta)};

  // The principal directions: u and its eigenvalue λ1, the normal of u λ2.
  OBCD dd = ObcdPlus(ObcdPlus(ObcdSquare(a), ObcdSquare(b)), ObcdTimesInt(ObcdSquare(c), 4));
  // Together these terms are (a - b)² + 4c², the squared difference of the eigenvalues.
  dd = ObcdMinus(dd, ObcdTimesInt(ObcdTimes(a, b), 2));
  const OBCD r = ObcdIsNearlyZero(dd) ? GeometryZero() : ObcdSqrt(dd);
  OBCDPoint u(GeometryOne(), GeometryZero());
  OBCD l1 = a, l2 = b;
  if (!ObcdIsNearlyZero(c)) {
    // For a = b = 2 and c = 1, r is 2, u points along (1, 1), and the eigenvalues are 3 and 1.
    // With c zero the coordinate axes already are the principal ones.
    u = Unit({ObcdDivide(Half(ObcdPlus(ObcdMinus(a, b), r)), c), GeometryOne()});
    l1 = Half(ObcdPlus(ObcdPlus(a, b), r));
    l2 = Half(ObcdMinus(ObcdPlus(a, b), r));
  }
  if (ObcdIsNearlyZero(l1) || ObcdIsNearlyZero(l2)) return false;

  // The equation's value at the centre, which becomes its constant term once the origin is moved
  // there.
  const OBCD fc = ObcdPlus(ObcdPlus(f, ObcdTimes(d, centre.x)), ObcdTimes(e, centre.y));
  if (ObcdIsNearlyZero(fc)) {
    // Two lines through the centre.
    flag = kConicLinePair;
    // Without a y² term one line is vertical and has no slope, so x·(a·x + 2c·y) = 0 is split
    // directly into x = 0 and the slope -a/(2c).
    if (ObcdIsZero(b)) {
      if (ObcdIsZero(c)) return false;
      end1 = centre + OBCDPoint(GeometryZero(), GeometryOne());
      end2 = centre + OBCDPoint(GeometryOne(), ObcdNegate(ObcdDivide(a, ObcdTimesInt(c, 2))));
      return true;
    }
    // The slopes solve b·s² + 2c·s + a = 0. A negative value here is an ellipse shrunk to a single
    // point, which is rejected.
    const OBCD disc = ObcdMinus(ObcdSquare(c), ObcdTimes(a, b));
    if (ObcdLess(disc, GeometryZero())) return false;
    const OBCD root = ObcdSqrt(disc);
    end1 = centre + OBCDPoint(GeometryOne(), ObcdDivide(ObcdPlus(ObcdNegate(c), root), b));
    end2 = centre + OBCDPoint(GeometryOne(), ObcdDivide(ObcdMinus(ObcdNegate(c), root), b));
    return true;
  }
  const OBCD big = ObcdNegate(fc);
  const OBCD ax = ObcdDivide(big, l1), bx = ObcdDivide(big, l2);
  // Both negative: an ellipse-type equation without a real point.
  if (ObcdLess(ax, GeometryZero()) && ObcdLess(bx, GeometryZero())) return false;
  const OBCD alpha = ObcdSqrt(ObcdAbs(ax)), beta = ObcdSqrt(ObcdAbs(bx));
  const OBCDPoint v(ObcdNegate(u.y), u.x);
  // The canonical hyperbola meets its first axis, so end1 must take the direction with the
  // positive quotient. For x² - y² + 1 = 0 these are -1 and 1, and end1 becomes (0, 1).
  if (ObcdLess(ax, GeometryZero())) {
    end1 = centre + OBCDPoint::ScaleBy(beta, v);
    end2 = centre + OBCDPoint::ScaleBy(alpha, u);
  } else {
    end1 = centre + OBCDPoint::ScaleBy(alpha, u);
    end2 = centre + OBCDPoint::ScaleBy(beta, v);
  }
  return true;
}

void OBCDEllipse::ApplyTransform(const OBCDTransform& t) {
  OBCDMatrix3 q;
  GetConicMatrix(&q);
  // The axes are found afresh from the new matrix, because unequal scaling can turn perpendicular
  // axes into directions that are no longer axes.
  q.TransformConic(t);
  if (!SetFromConic(q.m[0][0], q.m[1][1], q.m[0][1], q.m[0][2], q.m[1][2], q.m[2][2])) flag = kConicNone;
}

OBCDEllipse OBCDEllipse::Transformed(const OBCDTransform& t, const OBCDEllipse& value) {
  OBCDMatrix3 q;
  value.GetConicMatrix(&q);
  q.TransformConic(t);
  return OBCDEllipse(q);
}

bool OBCDEllipse::IsClose(const OBCDEllipse& other, OBCD tolerance) const {
  OBCDMatrix3 q1, q2;
  // Comparing matrices lets different end points describe the same curve: an ellipse with end2
  // mirrored through the centre gives the same matrix.
  GetConicMatrix(&q1);
  other.GetConicMatrix(&q2);
  return q1.IsClose(q2, tolerance);
}

/*
 * Computes lines and points from one another, using the fact that with a unit normal the value a·x
 * + b·y + c is the signed distance from the line. Lines are mostly built by choosing a normal and
 * solving c so that the value at a known point is right. Points come from the foot of a
 * perpendicular or from a crossing, and the offset variants first shift the line and then call the
 * plain version. Nothing is kept between calls.
 */
#include "geometry/math/line_computations.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_transform.h"
#include "numbers/obcd_values.h"

namespace {


// Compares the larger coordinate with the tolerance, so no square root is needed to find that a
// vector is too short to give a direction.
bool Degenerate(const OBCDPoint& v) { return ObcdLess(v.MaxAbs(), GeometryTolerance()) != 0; }

OBCDPoint Normalized(OBCDPoint v) {
  v.Normalize();
  return v;
}

// Solves c so that the value at p is 0: normal (0, 1) through (5, 2) gives c = -2, the line y = 2.
OBCDLine WithNormalThrough(const OBCDPoint& n, const OBCDPoint& p) {
  return {n.x, n.y, ObcdNegate(OBCDPoint::Dot(n, p))};
}

// IntersectLines; true when the lines cross (neither parallel nor coincident).
bool Intersect(OBCDPoint* out, const OBCDLine& l1, const OBCDLine& l2, int32_t* parallel,
               const OBCDPoint& reference) {
  *parallel = 0;
  const OBCDPoint n1 = l1.Normal(), n2 = l2.Normal();
  // For unit normals this is the sine of the angle between the lines, so the bound below is an
  // angle of about 1e-6 radians.
  const OBCD det = OBCDPoint::Cross(n1, n2);
  if (ObcdGreaterOrEqual(ObcdAbs(det), GeometryCoarseTolerance())) {
    const OBCD r = ObcdDivide(GeometryOne(), det);
    // Cramer's rule: for x = 2 as (1, 0, -2) and y = 3 as (0, 1, -3), det is 1, x = 0 + 2 and y =
    // 0 + 3.
    out->x = ObcdTimes(r, ObcdMinus(ObcdTimes(n1.y, l2.c), ObcdTimes(n2.y, l1.c)));
    out->y = ObcdTimes(r, ObcdMinus(ObcdTimes(n2.x, l1.c), ObcdTimes(n1.x, l2.c)));
    return true;
  }
  // One line can be stored with either normal, so c is brought to the same sign before comparing:
  // (1, 0, -2) and (-1, 0, 2) are the same line. For coincident lines the flag therefore stays 0,
  // and only the return value tells them from crossing ones.
  const OBCD c2 = ObcdGreater(OBCDPoint::Dot(n1, n2), GeometryZero()) ? l2.c : ObcdNegate(l2.c);
  if (!ObcdIsNearlyZero(ObcdMinus(l1.c, c2))) *parallel = 1;
  FootOfPerpendicular(out, reference, l1);
  return false;
}

}  // namespace

// ---- lines ------------------------------------------------------------------------

void LineThroughPoints(OBCDLine* out, const OBCDPoint& p, const OBCDPoint& q, const OBCDPoint& fallbackNormal) {
  const OBCDPoint d = q - p;
  *out = WithNormalThrough(Degenerate(d) ? fallbackNormal : d.UnitNormal(), p);
}

void OrientedLineThroughPoints(OBCDLine* out, const OBCDPoint& p, const OBCDPoint& q, int32_t orientation,
                               const OBCDPoint& fallbackNormal) {
  // Reversing the direction reverses the normal, and with it the sign of distances measured from
  // the line.
  const OBCDPoint d = orientation > 0 ? q - p : p - q;
  *out = WithNormalThrough(Degenerate(d) ? fallbackNormal : d.UnitNormal(), p);
}

// Subtracting d moves the line by d along its normal: (0, 1, -2) with d = 3 becomes (0, 1, -5),
// from y = 2 to y = 5.
void ParallelLine(OBCDLine* out, const OBCDLine& line, const OBCD& d) {
  *out = OBCDLine(line.a, line.b, ObcdMinus(line.c, d));
}

void LineAtAngle(OBCDLine* out, const OBCDLine& line, const OBCD& angle, const OBCDPoint& p) {
  // A rotation keeps the normal's length, so the new line has a unit normal if the given one had.
  const OBCDPoint n = OBCDTransform::Rotation(angle).matrix.ApplyLinear(line.a, line.b);
  *out = WithNormalThrough(n, p);
}

void LineAtAngleAndDistance(OBCDLine* out, const OBCDLine& line, const OBCD& angle, const OBCDPoint& p,
                            const OBCD& d) {
  OBCDLine turned;
  LineAtAngle(&turned, line, angle, p);
  // The turned line has value 0 at p. ParallelLine subtracts its argument from c, so passing -d
  // makes that value +d.
  ParallelLine(out, turned, ObcdNegate(d));
}

void LineWithDirectionAtDistance(OBCDLine* out, const OBCDPoint& direction, const OBCDPoint& p, const OBCD& d) {
  LineWithNormalAtDistance(out, p, d, direction.UnitNormal());
}

// The normal is used as given and must have unit length for d to be a distance. Normal (0, 1), p =
// (0, 2) and d = 3 give c = 1, the line y = -1, which lies 3 below p.
void LineWithNormalAtDistance(OBCDLine* out, const OBCDPoint& p, const OBCD& d, const OBCDPoint& normal) {
  *out = OBCDLine(normal.x, normal.y, ObcdPlus(ObcdNegate(OBCDPoint::Dot(normal, p)), d));
}

void PerpendicularBisector(OBCDLine* out, const OBCDPoint& p, const OBCDPoint& q, const OBCDPoint& fallbackNormal) {
  // This difference is itself the normal, not the line's direction, so p ends on the negative side
  // and q on the positive side.
  const OBCDPoint d = q - p;
  if (Degenerate(d)) {
    *out = WithNormalThrough(fallbackNormal, p);
    return;
  }
  *out = WithNormalThrough(Normalized(d), OBCDPoint::ScaleBy(ObcdDivideByInt(GeometryOne(), 2), p + q));
}

void BisectorDirection(OBCDPoint* out, const OBCDPoint& u, const OBCDPoint& v, int32_t* opposite) {
  // The sum halves the angle only when both vectors have the same length, as unit normals do.
  // Opposite vectors cancel, and the perpendicular of u then serves as the bisector.
  const OBCDPoint s = u + v;
  *opposite = 0;
  if (!ObcdIsNearlyZero(s.MaxAbs())) {
    *out = Normalized(s);
  } else if (!Degenerate(u)) {
    *out = u.UnitNormal();
    *opposite = 1;
  } else {
    *out = u;
  }
}

void AngleBisector(OBCDLine* out, const OBCDLine& l1, int32_t s1, const OBCDLine& l2, int32_t s2, int32_t* opposite) {
  // Negating one normal selects the other of the two bisectors, which are perpendicular to each
  // other.
  const OBCDPoint n1 = s1 == -1 ? l1.Normal().Negated() : l1.Normal();
  const OBCDPoint n2 = s2 == -1 ? l2.Normal().Negated() : l2.Normal();
  OBCDPoint n;
  BisectorDirection(&n, n1, n2, opposite);
  OBCDPoint x;
  int32_t parallel = 0;
  // Without a crossing, the midpoint of the origin's feet on both lines is used: y = 1 and y = 3
  // give (0, 2), a point halfway between them.
  if (!Intersect(&x, l1, l2, &parallel, OBCDPoint())) {
    OBCDPoint f1, f2;
    FootOfPerpendicular(&f1, OBCDPoint(), l1);
    FootOfPerpendicular(&f2, OBCDPoint(), l2);
    x = OBCDPoint::ScaleBy(ObcdDivideByInt(GeometryOne(), 2), f1 + f2);
  }
  *out = WithNormalThrough(n, x);
}

void CommonTangentLine(OBCDLine* out, const OBCDPoint& p1, const OBCD& d1, const OBCDPoint& p2, const OBCD& d2,
                       int32_t choice, int32_t* status, const OBCDLine& fallback) {
  *status = 0;
  if (ObcdIsNearlyZero(d1) && ObcdIsNearlyZero(d2)) {
    OrientedLineThroughPoints(out, p1, p2, choice, fallback.Normal());
    return;
  }
  // Reversing both w and delta leaves k·w unchanged but flips the perpendicular part of n, which
  // yields the second solution.
  const OBCDPoint w = choice == 1 ? p2 - p1 : p1 - p2;
  const OBCD delta = choice == 1 ? ObcdMinus(d1, d2) : ObcdMinus(d2, d1);
  const OBCD ww = OBCDPoint::Dot(w, w);
  // With both points in one place, equal distances can be met by a line of any direction, so the
  // fallback's normal is taken; unequal ones cannot be met.
  if (ObcdIsNearlyZero(ww)) {
    if (ObcdIsNearlyZero(delta)) {
      LineWithNormalAtDistance(out, p1, d1, fallback.Normal());
    } else {
      *out = fallback;
      *status = 1;
    }
    return;
  }
  const OBCD k = ObcdDivide(delta, ww);
  // A negative q means the distances differ by more than the points are apart. Rounding can push a
  // limiting case just below 0, so a small negative ratio is accepted and the root is then
  // replaced by 0.
  const OBCD q = ObcdMinus(ww, ObcdSquare(delta));
  if (ObcdLess(ObcdDivide(q, ww), GeometryNegativeTolerance())) {
    *out = fallback;
    *status = 1;
    return;
  }
  const OBCD s = ObcdLess(q, GeometryTolerance()) ? GeometryZero() : ObcdDivide(ObcdSqrt(q), ww);
  // The first part makes the values at the points differ by the required amount, the second brings
  // n to unit length. P1 = (0, 0), P2 = (5, 0), distances 4 and 1 and choice 1 give k = 0.12, s =
  // 0.16, n = (-0.6, 0.8) and c = 4, so the value at P2 is -3 + 4 = 1.
  const OBCDPoint n = OBCDPoint::ScaleBy(ObcdNegate(k), w) + OBCDPoint::ScaleBy(s, {ObcdNegate(w.y), w.x});
  // When the distance at P2 is zero, c is solved from P2 itself so that the line passes through
  // it.
  const OBCD c = ObcdIsNearlyZero(d2) ? ObcdNegate(OBCDPoint::Dot(n, p2)) : ObcdMinus(d1, OBCDPoint::Dot(n, p1));
  *out = OBCDLine(n.x, n.y, c);
}

// ---- points -----------------------------------------------------------------------

void FootOfPerpendicular(OBCDPoint* out, const OBCDPoint& p, const OBCDLine& line) {
  const OBCDPoint n = line.Normal();
  *out = p - OBCDPoint::ScaleBy(OBCDPoint::DotPlus(n, p, line.c), n);
}

void ReflectPointInLine(OBCDPoint* out, const OBCDPoint& p, const OBCDLine& line) {
  OBCDPoint f;
  FootOfPerpendicular(&f, p, line);
  *out = p + OBCDPoint::ScaleBy(ObcdFromInt(2), f - p);
}

void PointTowards(OBCDPoint* out, const OBCDPoint& c, const OBCD& r, const OBCDPoint& p) {
  *out = c + OBCDPoint::ScaleBy(r, Normalized(p - c));
}

void NearestPointOnOffsetLine(OBCDPoint* out, const OBCDLine& line, const OBCD& d, const OBCDPoint& p) {
  OBCDLine offset;
  ParallelLine(&offset, line, d);
  FootOfPerpendicular(out, p, offset);
}

void IntersectLines(OBCDPoint* out, const OBCDLine& l1, const OBCDLine& l2, int32_t* parallel,
                    const OBCDPoint& reference) {
  Intersect(out, l1, l2, parallel, reference);
}

void IntersectOffsetLines(OBCDPoint* out, const OBCDLine& l1, const OBCD& d1, const OBCDLine& l2, const OBCD& d2,
                          int32_t* parallel, const OBCDPoint& reference) {
  OBCDLine m1, m2;
  ParallelLine(&m1, l1, d1);
  ParallelLine(&m2, l2, d2);
  IntersectLines(out, m1, m2, parallel, reference);
}

void IntersectCircleLine(OBCDPoint* out, const OBCDPoint& c, const OBCD& r, const OBCDLine& line, int32_t choice,
                         int32_t* status) {
  OBCDPoint f;
  FootOfPerpendicular(&f, c, line);
  const OBCD d = ObcdAbs(OBCDPoint::DotPlus(line.Normal(), c, line.c));
  *out = f;
  *status = 0;
  // Touching is settled before the miss test, so a distance slightly above r still counts as
  // contact, with the foot as the single point.
  if (ObcdLessOrEqual(ObcdAbs(ObcdMinus(d, r)), GeometryTolerance())) return;
  if (ObcdGreater(d, ObcdAbs(r))) {
    *status = -1;
    return;
  }
  // Half the chord by Pythagoras: r = 5 and d = 3 give h = 4, and choice picks the end 4 to one
  // side of the foot or the other.
  const OBCD h = ObcdSqrt(ObcdMinus(ObcdSquare(r), ObcdSquare(d)));
  const OBCDPoint t = line.Normal().UnitNormal();
  *out = f + OBCDPoint::ScaleBy(ObcdTimes(ObcdFromInt(choice), h), t);
}

void IntersectCircleOffsetLine(OBCDPoint* out, const OBCDPoint& c, const OBCD& r, const OBCDLine& line,
                               const OBCD& d, int32_t choice, int32_t* status) {
  OBCDLine offset;
  ParallelLine(&offset, line, d);
  IntersectCircleLine(out, c, r, offset, choice, status);
}

void IntersectCircles(OBCDPoint* out, const OBCDPoint& c1, const OBCD& r1, const OBCDPoint& c2, const OBCD& r2,
                      int32_t choice, int32_t* status, const OBCDPoint& reference) {
  const OBCD& tol = GeometryTolerance();
  const OBCD dist = OBCDPoint::Distance(c1, c2);
  *status = 0;
  // Concentric circles have no direction between centres. Equal radii mean the same circle, so the
  // point facing the reference is a valid answer.
  if (ObcdIsNearlyZero(dist)) {
    PointTowards(out, c1, r1, reference);
    if (ObcdGreater(ObcdAbs(ObcdMinus(r1, r2)), tol)) *status = -1;
    return;
  }
  const bool outer = ObcdIsNearlyZero(ObcdMinus(ObcdMinus(dist, r1), r2));
  const bool inner = ObcdIsNearlyZero(ObcdMinus(dist, ObcdAbs(ObcdMinus(r1, r2))));
  if (outer || inner) {
    const OBCDPoint u = Normalized(c2 - c1);
    // In inner contact the point lies beyond the smaller circle's centre, seen from the larger
    // one's. With r1 = 1 at (0, 0) and r2 = 3 at (2, 0) it is (-1, 0), hence the negated radius.
    const bool forward = outer || ObcdGreater(r1, r2);
    *out = c1 + OBCDPoint::ScaleBy(forward ? r1 : ObcdNegate(r1), u);
    return;
  }
  // The distance from c1 along the centre line to the common chord. Radii 5 and 5 with centres 8
  // apart give a = 4, h2 = 25 - 16 = 9 and half a chord of 3.
  const OBCD a = ObcdTimes(ObcdDivideByInt(GeometryOne(), 2),
                           ObcdPlus(dist, ObcdDivide(ObcdMinus(ObcdSquare(r1), ObcdSquare(r2)), dist)));
  const OBCD h2 = ObcdMinus(ObcdSquare(r1), ObcdSquare(a));
  if (ObcdLess(h2, tol)) {
    *out = OBCDPoint();
    *status = -1;
    return;
  }
  OBCDLine through;
  // Its normal runs along the chord. It depends on the order of the centres, so exchanging the
  // circles exchanges the points that choice 1 and -1 select.
  LineThroughPoints(&through, c1, c2, {GeometryOne(), GeometryZero()});
  const OBCD h = ObcdSqrt(h2);
  *out = c1 + OBCDPoint::ScaleBy(a, Normalized(c2 - c1)) +
         OBCDPoint::ScaleBy(ObcdTimes(ObcdFromInt(choice), h), through.Normal());
}

// ---- predicates -------------------------------------------------------------------

int32_t SideOfLine(const OBCDPoint& p, const OBCDPoint& q, const OBCDPoint& r) {
  OBCDLine line;
  // If p and q coincide, the normal (1, 0) reduces the test to comparing the x coordinates of r
  // and p.
  LineThroughPoints(&line, p, q, {GeometryOne(), GeometryZero()});
  return ObcdGreaterOrEqual(OBCDPoint::Dot(line.Normal(), r - p), GeometryZero()) ? 1 : -1;
}

int32_t SideOfIntersection(const OBCDPoint& p, const OBCDLine& l1, const OBCDLine& l2, const OBCDPoint& r) {
  OBCDPoint x;
  int32_t parallel = 0;
  if (Intersect(&x, l1, l2, &parallel, OBCDPoint()))
    return ObcdGreaterOrEqual(OBCDPoint::Dot(x - p, r - p), GeometryZero()) ? 1 : -1;
  // Parallel lines have no crossing to look towards, so the direction of l1, its normal turned by
  // a quarter, takes that place.
  return ObcdGreaterOrEqual(OBCDPoint::Cross(l1.Normal(), r - p), GeometryZero()) ? 1 : -1;
}

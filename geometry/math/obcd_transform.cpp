/*
 * Builds affine maps together with their inverses, combines them and applies them to points,
 * circles, rectangles and lines. The simple builders pass explicit rows for both matrices to the
 * six-point constructor, while the compound ones chain those through Compose. Constructor, Compose
 * and Invert all finish with UpdateScales, so determinant and lengthScale follow the current
 * matrix. Points are mapped with the matrix but lines with the inverse, so a map whose two
 * matrices disagree moves the two differently.
 */
#include "geometry/math/obcd_transform.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_rect.h"
#include "numbers/obcd_values.h"

namespace {

OBCDPoint Pt(const OBCD& x, const OBCD& y) { return {x, y}; }

}  // namespace

OBCDTransform::OBCDTransform()
    : matrix(OBCDMatrix3::Identity()), inverse(OBCDMatrix3::Identity()), determinant(GeometryOne()), lengthScale(GeometryOne()) {}

OBCDTransform::OBCDTransform(const OBCDPoint& row0, const OBCDPoint& row1, const OBCDPoint& translation,
                             const OBCDPoint& inverseRow0, const OBCDPoint& inverseRow1,
                             const OBCDPoint& inverseTranslation)
    : determinant(), lengthScale() {
  // Here i is the column of the linear rows but the row of the translation column. With the corner
  // set below, both bottom rows become (0, 0, 1), which Compose relies on to stay affine.
  for (int i = 0; i < 2; ++i) {
    matrix.m[0][i] = row0.Component(i);
    matrix.m[1][i] = row1.Component(i);
    matrix.m[2][i] = GeometryZero();
    inverse.m[0][i] = inverseRow0.Component(i);
    inverse.m[1][i] = inverseRow1.Component(i);
    inverse.m[2][i] = GeometryZero();
    matrix.m[i][2] = translation.Component(i);
    inverse.m[i][2] = inverseTranslation.Component(i);
  }
  matrix.m[2][2] = inverse.m[2][2] = GeometryOne();
  UpdateScales();
}

void OBCDTransform::UpdateScales() {
  determinant = ObcdMinus(ObcdTimes(matrix.m[0][0], matrix.m[1][1]), ObcdTimes(matrix.m[0][1], matrix.m[1][0]));
  const OBCD size = ObcdAbs(determinant);
  // A reflection has a negative determinant, hence the absolute value. With unequal factors the
  // result is their geometric mean: Scaling(2, 8) has determinant 16 and lengthScale 4.
  lengthScale = ObcdGreater(size, GeometryTolerance()) ? ObcdSqrt(size) : GeometryZero();
}

// ---- builders -------------------------------------------------------------------

OBCDTransform OBCDTransform::RotationCosSin(OBCD c, OBCD s) {
  // The inverse is simply the transpose, which is correct only while c² + s² = 1.
  return {Pt(c, ObcdNegate(s)), Pt(s, c), Pt(GeometryZero(), GeometryZero()), Pt(c, s), Pt(ObcdNegate(s), c), Pt(GeometryZero(), GeometryZero())};
}

OBCDTransform OBCDTransform::Rotation(const OBCD& angle) { return RotationCosSin(ObcdCos(angle), ObcdSin(angle)); }

OBCDTransform OBCDTransform::RotationBetween(OBCDPoint p, OBCDPoint q) {
  // d and k are the cosine and sine of the turn from q to p. For q = (1, 0) and p = (0, 1), d = 0
  // and k = 1, so the rows (0, −1), (1, 0) send q to p.
  const OBCD d = ObcdPlus(ObcdTimes(p.x, q.x), ObcdTimes(p.y, q.y));
  const OBCD k = ObcdMinus(ObcdTimes(p.y, q.x), ObcdTimes(p.x, q.y));
  return {Pt(d, ObcdNegate(k)), Pt(k, d), Pt(GeometryZero(), GeometryZero()), Pt(d, k), Pt(ObcdNegate(k), d), Pt(GeometryZero(), GeometryZero())};
}

OBCDTransform OBCDTransform::Scaling(const OBCD& sx, const OBCD& sy) {
  return {Pt(sx, GeometryZero()),
          Pt(GeometryZero(), sy),
          Pt(GeometryZero(), GeometryZero()),
          Pt(ObcdDivide(GeometryOne(), sx), GeometryZero()),
          Pt(GeometryZero(), ObcdDivide(GeometryOne(), sy)),
          Pt(GeometryZero(), GeometryZero())};
}

OBCDTransform OBCDTransform::UniformScaling(const OBCD& s) { return Scaling(s, s); }

OBCDTransform OBCDTransform::Translation(OBCDPoint v) {
  return {Pt(GeometryOne(), GeometryZero()), Pt(GeometryZero(), GeometryOne()), v, Pt(GeometryOne(), GeometryZero()), Pt(GeometryZero(), GeometryOne()), v.Negated()};
}

OBCDTransform OBCDTransform::ReflectionInYAxis() {
  const OBCDPoint r0(ObcdNegate(GeometryOne()), GeometryZero()), r1(GeometryZero(), GeometryOne()), t(GeometryZero(), GeometryZero());
  return {r0, r1, t, r0, r1, t};
}

OBCDTransform OBCDTransform::ReflectionInXAxis() {
  const OBCDPoint r0(GeometryOne(), GeometryZero()), r1(GeometryZero(), ObcdNegate(GeometryOne())), t(GeometryZero(), GeometryZero());
  return {r0, r1, t, r0, r1, t};
}

OBCDTransform OBCDTransform::FromAffine(const OBCDPoint& p, const OBCDPoint& q, const OBCDPoint& r) {
  const OBCD det = ObcdMinus(ObcdTimes(p.x, q.y), ObcdTimes(p.y, q.x));
  OBCDPoint i0(q.y, ObcdNegate(p.y));
  OBCDPoint i1(ObcdNegate(q.x), p.x);
  // The inverse translation is minus the adjugate times r. Rows (2, 0), (0, 4) with translation
  // (6, 8) give det 8 and it = (−24, −16), which the division below turns into (−3, −2).
  OBCDPoint it(ObcdMinus(ObcdTimes(p.y, r.y), ObcdTimes(q.y, r.x)), ObcdMinus(ObcdTimes(q.x, r.x), ObcdTimes(p.x, r.y)));
  if (!ObcdIsNearlyZero(det)) {
    const OBCD k = ObcdDivide(GeometryOne(), det);
    i0 *= k;
    i1 *= k;
    it *= k;
  }
  return {p, q, r, i0, i1, it};
}

namespace {

// c ∘ middle ∘ (the translation by −c), with the translation made by the
// six-point constructor.
OBCDTransform AboutCentre(const OBCDTransform& middle, const OBCDPoint& c) {
  const OBCDPoint e0(GeometryOne(), GeometryZero()), e1(GeometryZero(), GeometryOne());
  const OBCDTransform toOrigin(e0, e1, c.Negated(), e0, e1, c);
  // Read from right to left: the centre goes to the origin, middle acts there, and the centre
  // comes back, so the centre itself is a fixed point.
  return OBCDTransform::Compose(OBCDTransform::Compose(toOrigin.Inverse(), middle), toOrigin);
}

}  // namespace

OBCDTransform OBCDTransform::RotationAbout(const OBCD& angle, const OBCDPoint& centre) {
  return AboutCentre(Rotation(angle), centre);
}

OBCDTransform OBCDTransform::DilationAbout(const OBCD& factor, const OBCDPoint& centre) {
  return AboutCentre(UniformScaling(factor), centre);
}

OBCDTransform OBCDTransform::LineToYAxis(OBCDLine line) {
  const OBCDPoint p = line.NearestPointToOrigin();
  // After the shift the line passes through the origin. The rotation's first row is then (a, b),
  // which takes the unit normal to a² + b² = 1 on the x axis.
  return Compose(RotationCosSin(line.a, ObcdNegate(line.b)), Translation(p.Negated()));
}

OBCDTransform OBCDTransform::ReflectionInLine(OBCDLine line) {
  const OBCDTransform t = LineToYAxis(line);
  return Compose(Compose(t.Inverse(), ReflectionInYAxis()), t);
}

OBCDTransform OBCDTransform::BoxToBox(const OBCDPoint& a, const OBCDPoint& b, const OBCDPoint& c,
                                      const OBCDPoint& d) {
  const OBCD dx = ObcdMinus(b.x, a.x), dy = ObcdMinus(b.y, a.y);
  const OBCD ex = ObcdMinus(d.x, c.x), ey = ObcdMinus(d.y, c.y);
  // The target box is tested as well as the source, because Scaling also needs the reciprocals of
  // the factors for its inverse.
  if (ObcdIsNearlyZero(dx) || ObcdIsNearlyZero(ex) || ObcdIsNearlyZero(dy) || ObcdIsNearlyZero(ey))
    return OBCDTransform();
  const OBCDTransform stretch = Scaling(ObcdDivide(ex, dx), ObcdDivide(ey, dy));
  // For A (0, 0), B (2, 4), C (1, 1), D (5, 3) the factors are 2 and 0.5, and B goes to (4, 2) and
  // then to (5, 3).
  return Compose(Compose(Translation(c), stretch), Translation(a.Negated()));
}

OBCDTransform OBCDTransform::LineToLine(OBCDLine l1, OBCDLine l2) {
  OBCDPoint x;
  int32_t parallel = 0;
  IntersectLines(&x, l1, l2, &parallel, OBCDPoint());
  if (parallel == 0) return RotationAbout(OBCDLine::AngleBetween(l1, l2), x);
  const OBCDPoint n1 = l1.Normal();
  // Parallel lines with normals pointing the same way differ by a shift: from x = 1 (c = −1) to x
  // = 3 (c = −3) it is −1 + 3 = 2 along the normal.
  if (ObcdGreater(OBCDPoint::Dot(n1, l2.Normal()), GeometryZero()))
    return Translation(OBCDPoint::ScaleBy(ObcdMinus(l1.c, l2.c), n1));
  // Opposite normals need a reflection, so that the normal turns over too. For (1, 0, −1) and (−1,
  // 0, 3), that is x = 1 and x = 3, the mirror has c = (−1 − 3)/2 = −2, the line x = 2 halfway
  // between.
  return ReflectionInLine(OBCDLine(n1.x, n1.y, ObcdDivideByInt(ObcdMinus(l1.c, l2.c), 2)));
}

// ---- operations -----------------------------------------------------------------

OBCDTransform OBCDTransform::Compose(const OBCDTransform& a, const OBCDTransform& b) {
  OBCDTransform out;
  out.matrix = OBCDMatrix3::Product(a.matrix, b.matrix);
  // The factors are reversed because undoing a ∘ b undoes a first.
  out.inverse = OBCDMatrix3::Product(b.inverse, a.inverse);
  out.UpdateScales();
  return out;
}

void OBCDTransform::Invert() {
  const OBCDMatrix3 m = matrix;
  matrix = inverse;
  inverse = m;
  UpdateScales();
}

OBCDTransform OBCDTransform::Inverse() const {
  OBCDTransform t = *this;
  t.Invert();
  return t;
}

OBCDPoint OBCDTransform::ApplyToPoint(const OBCDTransform& t, OBCDPoint p) {
  const OBCDPoint q = t.matrix.ApplyLinear(p.x, p.y);
  return {ObcdPlus(q.x, t.matrix.m[0][2]), ObcdPlus(q.y, t.matrix.m[1][2])};
}

OBCDCircle OBCDTransform::ApplyToCircle(const OBCDTransform& t, OBCDCircle circle) {
  return {ApplyToPoint(t, circle.centre), ObcdAbs(ObcdTimes(t.lengthScale, circle.radius))};
}

OBCDRect OBCDTransform::ApplyToRect(const OBCDTransform& t, const OBCDRect& rect) {
  // All four corners are needed, since after a rotation or shear any of them can be the extreme
  // one. Starting from the empty rectangle keeps the origin out of the bounds.
  OBCDRect out = OBCDRect::Empty();
  out.Include(ApplyToPoint(t, {rect.xmin, rect.ymax}));
  out.Include(ApplyToPoint(t, {rect.xmin, rect.ymin}));
  out.Include(ApplyToPoint(t, {rect.xmax, rect.ymax}));
  out.Include(ApplyToPoint(t, {rect.xmax, rect.ymin}));
  return out;
}

OBCDLine OBCDTransform::ApplyToLine(const OBCDLine& line) const {
  // The line's coefficients are multiplied as a row by the inverse matrix, so that mapped points
  // of the line satisfy the new equation.
  const OBCDMatrix3& n = inverse;
  OBCDPoint normal(ObcdPlus(ObcdTimes(n.m[0][0], line.a), ObcdTimes(n.m[1][0], line.b)),
                   ObcdPlus(ObcdTimes(n.m[0][1], line.a), ObcdTimes(n.m[1][1], line.b)));
  OBCD c = ObcdPlus(ObcdPlus(ObcdTimes(n.m[0][2], line.a), ObcdTimes(n.m[1][2], line.b)), line.c);
  // The length is taken before Normalize changes the normal, because c must shrink by the same
  // factor. The line x = 3 under a scaling by 2 gives normal (0.5, 0) and c = −3, then (1, 0) and
  // −6, which is x = 6.
  const OBCD len = normal.Length();
  normal.Normalize();
  if (ObcdGreater(ObcdAbs(len), GeometryTolerance())) c = ObcdDivide(c, len);
  return {normal.x, normal.y, c};
}

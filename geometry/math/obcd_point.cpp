/*
 * Does the vector arithmetic of the geometry coordinate by coordinate through the number layer.
 * Lengths, normals and angles build on one another: Length feeds Normalize and Distance, Normalize
 * feeds UnitNormal, and Angle feeds AngleBetween. Equality is exact, while Normalize and
 * IsWholeNumbers work with a tolerance.
 */
#include "geometry/math/obcd_point.h"

#include "geometry/math/geometry_constants.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

bool IsFiniteNumber(const OBCD& x) { return (x.b[0] >> 4) == kBcdKindFinite; }

}  // namespace

void OBCDPoint::Clear() { x = y = GeometryZero(); }

OBCD OBCDPoint::Component(int32_t index) const {
  if (index == 0) return x;
  if (index == 1) return y;
  return GeometryZero();
}

bool OBCDPoint::IsFinite() const { return IsFiniteNumber(x) && IsFiniteNumber(y); }

bool OBCDPoint::IsWholeNumbers() const {
  return ObcdIsNearlyZero(ObcdMinus(x, ObcdFloorValue(x))) && ObcdIsNearlyZero(ObcdMinus(y, ObcdFloorValue(y)));
}

void OBCDPoint::Read(QVReadFile& file) {
  x = ObcdRead(file);
  y = ObcdRead(file);
}

void OBCDPoint::Write(QVWriteFile& file) const {
  ObcdWrite(file, x);
  ObcdWrite(file, y);
}

OBCDPoint& OBCDPoint::operator+=(const OBCDPoint& d) {
  x = ObcdPlus(x, d.x);
  y = ObcdPlus(y, d.y);
  return *this;
}

OBCDPoint& OBCDPoint::operator-=(const OBCDPoint& d) {
  x = ObcdMinus(x, d.x);
  y = ObcdMinus(y, d.y);
  return *this;
}

OBCDPoint& OBCDPoint::operator*=(const OBCD& s) {
  x = ObcdTimes(x, s);
  y = ObcdTimes(y, s);
  return *this;
}

bool OBCDPoint::operator==(const OBCDPoint& other) const {
  return ObcdEqual(x, other.x) != 0 && ObcdEqual(y, other.y) != 0;
}

OBCDPoint operator+(const OBCDPoint& a, const OBCDPoint& b) { return {ObcdPlus(a.x, b.x), ObcdPlus(a.y, b.y)}; }
OBCDPoint operator-(const OBCDPoint& a, const OBCDPoint& b) { return {ObcdMinus(a.x, b.x), ObcdMinus(a.y, b.y)}; }

OBCDPoint OBCDPoint::Scale(const OBCD& px, const OBCD& py, const OBCD& s) { return {ObcdTimes(px, s), ObcdTimes(py, s)}; }
OBCDPoint OBCDPoint::ScaleBy(const OBCD& s, const OBCDPoint& a) { return {ObcdTimes(s, a.x), ObcdTimes(s, a.y)}; }
OBCDPoint OBCDPoint::Negated() const { return {ObcdNegate(x), ObcdNegate(y)}; }

OBCD OBCDPoint::Dot(const OBCDPoint& a, const OBCDPoint& b) {
  return ObcdPlus(ObcdTimes(a.x, b.x), ObcdTimes(a.y, b.y));
}

OBCD OBCDPoint::Cross(const OBCDPoint& a, const OBCDPoint& b) {
  // Positive when b lies counter-clockwise of a: (1, 0) and (0, 1) give 1. Parallel vectors give
  // 0.
  return ObcdMinus(ObcdTimes(a.x, b.y), ObcdTimes(a.y, b.x));
}

OBCD OBCDPoint::DotPlus(const OBCDPoint& n, const OBCDPoint& p, const OBCD& c) { return ObcdPlus(Dot(n, p), c); }

OBCD OBCDPoint::Length() const { return ObcdSqrt(ObcdPlus(ObcdSquare(x), ObcdSquare(y))); }

OBCD OBCDPoint::Norm() const {
  const OBCD n = ObcdSqrtPlain(ObcdPlus(ObcdSquare(x), ObcdSquare(y)));
  // An infinite or undefined root is replaced by 0, so the result is a finite number in every
  // case.
  return IsFiniteNumber(n) ? n : GeometryZero();
}

OBCD OBCDPoint::MaxAbs() const { return ObcdMax(ObcdAbs(x), ObcdAbs(y)); }

OBCD OBCDPoint::Distance(const OBCDPoint& p, const OBCDPoint& q) { return (q - p).Length(); }

void OBCDPoint::Normalize() {
  const OBCD len = Length();
  if (ObcdGreater(len, GeometryTolerance())) {
    const OBCD r = ObcdDivide(GeometryOne(), len);
    x = ObcdTimes(x, r);
    y = ObcdTimes(y, r);
  } else {
    // Too short to have a reliable direction; the x axis stands in, so a finite vector has unit
    // length after either branch.
    x = GeometryOne();
    y = GeometryZero();
  }
}

void OBCDPoint::DivideByNorm() {
  const OBCD n = Norm();
  x = ObcdDivide(x, n);
  y = ObcdDivide(y, n);
}

OBCDPoint OBCDPoint::UnitNormal() const {
  // (3, 4) turns into (−4, 3) and then (−0.8, 0.6); the zero vector comes out as (1, 0) through
  // the fallback in Normalize.
  OBCDPoint n(ObcdNegate(y), x);
  n.Normalize();
  return n;
}

OBCD OBCDPoint::Angle(const OBCD& px, const OBCD& py) {
  OBCD theta = ObcdAtan2(py, px);
  // The arctangent is negative below the x axis: (0, −1) gives −π/2, moved up by one turn to 3π/2.
  if (ObcdLess(theta, GeometryZero())) theta = ObcdPlus(theta, GeometryTwoPi());
  return theta;
}

OBCD OBCDPoint::AngleBetween(const OBCDPoint& d1, const OBCDPoint& d2) {
  OBCD a = ObcdMinus(Angle(d2.x, d2.y), Angle(d1.x, d1.y));
  // Both angles lie in [0, 2π), so their difference is above −2π and one added turn is enough:
  // from 3π/2 to π/2 gives −π, then π.
  if (ObcdLess(a, GeometryZero())) a = ObcdPlus(a, GeometryTwoPi());
  return a;
}

OBCD OBCDVector3::Component(int32_t index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: return GeometryZero();
  }
}

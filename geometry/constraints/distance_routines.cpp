/*
 * Turns a relation between two objects into the signed numbers a construction solves with.
 * SideOfRelation measures the side from the present positions, while the other routines take the
 * side as an argument, so a caller can keep one side while the objects move. The sign convention
 * must stay the same throughout: side +1 means a negative signed distance from a line or, between
 * circles, one lying over the other's centre.
 */
#include "geometry/constraints/distance_routines.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"

bool IsCircleLike(const gobject* o) {
  const uint32_t sub = o->GetSubTypeCode();
  return sub == 5 || sub == 7;
}

bool IsLineLike(const gobject* o) {
  const uint32_t sub = o->GetSubTypeCode();
  return sub == 6 || sub == 10;
}

namespace {

// +1 when the signed value is below zero, else −1.
int32_t SideOfSign(const OBCD& s) { return ObcdLess(s, GeometryZero()) ? 1 : -1; }

// Computes a·x + b·y + c, which is a true distance only while (a, b) has length 1. For the line y
// − 3 = 0 and the centre (2, 1) it is −2, which SideOfSign turns into +1.
OBCD SignedDistanceOfCentre(const gobject* circle, const gobject* line) {
  const OBCDLine l = line->GetLine();
  return OBCDPoint::DotPlus({l.a, l.b}, circle->GetPoint(), l.c);
}

bool IsTrueCircleClass(const gobject* o) {
  const uint32_t code = o->GetTypeCode();
  return code == gtype::kCircle || code == gtype::kArc;
}

}  // namespace

int32_t SideOfRelation(const edge* relation) {
  const gobject* a = relation->a;
  const gobject* b = relation->b;
  if (a == nullptr || b == nullptr) return -1;
  if (IsCircleLike(a) && IsLineLike(b)) return SideOfSign(SignedDistanceOfCentre(a, b));
  if (IsLineLike(a) && IsCircleLike(b)) return SideOfSign(SignedDistanceOfCentre(b, a));
  if (IsCircleLike(a) && IsCircleLike(b)) {
    const OBCDCircle ca = a->GetCircle();
    const OBCDCircle cb = b->GetCircle();
    const OBCD d = OBCDPoint::Distance(ca.centre, cb.centre);
    // One centre inside the other circle counts as the inner side. With radii 5 and 2, a distance
    // of 3 gives 1 and a distance of 7 gives −1; a distance equal to the larger radius is already
    // outside.
    return (ObcdLess(d, ca.radius) || ObcdLess(d, cb.radius)) ? 1 : -1;
  }
  // The distance is signed, so swapping the two lines may change the side.
  if (IsLineLike(a) && IsLineLike(b)) return SideOfSign(OBCDLine::ParallelDistance(b->GetLine(), a->GetLine()));
  return -1;
}

OBCD RequiredDistance(const edge* relation, int32_t side) {
  const gobject* a = relation->a;
  const gobject* b = relation->b;
  if (a == nullptr || b == nullptr) return GeometryZero();
  const OBCD v = relation->GetValue();
  const uint32_t code = relation->GetTypeCode();
  if (IsCircleLike(a) && IsCircleLike(b)) {
    const OBCD ra = a->GetRadius();
    const OBCD rb = b->GetRadius();
    // The centre distance is the radius of the object with sub-type 5; a is looked at first, so
    // its radius counts when both have that sub-type.
    if (code == gtype::kIncidence) return a->GetSubTypeCode() == 5 ? ra : rb;
    // Radii 5 and 2 touch from inside at a centre distance of 3 and from outside at 7.
    if (code == gtype::kTangency) return side > 0 ? ObcdAbs(ObcdMinus(ra, rb)) : ObcdAbs(ObcdPlus(ra, rb));
    // The gap v is taken off inside and added outside: radii 5 and 2 with v = 1 give 2 or 8.
    if (code == gtype::kDistance) return side > 0 ? ObcdMinus(ObcdAbs(ObcdMinus(ra, rb)), v) : ObcdPlus(ObcdAbs(ObcdPlus(ra, rb)), v);
    return GeometryZero();
  }
  const bool aLine = IsLineLike(a);
  if ((aLine && IsCircleLike(b)) || (IsCircleLike(a) && IsLineLike(b))) {
    const OBCD rc = aLine ? b->GetRadius() : a->GetRadius();
    // The minus for side > 0 matches SideOfSign, where +1 stands for a negative signed distance.
    if (code == gtype::kTangency) return side > 0 ? -rc : rc;
    if (code == gtype::kDistance) {
      // The value is measured from the rim, so the centre lies a radius further out: v = 3 and
      // radius 2 give 5, or −5 for side > 0.
      const OBCD d = ObcdPlus(v, rc);
      return side > 0 ? -d : d;
    }
    return v;
  }
  // Two lines: negated only for side > 0, as the circle and line rules do,
  // so that a line kept at a distance from another keeps its recorded side.
  if (aLine && IsLineLike(b)) return side > 0 ? -v : v;
  return GeometryZero();
}

int32_t OrientationFactor(const edge* relation, const gobject* output, int32_t side) {
  const gobject* other = relation->OtherEnd(output);
  if (other != nullptr && other->GetSubTypeCode() == 5) {
    if (!IsTrueCircleClass(other)) return 0;
    // Side 0 is grouped with −1 here.
    return side <= 0 ? 1 : -1;
  }
  return IsTrueCircleClass(output) ? 1 : 0;
}

OBCD ConditionOffset(const edge* relation, const gobject* /*output*/, const gobject* defining, int32_t side) {
  const OBCD v = relation->GetValue();
  if (defining == nullptr) return GeometryZero();
  if (IsLineLike(defining)) return v;
  if (IsCircleLike(defining)) {
    if (!IsTrueCircleClass(defining)) return v;
    const OBCD r = defining->GetCircle().radius;
    // Radius 5 and value 2 give 3 for side 1 and 7 for side −1; side 0 is grouped with +1.
    return side >= 0 ? ObcdMinus(r, v) : ObcdPlus(r, v);
  }
  return GeometryZero();
}

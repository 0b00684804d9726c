// The circle and point constructions by one condition: a centre at the
// required distance from one object, a centre shared with another object,
// a given radius, and their combinations.
#include "geometry/constraints/circle_constructions.h"
#include "geometry/constraints/distance_routines.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"

namespace {

// How far a line may turn between two runs (1 − cos, about 25.8 degrees)
// before a point kept at a distance from it turns with it.
OBCD TurnLimit() { return ObcdDivideByInt(ObcdFromInt(1), 10); }

void SetDegrees(const QVLinkableRef& output, uint32_t degrees) {
  if (gobject* o = Held(output)) o->SetDegrees(degrees);
}

// Whether the point at p would lie on the computed partner of a gopposite
// relation of the object (within 1E-9 of the sizes involved).
bool OnPartnerOfOpposite(const gobject* out, const OBCDPoint& p) {
  if (out == nullptr || out->relations == nullptr || out->GetTypeCode() != gtype::kPoint) return false;
  gob_iterator it;
  for (gobject* x = out->relations->First(it); x != nullptr; x = out->relations->Next(it)) {
    const auto* e = static_cast<const edge*>(x);
    if (e->GetTypeCode() != gtype::kOpposite) continue;
    const gobject* partner = OtherObject(e, out);
    if (partner == nullptr || !(partner->engineFlags & gengine::kComputed)) continue;
    const OBCDPoint q = partner->GetPoint();
    const OBCD size = ObcdPlus(ObcdFromInt(1), ObcdPlus(ObcdAbs(p.x), ObcdAbs(p.y)));
    if (ObcdLess(OBCDPoint::Distance(p, q), ObcdDivideByInt(size, 1000000000))) return true;
  }
  return false;
}

}  // namespace

// ---- construct_c_d, construct_c_d_radius ---------------------------------------------------

construct_c_d::construct_c_d(gobject* out, edge* r) : output_construction(out), relation(r) {}

bool construct_c_d::InputsDefined() { return AllComputed({&object, &relation}); }

void construct_c_d::SetOutputDegrees() { SetDegrees(output, 1); }

void construct_c_d::Bind() {
  BindObject(object, relation);
  side = SideOfRelation(HeldRelation(relation));
}

void construct_c_d::Compute() {
  const gobject* o = Held(object);
  gbasic_geomobj* out = Out();
  if (o == nullptr || out == nullptr) return MarkUndefined();
  const OBCD d = RequiredDistance(HeldRelation(relation), side);
  OBCDPoint q = out->GetPoint();
  OBCDPoint centre;
  if (IsCircleLike(o)) {
    PointTowards(&centre, o->GetPoint(), d, q);
    // The two points of an intersection (a gopposite pair) are kept at two
    // different places of the circle: one that would fall onto its partner
    // (both started at one place, as when the objects did not meet) takes
    // the place opposite on the circle.
    if (OnPartnerOfOpposite(Held(output), centre)) centre = (o->GetPoint() + o->GetPoint()) - centre;
  } else {
    const auto* basic = dynamic_cast<const gbasic_geomobj*>(o);
    const OBCDLine now = o->GetLine();
    if (basic != nullptr) {
      // A line that turned far since its last change carries the point
      // along (about the two lines' intersection) before it is projected.
      const OBCDLine before = basic->GetPreviousLine();
      const OBCD turn = ObcdMinus(ObcdFromInt(1), OBCDPoint::Dot(before.Normal(), now.Normal()));
      if (ObcdGreater(turn, TurnLimit())) q = OBCDTransform::ApplyToPoint(OBCDTransform::LineToLine(before, now), q);
    }
    NearestPointOnOffsetLine(&centre, now, d, q);
  }
  out->AssignFirstTwo(centre.x, centre.y);
}

construct_c_d_radius::construct_c_d_radius(gobject* out, edge* r, edge* radius)
    : construct_c_d(out, r), radiusRelation(radius) {}

void construct_c_d_radius::Compute() {
  Out()->AssignRadius(HeldRelation(radiusRelation)->GetRadiusValue());
  construct_c_d::Compute();
}

// ---- concentric ------------------------------------------------------------------------------

construct_c_concentric_d::construct_c_concentric_d(gobject* out, edge* concentric, edge* r)
    : output_construction(out), concentricRelation(concentric), relation(r) {}

bool construct_c_concentric_d::InputsDefined() { return AllComputed({&centreObject, &object, &relation}); }

void construct_c_concentric_d::SetOutputDegrees() { SetDegrees(output, 0); }

void construct_c_concentric_d::Bind() {
  BindObject(centreObject, concentricRelation);
  BindObject(object, relation);
  side = SideOfRelation(HeldRelation(relation));
}

void construct_c_concentric_d::Compute() {
  const gobject* centreOf = Held(centreObject);
  const gobject* o = Held(object);
  gbasic_geomobj* out = Out();
  if (centreOf == nullptr || o == nullptr || !IsCircleLike(centreOf)) return MarkUndefined();
  const edge* r = HeldRelation(relation);
  const OBCD offset = ConditionOffset(r, out, o, side);
  const int32_t k = OrientationFactor(r, out, side);
  const OBCDPoint c = centreOf->GetPoint();
  OBCD radius;
  if (IsLineLike(o)) {
    const OBCDLine line = o->GetLine();
    const OBCD e = ObcdAbs(OBCDPoint::DotPlus(line.Normal(), c, line.c));
    radius = ObcdTimesInt(ObcdMinus(e, offset), k);
  } else {
    const OBCD d = OBCDPoint::Distance(c, o->GetPoint());
    radius = ObcdGreater(out->GetRadius(), d) ? ObcdPlus(d, offset) : ObcdTimesInt(ObcdMinus(d, offset), k);
  }
  out->AssignCircle(c.x, c.y, radius);
}

construct_c_concentric::construct_c_concentric(gobject* out, edge* concentric)
    : output_construction(out), concentricRelation(concentric) {}

bool construct_c_concentric::InputsDefined() { return AllComputed({&centreObject}); }

void construct_c_concentric::SetOutputDegrees() { SetDegrees(output, 0); }

void construct_c_concentric::Bind() { BindObject(centreObject, concentricRelation); }

void construct_c_concentric::Compute() {
  const gobject* centreOf = Held(centreObject);
  if (centreOf == nullptr || !IsCircleLike(centreOf)) return MarkUndefined();
  const OBCDPoint c = centreOf->GetPoint();
  Out()->AssignFirstTwo(c.x, c.y);
}

construct_c_concentric_radius::construct_c_concentric_radius(gobject* out, edge* concentric, edge* radius)
    : construct_c_concentric(out, concentric), radiusRelation(radius) {}

void construct_c_concentric_radius::Compute() {
  Out()->AssignRadius(HeldRelation(radiusRelation)->GetRadiusValue());
  construct_c_concentric::Compute();
}

// ---- construct_c_radius ----------------------------------------------------------------------

construct_c_radius::construct_c_radius(gobject* out, edge* radius)
    : output_construction(out), radiusRelation(radius) {}

void construct_c_radius::SetOutputDegrees() { SetDegrees(output, 2); }

void construct_c_radius::Compute() { Out()->AssignRadius(HeldRelation(radiusRelation)->GetRadiusValue()); }

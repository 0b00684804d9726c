/*
 * Computes the place of a point, and in a reflection also of a line, from the objects and
 * relations it depends on. The other object of a relation is looked up in Bind, or in the
 * constructor for the vector difference. Where the inputs allow two results, a sign taken from the
 * present figure is stored and Compute uses it to stay with the same one. Points on a curve start
 * from the output's own position and parameter, whereas an animated point takes its parameter from
 * the relation. A failed intersection marks the output undefined.
 */
#include "geometry/constraints/point_constructions.h"

#include "geometry/constraints/distance_routines.h"
#include "geometry/math/conic_computations.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"

construct_mid_point::construct_mid_point(gobject* first, gobject* second, gobject* out, int32_t m)
    : output_construction(out), p(first), q(second), mode(m) {}

bool construct_mid_point::InputsDefined() { return AllComputed({&p, &q}); }

void construct_mid_point::Compute() {
  gbasic_geomobj* out = Out();
  if (out == nullptr) return MarkUndefined();
  const OBCDPoint a = Held(p)->GetPoint(), b = Held(q)->GetPoint();
  // Mode zero makes p the midpoint between q and the output: p = (1, 1) and q = (3, 0) give (-1,
  // 2).
  const OBCDPoint m = mode != 0 ? Midpoint(a, b) : (a + a) - b;
  out->AssignPoint(m.x, m.y);
}

// ---- reflections -------------------------------------------------------------------------

construct_reflection::construct_reflection(gobject* src, gobject* mirrorLine, gobject* out)
    : output_construction(out), mirror(mirrorLine), source(src) {}

bool construct_reflection::InputsDefined() { return AllComputed({&source, &mirror}); }

namespace {

OBCDLine MirroredLine(const gobject* source, const gobject* mirror) {
  return OBCDTransform::ReflectionInLine(mirror->GetLine()).ApplyToLine(source->GetLine());
}

}  // namespace

// Reflection settles where the line lies but may leave its normal opposite to the output's, so the
// sign that makes them agree is stored. Perpendicular normals give -1. A source that is not
// line-like returns early, as a point has no orientation.
void construct_reflection::Bind() {
  gobject* src = Held(source);
  gobject* out = Held(output);
  if (src == nullptr || out == nullptr || Held(mirror) == nullptr || !IsLineLike(src)) return;
  const OBCDLine r = MirroredLine(src, Held(mirror));
  orientation = ObcdGreater(OBCDPoint::Dot(r.Normal(), out->GetLine().Normal()), 0) ? 1 : -1;
}

// Line-like sources are mirrored as lines and subtype code 7 as a point; any other source leaves
// the output untouched.
void construct_reflection::Compute() {
  gbasic_geomobj* out = Out();
  gobject* src = Held(source);
  if (out == nullptr || src == nullptr) return MarkUndefined();
  if (IsLineLike(src)) {
    OBCDLine r = MirroredLine(src, Held(mirror));
    // Turns the normal round without moving the line, to match the orientation found at Bind.
    if (orientation == -1) r = r.Negated();
    out->AssignLine(r.a, r.b, r.c);
  } else if (src->GetSubTypeCode() == 7) {
    OBCDPoint p;
    ReflectPointInLine(&p, src->GetPoint(), Held(mirror)->GetLine());
    out->AssignPoint(p.x, p.y);
  }
}

// ---- vector difference and definition ------------------------------------------------------

construct_p_vector_difference::construct_p_vector_difference(gobject* out, gobject* r)
    : output_construction(out), relation(r) {
  // Done at construction, as this class looks up its object here and not in Bind. A null relation
  // leaves object empty, and Compute then marks the output undefined.
  const edge* e = HeldRelation(relation);
  if (e == nullptr) return;
  object.Assign(OtherObject(e, out));
  // The direction counts from a to b. With a = (1, 0) and direction (2, 3), b is (3, 3); when the
  // output is a, the vector is reversed and (3, 3) leads back to (1, 0).
  negate = e->b == out ? 0 : 1;
}

bool construct_p_vector_difference::InputsDefined() { return AllComputed({&object}); }

void construct_p_vector_difference::Compute() {
  gbasic_geomobj* out = Out();
  const edge* e = HeldRelation(relation);
  if (out == nullptr || e == nullptr) return MarkUndefined();
  OBCDPoint v = e->GetDirection();
  if (negate) v = OBCDPoint(ObcdNegate(v.x), ObcdNegate(v.y));
  const OBCDPoint p = Held(object)->GetPoint() + v;
  // Stored as defined and computed, so that a point once undefined (its
  // other point undefined) comes back with it.
  out->AssignPoint(p.x, p.y);
}

construct_ob_definition::construct_ob_definition(gobject* r, gobject* out) : output_construction(out), relation(r) {}

// Copies the whole stored record and not just a position. Without a gdefinition it returns and the
// output keeps what it has, rather than becoming undefined.
void construct_ob_definition::Compute() {
  gbasic_geomobj* out = Out();
  auto* d = dynamic_cast<gdefinition*>(HeldRelation(relation));
  if (out == nullptr || d == nullptr) return;
  out->AssignRecord(d->definition);
}

// ---- points on curves ------------------------------------------------------------------------

namespace {

constexpr uint32_t kOnCurveTag = 72;

void KeepDegree(const QVLinkableRef& output) {
  if (gobject* o = Held(output)) o->SetDegrees(1);
}

}  // namespace

construct_p_on_curve::construct_p_on_curve(gobject* out, gobject* r) : output_construction(out), relation(r) {}

bool construct_p_on_curve::InputsDefined() { return AllComputed({&object, &relation}); }

void construct_p_on_curve::Bind() { object.Assign(OtherObject(HeldRelation(relation), Held(output))); }

void construct_p_on_curve::SetOutputDegrees() { KeepDegree(output); }

void construct_p_on_curve::Compute() {
  gbasic_geomobj* out = Out();
  auto* on = dynamic_cast<gon_curve*>(HeldRelation(relation));
  gobject* curve = Held(object);
  if (out == nullptr || on == nullptr || curve == nullptr) return MarkUndefined();
  OBCD t = out->GetThirdNumber();
  OBCDPoint p = out->GetPoint();
  // Only this tag moves the point to the curve. With another tag the position and parameter read
  // above are written back unchanged.
  if (on->tag == kOnCurveTag) curve->NearestPointNear(&p, p, &t);
  out->AssignPoint(p.x, p.y);
  // AssignPoint is given just the two coordinates, so the curve parameter needs a write of its own
  // to be there as the starting value of the next run.
  out->AssignRadiusRaw(t);
}

construct_p_on_line_on_conic::construct_p_on_line_on_conic(gobject* out, gobject* lineRelation, gobject* conicRelation)
    : output_construction(out), relation1(lineRelation), relation2(conicRelation) {}

bool construct_p_on_line_on_conic::InputsDefined() { return AllComputed({&object2, &relation2, &relation1}); }

void construct_p_on_line_on_conic::SetOutputDegrees() { KeepDegree(output); }

// Shared by Bind and Compute. The status is set to failure before the objects are tested, so an
// early return reads as no solution to both callers.
int32_t construct_p_on_line_on_conic::Meet(OBCDPoint* p1, OBCDPoint* p2, int32_t* status) const {
  auto* conic = dynamic_cast<gellipse*>(Held(object2));
  gobject* line = Held(object1);
  *status = 1;
  if (conic == nullptr || line == nullptr) return 0;
  OBCDMatrix3 m;
  conic->conic.GetConicMatrix(&m);
  return IntersectLineConic(m, line->GetLine(), p1, p2, status);
}

void construct_p_on_line_on_conic::Bind() {
  gobject* out = Held(output);
  object1.Assign(OtherObject(HeldRelation(relation1), out));
  object2.Assign(OtherObject(HeldRelation(relation2), out));
  // Stays 1 when the line meets the conic in fewer than two points or the intersection fails, so
  // an earlier sign does not linger.
  choice = 1;
  OBCDPoint p1, p2;
  int32_t status = 0;
  const int32_t count = Meet(&p1, &p2, &status);
  if (status != 0 || count < 2 || out == nullptr) return;
  const OBCDPoint m = Midpoint(p1, p2);
  // Tells on which half of the line, seen from the midpoint of the two intersections, the output
  // lies. For y = 0 with normal (0, 1) and the unit circle, an output at (1, 0) gives 1 and one at
  // (-1, 0) gives -1. The output need not be exactly on the conic, as only the sign counts.
  choice = ObcdGreater(OBCDPoint::Cross(out->GetPoint() - m, Held(object1)->GetLine().Normal()), 0) ? 1 : -1;
}

void construct_p_on_line_on_conic::Compute() {
  gbasic_geomobj* out = Out();
  OBCDPoint p1, p2;
  int32_t status = 0;
  const int32_t count = Meet(&p1, &p2, &status);
  if (out == nullptr || status != 0 || count == 0) return MarkUndefined();
  OBCDPoint p = p1;
  if (count == 2) {
    // The same test applied to the step from p1 to p2, so the order in which the points arrive
    // does not matter. In that example with choice 1, p1 = (-1, 0) and p2 = (1, 0) give 2 and p2
    // is taken; swapped, they give -2 and p1 stays, again (1, 0).
    const OBCD side = OBCDPoint::Cross(p2 - p1, Held(object1)->GetLine().Normal());
    if (ObcdGreater(choice > 0 ? side : ObcdNegate(side), 0)) p = p2;
  }
  out->AssignPoint(p.x, p.y);
}

// ---- animation ---------------------------------------------------------------------------------

construct_p_animation::construct_p_animation(gobject* out, gobject* r) : output_construction(out), relation(r) {}

bool construct_p_animation::InputsDefined() { return AllComputed({&object, &relation}); }

void construct_p_animation::Bind() { object.Assign(OtherObject(HeldRelation(relation), Held(output))); }

void construct_p_animation::SetOutputDegrees() { KeepDegree(output); }

// The place depends only on the path and the relation's position, so the output's former place has
// no influence.
void construct_p_animation::Compute() {
  gbasic_geomobj* out = Out();
  auto* animation = dynamic_cast<ganimation*>(HeldRelation(relation));
  gobject* path = Held(object);
  if (out == nullptr || animation == nullptr || path == nullptr) return MarkUndefined();
  OBCDPoint p;
  path->PointAtParameter(&p, animation->position, 0, 0);
  // Keeps a coordinate that is infinite or not a number from being stored in the output.
  if (!p.IsFinite()) return MarkUndefined();
  out->AssignPoint(p.x, p.y);
}

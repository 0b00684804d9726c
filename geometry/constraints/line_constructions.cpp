// The line constructions by distance, angle and direction relations:
// common tangents, lines at an angle or of a direction, at a distance, and
// parallels at a given distance.
#include "geometry/constraints/line_constructions.h"

#include "geometry/constraints/distance_routines.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"

namespace {

// The output's point nearest the origin (a segment's midpoint); for an
// object of another class the foot of the origin on its line.
OBCDPoint FootOfOriginOf(const gobject* o) {
  if (const auto* line = dynamic_cast<const gline*>(o)) return line->GetFootOfOrigin();
  OBCDPoint foot;
  FootOfPerpendicular(&foot, {GeometryZero(), GeometryZero()}, o->GetLine());
  return foot;
}

}  // namespace

// ---- construct_l_d_d ---------------------------------------------------------------------

construct_l_d_d::construct_l_d_d(gobject* out, edge* r1, edge* r2)
    : output_construction(out), relation1(r1), relation2(r2) {}

// object1 and object2 are filled by Bind, not by the constructor, so Bind has to run before this
// test has anything to look at.
bool construct_l_d_d::InputsDefined() { return AllComputed({&object1, &object2, &relation1, &relation2}); }

// Two circles can have several common tangents, so the figure decides which one is kept. The line
// through the two points stands in for the tangent's direction, and choice records whether the
// output's normal agrees with its normal. If either object is not held, choice keeps its earlier
// value, while the two sides are read in either case.
void construct_l_d_d::Bind() {
  BindObject(object1, relation1);
  BindObject(object2, relation2);
  const gobject* o1 = Held(object1);
  const gobject* o2 = Held(object2);
  if (o1 != nullptr && o2 != nullptr) {
    OBCDLine through;
    LineThroughPoints(&through, o1->GetPoint(), o2->GetPoint(), LineFallbackNormal());
    // A dot product of zero counts as agreement. Normals (0, 1) and (0, 1) give 1, (0, 1) and (0,
    // -1) give -1.
    choice = ObcdGreaterOrEqual(OBCDPoint::Dot(through.Normal(), Out()->GetLine().Normal()), ObcdZero()) ? 1 : -1;
  }
  side1 = SideOfRelation(HeldRelation(relation1));
  side2 = SideOfRelation(HeldRelation(relation2));
}

// Writes only to the caller's line, never to the output, so that IsSolvable can try the same
// computation as Compute without moving the figure. The sides from Bind go into the distances and
// choice into the tangent routine. An object that is not circle-like or a status other than zero
// means no solution.
bool construct_l_d_d::Solve(OBCDLine* line) const {
  const gobject* o1 = Held(object1);
  const gobject* o2 = Held(object2);
  if (o1 == nullptr || o2 == nullptr || !IsCircleLike(o1) || !IsCircleLike(o2)) return false;
  const OBCD d1 = RequiredDistance(HeldRelation(relation1), side1);
  const OBCD d2 = RequiredDistance(HeldRelation(relation2), side2);
  int32_t status = 0;
  CommonTangentLine(line, o1->GetPoint(), d1, o2->GetPoint(), d2, choice, &status, Out()->GetLine());
  return status == 0;
}

void construct_l_d_d::Compute() {
  OBCDLine line;
  if (Solve(&line))
    AssignLineValue(Out(), line);
  else
    MarkUndefined();
}

bool construct_l_d_d::IsSolvable() {
  OBCDLine line;
  return Solve(&line);
}

// ---- the angle constructions ---------------------------------------------------------------

OBCD ConstructionAngle(const edge* angleRelation, int32_t flip) {
  OBCD theta = angleRelation->GetValue();
  const auto* angle = dynamic_cast<const gangle*>(angleRelation);
  // The half turn is added before the sign is applied and the sum is not reduced to a range: a
  // value of π/6 with bit 0 set gives 7π/6, and -7π/6 when flipped.
  if (angle != nullptr && (angle->orientation & 1u)) theta = ObcdPlus(theta, GeometryPi());
  return flip != 0 ? ObcdNegate(theta) : theta;
}

// With orientation 2 the bit is 1, so the result is 0 when the output is the relation's first
// object and 1 when it is not. A relation that is no gangle counts as bit 0, which gives 1 and 0
// instead.
int32_t AngleFlip(const edge* angleRelation, const gobject* output) {
  const auto* angle = dynamic_cast<const gangle*>(angleRelation);
  const int32_t bit = angle != nullptr ? static_cast<int32_t>((angle->orientation >> 1) & 1u) : 0;
  return angleRelation->a == output ? 1 - bit : bit;
}

construct_l_a_d::construct_l_a_d(gobject* out, edge* angle, edge* r)
    : output_construction(out), angleRelation(angle), relation(r) {}

bool construct_l_a_d::InputsDefined() { return AllComputed({&object1, &object2, &angleRelation, &relation}); }

void construct_l_a_d::Bind() {
  BindObject(object1, angleRelation);
  BindObject(object2, relation);
  side = SideOfRelation(HeldRelation(relation));
  flip = AngleFlip(HeldRelation(angleRelation), Held(output));
}

// The angle to object1 gives the direction and the distance from object2 the position, so the
// output's present place plays no part, unlike in construct_l_a.
void construct_l_a_d::Compute() {
  const gobject* o1 = Held(object1);
  const gobject* o2 = Held(object2);
  if (o1 == nullptr || o2 == nullptr || !IsLineLike(o1) || !IsCircleLike(o2)) {
    MarkUndefined();
    return;
  }
  const OBCD theta = ConstructionAngle(HeldRelation(angleRelation), flip);
  const OBCD d = RequiredDistance(HeldRelation(relation), side);
  OBCDLine line;
  // The angle goes in negated, as in construct_l_a, so a change of sign convention has to be made
  // in both.
  LineAtAngleAndDistance(&line, o1->GetLine(), ObcdNegate(theta), o2->GetPoint(), d);
  AssignLineValue(Out(), line);
}

construct_l_a::construct_l_a(gobject* out, edge* angle) : output_construction(out), angleRelation(angle) {}

bool construct_l_a::InputsDefined() { return AllComputed({&object, &angleRelation}); }

void construct_l_a::Bind() {
  BindObject(object, angleRelation);
  flip = AngleFlip(HeldRelation(angleRelation), Held(output));
}

// An angle alone leaves the line free to shift, so the output is turned about a point of its
// present line. That pivot has to be found before the new line is assigned, because it is read
// from the old one.
void construct_l_a::Compute() {
  const gobject* o = Held(object);
  gbasic_geomobj* out = Out();
  if (o == nullptr || !IsLineLike(o) || !IsLineLike(out)) {
    MarkUndefined();
    return;
  }
  const OBCD theta = ConstructionAngle(HeldRelation(angleRelation), flip);
  OBCDPoint pivot;
  // Both π and -π are tested because the flip negates: a value of 0 with bit 0 set arrives as π
  // or, flipped, as -π. In these cases the result is parallel to the other line and their
  // intersection cannot serve as pivot, so the output's own point is used.
  if (ObcdIsNearlyZero(theta) || ObcdIsNearlyZero(ObcdMinus(theta, GeometryPi())) ||
      ObcdIsNearlyZero(ObcdPlus(theta, GeometryPi()))) {
    pivot = FootOfOriginOf(out);
  } else {
    int32_t parallel = 0;
    IntersectLines(&pivot, o->GetLine(), out->GetLine(), &parallel, {GeometryZero(), GeometryZero()});
  }
  OBCDLine line;
  LineAtAngle(&line, o->GetLine(), ObcdNegate(theta), pivot);
  AssignLineValue(out, line);
}

// ---- direction constructions ----------------------------------------------------------------

construct_l_dir_d::construct_l_dir_d(gobject* out, edge* direction, edge* r)
    : output_construction(out), directionRelation(direction), relation(r) {}

bool construct_l_dir_d::InputsDefined() { return AllComputed({&object, &directionRelation, &relation}); }

void construct_l_dir_d::Bind() {
  BindObject(object, relation);
  side = SideOfRelation(HeldRelation(relation));
}

void construct_l_dir_d::Compute() {
  const gobject* o = Held(object);
  if (o == nullptr || !IsCircleLike(o)) {
    MarkUndefined();
    return;
  }
  const OBCD d = RequiredDistance(HeldRelation(relation), side);
  OBCDLine line;
  LineWithDirectionAtDistance(&line, HeldRelation(directionRelation)->GetDirection(), o->GetPoint(), d);
  AssignLineValue(Out(), line);
}

construct_l_dir::construct_l_dir(gobject* out, edge* direction)
    : output_construction(out), directionRelation(direction) {}

bool construct_l_dir::InputsDefined() { return AllComputed({&directionRelation}); }

// Distance zero from the output's own foot point makes the line turn where it stands. There is no
// side to remember, hence no Bind.
void construct_l_dir::Compute() {
  gbasic_geomobj* out = Out();
  if (out == nullptr || !IsLineLike(out)) {
    MarkUndefined();
    return;
  }
  OBCDLine line;
  LineWithDirectionAtDistance(&line, HeldRelation(directionRelation)->GetDirection(), FootOfOriginOf(out),
                              GeometryZero());
  AssignLineValue(out, line);
}

// ---- distance constructions -----------------------------------------------------------------

construct_l_d::construct_l_d(gobject* out, edge* r) : output_construction(out), relation(r) {}

bool construct_l_d::InputsDefined() { return AllComputed({&object, &relation}); }

void construct_l_d::Bind() {
  BindObject(object, relation);
  side = SideOfRelation(HeldRelation(relation));
}

// A circle-like object leaves the direction free, so the output keeps its present normal and only
// shifts. A line-like object supplies the direction itself, and the result is a shifted copy of
// it.
void construct_l_d::Compute() {
  const gobject* o = Held(object);
  gbasic_geomobj* out = Out();
  if (o == nullptr) {
    MarkUndefined();
    return;
  }
  const OBCD d = RequiredDistance(HeldRelation(relation), side);
  OBCDLine line;
  if (IsCircleLike(o)) {
    LineWithNormalAtDistance(&line, o->GetPoint(), d, out->GetLine().Normal());
  } else if (IsLineLike(o)) {
    line = o->GetLine();
    // Points of the new line have the value d in the old line's equation, which is a distance when
    // the normal has unit length. For y = 0 as (0, 1, 0), d = 3 gives c = -3, the line y = 3, and
    // d = -3 gives y = -3.
    line.c = ObcdMinus(line.c, d);
  } else {
    MarkUndefined();
    return;
  }
  AssignLineValue(out, line);
}

construct_l_parallel_d::construct_l_parallel_d(gobject* out, edge* r) : output_construction(out), relation(r) {}

bool construct_l_parallel_d::InputsDefined() { return AllComputed({&object, &relation}); }

void construct_l_parallel_d::Bind() {
  BindObject(object, relation);
  const gobject* o = Held(object);
  if (o == nullptr) return;
  const OBCDLine reference = o->GetLine();
  // Putting the output's point into the reference equation tells its side by the sign. With
  // reference (0, 1, 0) and output line (0, -1, 2), which is y = 2, the value is 2 and sideSign 1,
  // while the normals' product -1 makes sameDirection 0. A value of zero, the output lying on the
  // reference, gives sideSign -1.
  const OBCD value = OBCDPoint::DotPlus(reference.Normal(), FootOfOriginOf(Out()), reference.c);
  sideSign = ObcdGreater(value, ObcdZero()) ? 1 : -1;
  sameDirection = ObcdGreater(OBCDPoint::Dot(reference.Normal(), Out()->GetLine().Normal()), ObcdZero()) ? 1 : 0;
}

void construct_l_parallel_d::Compute() {
  const gobject* o = Held(object);
  if (o == nullptr) {
    MarkUndefined();
    return;
  }
  OBCDLine line = o->GetLine();
  // The distance is read anew on each run, while the side and orientation stay as Bind found them.
  const OBCD v = HeldRelation(relation)->GetValue();
  line.c = ObcdMinus(line.c, sideSign > 0 ? v : ObcdNegate(v));
  // Negating keeps the points of the line and reverses its normal. It has to follow the shift, as
  // sideSign refers to the reference's own normal: (0, 1, 0) at 5 becomes (0, 1, -5), then (0, -1,
  // 5), still y = 5. Negated first, it would end at y = -5.
  if (sameDirection == 0) line = line.Negated();
  AssignLineValue(Out(), line);
}

// The circle and point constructions by two or three distance conditions:
// the three-condition circles, the centre placed by two conditions with
// the radius kept or free.
#include "geometry/constraints/circle_constructions.h"

#include <vector>

#include "geometry/constraints/distance_routines.h"
#include "geometry/math/circles_from_conditions.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/objects/curve_values.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"

namespace {

// The offset and factor of one condition, for the three-condition solvers.
struct Condition {
  // Solve sorts these by kind of object, so a condition's index within its list is not the number
  // of its relation.
  const gobject* object;
  OBCD offset;
  int32_t factor;
  // The side taken at Bind. Solve passes it on, negated, for lines only; for circles it already
  // acts through the offset and the factor.
  int32_t side;
};

}  // namespace

// ---- construct_c_d_d_d -------------------------------------------------------------------

construct_c_d_d_d::construct_c_d_d_d(gobject* out, edge* r1, edge* r2, edge* r3)
    : output_construction(out), relation1(r1), relation2(r2), relation3(r3) {}

// Defaulted here rather than in the class, because the unique_ptr member needs construct_c_d_d to
// be a complete type when it deletes it.
construct_c_d_d_d::~construct_c_d_d_d() = default;

// Read afresh from the relation at each call. Without a third relation the answer is false and the
// three-object path is taken.
bool construct_c_d_d_d::RadiusGiven() const {
  const edge* r3 = HeldRelation(relation3);
  return r3 != nullptr && r3->GetTypeCode() == gtype::kRadius;
}

// In the radius-given case the inner construction exists only after Bind, so until then the inputs
// count as not defined.
bool construct_c_d_d_d::InputsDefined() {
  if (RadiusGiven()) return twoConditions_ != nullptr && twoConditions_->InputsDefined();
  return AllComputed({&object1, &object2, &object3});
}

void construct_c_d_d_d::SetOutputDegrees() {
  if (gobject* o = Held(output)) o->SetDegrees(0);
}

// Takes the figure's present solution as the one to keep. The objects have to be bound first, as
// the choice is worked out from them, and the output must still stand at its old place.
void construct_c_d_d_d::Bind() {
  if (RadiusGiven()) {
    // No third object: the radius relation gives the radius and the first
    // two conditions place the centre.
    twoConditions_ = std::make_unique<construct_c_d_d>(Held(output), HeldRelation(relation1),
                                                       HeldRelation(relation2), nullptr);
    // The inner construction has no third relation, so it reads its orientation from the output
    // itself, and has to do so now, before a Compute moves the output.
    twoConditions_->Bind();
    return;
  }
  BindObject(object1, relation1);
  BindObject(object2, relation2);
  BindObject(object3, relation3);
  const gobject* objects[3] = {Held(object1), Held(object2), Held(object3)};
  const OBCDPoint q = Out()->GetPoint();
  std::vector<const gobject*> lines, circles;
  for (const gobject* o : objects) {
    // A missing object ends the binding with the choice and the sides at their former values;
    // Solve then returns false for as long as the object is missing.
    if (o == nullptr) return;
    (IsCircleLike(o) ? circles : lines).push_back(o);
  }
  // The lists are filled in relation order here and in Solve alike, so a choice made for
  // circles[0] and circles[1] refers to the same pair later. The solver for three lines takes no
  // choice, so 1 is a mere filler there.
  if (circles.empty()) {
    choice = 1;
  } else if (circles.size() == 1) {
    choice = SideOfIntersection(circles[0]->GetPoint(), lines[0]->GetLine(), lines[1]->GetLine(), q);
  } else if (circles.size() == 2) {
    choice = SideOfLine(circles[0]->GetPoint(), circles[1]->GetPoint(), q);
  } else {
    // The only case that looks at the output's present radius as well as its centre.
    choice = RadicalCircleSide(objects[0]->GetCircle(), objects[1]->GetCircle(), objects[2]->GetCircle(),
                               {q, Out()->GetRadius()});
  }
  side1 = SideOfRelation(HeldRelation(relation1));
  side2 = SideOfRelation(HeldRelation(relation2));
  side3 = SideOfRelation(HeldRelation(relation3));
}

// Writes only to the circle passed in, so IsSolvable can use it as a trial. Offsets and factors
// are worked out anew on each run, while sides and choice stay as Bind left them.
bool construct_c_d_d_d::Solve(OBCDCircle* circle) const {
  const gobject* out = Held(output);
  const QVLinkableRef* relations[3] = {&relation1, &relation2, &relation3};
  const QVLinkableRef* objects[3] = {&object1, &object2, &object3};
  const int32_t sides[3] = {side1, side2, side3};
  std::vector<Condition> circles, lines;
  for (int i = 0; i < 3; ++i) {
    const edge* r = HeldRelation(*relations[i]);
    const gobject* o = Held(*objects[i]);
    if (r == nullptr || o == nullptr) return false;
    const Condition c{o, ConditionOffset(r, out, o, sides[i]), OrientationFactor(r, out, sides[i]), sides[i]};
    (IsCircleLike(o) ? circles : lines).push_back(c);
  }
  int32_t failed = 0;
  const auto centre = [](const Condition& c) { return c.object->GetPoint(); };
  const auto line = [](const Condition& c) { return c.object->GetLine(); };
  // Every condition went into one of the two lists, so the line count alone settles the case, and
  // the default means three circles. For relations to a line, a circle and a line, circles holds
  // the second and lines the first and third, which is the order the two-line solver is given.
  switch (lines.size()) {
    case 3:
      CircleFromThreeLines(circle, line(lines[0]), lines[0].offset, lines[0].factor, -lines[0].side, line(lines[1]),
                           lines[1].offset, lines[1].factor, -lines[1].side, line(lines[2]), lines[2].offset,
                           lines[2].factor, -lines[2].side, &failed);
      break;
    case 2:
      CircleFromCircleAndTwoLines(circle, centre(circles[0]), circles[0].offset, circles[0].factor, line(lines[0]),
                                  lines[0].offset, lines[0].factor, -lines[0].side, line(lines[1]),
                                  lines[1].offset, lines[1].factor, -lines[1].side, choice, &failed);
      break;
    case 1:
      CircleFromTwoCirclesAndLine(circle, centre(circles[0]), circles[0].offset, circles[0].factor,
                                  centre(circles[1]), circles[1].offset, circles[1].factor, line(lines[0]),
                                  lines[0].offset, lines[0].factor, -lines[0].side, choice, &failed);
      break;
    default:
      CircleFromThreeCircles(circle, centre(circles[0]), circles[0].offset, circles[0].factor, centre(circles[1]),
                             circles[1].offset, circles[1].factor, centre(circles[2]), circles[2].offset,
                             circles[2].factor, choice, &failed);
      break;
  }
  return failed == 0;
}

void construct_c_d_d_d::Compute() {
  if (RadiusGiven()) {
    if (twoConditions_ == nullptr) return MarkUndefined();
    // The radius is written before the inner construction runs, so that it works with the new
    // value. That construction assigns only the centre, so the radius stays.
    Out()->AssignRadius(HeldRelation(relation3)->GetRadiusValue());
    twoConditions_->Compute();
    return;
  }
  OBCDCircle circle;
  if (Solve(&circle))
    Out()->AssignCircle(circle.centre.x, circle.centre.y, circle.radius);
  else
    MarkUndefined();
}

// A trial run, but with a radius given it does write that radius to the output, as Compute does;
// the centre is left alone.
bool construct_c_d_d_d::IsSolvable() {
  if (RadiusGiven()) {
    if (twoConditions_ == nullptr) return false;
    Out()->AssignRadius(HeldRelation(relation3)->GetRadiusValue());
    return twoConditions_->IsSolvable();
  }
  OBCDCircle circle;
  return Solve(&circle);
}

// ---- construct_c_d_d ---------------------------------------------------------------------

construct_c_d_d::construct_c_d_d(gobject* out, edge* r1, edge* r2, edge* r3)
    : output_construction(out), relation1(r1), relation2(r2), relation3(r3) {}

// The relations count as inputs too, since a relation can lose its computed bit, as
// construct_congruence_endpoint::MarkUndefined shows.
bool construct_c_d_d::InputsDefined() { return AllComputed({&object1, &object2, &relation1, &relation2}); }

void construct_c_d_d::SetOutputDegrees() {
  if (gobject* o = Held(output)) o->SetDegrees(0);
}

// Returns 1 or -1 to tell two solutions apart. With two lines there is a single crossing and
// CentreFrom does not use the value. The sign depends on which object comes first, and CentreFrom
// counts on that.
int32_t construct_c_d_d::OrientationSeenFrom(const OBCDPoint& q) const {
  const gobject* o1 = Held(object1);
  const gobject* o2 = Held(object2);
  if (o1 == nullptr || o2 == nullptr) return 1;
  const bool c1 = IsCircleLike(o1);
  const bool c2 = IsCircleLike(o2);
  if (!c1 && !c2) return 1;
  if (c1 && c2) {
    OBCDLine through;
    LineThroughPoints(&through, o1->GetPoint(), o2->GetPoint(), LineFallbackNormal());
    // The comparison is strict, so a point exactly on the line of centres gives -1.
    return ObcdLess(OBCDPoint::DotPlus(through.Normal(), q, through.c), ObcdZero()) ? 1 : -1;
  }
  const gobject* circle = c1 ? o1 : o2;
  const OBCDLine line = (c1 ? o2 : o1)->GetLine();
  OBCDPoint foot;
  FootOfPerpendicular(&foot, q, line);
  OBCDLine m;
  LineThroughPoints(&m, circle->GetPoint(), foot, LineFallbackNormal());
  // The sign tells which way along the line the foot lies from the circle's centre. For the line y
  // = 0 and a centre at (0, 3), feet at (2, 0) and (-2, 0) give opposite signs. A foot straight
  // below the centre gives zero, which counts as 1.
  const int32_t value = ObcdGreaterOrEqual(OBCDPoint::Dot(m.Normal(), line.Normal()), ObcdZero()) ? 1 : -1;
  return c1 ? value : -value;
}

// Seen from the third relation's other object the sign is turned, so that the output takes the
// solution opposite to that object's: a 1 seen from there is stored as -1.
int32_t construct_c_d_d::ComputeOrientation() {
  const gobject* stand = OtherObject(HeldRelation(relation3), Held(output));
  if (HeldRelation(relation3) != nullptr && stand != nullptr)
    orientation = -OrientationSeenFrom(stand->GetPoint());
  else
    orientation = OrientationSeenFrom(Out()->GetPoint());
  return orientation;
}

void construct_c_d_d::Bind() {
  BindObject(object1, relation1);
  BindObject(object2, relation2);
  // Needs both objects bound: with one missing, OrientationSeenFrom falls back to 1.
  ComputeOrientation();
  side1 = SideOfRelation(HeldRelation(relation1));
  side2 = SideOfRelation(HeldRelation(relation2));
}

// Intersects the two loci of the centre: a circle of radius d about a circle-like object, or a
// line shifted by d. The output's present position goes to the two solvers that take objects of
// one kind.
bool construct_c_d_d::CentreFrom(const OBCD& d1, const OBCD& d2, OBCDPoint* centre) const {
  const gobject* o1 = Held(object1);
  const gobject* o2 = Held(object2);
  if (o1 == nullptr || o2 == nullptr) return false;
  const OBCDPoint q = Out()->GetPoint();
  const bool c1 = IsCircleLike(o1);
  const bool c2 = IsCircleLike(o2);
  int32_t status = 0;
  if (!c1 && !c2) {
    IntersectOffsetLines(centre, o1->GetLine(), d1, o2->GetLine(), d2, &status, q);
  } else if (!c1) {
    IntersectCircleOffsetLine(centre, o2->GetPoint(), d2, o1->GetLine(), d1, orientation, &status);
  } else if (!c2) {
    // OrientationSeenFrom negates its value when the line comes first, so both mixed branches hand
    // over the same sign: a value of 1 is stored as 1 or -1 and passed as -1 either way.
    IntersectCircleOffsetLine(centre, o1->GetPoint(), d1, o2->GetLine(), d2, -orientation, &status);
  } else {
    IntersectCircles(centre, o1->GetPoint(), d1, o2->GetPoint(), d2, -orientation, &status, q);
  }
  return status == 0;
}

bool construct_c_d_d::Solve(OBCDPoint* centre) const {
  return CentreFrom(RequiredDistance(HeldRelation(relation1), side1),
                    RequiredDistance(HeldRelation(relation2), side2), centre);
}

void construct_c_d_d::Compute() {
  OBCDPoint centre;
  if (!Solve(&centre)) return MarkUndefined();
  Out()->AssignFirstTwo(centre.x, centre.y);
  // A circle on an arc too small to draw has no place.
  gobject* o1 = Held(object1);
  if (o1 != nullptr && o1->GetTypeCode() == gtype::kArc && ArcSegmentCount(o1) < 2) MarkUndefined();
}

bool construct_c_d_d::IsSolvable() {
  OBCDPoint centre;
  return Solve(&centre);
}

// ---- construct_c_d_d_free_radius -----------------------------------------------------------

construct_c_d_d_free_radius::construct_c_d_d_free_radius(gobject* out, edge* r1, edge* r2)
    : construct_c_d_d(out, r1, r2, nullptr) {}

void construct_c_d_d_free_radius::Bind() {
  construct_c_d_d::Bind();
  // Saved once, so that each run starts from this radius and not from the last run's deviation,
  // which would otherwise pile up.
  savedRadius = Out()->GetRadius();
}

// Finds the smallest change delta of the radius that makes the two loci touch when they do not
// meet. If they meet already, delta stays zero and the saved radius holds.
bool construct_c_d_d_free_radius::SolveFree(OBCDPoint* centre, OBCD* radius) const {
  const edge* r1 = HeldRelation(relation1);
  const edge* r2 = HeldRelation(relation2);
  const gobject* o1 = Held(object1);
  const gobject* o2 = Held(object2);
  const gobject* out = Held(output);
  if (o1 == nullptr || o2 == nullptr) return false;
  OBCD d1 = RequiredDistance(r1, side1);
  OBCD d2 = RequiredDistance(r2, side2);
  const int32_t k1 = OrientationFactor(r1, out, side1);
  const int32_t k2 = OrientationFactor(r2, out, side2);
  OBCD r = savedRadius;
  OBCD delta = ObcdZero();
  // A zero divisor means that a change of radius moves both sides of the condition alike and
  // cannot close the gap; delta then stays zero and CentreFrom decides with the distances as they
  // are.
  const auto step = [&delta](const OBCD& numerator, int32_t divisor) {
    if (divisor != 0) delta = ObcdDivideByInt(numerator, divisor);
  };
  const bool c1 = IsCircleLike(o1);
  const bool c2 = IsCircleLike(o2);
  int32_t kc = 0, kl = 0;
  if (c1 && c2) {
    // Two circles meet unless one of d, d1 and d2 exceeds the sum of the other two. For d = 10, d1
    // = 3, d2 = 5 and both factors 1, delta is 2 / 2 = 1, and the distances 4 and 6 just reach.
    const OBCD d = OBCDPoint::Distance(o1->GetPoint(), o2->GetPoint());
    if (ObcdGreater(d, ObcdPlus(d1, d2)))
      step(ObcdMinus(ObcdMinus(d, d1), d2), k1 + k2);
    else if (ObcdGreater(d1, ObcdPlus(d, d2)))
      step(ObcdPlus(ObcdMinus(d, d1), d2), k1 - k2);
    else if (ObcdGreater(d2, ObcdPlus(d, d1)))
      step(ObcdPlus(ObcdMinus(d, d2), d1), k2 - k1);
  } else if (c1 != c2) {
    const gobject* circle = c1 ? o1 : o2;
    const gobject* lineObject = c1 ? o2 : o1;
    const OBCD dc = c1 ? d1 : d2;
    const OBCD dl = c1 ? d2 : d1;
    const int32_t lineSide = c1 ? side2 : side1;
    kc = c1 ? k1 : k2;
    kl = -lineSide * (c1 ? k2 : k1);
    const OBCDLine line = lineObject->GetLine();
    // The signed distance of the circle's centre from the line. With e = 9, dc = 2, dl = 3 and
    // both factors 1, delta is 4 / 2 = 2, giving 4 + 5 = 9. With e = 2, dl = 8, dc = 3, kl = -1
    // and kc = 1, it is -3 / -2 = 1.5, giving 6.5 = 2 + 4.5.
    const OBCD e = OBCDPoint::DotPlus(line.Normal(), circle->GetPoint(), line.c);
    if (ObcdGreater(e, ObcdPlus(dc, dl)))
      step(ObcdMinus(ObcdMinus(e, dc), dl), kc + kl);
    else if (ObcdGreater(dl, ObcdPlus(e, dc)))
      step(ObcdPlus(ObcdMinus(e, dl), dc), kl - kc);
  }
  if (c1 || c2) {
    // Each offset moves by its own condition's factor.
    const int32_t f1 = c1 == c2 ? k1 : (c1 ? kc : kl);
    // kc and kl were sorted by kind of object; here they go back to the order of the relations, to
    // match d1 and d2.
    const int32_t f2 = c1 == c2 ? k2 : (c1 ? kl : kc);
    d1 = ObcdPlus(d1, ObcdTimesInt(delta, f1));
    d2 = ObcdPlus(d2, ObcdTimesInt(delta, f2));
    r = ObcdPlus(r, delta);
  }
  *radius = r;
  return CentreFrom(d1, d2, centre);
}

void construct_c_d_d_free_radius::Compute() {
  // The saved radius goes back first, since delta is a deviation from it and the distances must be
  // taken at that same radius. If no solution is found, the output is left with it.
  Out()->AssignRadius(savedRadius);
  OBCDPoint centre;
  OBCD radius;
  if (!SolveFree(&centre, &radius)) return MarkUndefined();
  Out()->AssignFirstTwo(centre.x, centre.y);
  Out()->AssignRadius(radius);
}

bool construct_c_d_d_free_radius::IsSolvable() {
  // This trial also resets the output's radius to the saved one; the radius found is dropped.
  Out()->AssignRadius(savedRadius);
  OBCDPoint centre;
  OBCD radius;
  return SolveFree(&centre, &radius);
}

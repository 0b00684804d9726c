// The line constructions by tangency and by a tie: tangents to a conic from
// a point or keeping a direction, the perpendicular and angle bisectors and
// the tangent of a curve at a point on it.
#include "geometry/constraints/distance_routines.h"
#include "geometry/constraints/line_constructions.h"
#include "geometry/math/conic_computations.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_matrix3.h"
#include "geometry/objects/curve_values.h"
#include "numbers/obcd_values.h"

namespace {

// The dual matrix of the conic object's value; false when the object holds
// no conic or its matrix cannot be inverted.
bool DualOf(const gobject* conic, OBCDEllipse* value, OBCDMatrix3* dual) {
  // The dual matrix turns tangency into an equation on line coefficients: a line is tangent when
  // its coefficient vector gives zero in the dual's quadratic form. Both tangent constructions
  // solve on this matrix. value may already be filled when the inversion fails, so callers must go
  // by the result.
  if (conic == nullptr || !ConicValueOf(conic, value)) return false;
  OBCDMatrix3 matrix;
  value->GetConicMatrix(&matrix);
  return matrix.DualConic(dual);
}

OBCDLine Unit(OBCDLine l) {
  l.Normalize();
  return l;
}

}  // namespace

// ---- tangent from a point --------------------------------------------------------------------

construct_l_tp_tangent_to_conic::construct_l_tp_tangent_to_conic(gobject* out, edge* toPoint, edge* toConic)
    : output_construction(out), relation1(toPoint), relation2(toConic) {}

bool construct_l_tp_tangent_to_conic::InputsDefined() {
  return AllComputed({&object1, &object2, &relation2, &relation1});
}

void construct_l_tp_tangent_to_conic::SetOutputDegrees() {
  if (gobject* o = Held(output)) o->SetDegrees(1);
}

// Tells the two tangents from one point apart. k is a reference point of the conic, u a unit
// vector along the line, and the sign of the cross product says on which side of the line k lies.
// With k = (0, 0) and p = (1, 1), u = (0, 1) gives 1 and u = (0, -1) gives -1, so the line's
// orientation counts as well as its place. Zero gives -1.
int32_t construct_l_tp_tangent_to_conic::SideOfTangent(const OBCDLine& line) const {
  // The origin stands in when the object holds no conic or its flag is none of those handled
  // below.
  OBCDPoint k(GeometryZero(), GeometryZero());
  OBCDEllipse value;
  if (ConicValueOf(Held(object2), &value)) {
    if (value.flag == 0 || value.flag == 1) {
      k = value.centre;
    } else if (value.flag == 2) {
      // For this flag the focus takes the place of the centre; the directrix comes with it and is
      // not used.
      OBCDLine directrix;
      value.GetFocusAndDirectrix(k, directrix);
    }
  }
  const OBCDPoint u = line.Normal().UnitNormal();
  const OBCDPoint p = Held(object1) != nullptr ? Held(object1)->GetPoint() : OBCDPoint();
  return ObcdGreater(OBCDPoint::Cross(p - k, u), ObcdZero()) ? 1 : -1;
}

void construct_l_tp_tangent_to_conic::Bind() {
  object1.Assign(OtherObject(HeldRelation(relation1), Held(output)));
  object2.Assign(OtherObject(HeldRelation(relation2), Held(output)));
  // Has to come after both objects are assigned, because SideOfTangent reads the point and the
  // conic through them.
  choice = SideOfTangent(Out()->GetLine());
}

void construct_l_tp_tangent_to_conic::Compute() {
  OBCDEllipse value;
  OBCDMatrix3 dual;
  if (Held(object1) == nullptr || !DualOf(Held(object2), &value, &dual)) {
    MarkUndefined();
    return;
  }
  const OBCDPoint p = Held(object1)->GetPoint();
  OBCDLine l1, l2;
  int32_t status = 0;
  // The point is passed in homogeneous form, with 1 as its third coordinate.
  const int32_t count = TangentLinesThroughPoint(dual, OBCDVector3(p.x, p.y, GeometryOne()), &l1, &l2, &status);
  if (status != 0 || count == 0) {
    MarkUndefined();
    return;
  }
  OBCDLine line = Unit(l1);
  // A single tangent, as for a point on the conic, is taken whatever its side. Of two, the second
  // is used when the first does not match the side recorded at Bind.
  if (count == 2 && SideOfTangent(line) != choice) line = Unit(l2);
  AssignLineValue(Out(), line);
}

// ---- tangent keeping the direction --------------------------------------------------------------

construct_l_tangent_to_conic::construct_l_tangent_to_conic(gobject* out, edge* r)
    : output_construction(out), relation(r) {}

bool construct_l_tangent_to_conic::InputsDefined() { return AllComputed({&object, &relation}); }

// Tangency settles c for a given a and b, but the direction stays free, which is the one degree
// left.
void construct_l_tangent_to_conic::SetOutputDegrees() {
  if (gobject* o = Held(output)) o->SetDegrees(1);
}

void construct_l_tangent_to_conic::Bind() { object.Assign(OtherObject(HeldRelation(relation), Held(output))); }

// No choice is recorded at Bind here. Each run starts from the output's present line, keeps its a
// and b, and picks the tangent nearest to where the line now is.
void construct_l_tangent_to_conic::Compute() {
  OBCDEllipse value;
  OBCDMatrix3 dual;
  if (!DualOf(Held(object), &value, &dual)) {
    MarkUndefined();
    return;
  }
  const OBCDLine present = Out()->GetLine();
  OBCDLine l1, l2;
  int32_t status = 0;
  // The two conditions pin the first and second coefficients to the present a and b, so only c is
  // left to the tangency equation, with up to two answers. For the unit circle and the present
  // line (0, 1, -3) these are c = 1 and c = -1.
  const int32_t count = TangentLinesWithConditions(
      dual, OBCDVector3(GeometryOne(), GeometryZero(), GeometryZero()), present.a,
      OBCDVector3(GeometryZero(), GeometryOne(), GeometryZero()), present.b, &l1, &l2, &status);
  if (status != 0 || count == 0) {
    MarkUndefined();
    return;
  }
  OBCD c = l1.c;
  // In that example -1 is 2 away from -3 and 1 is 4 away, so the line becomes y = 1. The strict
  // comparison leaves l1 in place on a tie.
  if (count == 2 &&
      ObcdLess(ObcdAbs(ObcdMinus(l2.c, present.c)), ObcdAbs(ObcdMinus(l1.c, present.c))))
    c = l2.c;
  // The present a and b are written back rather than those of the solution, so rounding in the
  // solver cannot turn the line a little on each run.
  Out()->AssignLine(present.a, present.b, c);
}

// ---- bisectors and curve tangents -------------------------------------------------------------

construct_perpendicular_bisector::construct_perpendicular_bisector(gobject* a, gobject* b, gobject* out)
    : output_construction(out), A(a), B(b) {}

bool construct_perpendicular_bisector::InputsDefined() { return AllComputed({&A, &B}); }

// A and B are used without a test, so this relies on InputsDefined having been true.
void construct_perpendicular_bisector::Compute() {
  OBCDLine line;
  PerpendicularBisector(&line, Held(A)->GetPoint(), Held(B)->GetPoint(), Out()->GetLine().Normal());
  AssignLineValue(Out(), line);
}

construct_angle_bisector_mid_line::construct_angle_bisector_mid_line(gobject* a, gobject* b, int32_t sa,
                                                                     int32_t sb, gobject* out)
    : output_construction(out), A(a), B(b), signA(sa), signB(sb) {}

bool construct_angle_bisector_mid_line::InputsDefined() { return AllComputed({&A, &B}); }

void construct_angle_bisector_mid_line::Compute() {
  OBCDLine line;
  int32_t opposite = 0;
  // Two crossing lines have two bisectors. The signs that go with the lines come from the
  // constructor, so the present figure does not decide between them.
  AngleBisector(&line, Held(A)->GetLine(), signA, Held(B)->GetLine(), signB, &opposite);
  if (opposite != 0)
    MarkUndefined();
  else
    AssignLineValue(Out(), line);
}

construct_curve_tangent::construct_curve_tangent(gobject* c, gobject* p, gobject* out)
    : output_construction(out), curve(c), point(p) {}

bool construct_curve_tangent::InputsDefined() { return AllComputed({&curve, &point}); }

void construct_curve_tangent::Compute() {
  // The curve's tangent at the point; the point's curve parameter (the
  // third number of its record) is the curve's to read.
  auto* c = dynamic_cast<gcurve*>(Held(curve));
  OBCDLine line;
  // An object that is no gcurve and a curve that yields no tangent at this point end the same way,
  // with the output undefined.
  if (c == nullptr || !c->GetTangentLine(&line, Held(point)->GetPoint())) {
    MarkUndefined();
    return;
  }
  AssignLineValue(Out(), line);
}

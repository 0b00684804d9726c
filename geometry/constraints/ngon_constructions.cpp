/*
 * Fits a regular n-gon to given points by moving its centre and first vertex, and places a point
 * on a vertex of an n-gon. For the fitting, Bind looks up the given points and their vertex
 * indices, and Compute works backwards from a point to the first vertex by undoing that vertex's
 * turn. With two points the centre is found first, from the chord between them, and the turn is
 * then made about the new centre. Bind has to run before InputsDefined and Compute, which read the
 * objects it assigns.
 */
#include "geometry/constraints/ngon_constructions.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"

namespace {

// The cast is unchecked, so the relation has to be held and be a gngon_point.
uint32_t IndexOf(const QVLinkableRef& r) { return static_cast<gngon_point*>(HeldRelation(r))->index; }
gngon* NgonOf(const QVLinkableRef& r) { return static_cast<gngon*>(Held(r)); }
bool Computed(const QVLinkableRef& r) { return Held(r) != nullptr && (Held(r)->engineFlags & gengine::kComputed); }

}  // namespace

// The two points and the centre form an isosceles triangle with apex angle phi and base angles
// beta, so the centre lies half the chord times tan(beta) from the chord's midpoint. For n = 4 and
// neighbouring vertices phi is π/2 and beta π/4; with points (0, 0) and (2, 0) the centre lies 1
// from (1, 0).
OBCDPoint NgonCentreThrough(const OBCDPoint& p1, uint32_t k1, const OBCDPoint& p2, uint32_t k2, uint32_t n) {
  int32_t m = static_cast<int32_t>(k2) - static_cast<int32_t>(k1);
  // Counts the steps from k1 on to k2 round the n-gon: 3 to 1 with n = 4 gives -2, then 2. One n
  // is enough only while both indices are below n. More than half a round makes beta negative,
  // which puts the centre on the other side of the chord.
  if (m < 0) m += static_cast<int32_t>(n);
  const OBCD phi = NgonTurn(static_cast<uint32_t>(m), n);
  const OBCD beta = ObcdDivideByInt(ObcdMinus(GeometryPi(), phi), 2);
  const OBCDPoint h = OBCDPoint::ScaleBy(ObcdDivideByInt(GeometryOne(), 2), p2 - p1);
  const OBCD length = h.Length();
  const OBCDPoint u = h.UnitNormal();
  OBCD dist = GeometryZero();
  // The tangent has no finite value at a right angle, which arises when both indices are the same.
  // The distance then stays zero and the result is the midpoint.
  if (!ObcdIsNearlyZero(ObcdMinus(beta, GeometryHalfPi())) && !ObcdIsNearlyZero(ObcdPlus(beta, GeometryHalfPi())))
    dist = ObcdMultiply(length, ObcdTan(beta));
  return p1 + h - OBCDPoint::ScaleBy(dist, u);
}

// ---- construct_ngon_p ------------------------------------------------------------------

construct_ngon_p::construct_ngon_p(gobject* ngon, edge* vertexRelation) : output(ngon), relation(vertexRelation) {}

bool construct_ngon_p::InputsDefined() { return Computed(point); }

void construct_ngon_p::SetOutputDegrees() { Held(output)->SetDegrees(0); }

void construct_ngon_p::Bind() {
  edge* r = HeldRelation(relation);
  point.Assign(OtherObject(r, Held(output)));
  k = IndexOf(relation);
}

void construct_ngon_p::Compute() {
  gngon* n = NgonOf(output);
  if (n == nullptr || n->CentrePoint() == nullptr || n->FirstVertex() == nullptr || n->sideCount == 0) return;
  const OBCDPoint c = n->CentrePoint()->GetPoint();
  // Vertex k lies k steps of turn from the first vertex, so the opposite turn carries the given
  // point to the first vertex. The centre stays, and the point's distance from it becomes the new
  // radius.
  const OBCDPoint v0 =
      OBCDTransform::ApplyToPoint(OBCDTransform::RotationAbout(NgonTurn(k, n->sideCount), c), Held(point)->GetPoint());
  n->FirstVertex()->MoveTo(v0.x, v0.y);
}

// ---- construct_ngon_p_p ----------------------------------------------------------------

construct_ngon_p_p::construct_ngon_p_p(gobject* ngon, edge* r1, edge* r2)
    : output(ngon), relation1(r1), relation2(r2) {}

bool construct_ngon_p_p::InputsDefined() { return Computed(point1) && Computed(point2); }

void construct_ngon_p_p::SetOutputDegrees() { Held(output)->SetDegrees(0); }

void construct_ngon_p_p::Bind() {
  point1.Assign(OtherObject(HeldRelation(relation1), Held(output)));
  point2.Assign(OtherObject(HeldRelation(relation2), Held(output)));
  k1 = IndexOf(relation1);
  k2 = IndexOf(relation2);
}

void construct_ngon_p_p::Compute() {
  gngon* n = NgonOf(output);
  if (n == nullptr || n->CentrePoint() == nullptr || n->FirstVertex() == nullptr || n->sideCount == 0) return;
  const OBCDPoint p2 = Held(point2)->GetPoint();
  const OBCDPoint c = NgonCentreThrough(Held(point1)->GetPoint(), k1, p2, k2, n->sideCount);
  n->CentrePoint()->MoveTo(c.x, c.y);
  // Must use the new centre c, not the old one. Either given point with its own index would lead
  // to the same first vertex, up to rounding.
  const OBCDPoint v0 =
      OBCDTransform::ApplyToPoint(OBCDTransform::RotationAbout(NgonTurn(k2, n->sideCount), c), p2);
  n->FirstVertex()->MoveTo(v0.x, v0.y);
}

// ---- construct_c_ngon_special_point ----------------------------------------------------

construct_c_ngon_special_point::construct_c_ngon_special_point(gobject* out, edge* vertexRelation, uint8_t keep)
    : output_construction(out), relation(vertexRelation), flag(keep) {}

bool construct_c_ngon_special_point::InputsDefined() { return Computed(ngon); }

void construct_c_ngon_special_point::SetOutputDegrees() { Held(output)->SetDegrees(0); }

void construct_c_ngon_special_point::Bind() { BindObject(ngon, relation); }

void construct_c_ngon_special_point::Compute() {
  // A nonzero flag leaves the output exactly as it is.
  if (flag != 0) return;
  gngon* n = NgonOf(ngon);
  if (n == nullptr) return MarkUndefined();
  // The index is read from the relation on each run, not kept from Bind as in the other two
  // constructions.
  const OBCDPoint p = n->VertexPosition(IndexOf(relation));
  Out()->AssignPoint(p.x, p.y);
}

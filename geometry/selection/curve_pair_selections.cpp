/*
 * Answers questions about two selected objects: whether a point lies on a curve or a line touches
 * a conic, which edge would hold that, and what system their equations form. The texts reduce each
 * question to a number for YesNoText, where 0 stands for yes. PairEquationSystem serves the line
 * and conic pairs alike, borrowing each object's equation from the selection class that shows it
 * alone. Animation and unlocking go through the engine or host passed in, and the order First,
 * Second matters: the point or line comes first, the curve second.
 */
#include "geometry/selection/curve_pair_selections.h"

#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_point.h"
#include "geometry/math/obcd_range.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/ggraph.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/pair_selections.h"
#include "geometry/selection/point_line_circle_selections.h"
#include "geometry/selection/selection_host.h"
#include "geometry/selection/single_selections.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/graph.h"

namespace geomsel {
namespace {

// Guards the geometric tests, which read positions that an undefined object does not have.
bool PairDefined(const gobject* a, const gobject* b) {
  return a != nullptr && b != nullptr && a->IsDefined() && b->IsDefined();
}

bool IsRoundCurve(uint32_t t) { return t == gtype::kArc || t == gtype::kBasicCircle || t == gtype::kCircle; }

// The curves that run over their own parameter range: function graphs,
// point plots, polar and parametric curves.
bool RunsOverItsDomain(uint32_t t) {
  return t == gtype::kFunction || t == gtype::kPointPlot || t == gtype::kPolarFunction ||
         t == gtype::kParametricCurve || t == kUnnamedCurve64;
}

// The equation text of one object as its own selection shows it.
QVString EquationOf(gobject* o) {
  QVString out;
  if (o == nullptr) return out;
  const uint32_t t = o->GetTypeCode();
  // Circles are told by type code, conics by cast, so that classes derived from gellipse are
  // caught as well. Whatever remains is read as a line, so callers must pass nothing else.
  if (IsRoundCurve(t)) CircleGeometrySelection(o).GetText(&out, kEquationCode);
  else if (dynamic_cast<gellipse*>(o) != nullptr) EllipseGeometrySelection(o).GetText(&out, kEquationCode);
  else LineGeometrySelection(o).GetText(&out, kEquationCode);
  return out;
}

// The point was made on the curve (an on-curve edge binds them).
bool ConstructedOnCurve(gobject* point, gobject* curve) {
  return point != nullptr && curve != nullptr && point->HasRelationWith(curve, gtype::kOnCurve);
}

}  // namespace

LMORef* PairEquationSystem(LMORef* out, gobject* first, gobject* second) {
  // Two rows, one column, in the order of the arguments. A null object still fills its row, with
  // an empty text.
  auto* rows = new SMathInputArray(2, 1);
  rows->SetCell(0, 0, LMORef(new StringMathObject(EquationOf(first))));
  rows->SetCell(1, 0, LMORef(new StringMathObject(EquationOf(second))));
  *out = LMORef(new SimEqMathObject(LMORef(rows), LMORef(new StringMathObject(QVString("x,y")))));
  return out;
}

LMORef* LineAndLineGeometrySelection::GetValueMathObject(LMORef* out) {
  return PairEquationSystem(out, First(), Second());
}

LMORef* LineAndCircleGeometrySelection::GetValueMathObject(LMORef* out) {
  return PairEquationSystem(out, First(), Second());
}

bool LineAndCircleGeometrySelection::EnsureIntersection(GeometrySelectionHost& window) {
  // The plain line-and-circle selection needs its intersection only while tangency is the chosen
  // value; a subclass answering another kind skips this test.
  if (GetKind() == kKind && valueIndex != kTangencyCode) return false;
  if (First() == nullptr || Second() == nullptr) return false;
  // An existing common point is enough, so the window is not asked to make a second one.
  if (PointLiesOnBoth(First(), Second())) return true;
  return window.IntersectLineAndCircle(First(), Second());
}

void PointAndLinearGeometrySelection::Unlock(constraint_engine& engine) {
  // A point that defines the line or circle cannot be freed from it, so the lock stays. A null
  // second object goes on to the base method.
  if (Second() != nullptr && Second()->IsDefiningPoint(First())) return;
  TwoEntityGeometrySelection::Unlock(engine);
}

// ---- a point and a curve --------------------------------------------------------------------

QVString* PointAndCurveGeometrySelection::GetText(QVString* out, int32_t code) {
  *out = QVString();
  if (code != kOnObjectCode) return out;
  gobject* p = First();
  gobject* c = Second();
  // Starts as the answer for a pair that cannot be measured: 0 (yes) when locked, 1 (no)
  // otherwise. The distance replaces it only for an unlocked, defined pair, so a locked point
  // reads yes without being measured.
  OBCD gap = ObcdFromInt(locked != 0 ? 0 : 1);
  if (locked == 0 && PairDefined(p, c)) {
    OBCDPoint nearest;
    OBCD parameter{};
    const OBCDPoint at = p->GetPoint();
    c->NearestPointNear(&nearest, at, &parameter);
    gap = OBCDPoint::Distance(at, nearest);
  }
  return YesNoText(out, gap);
}

edge* PointAndCurveGeometrySelection::MakeConstraint(const char*) {
  if (First() == nullptr || Second() == nullptr) return nullptr;
  return new gon_curve(First(), Second(), kOnCurveSetting);
}

void PointAndCurveGeometrySelection::Unlock(constraint_engine& engine) {
  gobject* p = First();
  gobject* c = Second();
  // Goes further than the point-and-linear rule: besides a defining point, one bound by an
  // on-curve edge also stays.
  if (c != nullptr && (c->IsDefiningPoint(p) || ConstructedOnCurve(p, c))) return;
  TwoEntityGeometrySelection::Unlock(engine);
}

ganimation* PointAndCurveGeometrySelection::AddAnimation(GeometrySelectionHost& document, const OBCDRect& world) {
  gobject* point = First();
  gobject* curve = Second();
  if (point == nullptr || curve == nullptr) return nullptr;
  // Calls the base version by name, since this class's own Unlock would return early for a point
  // that defines the curve or is bound to it.
  GeometrySelection::Unlock(document.Engine());
  const uint32_t type = curve->GetTypeCode();
  if (RunsOverItsDomain(type)) {
    auto* graph = dynamic_cast<ggraph*>(curve);
    if (graph == nullptr || graph->graph == nullptr) return nullptr;
    const OBCDRange domain = graph->graph->GetParameterRange();
    return new ganimation(point, curve, ObcdZero(), domain.low, domain.high);
  }
  if (type == gtype::kCentralConic) {
    auto* conic = dynamic_cast<gellipse*>(curve);
    if (conic == nullptr) return nullptr;
    const OBCDPoint at = point->GetPoint();
    OBCD t{};
    // The parameter at the point's present position becomes the start, so the motion begins where
    // the point stands.
    conic->Conic().ParameterOf(&t, at);
    // A conic that offers no range (a line pair) runs from 0 to 1.
    OBCD low = ObcdZero();
    OBCD high = ObcdFromInt(1);
    conic->GetParameterRange(world, at, &low, &high);
    return new ganimation(point, curve, t, low, high);
  }
  return dynamic_cast<ganimation*>(document.MakeAnimation(point, curve));
}

// ---- a line and a conic ---------------------------------------------------------------------

QVString* LineAndConicGeometrySelection::GetText(QVString* out, int32_t) {
  const auto* conic = dynamic_cast<const gellipse*>(Second());
  // Undefined objects, or a second object that is not a gellipse, count as not touching, so the
  // answer is no rather than empty.
  const bool touches = PairDefined(First(), Second()) && conic != nullptr &&
                       conic->Conic().IsTangentLine(First()->GetLine());
  return YesNoText(out, ObcdFromInt(touches ? 0 : 1));
}

edge* LineAndConicGeometrySelection::MakeConstraint(const char*) {
  // The edge is made only while tangency is the chosen value; with another value the selection
  // offers no constraint.
  if (valueIndex != kTangencyCode || First() == nullptr || Second() == nullptr) return nullptr;
  return new gellipse_tangency(First(), Second());
}

LMORef* LineAndConicGeometrySelection::GetValueMathObject(LMORef* out) {
  return PairEquationSystem(out, First(), Second());
}

LMORef* CircleAndConicGeometrySelection::GetValueMathObject(LMORef* out) {
  return PairEquationSystem(out, First(), Second());
}

}  // namespace geomsel

// Typed equations in the measurement box: a line, a basic circle or a conic
// takes the curve the equation describes and holds it by its equation lock
// (the fixed flag of the object); a figure that cannot take it keeps the
// old curve, unlocked.
#include "geometry/selection/typed_equation_edits.h"

#include <vector>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gbasic_geomobj.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/graph_descriptions.h"
#include "geometry/selection/single_selections.h"
#include "numbers/obcd_values.h"

namespace geomsel {
namespace {

void SetEquationLock(gobject* o, bool on) {
  if (on)
    o->optionFlags |= goption::kPinned;
  else
    o->optionFlags &= static_cast<uint16_t>(~goption::kPinned);
}

bool HasEquationLock(const gobject* o) { return o != nullptr && (o->optionFlags & goption::kPinned) != 0; }

bool IsConicType(uint32_t type) {
  return type == gtype::kEllipse || type == gtype::kEllipse3Points || type == gtype::kCentralConic;
}

// A line, a ray or a segment takes a typed line (the defining points of the
// two bounded kinds follow onto it); a vector's equation code types its
// components instead.
bool IsLineEditType(uint32_t type) {
  return type == gtype::kLine || type == gtype::kSemiInfiniteLine || type == gtype::kSegment;
}

// A basic circle, or a circle of a centre and a point on it (both follow).
bool IsCircleEditType(uint32_t type) { return type == gtype::kBasicCircle || type == gtype::kCircle; }

// The defining points that carry a bounded line or a centre-and-rim circle:
// moved onto the typed curve before the figure is solved, so that the
// object's own record, recomputed from them, is the typed one.
struct CarriedPoint {
  gpoint* point = nullptr;
  OBCDPoint old;
};

bool NearlyEqual(const OBCD& a, const OBCD& b) {
  return ObcdLess(ObcdAbs(ObcdMinus(a, b)), GeometryCoarseTolerance()) != 0;
}

bool NearlyZero(const OBCD& a) { return NearlyEqual(a, ObcdZero()); }

void Carry(CarriedPoint* carried, gpoint* point, const OBCDPoint& to) {
  carried->point = point;
  if (point == nullptr) return;
  carried->old = point->GetPoint();
  // A fixed point stays: the check after the solve then refuses the edit.
  if ((point->optionFlags & goption::kPinned) == 0) point->MoveTo(to.x, to.y);
}

void PutBack(CarriedPoint* carried, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (carried[i].point != nullptr) carried[i].point->MoveTo(carried[i].old.x, carried[i].old.y);
}

// The foot of p on the line (any normal that is not zero).
OBCDPoint FootOn(const OBCDLine& line, const OBCDPoint& p) {
  const OBCD value = ObcdDivide(OBCDPoint::DotPlus(line.Normal(), p, line.c), OBCDPoint::Dot(line.Normal(), line.Normal()));
  return p - OBCDPoint::ScaleBy(value, line.Normal());
}

// The points that carry a line: a segment's or ray's two ends, else the
// points the line's incidence relations hold on it, in the order of its
// relation list.
std::vector<gpoint*> CarryingPoints(gobject* line) {
  std::vector<gpoint*> points;
  if (auto* s = dynamic_cast<gsegment*>(line)) {
    if (s->StartPoint() != nullptr && s->EndPoint() != nullptr) points = {s->StartPoint(), s->EndPoint()};
    return points;
  }
  if (line->Relations() == nullptr) return points;
  gob_iterator it;
  for (gobject* r = line->Relations()->First(it); r != nullptr; r = line->Relations()->Next(it)) {
    auto* incidence = dynamic_cast<edge*>(r);
    if (incidence == nullptr || r->GetTypeCode() != gtype::kIncidence || incidence->b != line) continue;
    if (auto* p = dynamic_cast<gpoint*>(incidence->a); p != nullptr && !r->IsDoomed()) points.push_back(p);
  }
  return points;
}

// The first two carrying points keep their distance and their order along
// the typed direction, their middle going to its foot on the typed line
// (so that a typed line across the old one does not pull them together);
// any further point goes to its own foot.
void CarryOntoLine(const std::vector<gpoint*>& points, const OBCDLine& typed, const OBCDPoint& direction,
                   std::vector<CarriedPoint>* carried) {
  carried->resize(points.size());
  if (points.size() >= 2) {
    const OBCDPoint p = points[0]->GetPoint();
    const OBCDPoint q = points[1]->GetPoint();
    const OBCDPoint middle = FootOn(typed, Midpoint(p, q));
    OBCDPoint half = OBCDPoint::ScaleBy(ObcdDivideByInt(OBCDPoint::Distance(p, q), 2), direction);
    if (ObcdIsNegative(OBCDPoint::Dot(q - p, direction))) half = half.Negated();
    Carry(&(*carried)[0], points[0], middle - half);
    Carry(&(*carried)[1], points[1], middle + half);
  }
  for (size_t i = points.size() >= 2 ? 2 : 0; i < points.size(); ++i)
    Carry(&(*carried)[i], points[i], FootOn(typed, points[i]->GetPoint()));
}

// The line's record, and the points that carry it, on the typed line.
bool LineTakesTypedLine(const gobject* line, const OBCDLine& typed, const std::vector<CarriedPoint>& carried) {
  for (const CarriedPoint& c : carried)
    if (c.point == nullptr || !NearlyZero(OBCDPoint::DotPlus(typed.Normal(), c.point->GetPoint(), typed.c)))
      return false;
  OBCDLine now = line->GetLine();
  now.Normalize();
  if (ObcdIsNegative(OBCDPoint::Dot(now.Normal(), typed.Normal()))) now = now.Negated();
  return NearlyEqual(now.a, typed.a) && NearlyEqual(now.b, typed.b) && NearlyEqual(now.c, typed.c);
}

// The circle's centre and rim points, when it has them, on the typed circle.
bool CircleTakesTypedCircle(const gobject* circle, const OBCDCircle& typed) {
  const auto* c = dynamic_cast<const gcircle*>(circle);
  if (c == nullptr) return true;
  const gpoint* centre = c->CentrePoint();
  const gpoint* rim = c->ThroughPoint();
  if (centre == nullptr || rim == nullptr) return false;
  const OBCDPoint at = centre->GetPoint();
  return NearlyEqual(at.x, typed.centre.x) && NearlyEqual(at.y, typed.centre.y) &&
         NearlyEqual(OBCDPoint::Distance(at, rim->GetPoint()), typed.radius);
}

}  // namespace

gobject* ObjectFromTypedEquation(const char* text) {
  GraphDescription description;
  DescriptionFromText(&description, text, 0, 1);
  gobject* made = MakeObjectFromDescription(&description);
  ReleaseGraphDescription(&description);
  return made;
}

int32_t ApplyLineEquation(constraint_engine& engine, gobject* line, const char* text) {
  auto* target = dynamic_cast<gbasic_geomobj*>(line);
  if (target == nullptr || !IsLineEditType(line->GetTypeCode())) return -1;
  gobject* parsed = ObjectFromTypedEquation(text);
  if (parsed == nullptr || parsed->GetTypeCode() != gtype::kLine) {
    delete parsed;
    return -1;
  }
  const OBCDLine exact = parsed->GetLine();
  delete parsed;
  OBCDLine typed = exact;
  typed.Normalize();
  const OBCDLine old = line->GetLine();
  // The line keeps its orientation: the normals, and so the directions
  // (b, −a), point the same way.
  if (ObcdIsNegative(OBCDPoint::Dot(typed.Normal(), old.Normal()))) typed = typed.Negated();
  std::vector<CarriedPoint> carried;
  CarryOntoLine(CarryingPoints(line), exact, OBCDPoint(typed.b, ObcdNegate(typed.a)), &carried);
  target->AssignLine(typed.a, typed.b, typed.c);
  SetEquationLock(line, true);
  // The solved figure is the accepted one; the undo copy is left as the
  // undo point made it, so Undo takes the curve and its points back
  // together (so for circles and conics below).
  if (engine.Solve() == 0 && LineTakesTypedLine(line, typed, carried)) {
    return 1;
  }
  PutBack(carried.data(), carried.size());
  target->AssignLine(old.a, old.b, old.c);
  SetEquationLock(line, false);
  engine.Solve();
  return 0;
}

bool ApplyCircleEquation(constraint_engine& engine, gobject* circle, const char* text) {
  auto* target = dynamic_cast<gbasic_geomobj*>(circle);
  if (target == nullptr || !IsCircleEditType(circle->GetTypeCode())) return false;
  gobject* parsed = ObjectFromTypedEquation(text);
  if (parsed == nullptr || parsed->GetTypeCode() != gtype::kBasicCircle) {
    delete parsed;
    return false;
  }
  const OBCDCircle typed = parsed->GetCircle();
  delete parsed;
  const OBCDCircle old = circle->GetCircle();
  // A centre-and-rim circle's centre goes to the typed centre, its rim
  // point along its old direction from the centre onto the typed circle.
  CarriedPoint carried[2];
  if (auto* c = dynamic_cast<gcircle*>(circle); c != nullptr && c->CentrePoint() && c->ThroughPoint()) {
    OBCDPoint direction = c->ThroughPoint()->GetPoint() - c->CentrePoint()->GetPoint();
    direction.Normalize();
    Carry(&carried[0], c->CentrePoint(), typed.centre);
    Carry(&carried[1], c->ThroughPoint(), typed.centre + OBCDPoint::ScaleBy(typed.radius, direction));
  }
  target->AssignCircle(typed.centre.x, typed.centre.y, typed.radius);
  SetEquationLock(circle, true);
  if (engine.Solve() == 0 && CircleTakesTypedCircle(circle, typed)) {
    return true;
  }
  PutBack(carried, 2);
  target->AssignCircle(old.centre.x, old.centre.y, old.radius);
  SetEquationLock(circle, false);
  engine.Solve();
  return false;
}

bool ApplyConicEquation(constraint_engine& engine, gobject* conic, const char* text) {
  auto* target = dynamic_cast<gellipse*>(conic);
  if (target == nullptr) return false;
  gobject* parsed = ObjectFromTypedEquation(text);
  if (parsed == nullptr) return false;
  auto* typed = dynamic_cast<gellipse*>(parsed);
  // Another kind of curve leaves the conic as it is.
  if (typed == nullptr || !IsConicType(parsed->GetTypeCode()) || !target->HasCompatibleKind(typed->Conic())) {
    delete parsed;
    return true;
  }
  const OBCDEllipse old = target->Conic();
  target->SetConic(typed->Conic());
  delete parsed;
  SetEquationLock(conic, true);
  // Planned anew: the conic held by its lock, the points that define it
  // (centre and axis ends, foci and the point on it, the directrix's
  // points) follow it.
  engine.dirty = 1;
  if (engine.Solve() == 0) {
    return true;
  }
  target->SetConic(old);
  SetEquationLock(conic, false);
  engine.dirty = 1;
  engine.Solve();
  return false;
}

void ClearEquationLock(gobject* o) {
  if (o != nullptr) SetEquationLock(o, false);
}

bool EquationLocked(const gobject* o) { return HasEquationLock(o); }

// ---- the selections' equation codes ---------------------------------------------------------

bool LineGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  if (valueIndex == kEquationCode && Object() != nullptr) {
    const int32_t taken = ApplyLineEquation(engine, Object(), text);
    if (taken >= 0) {
      locked = taken == 1 ? 1 : 0;
      return taken == 1;
    }
  }
  return SingleEntityGeometrySelection::ApplyEdit(engine, text);
}

void LineGeometrySelection::Unlock(constraint_engine& engine) {
  if (valueIndex != kEquationCode) {
    SingleEntityGeometrySelection::Unlock(engine);
    return;
  }
  ClearEquationLock(Object());
  locked = 0;
}

bool LineGeometrySelection::IsLocked(constraint_engine& engine) {
  if (valueIndex != kEquationCode) return SingleEntityGeometrySelection::IsLocked(engine);
  locked = EquationLocked(Object()) ? 1 : 0;
  return locked != 0;
}

bool VectorGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  if (valueIndex == kEquationCode) return SingleEntityGeometrySelection::ApplyEdit(engine, text);
  return SegmentGeometrySelection::ApplyEdit(engine, text);
}

void VectorGeometrySelection::Unlock(constraint_engine& engine) {
  if (valueIndex == kEquationCode)
    SingleEntityGeometrySelection::Unlock(engine);
  else
    SegmentGeometrySelection::Unlock(engine);
}

bool VectorGeometrySelection::IsLocked(constraint_engine& engine) {
  if (valueIndex == kEquationCode) return SingleEntityGeometrySelection::IsLocked(engine);
  return SegmentGeometrySelection::IsLocked(engine);
}

bool EllipseGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  if (valueIndex != kEquationCode || Object() == nullptr) return SingleEntityGeometrySelection::ApplyEdit(engine, text);
  const bool taken = ApplyConicEquation(engine, Object(), text);
  locked = taken && EquationLocked(Object()) ? 1 : 0;
  return taken;
}

void EllipseGeometrySelection::Unlock(constraint_engine& engine) {
  if (valueIndex != kEquationCode) {
    SingleEntityGeometrySelection::Unlock(engine);
    return;
  }
  ClearEquationLock(Object());
  locked = 0;
}

bool EllipseGeometrySelection::IsLocked(constraint_engine& engine) {
  if (valueIndex != kEquationCode) return SingleEntityGeometrySelection::IsLocked(engine);
  locked = EquationLocked(Object()) ? 1 : 0;
  return locked != 0;
}

}  // namespace geomsel

// Typed equations in the measurement box: a line, a basic circle or a conic
// takes the curve the equation describes and holds it by its equation lock
// (the fixed flag of the object); a figure that cannot take it keeps the
// old curve, unlocked.
#include "geometry/selection/typed_equation_edits.h"

#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gbasic_geomobj.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gobject.h"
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
  if (target == nullptr || line->GetTypeCode() != gtype::kLine) return -1;
  gobject* parsed = ObjectFromTypedEquation(text);
  if (parsed == nullptr || parsed->GetTypeCode() != gtype::kLine) {
    delete parsed;
    return -1;
  }
  OBCDLine typed = parsed->GetLine();
  delete parsed;
  typed.Normalize();
  const OBCDLine old = line->GetLine();
  // The line keeps its orientation: the normals, and so the directions
  // (b, −a), point the same way.
  if (ObcdIsNegative(OBCDPoint::Dot(typed.Normal(), old.Normal()))) typed = typed.Negated();
  target->AssignLine(typed.a, typed.b, typed.c);
  SetEquationLock(line, true);
  if (engine.Solve() == 0) {
    line->SaveState();
    return 1;
  }
  target->AssignLine(old.a, old.b, old.c);
  SetEquationLock(line, false);
  engine.Solve();
  return 0;
}

bool ApplyCircleEquation(constraint_engine& engine, gobject* circle, const char* text) {
  auto* target = dynamic_cast<gbasic_geomobj*>(circle);
  if (target == nullptr || circle->GetTypeCode() != gtype::kBasicCircle) return false;
  gobject* parsed = ObjectFromTypedEquation(text);
  if (parsed == nullptr || parsed->GetTypeCode() != gtype::kBasicCircle) {
    delete parsed;
    return false;
  }
  const OBCDCircle typed = parsed->GetCircle();
  delete parsed;
  const OBCDCircle old = circle->GetCircle();
  target->AssignCircle(typed.centre.x, typed.centre.y, typed.radius);
  SetEquationLock(circle, true);
  if (engine.Solve() == 0) {
    circle->SaveState();
    return true;
  }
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
  if (engine.Solve() == 0) {
    conic->SaveState();
    return true;
  }
  target->SetConic(old);
  SetEquationLock(conic, false);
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

#include "geometry/objects/gpoint.h"

#include "geometry/constraints/construction.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "framework/canvas/tz_window.h"
#include "plot/framework/tz_world_window.h"
#include "system/messages.h"

namespace {

constexpr int32_t kPointMessage = 1186;
constexpr int32_t kSnapToMessage = 1195;
constexpr int32_t kSelectionMarkHalfSize = 3;

void InitPointFlags(gobject* o) {
  o->optionFlags = static_cast<uint16_t>((o->optionFlags & 0xFFFE) | goption::kPinnedTentatively);
  o->displayFlags = static_cast<uint16_t>((o->displayFlags & 0x9FFF) | 0x1020);
}


}  // namespace

gpoint::gpoint() {
  geometry.SetPoint(GeometryZero(), GeometryZero());
  InitPointFlags(this);
}

gpoint::gpoint(const OBCDPoint& position) {
  geometry.SetPoint(position.x, position.y);
  InitPointFlags(this);
}

gobject* gpoint::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  gcirc* copy = Duplicate();
  copy->CopyWordsFrom(this);
  copy->SetName(GetNameString());
  clone = copy;
  target.Append(copy);
  return copy;
}

bool gpoint::GetConstruction(construction** out, bool make) { return ChooseCircleConstruction(this, out, make); }

OBCD gpoint::GetRadius() const { return GeometryZero(); }

bool gpoint::GetBounds(OBCDRect& out, int32_t) {
  const OBCDPoint p = GetPoint();
  out = OBCDRect(p, p);
  return true;
}

void gpoint::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  const uint32_t style = (displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift;
  int32_t radius = static_cast<int32_t>(style == 0 ? 1 : style) + 1;
  if (IsMarked()) ++radius;
  const OBCDPoint p = GetPoint();
  if (view->worldRect.Contains(p)) view->DrawDot(p, radius, attrB);
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
  if (displayFlags & gdisplay::kLabel) view->DrawPointLabel(p, GetNameString(), 1, attrA);
}

bool gpoint::IntersectsRect(const OBCDRect& rect, int32_t) { return OverlapsRect(rect); }

bool gpoint::OverlapsRect(const OBCDRect& rect) {
  const OBCDPoint p = GetPoint();
  return IsDefined() && IsShown() && p.IsFinite() && rect.Contains(p);
}

void gpoint::DrawMarked(TZWorldWindow* view, bool highlight) {
  if (view != nullptr) view->DrawPointStyle(GetPoint(), highlight ? 1 : 0, kSelectionMarkHalfSize);
}

QVString gpoint::GetName() const {
  QVString text(shell::MessageTextOr(kPointMessage, "Point"));
  text.AppendCString(" ");
  text.AppendCString(name);
  return text;
}

QVString gpoint::GetSnapLabel() const {
  QVString text(shell::MessageTextOr(kSnapToMessage, "Snap to"));
  text.AppendCString(name);
  return text;
}

OBCDPoint gpoint::PointAtParameter(OBCDPoint* out, OBCD, int32_t, int32_t) {
  *out = GetPoint();
  return *out;
}

gobject* gpoint::CreateImage(gtransform* transformation) {
  if (transformation == nullptr) return nullptr;
  return new gpoint(OBCDTransform::ApplyToPoint(transformation->transform, GetPoint()));
}

gcirc* gpoint::Duplicate() { return new gpoint(GetPoint()); }

void gpoint::MoveTo(const OBCD& x, const OBCD& y) {
  geometry.SetPoint(x, y);
  SetUnlinked(true);
}

void gpoint::MoveBy(const OBCD& dx, const OBCD& dy) {
  const OBCDPoint p = GetPoint();
  MoveTo(ObcdPlus(p.x, dx), ObcdPlus(p.y, dy));
}

edge* gpoint::FindAnimation() const {
  if (relations == nullptr) return nullptr;
  gob_iterator it;
  for (gobject* r = relations->First(it); r != nullptr; r = relations->Next(it))
    if (r->GetTypeCode() == gtype::kAnimation) return static_cast<edge*>(r);
  return nullptr;
}

bool gpoint::IsIncidentTo(const gobject* object) const {
  if (relations == nullptr) return false;
  gob_iterator it;
  for (gobject* r = relations->First(it); r != nullptr; r = relations->Next(it))
    if (r->GetTypeCode() == gtype::kIncidence && static_cast<edge*>(r)->b == object) return true;
  return false;
}

gobject* gpoint::FindJoiningObject(gpoint* b) {
  if (relations == nullptr || b == nullptr) return nullptr;
  gob_iterator it;
  for (gobject* r = relations->First(it); r != nullptr; r = relations->Next(it)) {
    auto* e = static_cast<edge*>(r);
    const uint32_t code = r->GetTypeCode();
    if (code == gtype::kIncidence && e->b != nullptr) {
      gobject* curve = e->b;
      const uint32_t curveCode = curve->GetTypeCode();
      // An arc's start and end points are its defining points.
      if (curveCode == gtype::kArc && curve->IsDefiningPoint(b)) return curve;
      if ((curveCode == gtype::kLine || curveCode == gtype::kSegment || curveCode == gtype::kSemiInfiniteLine ||
           curveCode == gtype::kVector) &&
          b->IsIncidentTo(curve))
        return curve;
    } else if (code == gtype::kDependency) {
      // A midpoint tie ends the search; following it through the tie's two
      // points comes with the midpoint class.
      gobject* tie = e->OtherEnd(this);
      if (tie != nullptr && tie->GetTypeCode() == gtype::kMidpoint) return nullptr;
    }
  }
  return nullptr;
}

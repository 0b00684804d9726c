// The infinite line: its value, name, hit tests, drawing across the view and
// its selection marks; the shared pieces of its drawing that the segment
// family uses too.
#include "geometry/objects/gline.h"

#include "framework/canvas/tz_window.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/edge.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "system/messages.h"

namespace {

// Handles the infinite line from its coefficients a, b and c: direction, hit test, clipping to the
// view, label and marks. Drawing and marking both clip the line to the world rectangle first and
// place things along the piece that is left. Links to points are found by walking the incidence
// relations, whose a member is the object tied to the line. Cloning goes through the virtual
// Duplicate, with FinishClone completing the copy.
constexpr int32_t kLineMessage = 698;
constexpr int32_t kSnapToLineMessage = 1237;
constexpr int32_t kLabelGap = 2;
constexpr uint32_t kMarkHalfSize = 3;

// The finiteness test takes a point, so c is passed as both coordinates.
bool FiniteLine(const OBCDLine& l) { return OBCDPoint(l.a, l.b).IsFinite() && OBCDPoint(l.c, l.c).IsFinite(); }

}  // namespace

// A new line has not moved: its previous line is itself (a point kept at a
// distance from it must not be carried along a turn from nowhere).
gline::gline() {
  geometry.SetLine(GeometryZero(), GeometryOne(), GeometryZero());
  previous = geometry;
}

gobject* gline::CreateImage(gtransform* transformation) {
  if (transformation == nullptr) return nullptr;
  // The image is a separate line computed from the present coefficients; it is not added to a list
  // here and does not follow later changes of this one.
  return new gline(transformation->transform.ApplyToLine(GetLine()));
}

gline::gline(const OBCDLine& line) {
  geometry.SetLine(line.a, line.b, line.c);
  previous = geometry;
}

gobject* gline::FinishClone(gline* copy, gob_list& target) {
  copy->CopyWordsFrom(this);
  copy->SetName(GetNameString());
  target.Append(copy);
  // Remembered so that CloneInto returns this copy when it is asked again, instead of appending a
  // second one.
  clone = copy;
  return copy;
}

gobject* gline::CloneInto(gob_list& target) {
  if (clone != nullptr) return clone;
  return FinishClone(Duplicate(), target);
}

gline* gline::Duplicate() const { return new gline(GetLine()); }

OBCDPoint gline::GetDirection() const {
  const OBCDLine l = GetLine();
  // (b, −a) is perpendicular to the normal (a, b): 3x + 4y + 10 = 0 gives (4, −3), which scales to
  // (0.8, −0.6). Negating all coefficients keeps the line but reverses the direction.
  OBCDPoint d(l.b, ObcdNegate(l.a));
  const OBCD length = d.Length();
  // With a and b both almost zero there is no direction to scale, so the x direction stands in and
  // the division is avoided.
  if (ObcdIsNearlyZero(length)) return {GeometryOne(), GeometryZero()};
  return {ObcdDivide(d.x, length), ObcdDivide(d.y, length)};
}

OBCDPoint gline::GetFootOfOrigin() const {
  OBCDPoint foot;
  FootOfPerpendicular(&foot, {GeometryZero(), GeometryZero()}, GetLine());
  return foot;
}

bool gline::IntersectsRect(const OBCDRect& rect, int32_t) { return OverlapsRect(rect); }

bool gline::OverlapsRect(const OBCDRect& rect) {
  const OBCDLine l = GetLine();
  // The coefficients are checked for finite values before the crossing test uses them.
  return IsDefined() && IsShown() && FiniteLine(l) && rect.IsCrossedByLine(l);
}

void gline::PassMarkToParts() {
  if (!IsMarked() || relations == nullptr) return;
  gob_iterator it;
  for (gobject* r = relations->First(it); r != nullptr; r = relations->Next(it)) {
    if (r->GetTypeCode() != gtype::kIncidence) continue;
    gobject* first = static_cast<edge*>(r)->a;
    // The bit is added to the flags, so the part's other display settings stay; an unmarked line
    // returns above and clears nothing.
    if (first != nullptr && first != this) first->displayFlags |= gdisplay::kMarkedThroughOwner;
  }
}

int32_t gline::SetPenWidth(TZWorldWindow* view) const {
  const uint32_t style = (displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift;
  const int32_t width = style == 0 ? 1 : static_cast<int32_t>(style);
  if (view->canvas != nullptr) view->canvas->LineWidth = static_cast<uint8_t>(width + (IsMarked() ? 2 : 0));
  // The result leaves out the marked bonus: style 3 on a marked line sets the canvas to 5 but
  // returns 3.
  return width;
}

void gline::DrawNameLabel(TZWorldWindow* view, const OBCDPoint& anchor, const OBCDPoint& direction) const {
  if (!(displayFlags & gdisplay::kLabel)) return;
  // A positive product means the line rises to the right, whichever way it points: (1, 1) and (−1,
  // −1) both give 1. Horizontal and vertical lines give 0 and fall to the other side.
  const int32_t placement =
      ObcdGreater(ObcdMultiply(direction.x, direction.y), ObcdZero()) ? kLabelAboveLeft : kLabelAboveRight;
  view->DrawLabel(anchor, GetNameString(), placement, kLabelGap, attrA, 0, 0);
}

void gline::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  const OBCDLine l = GetLine();
  OBCDPoint a, b;
  // A line that misses the view gets neither a stroke nor a label.
  if (!view->worldRect.ClipLine(l.a, l.b, l.c, &a, &b, false)) return;
  SetPenWidth(view);
  view->DrawLineThrough(l.a, l.b, l.c, attrB);
  if (view->canvas != nullptr) view->canvas->LineWidth = 1;
  // The middle of the crossing piece, as the mean of its third points.
  const OBCDPoint third = OBCDPoint::ScaleBy(GeometryOneThird(), b - a);
  // For a piece from (0, 0) to (9, 3) the third points are (3, 1) and (6, 2), and their mean is
  // (4.5, 1.5).
  const OBCDPoint middle = Midpoint(a + third, b - third);
  DrawNameLabel(view, middle, b - a);
}

void gline::DrawMarked(TZWorldWindow* view, bool highlight) {
  if (view == nullptr) return;
  const OBCDLine l = GetLine();
  OBCDPoint a, b;
  if (!view->worldRect.ClipLine(l.a, l.b, l.c, &a, &b, false)) return;
  const OBCDPoint third = OBCDPoint::ScaleBy(GeometryOneThird(), b - a);
  // The marks sit on the third points of the visible piece, so they move along the line as the
  // view scrolls.
  view->DrawPointStyle(b - third, highlight ? 1 : 0, kMarkHalfSize);
  view->DrawPointStyle(a + third, highlight ? 1 : 0, kMarkHalfSize);
}

QVString gline::GetName() const { return QVString(shell::MessageTextOr(kLineMessage, "Line")); }

QVString gline::GetSnapLabel() const { return QVString(shell::MessageTextOr(kSnapToLineMessage, "Snap to Line")); }

gpoint* gline::FindCommonPoint(gobject* object) const {
  if (relations == nullptr) return nullptr;
  gob_iterator it;
  for (gobject* r = relations->First(it); r != nullptr; r = relations->Next(it)) {
    if (r->GetTypeCode() != gtype::kIncidence) continue;
    gobject* first = static_cast<edge*>(r)->a;
    // An incidence may tie something other than a point to the line, so the type code is checked
    // before the cast to gpoint.
    if (first == nullptr || first->GetTypeCode() != gtype::kPoint) continue;
    auto* point = static_cast<gpoint*>(first);
    if (point->IsIncidentTo(object)) return point;
  }
  return nullptr;
}

OBCD VectorArrowFactor(int32_t width) {
  // The width must be the one without the marked bonus: a marked vector of width 1 draws with 3,
  // which would give 1.5 here instead of 1. Widths outside the three cases are their own factor,
  // so 2 gives 2, the same as 5.
  switch (width) {
    case 1: return ObcdFromInt(1);
    case 3: return ObcdDivideByInt(ObcdFromInt(3), 2);
    case 5: return ObcdFromInt(2);
    default: return ObcdFromInt(width);
  }
}

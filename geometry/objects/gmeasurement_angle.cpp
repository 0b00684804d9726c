// The attachments of an angle measurement: the symbol (the arc and its two
// rays at the vertex, one of the four angles the two lines form) and the
// label (the value near the arc, dragged around the vertex at an offset
// angle and a distance in pixels).
#include "geometry/math/geometry_constants.h"
#include "geometry/math/line_computations.h"
#include "geometry/math/measure_angle_unit.h"
#include "geometry/math/obcd_transform.h"
#include "geometry/objects/annotation_format_scope.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gmeasurement.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/object_read_keeper.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "framework/canvas/tz_window.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

constexpr int32_t kArcRadiusPixels = 20;
// The label starts at twice the arc's radius from the vertex, and so outside the arc.
constexpr int32_t kLabelDistancePixels = 40;
constexpr int32_t kMarkerHalfSize = 3;
constexpr uint32_t kSegmentPairSelection = 17;

// The sign of normal · p + c tells the side. For the normal (0,1) and c = 0, the point (3,-2)
// gives -2 and is below; a point exactly on the line gives 0 and is not.
bool Below(const OBCDLine& l, const OBCDPoint& p) { return ObcdLess(OBCDPoint::DotPlus(l.Normal(), p, l.c), 0); }

bool NegativeDot(const OBCDPoint& a, const OBCDPoint& b) { return ObcdLess(OBCDPoint::Dot(a, b), 0); }

// The two measured objects, or false.
bool MeasuredPair(gmeasurement* m, gobject** first, gobject** second) {
  // Both outputs are written in every case, as null when there is no measurement or no selection,
  // so callers may leave them unset.
  GeometrySelection* s = m != nullptr ? m->Selection() : nullptr;
  *first = s != nullptr ? s->GetObject(0) : nullptr;
  *second = s != nullptr ? s->GetObject(1) : nullptr;
  return *first != nullptr && *second != nullptr;
}

// The common endpoint of two segments, null for other objects.
gpoint* CommonEnd(gobject* a, gobject* b) {
  // The static casts below rely on this check of the type codes.
  if (a->GetTypeCode() != gtype::kSegment || b->GetTypeCode() != gtype::kSegment) return nullptr;
  return static_cast<gsegment*>(a)->CommonEndpoint(static_cast<gsegment*>(b));
}

// The segment must be a gsegment that has c as an end, which holds once CommonEnd has returned c
// for it.
gpoint* OtherEnd(gobject* segment, const gpoint* c) {
  auto* s = static_cast<gsegment*>(segment);
  return s->StartPoint() != c ? s->StartPoint() : s->EndPoint();
}

OBCDPoint Polar(const OBCDPoint& centre, const OBCD& radius, const OBCD& angle) {
  return {ObcdPlus(centre.x, ObcdTimes(radius, ObcdCos(angle))), ObcdPlus(centre.y, ObcdTimes(radius, ObcdSin(angle)))};
}

// The x scale converts pixels to world units: at 40 pixels per unit, 20 pixels are 0.5. The scale
// is a divisor here, so callers test UsableView first.
OBCD Pixels(TZWorldWindow* view, int32_t n) { return ObcdDivide(ObcdFromInt(n), view->xPixelsPerUnit); }

bool UsableView(TZWorldWindow* view) {
  return view != nullptr && !ObcdIsNearlyZero(view->xPixelsPerUnit) && !ObcdIsNearlyZero(view->yPixelsPerUnit);
}

gmeasurement::AttachedAngleSymbol* SymbolOf(gmeasurement* m) {
  return m != nullptr ? dynamic_cast<gmeasurement::AttachedAngleSymbol*>(m->GetAttachment()) : nullptr;
}

}  // namespace

uint32_t QuadrantOfPoint(const OBCDLine& l1, const OBCDLine& l2, const OBCDPoint& p) {
  // Take the x axis with normal (0,1) as the first line and the y axis with normal (1,0) as the
  // second. Then (1,1) gives 0, (1,-1) gives 1, (-1,1) gives 2 and (-1,-1) gives 3.
  return (Below(l1, p) ? 1u : 0u) | (Below(l2, p) ? 2u : 0u);
}

uint32_t QuadrantFromDirections(const OBCDLine& l1, const OBCDLine& l2, const OBCDPoint& d1, const OBCDPoint& d2) {
  // Each direction is tested against the other line's normal, because a direction along a line has
  // no component on that line's own normal. The result equals that of QuadrantOfPoint for the
  // vertex plus d1 plus d2.
  return (NegativeDot(d2, l1.Normal()) ? 1u : 0u) | (NegativeDot(d1, l2.Normal()) ? 2u : 0u);
}

OBCD AngleGeometryValue(const gmeasurement::AngleGeometry& g) {
  // Only the directions of the rays count, so the radius of the geometry does not change the
  // value. Rays towards (1,0) and (0,1) give π/2, which is 90 in degrees.
  const OBCD radians = OBCDPoint::AngleBetween(g.rayPoint1 - g.vertex, g.rayPoint2 - g.vertex);
  OBCD out{};
  RadiansToMeasureAngleUnit(&out, radians);
  return out;
}

bool gmeasurement::ComputeAngleGeometry(const AttachedAngleSymbol* symbol, TZWorldWindow* view, AngleGeometry* out) {
  gobject* first = nullptr;
  gobject* second = nullptr;
  if (symbol == nullptr || !MeasuredPair(this, &first, &second)) return false;
  const OBCDLine l1 = first->GetLine();
  const OBCDLine l2 = second->GetLine();
  AngleGeometry g;
  // Two segments with a common end take that point itself as the vertex. This also keeps the angle
  // when both lie on one line, where the intersection below would be refused as parallel.
  gpoint* common = Selection()->GetKind() == kSegmentPairSelection ? CommonEnd(first, second) : nullptr;
  if (common != nullptr) {
    g.vertex = common->GetPoint();
  } else {
    int32_t parallel = 0;
    IntersectLines(&g.vertex, l1, l2, &parallel, OBCDPoint(ObcdZero(), ObcdZero()));
    if (parallel != 0) return false;
  }
  // The radius affects only the points on the arc, not the angles, so callers that need just a
  // value or a check that the angle exists can pass no view.
  g.radius = UsableView(view) ? Pixels(view, kArcRadiusPixels) : ObcdFromInt(1);
  OBCDPoint d1 = first->GetDirection();
  OBCDPoint d2 = second->GetDirection();
  // A direction without length has no angle to the x axis, so an object shrunk to a point has no
  // geometry.
  if (ObcdIsNearlyZero(d1.Length()) || ObcdIsNearlyZero(d2.Length())) return false;
  // The directions along the two rays that bound the marked angle.
  if (NegativeDot(d2, l1.Normal()) != ((symbol->quadrant & 1u) != 0)) d2 = d2.Negated();
  // Take the x axis with direction (1,0) and normal (0,1), the y axis with direction (0,1) and
  // normal (1,0), and quadrant 1. Bit 0 asks for a d2 below the first line, so d2 becomes (0,-1);
  // bit 1 is clear and d1 stays (1,0).
  if (NegativeDot(d1, l2.Normal()) != ((symbol->quadrant & 2u) != 0)) d1 = d1.Negated();
  // After this the turn from d1 to d2 is counterclockwise and at most π, so the arc from start to
  // end is the marked angle and not the rest of the circle. In the example the cross product is
  // -1, and the swap gives d1 = (0,-1) and d2 = (1,0).
  if (ObcdLess(OBCDPoint::Cross(d1, d2), 0)) std::swap(d1, d2);
  const OBCDPoint xAxis(ObcdFromInt(1), ObcdZero());
  g.startAngle = OBCDPoint::AngleBetween(xAxis, d1);
  g.endAngle = OBCDPoint::AngleBetween(xAxis, d2);
  if (ObcdLess(g.startAngle, g.endAngle)) {
    g.midAngle = ObcdDivideByInt(ObcdPlus(g.startAngle, g.endAngle), 2);
  } else {
    // Across the positive x axis: half the way round from the start.
    const OBCD sweep = ObcdPlus(ObcdMinus(GeometryTwoPi(), g.startAngle), g.endAngle);
    // In the example the start is 3π/2 and the end 0, so the sweep is π/2 and the middle 7π/4. The
    // plain mean would give 3π/4, on the opposite side of the vertex.
    g.midAngle = ObcdPlus(g.startAngle, ObcdDivideByInt(sweep, 2));
  }
  g.rayPoint1 = Polar(g.vertex, g.radius, g.startAngle);
  g.midPoint = Polar(g.vertex, g.radius, g.midAngle);
  g.rayPoint2 = Polar(g.vertex, g.radius, g.endAngle);
  *out = g;
  return true;
}

QVString gmeasurement::AngleLabelText(const AngleGeometry& g) {
  QVString number;
  {
    // The block ends both scopes as soon as the number is made, before the caption is fetched. The
    // steps match those of RefreshText, but the value comes from the geometry and not from the
    // selection.
    BcdEngineModeScope engine;
    AnnotationFormatScope format(this);
    OBCD v = AngleGeometryValue(g);
    if (ObcdIsNearlyZero(v)) v = ObcdZero();
    ObcdToText(v, &number);
  }
  QVString out = GetText();
  out.Append(number);
  return out;
}

// ---- the pair ---------------------------------------------------------------------------

void gmeasurement::AttachedAngleBase::MarkPartners() {
  // The flag is only set here, and only on partners that exist; nothing in this method clears it.
  for (gmeasurement* m : {labelPartner, symbolPartner})
    if (m != nullptr) m->displayFlags |= gdisplay::kMarkedThroughOwner;
}

void gmeasurement::AttachedAngleBase::WritePartners(QVWriteFile& file) {
  file.WriteObject(labelPartner);
  file.WriteObject(symbolPartner);
}

void gmeasurement::AttachedAngleBase::ReadPartners(QVReadFile& file) {
  // The label comes first, as in WritePartners. Once the stream has failed, the remaining pointer
  // is set to null and does not keep an older partner.
  gmeasurement** partners[] = {&labelPartner, &symbolPartner};
  for (gmeasurement** p : partners) {
    gmeasurement* m = file.IsOk() ? ReadKeptEnd<gmeasurement>(file) : nullptr;
    *p = m;
  }
}

// ---- the symbol -------------------------------------------------------------------------

void gmeasurement::AttachedAngleSymbol::SwapState() { std::swap(quadrant, savedQuadrant); }

bool gmeasurement::AttachedAngleSymbol::GetTextFor(gmeasurement*, QVString* out) {
  // Without a label the output is left untouched, so gmeasurement::GetText keeps the symbol's own
  // text.
  if (labelPartner == nullptr) return false;
  *out = labelPartner->GetText();
  return true;
}

bool gmeasurement::AttachedAngleSymbol::SetTextFor(gmeasurement*, const QVString& text) {
  if (labelPartner == nullptr) return false;
  labelPartner->SetText(text);
  return true;
}

bool gmeasurement::AttachedAngleSymbol::GetShownTextFor(gmeasurement*, QVString* out) {
  if (labelPartner == nullptr) return false;
  *out = labelPartner->GetDisplayText();
  return true;
}

void gmeasurement::AttachedAngleSymbol::Init(gmeasurement* m) {
  // Quadrant 0 remains the choice for two lines, and for segments that do not meet in an endpoint.
  quadrant = 0;
  gobject* first = nullptr;
  gobject* second = nullptr;
  if (!MeasuredPair(m, &first, &second)) return;
  gpoint* c = CommonEnd(first, second);
  if (c == nullptr) return;
  const OBCDPoint cp = c->GetPoint();
  // Both vectors run outwards from the common end, so the result does not depend on which end of a
  // segment is its start. It is the angle enclosed by the segments as they are seen.
  quadrant = QuadrantFromDirections(first->GetLine(), second->GetLine(), OtherEnd(first, c)->GetPoint() - cp,
                                    OtherEnd(second, c)->GetPoint() - cp);
}

bool gmeasurement::AttachedAngleSymbol::Draw(gmeasurement* m, TZWorldWindow* view, bool, uint16_t colour) {
  AngleGeometry g;
  // True is returned even when nothing can be drawn; false would make gmeasurement::Draw write the
  // value text in place of the arc.
  if (!UsableView(view) || !m->ComputeAngleGeometry(this, view, &g)) return true;
  view->DrawArc(g.vertex, g.radius, g.startAngle, g.endAngle, colour);
  // The rays run a fifth beyond the arc: with a radius of 20 pixels they are 24 pixels long.
  const OBCD ray = ObcdPlus(g.radius, ObcdDivideByInt(g.radius, 5));
  view->DrawSegment(g.vertex, Polar(g.vertex, ray, g.startAngle), colour);
  view->DrawSegment(g.vertex, Polar(g.vertex, ray, g.endAngle), colour);
  const OBCD half = Pixels(view, kMarkerHalfSize);
  const OBCDPoint corner(half, half);
  // The text box of a symbol is a square of 6 pixels a side around the middle of the arc, the same
  // place where DrawMarked puts its mark.
  m->textBox = OBCDRect(g.midPoint - corner, g.midPoint + corner);
  OBCDRect box(g.rayPoint1, g.rayPoint2);
  box.Include(g.midPoint);
  box.Include(g.vertex);
  box.Union(m->textBox);
  // The box is kept because GetBounds has no view and could not work out the pixel radius itself.
  // The vertex and the middle of the arc are included since the two ray points alone need not
  // enclose them.
  bounds = box;
  return true;
}

bool gmeasurement::AttachedAngleSymbol::DrawMarked(gmeasurement* m, TZWorldWindow* view, bool) {
  AngleGeometry g;
  if (UsableView(view) && m->ComputeAngleGeometry(this, view, &g))
    view->DrawPointMark(g.midPoint, kMarkerHalfSize, m->attrB);
  return true;
}

bool gmeasurement::AttachedAngleSymbol::Drag(gmeasurement* m, const GeometryDragRecord& drag) {
  AngleGeometry g;
  gobject* first = nullptr;
  gobject* second = nullptr;
  // The geometry is computed only to learn whether the angle exists; without one the quadrant
  // stays as it is.
  if (!m->ComputeAngleGeometry(this, nullptr, &g) || !MeasuredPair(m, &first, &second)) return true;
  // Only the current point matters, not the way it has come from the start. The arc jumps to the
  // angle under the pointer, and the measurement's own anchor does not move.
  const uint32_t q = QuadrantOfPoint(first->GetLine(), second->GetLine(), {drag.currentX, drag.currentY});
  if (q <= 3 && q != quadrant) quadrant = q;
  return true;
}

bool gmeasurement::AttachedAngleSymbol::GetBounds(OBCDRect* out) {
  AngleGeometry g;
  // The geometry again serves only as a check; the box handed out is the one stored by the last
  // Draw.
  if (labelPartner != nullptr && owner != nullptr && owner->ComputeAngleGeometry(this, nullptr, &g)) *out = bounds;
  return true;
}

bool gmeasurement::AttachedAngleSymbol::GetValueText(gmeasurement* m, int32_t digits, QVString* out) {
  AngleGeometry g;
  if (!m->ComputeAngleGeometry(this, nullptr, &g)) return false;
  *out = PreciseNumberText(AngleGeometryValue(g), digits);
  return true;
}

void gmeasurement::AttachedAngleSymbol::Write(QVWriteFile& file) {
  WritePartners(file);
  file.WriteU32(quadrant);
}

void gmeasurement::AttachedAngleSymbol::Read(QVReadFile& file) {
  ReadPartners(file);
  // The mask keeps the two bits that ComputeAngleGeometry tests, so a stored 5 becomes 1.
  if (file.IsOk()) quadrant = file.ReadU32() & 3u;
}

// ---- the label --------------------------------------------------------------------------

gmeasurement::AttachedAngleLabel::AttachedAngleLabel() : distance(ObcdFromInt(kLabelDistancePixels)) {}

void gmeasurement::AttachedAngleLabel::SaveState() {
  // Drag changes both the angle and the distance, so undo needs both. The last scale is left out
  // because each Draw with a view sets it anew.
  savedAngleOffset = angleOffset;
  savedDistance = distance;
}

void gmeasurement::AttachedAngleLabel::SwapState() {
  std::swap(angleOffset, savedAngleOffset);
  std::swap(distance, savedDistance);
}

bool gmeasurement::AttachedAngleLabel::GetShownTextFor(gmeasurement* m, QVString* out) {
  *out = m->GetDisplayText();
  return true;
}

bool gmeasurement::AttachedAngleLabel::AllowsSnapshot() {
  // While its symbol is marked the label gives no snapshot, because the symbol's own snapshot
  // already carries the label's text and the pair would yield it twice. An unlinked label can
  // always be copied.
  return symbolPartner == nullptr || !symbolPartner->IsMarked();
}

bool gmeasurement::AttachedAngleLabel::PartnerGeometry(TZWorldWindow* view, AngleGeometry* out) const {
  AttachedAngleSymbol* symbol = SymbolOf(symbolPartner);
  // The quadrant and the measurement are both taken from the symbol's side, so the label follows
  // when the symbol is dragged to another angle.
  return symbol != nullptr && symbolPartner->ComputeAngleGeometry(symbol, view, out);
}

bool gmeasurement::AttachedAngleLabel::Draw(gmeasurement* m, TZWorldWindow* view, bool, uint16_t colour) {
  if (view == nullptr) return true;
  // The scale is stored before the checks below, since Drag receives no view and needs it to turn
  // a world distance into pixels.
  lastScale = view->yPixelsPerUnit;
  AngleGeometry g;
  if (!m->IsDefined() || !m->IsShown() || !UsableView(view) || !PartnerGeometry(view, &g)) return true;
  // The bisector's unit vector at the distance in pixels, turned by the
  // offset angle.
  OBCDPoint u = g.midPoint - g.vertex;
  u.Normalize();
  // The distance is held in pixels, so the label keeps its place on the screen at every zoom: 40
  // pixels at 20 pixels per unit are 2 units.
  u = OBCDPoint::ScaleBy(ObcdDivide(distance, view->yPixelsPerUnit), u);
  u = OBCDTransform::ApplyToPoint(OBCDTransform::Rotation(angleOffset), u);
  const OBCDPoint anchor = g.vertex + u;
  // The stored anchor is a result of the vertex, the offset angle and the distance, and is
  // overwritten at each drawing. Moving the label for good therefore means changing the offset and
  // the distance, as Drag does.
  m->geometry.SetPoint(anchor.x, anchor.y);
  m->SetUnlinked(true);
  const QVString t = m->AngleLabelText(g);
  m->SetDisplayText(t);
  int32_t w = 0;
  int32_t h = 0;
  MeasureText(t, &w, &h, nullptr);
  // Centred on the anchor, its bottom edge h/2 pixels above it.
  const QVPoint p = view->WorldToScreen(anchor);
  const QVPoint at(static_cast<int16_t>(p.x - w / 2), static_cast<int16_t>(p.y - h / 2));
  view->DrawLabel(view->ScreenToWorld(at), t, kLabelAboveRight, 0, colour, 0, 0);
  QVRect box;
  // For an anchor at (100,50) and a text 30 wide and 10 high, the label is placed at (85,45) and
  // the box runs from (85,35) to (115,44). It is then converted to world units, so it fits only
  // the scale of this drawing.
  box.SetClamped(at.x, at.y - h, at.x + w, at.y - 1);
  m->textBox = view->ScreenRectToWorld(box);
  return true;
}

bool gmeasurement::AttachedAngleLabel::DrawMarked(gmeasurement* m, TZWorldWindow* view, bool) {
  AngleGeometry g;
  // False hands the marking to the base class and is returned only for a visible label whose angle
  // exists. The geometry is just a check, so a view without a usable scale is replaced by none.
  return !m->IsDefined() || !m->IsShown() || !PartnerGeometry(UsableView(view) ? view : nullptr, &g);
}

bool gmeasurement::AttachedAngleLabel::Drag(gmeasurement* m, const GeometryDragRecord& drag) {
  AngleGeometry g;
  if (!PartnerGeometry(nullptr, &g)) return true;
  const OBCDPoint d(ObcdMinus(drag.currentX, drag.startX), ObcdMinus(drag.currentY, drag.startY));
  // The move comes first, because the offset and the distance are then read back from the new
  // position; the next Draw would otherwise put the label back in its old place.
  m->ApplyTransform(OBCDTransform::Translation(d));
  const OBCDPoint p = m->GetPoint();
  angleOffset = OBCDPoint::AngleBetween(g.midPoint - g.vertex, p - g.vertex);
  // This reverses the division in Draw and so uses the same y scale. With the vertex at (0,0), the
  // bisector towards (1,0), the new anchor at (0,3) and a scale of 20, the offset is π/2 and the
  // distance 60.
  distance = ObcdTimes(OBCDPoint::Distance(p, g.vertex), lastScale);
  return true;
}

bool gmeasurement::AttachedAngleLabel::GetBounds(OBCDRect* out) {
  AngleGeometry g;
  // False sends the hit tests to the base class, for an unlinked label as well as for one with a
  // live angle. Only a linked label whose symbol has lost its angle goes on to report an invalid
  // box.
  if (symbolPartner == nullptr || PartnerGeometry(nullptr, &g)) return false;
  *out = OBCDRect();
  out->valid = 0;
  return true;
}

bool gmeasurement::AttachedAngleLabel::GetValueText(gmeasurement*, int32_t digits, QVString* out) {
  AngleGeometry g;
  // The value comes from the symbol's geometry, so both halves of a pair give the same precise
  // text.
  if (!PartnerGeometry(nullptr, &g)) return false;
  *out = PreciseNumberText(AngleGeometryValue(g), digits);
  return true;
}

void gmeasurement::AttachedAngleLabel::Write(QVWriteFile& file) {
  WritePartners(file);
  // The order must match Read. The last scale is not stored, as it belongs to a view and not to
  // the figure.
  file.WriteOBCD(angleOffset);
  file.WriteOBCD(distance);
}

void gmeasurement::AttachedAngleLabel::Read(QVReadFile& file) {
  ReadPartners(file);
  // After a failed read of the partners the offset and the distance keep the values the
  // constructor gave them.
  if (!file.IsOk()) return;
  file.ReadOBCD(&angleOffset);
  file.ReadOBCD(&distance);
}

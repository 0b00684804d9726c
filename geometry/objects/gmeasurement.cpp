// Measurements: the value text, the precise texts for expressions, the
// drawing with or without an angle attachment, dragging, undo, the snapshot
// copy and the stream form.
#include "geometry/objects/gmeasurement.h"

#include <cstdio>

#include "algebra/core/output/number_text.h"
#include "geometry/math/obcd_transform.h"
#include "numbers/obcd.h"
#include "geometry/objects/annotation_format_scope.h"
#include "geometry/objects/formula_snapshot.h"
#include "geometry/objects/gob_list.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "framework/canvas/tz_window.h"
#include "plot/framework/tz_world_window.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"
#include "system/setup_flags.h"

namespace {

constexpr int32_t kPreciseDigits = 12;
constexpr uint32_t kMultiPolygonSelection = 21;
constexpr int kAreaCaptionMessage = 1660;

// The line width of the style field (1 for 0).
int32_t StyleWidth(const gobject* o) {
  const int32_t w = (o->displayFlags & gdisplay::kPenMask) >> gdisplay::kPenShift;
  return w == 0 ? 1 : w;
}

// The width is narrowed to 16 bits. A null view or a view without a canvas is skipped, so callers
// need no check of their own before setting or resetting the pen.
void SetPen(TZWorldWindow* view, int32_t width) {
  if (view != nullptr && view->canvas != nullptr) view->canvas->LineWidth = static_cast<int16_t>(width);
}

// With precise false the coordinates follow the number format in force, so the caller sets that
// format first, as RefreshText does. With precise true they go through PreciseNumberText instead.
// Coordinates 1.5 and 2 give (1.5,2), with no space after the comma.
QVString PointText(const OBCDPoint& p, bool precise) {
  QVString x, y;
  if (precise) {
    x = PreciseNumberText(p.x, kPreciseDigits);
    y = PreciseNumberText(p.y, kPreciseDigits);
  } else {
    ObcdToText(p.x, &x);
    ObcdToText(p.y, &y);
  }
  QVString out("(");
  out.Append(x);
  out.AppendCString(",");
  out.Append(y);
  out.AppendCString(")");
  return out;
}

}  // namespace

QVString PreciseNumberText(const OBCD& x, int32_t digits) {
  QVString out;
  // Only class 4 is rounded; for the other classes the digits argument has no effect.
  if (BcdClassify(&x) != 4) {
    ObcdFormat(x, &out);
    return out;
  }
  // The display rounding of ObcdFormatRounded, written with all its digits:
  // the normal display text it would go through holds only ten.
  const OBCD rounded = ObcdRoundForDisplay(x, digits);
  char text[kNumberTextSize];
  ObcdToTextFull(&rounded, text);
  out.Assign(text);
  return out;
}

gmeasurement::gmeasurement() = default;

// The attachment is not made here. The first GetAttachment makes it and passes the finished
// measurement, with its selection already set, to Init.
gmeasurement::gmeasurement(GeometrySelection* measured, const OBCDPoint& anchor, uint32_t kind)
    : gannotation(anchor), selection(measured), attachmentKind(kind) {
  SetName(QVString("0"));
}

gmeasurement::~gmeasurement() {
  // Detach must run before the delete, because it reaches the partners through the attachment. In
  // the other order a partner would keep a pointer to a destroyed measurement.
  Detach();
  delete attachment;
}

void gmeasurement::Detach() {
  // The field is read directly, not through GetAttachment, so a measurement that is going away
  // does not make an attachment just to detach it. The cast of a null attachment gives null and
  // ends the call.
  auto* base = dynamic_cast<AttachedAngleBase*>(attachment);
  if (base == nullptr) return;
  // The partner's pointers are cleared only where they name this measurement, so a partner that
  // has since been linked to another one keeps that link.
  for (gmeasurement* partner : {base->labelPartner, base->symbolPartner}) {
    auto* other = partner != nullptr ? dynamic_cast<AttachedAngleBase*>(partner->attachment) : nullptr;
    if (other == nullptr) continue;
    if (other->labelPartner == this) other->labelPartner = nullptr;
    if (other->symbolPartner == this) other->symbolPartner = nullptr;
  }
  // With its own pointers cleared, a second call, such as the destructor's after an explicit
  // Detach, finds no partner and changes nothing.
  base->labelPartner = nullptr;
  base->symbolPartner = nullptr;
}

void gmeasurement::LinkAnglePair(gmeasurement* symbol, gmeasurement* label) {
  auto* s = dynamic_cast<AttachedAngleBase*>(symbol->GetAttachment());
  auto* l = dynamic_cast<AttachedAngleBase*>(label->GetAttachment());
  // Both casts are checked before either pointer is written, so a pair is never linked on one side
  // only. Each side holds just the pointer to the other: the symbol its labelPartner, the label
  // its symbolPartner.
  if (s == nullptr || l == nullptr) return;
  s->labelPartner = label;
  l->symbolPartner = symbol;
}

gmeasurement::AttachmentBehavior* gmeasurement::GetAttachment() {
  if (attachment == nullptr && (attachmentKind == kAngleSymbol || attachmentKind == kAngleLabel)) {
    AttachedAngleBase* made = nullptr;
    if (attachmentKind == kAngleSymbol) made = new AttachedAngleSymbol();
    else made = new AttachedAngleLabel();
    made->owner = this;
    // The field is set before Init runs, so a GetAttachment reached from inside Init would return
    // this object and not make a second one.
    attachment = made;
    attachment->Init(this);
  }
  return attachment;
}

bool gmeasurement::NeedsName() {
  AttachmentBehavior* a = GetAttachment();
  return a == nullptr || a->NeedsName();
}

bool gmeasurement::HasAngleSymbol() {
  AttachmentBehavior* a = GetAttachment();
  return a != nullptr && a->IsSymbol();
}

void gmeasurement::InheritDoomed() {
  if (Selection() != nullptr && Selection()->IsDoomed()) engineFlags |= gengine::kDoomed;
}

// ---- texts --------------------------------------------------------------------------------

QVString gmeasurement::GetText() const {
  // This method is const and so uses an attachment only if one already exists. A linked symbol
  // replaces the text with that of its label; a label declines, and the annotation's own text
  // stands.
  QVString out = gannotation::GetText();
  if (attachment != nullptr) attachment->GetTextFor(const_cast<gmeasurement*>(this), &out);
  return out;
}

void gmeasurement::SetText(const QVString& value) {
  gannotation::SetText(value);
  // A linked symbol passes the text on to its label as well. The chain ends there, because the
  // label's SetTextFor does nothing, so the two cannot call each other without end.
  if (AttachmentBehavior* a = GetAttachment()) a->SetTextFor(this, value);
}

void gmeasurement::RefreshText() {
  GeometrySelection* s = Selection();
  if (s == nullptr) return;
  // The engine mode and this annotation's number format must both be in force before any
  // ObcdToText below, including those inside PointText. The two scopes last until the method
  // returns.
  BcdEngineModeScope engine;
  AnnotationFormatScope format(this);
  const QVString before = valueText;
  if (s->IsNumber()) {
    OBCD v{};
    s->GetValue(&v, s->valueIndex);
    ObcdNormalize(v);
    // A tiny remainder of the arithmetic, of either sign, is shown as a plain 0.
    if (ObcdIsNearlyZero(v)) v = ObcdZero();
    ObcdToText(v, &valueText);
  } else if (s->IsPoint()) {
    OBCDPoint p;
    s->GetPointValue(&p, s->valueIndex);
    valueText = PointText(p, false);
  } else {
    s->GetText(&valueText, s->valueIndex);
  }
  // The caption is put in front of the fresh value, not of the previous valueText, so repeated
  // refreshes do not pile captions up. A text of d= and a value of 5 give d=5.
  if (text.ByteLength() != 0) {
    QVString shown = text;
    shown.Append(valueText);
    valueText = shown;
  }
  // The old and new texts are compared with the caption included, so a changed caption sets the
  // flag just as a changed value does.
  if (!valueText.Equals(before)) SetUnlinked(true);
}

QVString gmeasurement::GetPreciseValueText() {
  QVString out;
  // The attachment is asked first because the marked angle depends on the symbol's quadrant, which
  // the selection does not hold. If it has no geometry to offer, the selection's own value is
  // used.
  if (AttachmentBehavior* a = GetAttachment(); a != nullptr && a->GetValueText(this, kPreciseDigits, &out)) return out;
  GeometrySelection* s = Selection();
  if (s == nullptr) return out;
  if (s->IsNumber()) {
    OBCD v{};
    s->GetValue(&v, s->valueIndex);
    out = PreciseNumberText(v, kPreciseDigits);
  } else if (s->IsPoint()) {
    OBCDPoint p;
    s->GetPointValue(&p, s->valueIndex);
    out = PointText(p, true);
  } else {
    s->GetText(&out, s->valueIndex);
  }
  return out;
}

QVString gmeasurement::GetPreciseX() {
  QVString out;
  OBCDPoint p;
  // A selection that is not a point gives an empty string, as does a missing selection.
  // GetPreciseY follows the same rule.
  if (Selection() != nullptr && Selection()->IsPoint()) {
    Selection()->GetPointValue(&p, Selection()->valueIndex);
    out = PreciseNumberText(p.x, kPreciseDigits);
  }
  return out;
}

QVString gmeasurement::GetPreciseY() {
  QVString out;
  OBCDPoint p;
  if (Selection() != nullptr && Selection()->IsPoint()) {
    Selection()->GetPointValue(&p, Selection()->valueIndex);
    out = PreciseNumberText(p.y, kPreciseDigits);
  }
  return out;
}

// ---- drawing and hit tests ----------------------------------------------------------------

void gmeasurement::Draw(TZWorldWindow* view) {
  if (view == nullptr || !IsDefined() || !IsShown()) return;
  const int32_t w = StyleWidth(this);
  const bool marked = IsMarked();
  if (AttachmentBehavior* a = GetAttachment()) {
    // A marked attachment is drawn two units wider than its style, so the default width 1 becomes
    // 3. Text without an attachment keeps its style width and gets the mark through DrawText.
    SetPen(view, marked ? w + 2 : w);
    const uint16_t colour = attachmentKind == kAngleLabel ? attrA : attrB;
    const bool done = a->Draw(this, view, marked, colour);
    // The pen goes back to 1 before the early return; otherwise this width would carry over to
    // whatever is drawn next on the canvas.
    SetPen(view, 1);
    if (done) return;
  }
  SetPen(view, w);
  DrawText(view, marked, attrA);
  SetPen(view, 1);
}

void gmeasurement::DrawMarked(TZWorldWindow* view, bool highlight) {
  SetPen(view, StyleWidth(this));
  AttachmentBehavior* a = GetAttachment();
  // The symbol marks itself and returns true. A visible label whose angle exists returns false, so
  // the base class marks it like any other annotation.
  if (a == nullptr || !a->DrawMarked(this, view, highlight)) gannotation::DrawMarked(view, highlight);
  SetPen(view, 1);
}

bool gmeasurement::GetBounds(OBCDRect& out, int32_t anchorOnly) {
  const bool result = gannotation::GetBounds(out, anchorOnly);
  // The base call comes first, so the out rectangle gets whatever the base puts there even when
  // the answer is turned into false.
  if (anchorOnly && GetAttachment() != nullptr) return false;
  return result;
}

namespace {

OBCDPoint RectCentre(const OBCDRect& r) {
  return {ObcdDivideByInt(ObcdPlus(r.xmin, r.xmax), 2), ObcdDivideByInt(ObcdPlus(r.ymin, r.ymax), 2)};
}

}  // namespace

bool gmeasurement::IntersectsRect(const OBCDRect& rect, int32_t arg) {
  OBCDRect box;
  // Where the attachment supplies a box, the test is whether that box holds the centre of the
  // given rectangle; a rectangle from (0,0) to (4,2) is tested at (2,1). A label with a live angle
  // supplies none and takes the base test, while one whose angle has vanished supplies an invalid
  // box and is never hit.
  if (AttachmentBehavior* a = GetAttachment(); a != nullptr && a->GetBounds(&box))
    return box.valid != 0 && box.Contains(RectCentre(rect));
  return gannotation::IntersectsRect(rect, arg);
}

bool gmeasurement::OverlapsRect(const OBCDRect& rect) {
  OBCDRect box;
  if (AttachmentBehavior* a = GetAttachment(); a != nullptr && a->GetBounds(&box))
    return box.valid != 0 && box.Contains(RectCentre(rect));
  return gannotation::OverlapsRect(rect);
}

bool gmeasurement::CoversRectCentre(const OBCDRect& rect, int32_t arg) {
  OBCDRect box;
  // Unlike the two tests above, this one lets the attachment only refuse: a valid box still leaves
  // the decision to the base class.
  if (AttachmentBehavior* a = GetAttachment(); a != nullptr && a->GetBounds(&box) && box.valid == 0) return false;
  return gannotation::CoversRectCentre(rect, arg);
}

// ---- moving, undo, copies -----------------------------------------------------------------

void gmeasurement::DrawHandle(TZWorldWindow* view) {
  if (GetAttachment() == nullptr) gannotation::DrawHandle(view);
}

void gmeasurement::DragBy(void* drawing, const GeometryDragRecord& drag) {
  // Both angle attachments return true even when they change nothing, so the translation below
  // applies only to measurements without an attachment.
  if (AttachmentBehavior* a = GetAttachment(); a != nullptr && a->Drag(this, drag)) return;
  OBCDPoint d{ObcdMinus(drag.currentX, drag.startX), ObcdMinus(drag.currentY, drag.startY)};
  if (drawing != nullptr) d = AdjustDragDisplacement(drawing, d, drag.snap);
  ApplyTransform(OBCDTransform::Translation(d));
}

void gmeasurement::SetPolygonOwner(gob_list* list) {
  GeometrySelection* s = Selection();
  if (s == nullptr || s->GetKind() != kMultiPolygonSelection || s->GetOwnerList() != nullptr) return;
  s->SetOwnerList(list);
}

void gmeasurement::SaveGeometry() {
  // SwapGeometry exchanges the current state with the one stored here, so this must run before the
  // change that is to be undone. A second swap then brings the change back.
  if (AttachmentBehavior* a = GetAttachment()) a->SaveState();
  gannotation::SaveGeometry();
}

void gmeasurement::SwapGeometry() {
  if (AttachmentBehavior* a = GetAttachment()) a->SwapState();
  gannotation::SwapGeometry();
}

void gmeasurement::CopyValueFrom(gobject* other) {
  auto* m = dynamic_cast<gmeasurement*>(other);
  if (m == nullptr) return;
  gbasic_geomobj::CopyValueFrom(other);
  // The counted reference is copied, so both measurements share one selection object.
  selection = m->selection;
  attachmentKind = m->attachmentKind;
}

void gmeasurement::ClearCloneCache() {
  gannotation::ClearCloneCache();
  GeometrySelection* s = Selection();
  if (s == nullptr) return;
  // The selection's objects are cleared too, up to the first index for which GetObject returns
  // null.
  for (int32_t i = 0; gobject* o = s->GetObject(i); ++i) o->ClearCloneCache();
}

gobject* gmeasurement::CloneInto(gob_list& target) {
  gmeasurement* source = this;
  if (AttachmentBehavior* a = GetAttachment()) {
    auto* base = dynamic_cast<AttachedAngleBase*>(a);
    // A linked symbol has no number of its own to show, so the label supplies the text and the
    // source object, while the position stays that of the symbol.
    if (attachmentKind == kAngleSymbol && base != nullptr && base->labelPartner != nullptr)
      source = base->labelPartner;
    if (!a->AllowsSnapshot()) return nullptr;
  }
  // The value text may date from an earlier drawing, so it is rebuilt before it is frozen into the
  // copy.
  source->RefreshText();
  QVString shown = source->GetDisplayText();
  if (IsStandardCaption(captionKey)) {
    static constexpr const char* kUnits[9] = {"", "mm", "cm", "m", "km", "in", "ft", "yd", "mi"};
    const uint8_t unit = shell::GetSetupFlag(kMeasurementUnitSetupByte);
    // A setup byte of 9 or more adds nothing, which keeps the index inside the table. Unit 2 turns
    // a shown text ending in 12 into one ending in 12cm.
    shown.AppendCString(unit < 9 ? kUnits[unit] : "");
    QVString area(shell::MessageTextOr(kAreaCaptionMessage, "Area"));
    QVString areaColon = area;
    areaColon.AppendCString(": ");
    // The caption is compared with the message text both bare and with a colon and a space, since
    // either form may be stored. Unit 0 is left out because there is no unit name for the suffix
    // to follow.
    if (unit >= 1 && unit <= 8 && (captionKey.Equals(area) || captionKey.Equals(areaColon)))
      shown.AppendCString("\xED\xF2");
  }
  gobject* copy = NewFormulaSnapshot(GetPoint(), source, shown);
  if (copy == nullptr) return nullptr;
  copy->displayFlags |= gdisplay::kMarked;
  target.Append(copy);
  return copy;
}

// ---- stream form --------------------------------------------------------------------------

int gmeasurement::Write(QVWriteFile& file) {
  // Read takes the parts back in this same order: annotation, selection, kind, attachment data. A
  // change to one method needs the same change in the other.
  gannotation::Write(file);
  WriteSelection(Selection(), file);
  file.WriteU32(attachmentKind);
  // GetAttachment makes a missing attachment here, so kinds 1 and 2 write their record even if the
  // measurement was never drawn; Read expects that record from the kind alone.
  if (AttachmentBehavior* a = GetAttachment()) a->Write(file);
  return 1;
}

int gmeasurement::Read(QVReadFile& file) {
  gannotation::Read(file);
  if (!file.IsOk()) return 1;
  // A kind word without a class refuses the measurement (error 1509): no
  // operation works without a selection.
  selection = GeometrySelectionRef(ReadSelection(file));
  if (!file.IsOk()) return 1;
  attachmentKind = file.ReadU32();
  // The old attachment may be of another kind than the one just read, so it is dropped and
  // GetAttachment builds a new one. Init runs on it first, and the stream values then replace what
  // Init chose. The return value is 1 on failure too; callers learn of an error from the file's
  // state.
  delete attachment;
  attachment = nullptr;
  if (AttachmentBehavior* a = GetAttachment()) a->Read(file);
  return 1;
}

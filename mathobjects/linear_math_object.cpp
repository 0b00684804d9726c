/*
 * Gives math objects their shared default behaviour and makes unset references usable. Reading
 * through an unset LMORef yields the shared empty character run, so callers that need to tell "no
 * object" from "empty object" test IsSet or Raw first. Positions and ranges forward to the object
 * they hold, while the base object's editing methods check that the position or range names this
 * very object before handing the work to the span and index methods that derived classes supply.
 * An edit hands back a reference that may name a different object, so the caller continues with
 * the result.
 */
#include "mathobjects/linear_math_object.h"

#include "mathobjects/lmo_functionals.h"
#include "mathobjects/math_text_stream.h"
#include "mathobjects/shell_services.h"
#include "mathobjects/string_math_object.h"
#include "mathobjects/multi_line_math_input.h"

namespace {

// The shared empty object is an empty character run.
QVCountedObject* MakeSharedEmpty() { return new StringMathObject(QVString()); }

}  // namespace

// ---- references ----

LMORef::LMORef(LinearMathObject* object) { Init(object); }

void LMORef::Init(LinearMathObject* object) { QVCountedRef::Init(object); }

LinearMathObject* LMORef::Object() const { return static_cast<LinearMathObject*>(Raw()); }

// Runs again on every read of an unset reference, so both installations have to tolerate being
// repeated.
void InstallMathObjectServices() {
  SetSharedEmptyMaker(MakeSharedEmpty);
  InstallClipboardMathServices();
}

LinearMathObject* LMORef::Get() const {
  if (Raw() != nullptr) return Object();
  InstallMathObjectServices();
  return static_cast<LinearMathObject*>(GetSharedEmptyMathObject());
}

// Compares raw pointers and answers through Object, so two unset references give null and the
// shared empty object is not brought in.
LinearMathObject* LMORef::SameObject(const LMORef& other) const {
  return Raw() == other.Raw() ? Object() : nullptr;
}

// ---- positions and ranges ----

void MathPosition::GetCaretLine(QVSegment& out) const {
  // The test comes before the arrow operator, which would otherwise ask the shared empty object
  // for a caret line.
  if (!object.IsSet()) {
    out.Reset();
    return;
  }
  object->GetCaretLine(out, index);
}

void MathPosition::GetCursorPoint(QVPoint& out) const {
  if (!object.IsSet()) {
    out = QVPoint();
    return;
  }
  object->GetCursorPoint(out, index);
}

// Puts the ends in order, so a selection dragged backwards from 7 to 3 is stored as 3..7.
MathRange::MathRange(const LMORef& o, int16_t a, int16_t b)
    : object(o), from(static_cast<uint16_t>(a < b ? a : b)), to(static_cast<uint16_t>(a < b ? b : a)) {}

bool MathRange::IsCollapsed() const {
  if (!object.IsSet()) return true;
  if (object->Length == 0) return false;
  return from == to;
}

void MathRange::GetRect(QVRect& out) const {
  if (!object.IsSet()) {
    out = QVRect();
    return;
  }
  object->GetSelectionRect(out, from, to);
}

LMORef MathRange::CopyContent() const {
  if (!object.IsSet()) return object;
  return object->CopySpan(MathSpan(from, to));
}

void MathRange::GetSelectionRect(QVRect& out, int32_t line, bool* last) const {
  if (object.IsSet() && object->GetKind() == kLmoKindMultiLine) {
    static_cast<MultiLineMathInput*>(object.Get())->LineSelectionRect(out, *this, static_cast<uint16_t>(line), last);
    return;
  }
  if (line == 0) {
    GetRect(out);
  } else {
    out = QVRect();
  }
  if (last != nullptr) *last = true;
}

// Tries the range line by line, edges included, since a multi-line selection is not one rectangle.
// The loop ends at the line reported as last, or at 32767 at the latest, which keeps the line
// number within the 16 bits GetSelectionRect passes on.
bool MathRange::ContainsPoint(const QVPoint& p) const {
  for (int32_t line = 0;; ++line) {
    QVRect r;
    bool last = true;
    GetSelectionRect(r, line, &last);
    if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom) return true;
    if (last || line >= 32767) return false;
  }
}

// ---- the base object ----

void SetBoxSize(QVCompactRect& box, int32_t width, int32_t height) {
  box.SetRight(static_cast<int32_t>(box.left) + width);
  box.SetBottom(static_cast<int32_t>(box.top) + height);
}

LinearMathObject::~LinearMathObject() = default;

void LinearMathObject::MoveTo(const QVPoint& topLeft) {
  // The box stores edges, not a size, so width and height are taken before the corner changes: a
  // box from 10 to 30 moved to 50 ends at 70.
  const int32_t w = static_cast<int32_t>(Box.right) - Box.left;
  const int32_t h = static_cast<int32_t>(Box.bottom) - Box.top;
  Box.left = topLeft.x;
  Box.top = topLeft.y;
  SetBoxSize(Box, w, h);
}

void LinearMathObject::ComputeQuickRect(QVRect& out, MathWindowQV* /*window*/) { out = QVRect(); }

void LinearMathObject::LayoutAfter(MathWindowQV* window, LMORef& previous) {
  Layout(window);
  previous.Assign(LMORef(this));
}

void LinearMathObject::SetStyle(uint16_t colour, const QVString& label, uint32_t suffixWidth) {
  StyleColor = colour;
  Label = label;
  SuffixWidth = suffixWidth;
  Styled = 1;
}

void LinearMathObject::WriteLinearTextRange(MathTextStream& stream, uint16_t /*from*/, uint16_t /*to*/) {
  WriteLinearText(stream, nullptr);
}

void LinearMathObject::WriteLinearText(MathTextStream& stream, const MathRange* /*selection*/) {
  stream.Write(MathPosition(LMORef(this), 0), "");
}

void LinearMathObject::GetLinearText(QVString& out) { GetLinearText(out, nullptr); }

// Both overloads end in the virtual WriteLinearText, so a class that overrides that one changes
// the text of both.
void LinearMathObject::GetLinearText(QVString& out, const MathRange* selection) {
  MathTextStringStream stream;
  WriteLinearText(stream, selection);
  out = stream.text;
}

// The answer is a bit mask: 1 when the anchor lies here, 2 when the active end does, 3 for both, 0
// for neither. The range is written only for 3.
int LinearMathObject::SelectRange(MathPosition& anchor, MathPosition& active, MathRange& out) {
  const bool a = anchor.object.Raw() == this;
  const bool b = active.object.Raw() == this;
  if (a && b) {
    out = MathRange(LMORef(this), static_cast<int16_t>(anchor.index), static_cast<int16_t>(active.index));
    return 3;
  }
  return (a ? 1 : 0) | (b ? 2 : 0);
}

LMORef LinearMathObject::ResolveSelectionTarget(LMORef target, uint32_t /*direction*/, MathPosition* /*pos*/,
                                                int* status) {
  if (status != nullptr) *status = target.Raw() == this ? 1 : 2;
  return LMORef(this);
}

// A range in another object leaves this one and the caret untouched. Otherwise the caret goes to
// the start of the removed span, in the object DeleteSpan returned: deleting 2..5 leaves it at
// index 2.
LMORef LinearMathObject::DeleteSelection(const MathRange& range, MathPosition& caret) {
  if (range.object.Raw() != this) return LMORef(this);
  LMORef result = DeleteSpan(MathSpan(range.from, range.to));
  caret = MathPosition(result, range.from);
  return result;
}

LMORef LinearMathObject::InsertObject(MathPosition& pos, LMORef object) {
  if (pos.object.Raw() != this) return LMORef(this);
  // The index is passed by value beside pos itself, which InsertObjectAt receives by reference and
  // can update.
  return InsertObjectAt(object, pos.index, pos);
}

LMORef LinearMathObject::InsertText(MathPosition& pos, const char* text) {
  if (pos.object.Raw() != this) return LMORef(this);
  return InsertTextAt(text, pos.index, pos);
}

// Visits this node alone.
void LinearMathObject::Accept(LMOFunctional& functional) { functional.Visit(this); }

void LinearMathObject::CountObjects(MathObjectCounts& c) { c.objects += 1; }

void LinearMathObject::GetRectWithBaseline(QVRectWithBaseline& out) const {
  out.Set4(Box.left < Box.right ? Box.left : Box.right, Box.top < Box.bottom ? Box.top : Box.bottom,
           Box.left < Box.right ? Box.right : Box.left, Box.top < Box.bottom ? Box.bottom : Box.top);
  out.baseline = static_cast<int16_t>(GetBaseline());
}

void LinearMathObject::LoadMeasureWords() {
  static const int kIds[6] = {1392, 1655, 1654, 2125, 2608, 1660};
  for (int i = 0; i < 6; ++i) MeasureWords[i].Assign(GetMessageText(kIds[i]));
}

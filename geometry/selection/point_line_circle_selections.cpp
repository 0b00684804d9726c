/*
 * Measures the gap between two selected objects, shows it as a rounded number or a yes-no answer,
 * and turns it into a constraint edge. GetValue gives zero for a missing or undefined pair, and
 * GetText picks the form of its result by code. MakeConstraint goes by the current valueIndex
 * instead and reads typed text through TypedDistance. The circle pair inherits its text from the
 * line-and-circle class, whose virtual call to GetValue then reaches the circle pair's own
 * measuring.
 */
#include "geometry/selection/point_line_circle_selections.h"

#include "geometry/math/distances.h"
#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/point_text.h"
#include "geometry/selection/selection_host.h"
#include "geometry/selection/single_selections.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/messages.h"

namespace geomsel {
namespace {

// Messages of the yes-no texts and of the labels.
constexpr int32_t kYesMessage = 98;
constexpr int32_t kNoMessage = 99;
constexpr int32_t kDistanceMessage = 1392;
constexpr int32_t kLengthMessage = 1368;

bool BothObjectsDefined(const gobject* a, const gobject* b) {
  return a != nullptr && b != nullptr && a->IsDefined() && b->IsDefined();
}

bool IsCircular(uint32_t t) { return t == gtype::kArc || t == gtype::kBasicCircle || t == gtype::kCircle; }

OBCDLine UnitLine(const gobject* o) {
  OBCDLine line = o->GetLine();
  line.Normalize();
  return line;
}

}  // namespace

QVString* YesNoText(QVString* out, const OBCD& value) {
  // The comparison below is strict, so a gap of exactly 0.00001 reads No and 0.000009 reads Yes.
  static const OBCD limit = ObcdDivide(ObcdFromInt(1), ObcdFromInt(100000));
  const bool yes = ObcdLess(ObcdAbs(value), limit) != 0;
  *out = QVString(shell::MessageTextOr(yes ? kYesMessage : kNoMessage, yes ? "Yes" : "No"));
  return out;
}

bool TypedDistance(const GeometrySelection& selection, const char* text, bool nonNegative, OBCD* out) {
  *out = ObcdZero();
  // Null text succeeds with the zero stored above, so a distance constraint made without text asks
  // for 0.
  if (text == nullptr) return true;
  // The range test runs only on a finite number. After a refusal out may hold the refused value,
  // so callers must go by the result.
  if (!EvaluateTypedValue(text, TypedUnit::kFunctionAngle, out) || !selection.IsValueInRange(*out)) return false;
  return !(nonNegative && ObcdIsNegative(*out));
}

// ---- point and line-like object or circle ---------------------------------------------------

OBCD* PointAndLinearGeometrySelection::GetValue(OBCD* out, int32_t) {
  *out = ObcdZero();
  gobject* point = First();
  gobject* object = Second();
  if (!BothObjectsDefined(point, object)) return out;
  const uint32_t t = object->GetSubTypeCode();
  const OBCDPoint p = point->GetPoint();
  if (IsCircular(t)) {
    const OBCDCircle circle = object->GetCircle();
    *out = CircleGapToPoint(circle.centre, p, circle.radius);
  } else if (t == gtype::kLine || t == gtype::kSegment || t == gtype::kSemiInfiniteLine) {
    // Only the line from GetLine enters the result; the ends of a segment or half-line play no
    // part.
    const OBCDLine line = UnitLine(object);
    *out = ObcdAbs(OBCDPoint::DotPlus(line.Normal(), p, line.c));
  }
  return out;
}

QVString* PointAndLinearGeometrySelection::GetText(QVString* out, int32_t code) {
  *out = QVString();
  OBCD v{};
  if (code == kOnObjectCode) return YesNoText(out, *GetValue(&v, code));
  if (code == kLengthCode) *out = RoundedValueText(*GetValue(&v, code));
  return out;
}

QVString* PointAndLinearGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  return MessageLabel(out, code == kLengthCode ? kDistanceMessage : 0);
}

bool PointAndLinearGeometrySelection::IsNumber() const { return valueIndex == kLengthCode; }

edge* PointAndLinearGeometrySelection::MakeConstraint(const char* text) {
  if (First() == nullptr || Second() == nullptr) return nullptr;
  // Any code but the length one gives an incidence, and the text is then not read.
  if (valueIndex != kLengthCode) return new gincidence(First(), Second());
  OBCD d{};
  if (!TypedDistance(*this, text, true, &d)) return nullptr;
  return new gdistance(First(), Second(), d);
}

ganimation* PointAndLinearGeometrySelection::AddAnimation(GeometrySelectionHost& document, const OBCDRect&) {
  gobject* point = First();
  gobject* path = Second();
  if (point == nullptr || path == nullptr) return nullptr;
  const uint32_t type = path->GetTypeCode();
  // A defining point of an arc or segment is refused, whereas one of a full circle passes this
  // test.
  const bool endsIt = (type == gtype::kArc || type == gtype::kSegment) && path->IsDefiningPoint(point);
  if (endsIt || (type != gtype::kArc && type != gtype::kBasicCircle && type != gtype::kCircle && type != gtype::kSegment))
    return nullptr;
  // The qualified call runs the base version and bypasses this class's own Unlock. It comes after
  // the refusals, so a refused request leaves the engine alone.
  GeometrySelection::Unlock(document.Engine());
  return dynamic_cast<ganimation*>(document.MakeAnimation(point, path));
}

// ---- line-like object and circle ------------------------------------------------------------

OBCD* LineAndCircleGeometrySelection::GetValue(OBCD* out, int32_t) {
  *out = ObcdZero();
  if (!BothObjectsDefined(First(), Second())) return out;
  *out = ObcdAbs(LineCircleGap(UnitLine(First()), Second()->GetCircle()));
  return out;
}

QVString* LineAndCircleGeometrySelection::GetText(QVString* out, int32_t code) {
  *out = QVString();
  // GetValue gives 0 for an undefined pair, which YesNoText would show as Yes; leaving here keeps
  // the text empty.
  if (!BothObjectsDefined(First(), Second())) return out;
  OBCD v{};
  if (code == kTangencyCode) return YesNoText(out, *GetValue(&v, code));
  if (code == kLengthCode) *out = RoundedValueText(*GetValue(&v, code));
  return out;
}

QVString* LineAndCircleGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  return MessageLabel(out, code == kLengthCode ? kLengthMessage : 0);
}

bool LineAndCircleGeometrySelection::IsNumber() const { return valueIndex == kLengthCode; }

// Passes false, so a negative typed distance in range is accepted, unlike for two circles.
edge* LineAndCircleGeometrySelection::MakeConstraint(const char* text) { return TangencyOrDistance(text, false); }

edge* LineAndCircleGeometrySelection::TangencyOrDistance(const char* text, bool nonNegative) {
  if (First() == nullptr || Second() == nullptr) return nullptr;
  // Tangency needs no number, so the text is ignored; codes other than the two handled here give
  // null before any evaluation.
  if (valueIndex == kTangencyCode) return new gtangency(First(), Second());
  if (valueIndex != kLengthCode) return nullptr;
  OBCD d{};
  if (!TypedDistance(*this, text, nonNegative, &d)) return nullptr;
  return new gdistance(First(), Second(), d);
}

// ---- two circles ----------------------------------------------------------------------------

OBCD* CircleAndCircleGeometrySelection::GetValue(OBCD* out, int32_t) {
  *out = ObcdZero();
  // Cleared before the early return, so the flag of an earlier measurement does not outlive
  // objects that became undefined.
  degenerate = 0;
  gobject* a = First();
  gobject* b = Second();
  if (!BothObjectsDefined(a, b)) return out;
  // An object of sub-type 0 or 1 that is not circular is measured as a line. If only one is, the
  // ternaries below put it first, because LineCircleGap takes the line before the circle.
  const bool aLine = a->GetSubTypeCode() <= 1 && !IsCircular(a->GetSubTypeCode());
  const bool bLine = b->GetSubTypeCode() <= 1 && !IsCircular(b->GetSubTypeCode());
  if (aLine && bLine) {
    // Two circles degenerated into lines: the distance of the lines.
    degenerate = 1;
    *out = ObcdAbs(OBCDLine::ParallelDistance(UnitLine(a), UnitLine(b)));
  } else if (aLine || bLine) {
    *out = ObcdAbs(LineCircleGap(UnitLine(aLine ? a : b), (aLine ? b : a)->GetCircle()));
  } else {
    *out = ObcdAbs(CircleCircleGap(a->GetCircle(), b->GetCircle()));
  }
  return out;
}

QVString* CircleAndCircleGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  return MessageLabel(out, code == kLengthCode ? kDistanceMessage : 0);
}

edge* CircleAndCircleGeometrySelection::MakeConstraint(const char* text) { return TangencyOrDistance(text, true); }

// The flag follows the base data as one 32-bit word, and Read must take them in this order.
void CircleAndCircleGeometrySelection::Write(QVWriteFile& file) {
  TwoEntityGeometrySelection::Write(file);
  file.WriteU32(degenerate != 0 ? 1 : 0);
}

void CircleAndCircleGeometrySelection::Read(QVReadFile& file) {
  TwoEntityGeometrySelection::Read(file);
  degenerate = file.ReadU32() != 0 ? 1 : 0;
}

}  // namespace geomsel

/*
 * Turns one selected geometry object into the number, text and label of a measurement code.
 * GetText asks GetValue of the same object for the number and rounds it through RoundedValueText,
 * while points and vector components go through PointValueText. Segments build on lines and
 * vectors on segments: a class handles the codes it treats differently and passes the rest down,
 * and the line code calls back through the virtual GetValue and Direction, so it shows the derived
 * class's numbers. IsNumber and IsPoint test the selection's current code, valueIndex, whereas the
 * getters work from the code they are passed. Reading a value leaves the object as it was.
 */
#include "geometry/selection/single_selections.h"

#include <string>

#include "geometry/math/geometry_constants.h"
#include "geometry/math/measure_angle_unit.h"
#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/code_button.h"
#include "geometry/selection/generated/selection_tables.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "system/messages.h"

namespace geomsel {
namespace {

// The digits the display rounding is given for a shown value and for each
// coordinate of a shown point.
constexpr int32_t kValueTextDigits = 7;
constexpr int32_t kCoordinateTextDigits = 6;

// The label messages with their English texts.
struct LabelMessage {
  int32_t id;
  const char* text;
};
// MessageLabel finds only the ids listed here, so a new label needs an entry in this table as well
// as a case in GetCodeLabel.
constexpr LabelMessage kLabels[] = {
    {230, "Angle"},      {841, "Radius"},      {1368, "Length"},   {1369, "Direction"}, {1370, "Slope"},
    {1371, "Equation"},  {1372, "Circum."},    {1373, "Area"},     {1374, "Perimeter"}, {1392, "Distance"},
};

// Tests for null first, so callers may pass the result of a failed cast directly.
bool Defined(const gobject* o) { return o != nullptr && o->IsDefined(); }

QVString NameText(const gobject* o) { return o != nullptr ? o->GetNameString() : QVString(); }

// The direction angle in [0, 2π) in the Measure Angle unit.
OBCD DirectionAngle(const OBCDPoint& d) {
  OBCD radians = OBCDPoint::Angle(d.x, d.y);
  OBCD out{};
  // The angle is computed in radians and converted last, so the number follows the unit setting:
  // straight up is π/2 radians, 90 in degrees.
  RadiansToMeasureAngleUnit(&out, radians);
  return out;
}

}  // namespace

QVString RoundedValueText(const OBCD& value) {
  QVString out;
  ObcdFormatRounded(value, &out, kValueTextDigits);
  return out;
}

QVString CoordinateText(const OBCD& value) {
  QVString out;
  ObcdFormatRounded(value, &out, kCoordinateTextDigits);
  return out;
}

QVString PointValueText(const OBCDPoint& p, char open, char close) {
  const QVString x = CoordinateText(p.x);
  const QVString y = CoordinateText(p.y);
  const std::string text = std::string(1, open) + x.Text() + "," + y.Text() + std::string(1, close);
  return QVString(text.c_str());
}

// An id that is not in the table gives an empty label. The GetCodeLabel methods rely on this when
// they pass 0 for a code that shows no label. The text in the table is the fallback handed to
// MessageTextOr. The return value is out itself, so callers can return the call directly.
QVString* MessageLabel(QVString* out, int32_t message) {
  for (const LabelMessage& label : kLabels)
    if (label.id == message) {
      *out = QVString(shell::MessageTextOr(message, label.text));
      return out;
    }
  *out = QVString();
  return out;
}

// ---- point ----------------------------------------------------------------------------------

OBCDPoint* PointGeometrySelection::GetPointValue(OBCDPoint* out, int32_t) {
  *out = Object() != nullptr ? Object()->GetPoint() : OBCDPoint{ObcdZero(), ObcdZero()};
  return out;
}

// Any code other than the name gives the coordinates; that is how GetStatusText, which passes 0,
// gets them. Without an object GetPointValue supplies (0, 0), so the text is still well formed.
QVString* PointGeometrySelection::GetText(QVString* out, int32_t code) {
  if (code == kNameCode) {
    *out = NameText(Object());
    return out;
  }
  OBCDPoint p;
  GetPointValue(&p, code);
  *out = PointValueText(p, '[', ']');
  return out;
}

bool PointGeometrySelection::IsPoint() const { return valueIndex != kNameCode; }

// ---- line -----------------------------------------------------------------------------------

OBCDPoint LineGeometrySelection::Direction() const { return Object()->GetDirection(); }

QVString LineGeometrySelection::SlopeText() const {
  const OBCDPoint d = Direction();
  // A vertical direction has no finite quotient, so it gets a fixed text whose sign follows d.y.
  // Other directions divide: (1, 2) gives 2.
  if (ObcdIsNearlyZero(d.x)) return QVString(ObcdIsNegative(d.y) ? "-\xEE\x05" : "\xEE\x05");
  return RoundedValueText(ObcdDivide(d.y, d.x));
}

QVString LineGeometrySelection::EquationText() const { return Object()->GetLine().FormatSlope(); }

// The zero written first is the answer for a missing or undefined object and for codes without a
// number, such as the equation.
OBCD* LineGeometrySelection::GetValue(OBCD* out, int32_t code) {
  *out = ObcdZero();
  if (!Defined(Object())) return out;
  // Virtual call: for a segment or vector this is the unit direction from its endpoints, not the
  // line's own.
  const OBCDPoint d = Direction();
  if (code == kDirectionCode) *out = DirectionAngle(d);
  else if (code == kSlopeCode) *out = ObcdDivide(d.y, d.x);
  return out;
}

// The name comes before the null test because NameText copes with null itself. The null test must
// come before the last branch, since EquationText dereferences the object.
QVString* LineGeometrySelection::GetText(QVString* out, int32_t code) {
  if (code == kNameCode) {
    *out = NameText(Object());
  } else if (Object() == nullptr) {
    *out = QVString();
  } else if (code == kDirectionCode) {
    OBCD v{};
    *out = RoundedValueText(*GetValue(&v, code));
  } else if (code == kSlopeCode) {
    *out = SlopeText();
  } else {
    *out = EquationText();
  }
  return out;
}

QVString* LineGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  switch (code) {
    case kDirectionCode: return MessageLabel(out, 1369);
    case kEquationCode: return MessageLabel(out, 1371);
    case kSlopeCode: return MessageLabel(out, 1370);
    default: return MessageLabel(out, 0);
  }
}

// The equation and the name are texts, so they do not count as numbers.
bool LineGeometrySelection::IsNumber() const { return valueIndex == kDirectionCode || valueIndex == kSlopeCode; }

// ---- segment and vector ---------------------------------------------------------------------

OBCDPoint SegmentGeometrySelection::Components() const {
  const auto* s = dynamic_cast<const gsegment*>(Object());
  // The cast also yields null for a missing object or one that is no segment, so one test covers
  // every case and the difference is then zero.
  if (s == nullptr || s->StartPoint() == nullptr || s->EndPoint() == nullptr) return {ObcdZero(), ObcdZero()};
  // From (1, 2) to (4, 6) this is (3, 4).
  return s->EndPoint()->GetPoint() - s->StartPoint()->GetPoint();
}

OBCDPoint SegmentGeometrySelection::Direction() const {
  OBCDPoint d = Components();
  const OBCD length = d.Length();
  // Endpoints closer than the tolerance have no usable direction; returning zero here avoids
  // dividing by a length near zero. Otherwise (3, 4) with length 5 becomes (0.6, 0.8).
  if (ObcdLess(length, GeometryTolerance())) return {ObcdZero(), ObcdZero()};
  return {ObcdDivide(d.x, length), ObcdDivide(d.y, length)};
}

OBCD* SegmentGeometrySelection::GetValue(OBCD* out, int32_t code) {
  *out = ObcdZero();
  if (!Defined(Object())) return out;
  switch (code) {
    case kDirectionCode: *out = DirectionAngle(Direction()); break;
    // The length needs the raw difference, because Direction is already scaled to length 1.
    case kLengthCode: *out = Components().Length(); break;
    case kSlopeCode: {
      // Scaling does not change the slope: 0.8 / 0.6 equals 4 / 3.
      const OBCDPoint d = Direction();
      *out = ObcdDivide(d.y, d.x);
      break;
    }
    default: *out = ObcdFromExpressionText(""); break;
  }
  return out;
}

QVString* SegmentGeometrySelection::GetText(QVString* out, int32_t code) {
  // Only the length is handled here. Without an object the call falls through to the line's
  // version, which answers with an empty text.
  if (code == kLengthCode && Object() != nullptr) {
    OBCD v{};
    *out = RoundedValueText(*GetValue(&v, code));
    return out;
  }
  return LineGeometrySelection::GetText(out, code);
}

QVString* SegmentGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  switch (code) {
    case kDirectionCode: return MessageLabel(out, 1369);
    case kEquationCode:
    case kExpressionCode: return MessageLabel(out, 1371);
    case kLengthCode: return MessageLabel(out, 1368);
    case kSlopeCode: return MessageLabel(out, 1370);
    default: return MessageLabel(out, 0);
  }
}

bool SegmentGeometrySelection::IsNumber() const {
  return valueIndex == kDirectionCode || valueIndex == kLengthCode || valueIndex == kSlopeCode;
}

// The code is ignored: a vector has one point value, its components, which are (0, 0) when an
// endpoint is missing.
OBCDPoint* VectorGeometrySelection::GetPointValue(OBCDPoint* out, int32_t) {
  *out = Components();
  return out;
}

QVString* VectorGeometrySelection::GetText(QVString* out, int32_t code) {
  // For a vector the equation code stands for its components, written in round brackets where a
  // point has square ones. IsPoint must name the same code.
  if (code == kEquationCode) {
    *out = PointValueText(Components(), '(', ')');
    return out;
  }
  return SegmentGeometrySelection::GetText(out, code);
}

bool VectorGeometrySelection::IsPoint() const { return valueIndex == kEquationCode; }

// ---- circle and arc -------------------------------------------------------------------------

OBCD* CircleGeometrySelection::GetValue(OBCD* out, int32_t code) {
  *out = ObcdZero();
  gobject* o = Object();
  if (!Defined(o)) return out;
  const OBCD r = o->GetCircle().radius;
  // The part of the full circle: an arc's sweep over 2π.
  OBCD part = GeometryOne();
  // A quarter arc sweeps π/2, so part is 0.25. With radius 2 its area is π · 4 · 0.25 = π, that of
  // the sector, and its length 2π · 2 · 0.25 = π. The radius is not scaled.
  if (const auto* arc = dynamic_cast<const garc*>(o)) part = ObcdDivide(arc->SweepAngle(), GeometryTwoPi());
  switch (code) {
    case kAreaCode: *out = ObcdMultiply(ObcdMultiply(GeometryPi(), ObcdMultiply(r, r)), part); break;
    case kCircumferenceCode: *out = ObcdMultiply(ObcdMultiply(GeometryTwoPi(), r), part); break;
    case kRadiusCode: *out = r; break;
    default: break;
  }
  return out;
}

QVString* CircleGeometrySelection::GetText(QVString* out, int32_t code) {
  if (code == kNameCode) {
    *out = NameText(Object());
  } else if (Object() == nullptr) {
    *out = QVString();
  } else if (code == kAreaCode || code == kCircumferenceCode || code == kRadiusCode) {
    OBCD v{};
    *out = RoundedValueText(*GetValue(&v, code));
  } else {
    *out = Object()->GetCircle().FormatEquation();
  }
  return out;
}

QVString* CircleGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  switch (code) {
    case kAreaCode: return MessageLabel(out, 1373);
    case kCircumferenceCode: return MessageLabel(out, 1372);
    case kRadiusCode: return MessageLabel(out, 841);
    default: return MessageLabel(out, 0);
  }
}

bool CircleGeometrySelection::IsNumber() const {
  return valueIndex == kAreaCode || valueIndex == kCircumferenceCode || valueIndex == kRadiusCode;
}

// ---- ellipse and central conic --------------------------------------------------------------

QVDropDownButton* EllipseGeometrySelection::CreateCodeButton() {
  // The list ends with 0.
  static const uint16_t kConicCodes[] = {kEquationCode, kNameCode, 0};
  // A missing object is given kind 4, which matches no case below and so gets no button.
  const uint32_t conic = Object() != nullptr ? Object()->GetConicKind() : 4;
  if (conic == 0) return CreateCodeButtonFor(CodeButtonItemsOfKind(kKind), false);
  return conic == 1 || conic == 2 ? CreateCodeButtonFor(kConicCodes, false) : nullptr;
}

OBCD* EllipseGeometrySelection::GetValue(OBCD* out, int32_t code) {
  *out = ObcdZero();
  // An object of another class casts to null and leaves the value zero, just like an undefined
  // ellipse.
  const auto* e = dynamic_cast<const gellipse*>(Object());
  if (!Defined(e)) return out;
  if (code == kAreaCode) *out = e->Area();
  else if (code == kCircumferenceCode) *out = e->Perimeter();
  return out;
}

QVString* EllipseGeometrySelection::GetText(QVString* out, int32_t code) {
  const auto* e = dynamic_cast<const gellipse*>(Object());
  if (code == kNameCode) {
    *out = NameText(Object());
  } else if (e == nullptr) {
    *out = QVString();
  } else if (code == kAreaCode || code == kCircumferenceCode) {
    OBCD v{};
    *out = RoundedValueText(*GetValue(&v, code));
  } else {
    // FormatEquation writes into the caller's string itself.
    e->Conic().FormatEquation(*out);
  }
  return out;
}

QVString* EllipseGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  switch (code) {
    case kAreaCode: return MessageLabel(out, 1373);
    case kCircumferenceCode: return MessageLabel(out, 1372);
    default: return MessageLabel(out, 0);
  }
}

bool EllipseGeometrySelection::IsNumber() const { return valueIndex == kAreaCode || valueIndex == kCircumferenceCode; }

// ---- polygon --------------------------------------------------------------------------------

bool PolygonGeometrySelection::IsDoomed() const {
  gobject* polygon = Object();
  if (polygon == nullptr) return false;
  // The polygon gathers the doomed bit of its vertices and sides; its own
  // bit is put back as it was, the question changes nothing.
  const uint16_t own = polygon->engineFlags & gengine::kDoomed;
  polygon->InheritDoomed();
  const bool doomed = polygon->IsDoomed();
  // Only the doomed bit is replaced; the other flags stay as they are. The answer has to be read
  // before this line, which may clear the bit again.
  polygon->engineFlags = static_cast<uint16_t>((polygon->engineFlags & ~gengine::kDoomed) | own);
  return doomed;
}

OBCD* PolygonGeometrySelection::GetValue(OBCD* out, int32_t code) {
  *out = ObcdZero();
  const auto* p = dynamic_cast<const gpolygon*>(Object());
  if (!Defined(p)) return out;
  if (code == kAreaCode) *out = p->Area();
  else if (code == kCircumferenceCode) *out = p->Perimeter();
  return out;
}

QVString* PolygonGeometrySelection::GetText(QVString* out, int32_t code) {
  *out = QVString();
  // Unlike the other selections, a polygon has no text for its name or an equation; those codes
  // give an empty text.
  if (code != kAreaCode && code != kCircumferenceCode) return out;
  OBCD v{};
  const QVString value = RoundedValueText(*GetValue(&v, code));
  const auto* p = dynamic_cast<const gpolygon*>(Object());
  // A polygon whose sides cross: its area text is marked.
  if (p != nullptr && p->IsSelfIntersecting()) *out = QVString("**");
  // The mark stands before either value, area or perimeter: 12 becomes **12.
  out->Append(value);
  return out;
}

QVString* PolygonGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  switch (code) {
    case kAreaCode: return MessageLabel(out, 1373);
    // Polygons share the circumference code with circles, but its label reads Perimeter.
    case kCircumferenceCode: return MessageLabel(out, 1374);
    default: return MessageLabel(out, 0);
  }
}

bool PolygonGeometrySelection::IsNumber() const { return valueIndex == kAreaCode || valueIndex == kCircumferenceCode; }

}  // namespace geomsel

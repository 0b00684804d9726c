// The typed values of the point, line, segment, vector and circle
// selections: a point moved and fixed, the direction, slope, length and
// component edges that hold a line's or segment's typed value, and a
// circle's size set and fixed.
#include <cstring>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/math/geometry_constants.h"
#include "geometry/math/measure_angle_unit.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/relations.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/point_text.h"
#include "geometry/selection/single_selections.h"
#include "geometry/selection/typed_equation_edits.h"
#include "numbers/obcd_values.h"

namespace geomsel {
namespace {

constexpr char kInfinity[] = "\xEE\x05";
constexpr char kMinusInfinity[] = "-\xEE\x05";

// A typed number in range, evaluated in the unit.
bool TypedNumber(const GeometrySelection& selection, const char* text, TypedUnit unit, OBCD* out) {
  // The range is that of the selection's current value code. The output may already be written
  // when the range test fails, so callers pass a local.
  return EvaluateTypedValue(text, unit, out) && selection.IsValueInRange(*out);
}

// The unit vector of the typed direction (code 2066) or slope (2076),
// turned to the side of the present direction for a slope.
bool TypedDirection(const GeometrySelection& selection, int32_t code, const char* text, const OBCDPoint& present,
                    OBCDPoint* out) {
  // The angle is read in the measurement unit and turned to radians first; 90 degrees gives (0,
  // 1). The present direction plays no part here.
  if (code == kDirectionCode) {
    OBCD angle{};
    if (!TypedNumber(selection, text, TypedUnit::kMeasureAngle, &angle)) return false;
    OBCD radians{};
    MeasureAngleUnitToRadians(&radians, angle);
    *out = {ObcdCos(radians), ObcdSin(radians)};
    return true;
  }
  // The infinity texts are matched whole and skip both evaluation and the range check. The sign of
  // the text picks up or down, whatever the present direction. The text must not be null here; the
  // caller tests that.
  if (std::strcmp(text, kInfinity) == 0) {
    *out = {ObcdZero(), ObcdFromInt(1)};
  } else if (std::strcmp(text, kMinusInfinity) == 0) {
    *out = {ObcdZero(), ObcdNegate(ObcdFromInt(1))};
  } else {
    OBCD m{};
    if (!TypedNumber(selection, text, TypedUnit::kFunctionAngle, &m)) return false;
    // Slope m is the direction (1, m) scaled to length 1: for 0.75 the length is 1.25 and the
    // result (0.8, 0.6).
    const OBCDPoint d{ObcdFromInt(1), m};
    const OBCD length = d.Length();
    *out = {ObcdDivide(d.x, length), ObcdDivide(d.y, length)};
    // A slope does not tell the two senses of a line apart, so the one nearer the present
    // direction is taken. Slope 1 on a line pointing along (−1, −1) has a negative dot product and
    // is negated; a dot product of zero leaves it as it is.
    if (ObcdIsNegative(OBCDPoint::Dot(*out, present))) *out = {ObcdNegate(out->x), ObcdNegate(out->y)};
    return true;
  }
  return true;
}

}  // namespace

// ---- point ----------------------------------------------------------------------------------

bool PointGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  // A name changes no geometry, so nothing is solved.
  if (valueIndex == kNameCode) {
    if (Object() != nullptr) Object()->SetName(QVString(text != nullptr ? text : ""));
    locked = 1;
    return true;
  }
  auto* point = dynamic_cast<gpoint*>(Object());
  if (point == nullptr) {
    locked = 0;
    return false;
  }
  // A point already pinned reports success without reading the text; it takes a new position only
  // after it is unlocked.
  if ((point->optionFlags & goption::kPinned) != 0) {
    locked = 1;
    return true;
  }
  OBCDPoint typed;
  if (!ParsePointText(text, &typed)) {
    locked = 0;
    return false;
  }
  const OBCDPoint old = point->GetPoint();
  point->MoveTo(typed.x, typed.y);
  // Pinned before the solve, so that the figure is solved with the point held at the typed place.
  // The tentative mark gives way to the full one.
  point->optionFlags = static_cast<uint16_t>((point->optionFlags | goption::kPinned) & ~goption::kPinnedTentatively);
  // The solved figure is the accepted one; the undo copy is left as the
  // undo point made it, so Undo takes the whole figure back.
  if (engine.Solve() == 0) {
    locked = 1;
    return true;
  }
  // Position and flag both go back before the second solve, which then settles the rest of the
  // figure around the old place.
  point->MoveTo(old.x, old.y);
  point->optionFlags &= static_cast<uint16_t>(~goption::kPinned);
  engine.Solve();
  locked = 0;
  return false;
}

void PointGeometrySelection::Unlock(constraint_engine&) {
  if (valueIndex != kNameCode && Object() != nullptr) Object()->optionFlags &= static_cast<uint16_t>(~goption::kPinned);
  locked = 0;
}

bool PointGeometrySelection::IsLocked(constraint_engine&) {
  // The object's flag is the truth; the locked field is only refreshed from it. A name never
  // counts as locked here.
  const bool fixed = valueIndex != kNameCode && Object() != nullptr && (Object()->optionFlags & goption::kPinned) != 0;
  locked = fixed ? 1 : 0;
  return fixed;
}

// ---- line, segment and vector ---------------------------------------------------------------

edge* LineGeometrySelection::MakeConstraint(const char* text) {
  if (valueIndex != kDirectionCode && valueIndex != kSlopeCode) return nullptr;
  gobject* line = Object();
  if (line == nullptr) return nullptr;
  OBCDPoint d{ObcdZero(), ObcdZero()};
  // Null text still makes an edge, with a zero vector as its value; text that cannot be read makes
  // none.
  if (text != nullptr && !TypedDirection(*this, valueIndex, text, Direction(), &d)) return nullptr;
  return new gdirection(line, nullptr, d);
}

edge* SegmentGeometrySelection::MakeConstraint(const char* text) {
  // Codes fall through from vector to segment to line, each class taking its own; one that none of
  // them takes ends as null.
  if (valueIndex != kLengthCode) return LineGeometrySelection::MakeConstraint(text);
  const auto* s = dynamic_cast<const gsegment*>(Object());
  if (s == nullptr || s->StartPoint() == nullptr || s->EndPoint() == nullptr) return nullptr;
  OBCD length = ObcdZero();
  // Zero passes as a length, a negative number does not.
  if (text != nullptr && (!TypedNumber(*this, text, TypedUnit::kFunctionAngle, &length) || ObcdIsNegative(length)))
    return nullptr;
  return new gdistance(s->StartPoint(), s->EndPoint(), length);
}

edge* VectorGeometrySelection::MakeConstraint(const char* text) {
  if (valueIndex != kEquationCode) return SegmentGeometrySelection::MakeConstraint(text);
  const auto* s = dynamic_cast<const gsegment*>(Object());
  if (s == nullptr || s->StartPoint() == nullptr || s->EndPoint() == nullptr) return nullptr;
  OBCDPoint v{ObcdZero(), ObcdZero()};
  if (text != nullptr && !ParsePointText(text, &v)) return nullptr;
  // The difference binds the tail to the head.
  return new gvector_difference(s->StartPoint(), s->EndPoint(), v);
}

// ---- circle and arc -------------------------------------------------------------------------

namespace {

bool IsSizeCode(int32_t code) { return code == kAreaCode || code == kCircumferenceCode || code == kRadiusCode; }

// This flag is separate from the pinned flag that serves as the equation lock, so a circle can
// hold either without the other.
bool SizeFixed(const gobject* o) { return o != nullptr && (o->displayFlags & gdisplay::kRadiusFixed) != 0; }

}  // namespace

bool CircleGeometrySelection::ApplyEdit(constraint_engine& engine, const char* text) {
  gobject* circle = Object();
  const bool arc = dynamic_cast<const garc*>(circle) != nullptr;
  if (valueIndex == kEquationCode && circle != nullptr) {
    locked = ApplyCircleEquation(engine, circle, text) ? 1 : 0;
    return locked != 0;
  }
  if (valueIndex == kNameCode || circle == nullptr) return SingleEntityGeometrySelection::ApplyEdit(engine, text);
  locked = 0;
  // An arc takes only its radius as a typed size; IsLocked follows the same rule.
  if (arc && (valueIndex == kAreaCode || valueIndex == kCircumferenceCode)) return false;
  // A fixed size is kept and reported as locked, without evaluating the text.
  if (SizeFixed(circle)) {
    locked = 1;
    return true;
  }
  OBCD value{};
  // The size must be greater than zero, so the radius worked out below is positive too.
  if (!TypedNumber(*this, text, TypedUnit::kFunctionAngle, &value) || !ObcdLess(ObcdZero(), value)) return false;
  OBCD radius = value;
  // All sizes are reduced to a radius: circumference 10 gives 10 / 2π ≈ 1.592, area 10 gives √(10
  // / π) ≈ 1.784. A radius is used as typed.
  if (valueIndex == kCircumferenceCode) radius = ObcdDivide(value, GeometryTwoPi());
  else if (valueIndex == kAreaCode) radius = ObcdSqrt(ObcdDivide(value, GeometryPi()));
  const OBCD old = circle->GetRadius();
  engine.SetCircleRadius(circle, radius);
  if (engine.Solve() == 0) {
    locked = 1;
    return true;
  }
  // The figure cannot take the size: the old one back, not fixed.
  engine.SetCircleRadius(circle, old);
  // Cleared after the radius is set back and before the solve, so the size is free in that solve
  // whatever the call above left in the flag.
  circle->displayFlags &= static_cast<uint16_t>(~gdisplay::kRadiusFixed);
  engine.Solve();
  return false;
}

void CircleGeometrySelection::Unlock(constraint_engine& engine) {
  if (valueIndex == kEquationCode) {
    ClearEquationLock(Object());
    locked = 0;
    return;
  }
  if (!IsSizeCode(valueIndex)) {
    SingleEntityGeometrySelection::Unlock(engine);
    return;
  }
  // Area, circumference and radius share this one flag, so unlocking through one of them frees the
  // others as well.
  if (Object() != nullptr) Object()->displayFlags &= static_cast<uint16_t>(~gdisplay::kRadiusFixed);
  locked = 0;
}

bool CircleGeometrySelection::IsLocked(constraint_engine& engine) {
  if (valueIndex == kEquationCode) {
    locked = EquationLocked(Object()) ? 1 : 0;
    return locked != 0;
  }
  if (!IsSizeCode(valueIndex)) return SingleEntityGeometrySelection::IsLocked(engine);
  const bool arc = dynamic_cast<const garc*>(Object()) != nullptr;
  // For an arc the flag shows as a lock only under the radius code, since its area and
  // circumference cannot be typed.
  const bool fixed = SizeFixed(Object()) && (valueIndex == kRadiusCode || !arc);
  locked = fixed ? 1 : 0;
  return fixed;
}

}  // namespace geomsel

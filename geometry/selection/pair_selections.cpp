/*
 * Computes what a selected pair shows: an angle or distance taken from the objects' current
 * geometry, then its rounded text and label. Angles are worked out in radians and converted to the
 * Measure Angle unit as the last step. Measuring a line pair's angle also records in reflected
 * whether the shown angle was folded, and DirectionAngleOf later reads that flag to turn a typed
 * angle back into the angle of the directions. Segment pairs take their own path only for an angle
 * at a shared endpoint and otherwise use the line pair's.
 */
#include "geometry/selection/pair_selections.h"

#include "geometry/math/geometry_constants.h"
#include "geometry/math/measure_angle_unit.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_point.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "geometry/selection/generated/selection_tables.h"
#include "geometry/selection/point_pair_transforms.h"
#include "geometry/selection/single_selections.h"
#include "numbers/obcd_values.h"
#include "numbers/operation_steps.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace geomsel {
namespace {

// The error value of a zero-length segment's direction.
constexpr uint16_t kAngleErrorCode = 14;

// A null object counts as undefined, so callers can use both pointers once this returns true.
bool BothDefined(const gobject* a, const gobject* b) {
  return a != nullptr && b != nullptr && a->IsDefined() && b->IsDefined();
}

bool IsZeroSegment(const gobject* o) {
  const auto* s = o->GetTypeCode() == gtype::kSegment ? dynamic_cast<const gsegment*>(o) : nullptr;
  return s != nullptr && s->StartPoint() != nullptr && s->EndPoint() != nullptr &&
         ObcdIsZero(OBCDPoint::Distance(s->StartPoint()->GetPoint(), s->EndPoint()->GetPoint()));
}

OBCD InMeasureUnit(const OBCD& radians) {
  OBCD out{};
  RadiansToMeasureAngleUnit(&out, radians);
  return out;
}

}  // namespace

// ---- line pairs -----------------------------------------------------------------------------

OBCD LineAndLineGeometrySelection::LineAngle(int32_t code) {
  // Both objects must be non-null here; GetValue has checked that.
  OBCD theta = OBCDPoint::AngleBetween(First()->GetDirection(), Second()->GetDirection());
  // A line has no sense of direction, so half a turn can be dropped: 200° becomes 20°.
  if (ObcdGreater(theta, GeometryPi())) theta = ObcdMinus(theta, GeometryPi());
  reflected = 0;
  // With directions 120° apart, the angle shown is 60° and reflected is 1; exactly 90° is left
  // alone. The supplement is taken afterwards, giving 120° with reflected still 1.
  if (acute != 0 && ObcdGreater(theta, GeometryHalfPi())) {
    theta = ObcdMinus(GeometryPi(), theta);
    reflected = 1;
  }
  if (code == kSupplementaryAngleCode) theta = ObcdMinus(GeometryPi(), theta);
  return theta;
}

OBCD* LineAndLineGeometrySelection::GetValue(OBCD* out, int32_t code) {
  *out = ObcdZero();
  gobject* a = First();
  gobject* b = Second();
  if (!BothDefined(a, b)) return out;
  if (code == kAngleCode || code == kSupplementaryAngleCode) {
    // A zero-length segment has no direction, so an angle gives an error value, while an undefined
    // pair gives 0.
    if (IsZeroSegment(a) || IsZeroSegment(b)) {
      bcd_steps::MakeError(out, kAngleErrorCode);
      return out;
    }
    *out = InMeasureUnit(LineAngle(code));
  } else if (code == kLengthCode) {
    *out = ObcdAbs(OBCDLine::ParallelDistance(a->GetLine(), b->GetLine()));
  }
  return out;
}

QVString* LineAndLineGeometrySelection::GetText(QVString* out, int32_t code) {
  *out = QVString();
  if (code == kAngleCode || code == kSupplementaryAngleCode || code == kLengthCode) {
    OBCD v{};
    *out = RoundedValueText(*GetValue(&v, code));
  }
  return out;
}

QVString* LineAndLineGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  if (code == kLengthCode) return MessageLabel(out, 1392);
  if (code == kAngleCode || code == kSupplementaryAngleCode) return MessageLabel(out, 230);
  return MessageLabel(out, 0);
}

// Goes by the current valueIndex. Segment pairs inherit this, so their congruence code is not a
// number.
bool LineAndLineGeometrySelection::IsNumber() const {
  return valueIndex == kAngleCode || valueIndex == kSupplementaryAngleCode || valueIndex == kLengthCode;
}

// Read must take the same two 32-bit words in this order, after the base's data.
void LineAndLineGeometrySelection::Write(QVWriteFile& file) {
  TwoEntityGeometrySelection::Write(file);
  file.WriteU32(acute != 0 ? 1 : 0);
  file.WriteU32(reflected != 0 ? 1 : 0);
}

void LineAndLineGeometrySelection::Read(QVReadFile& file) {
  TwoEntityGeometrySelection::Read(file);
  acute = file.ReadU32() != 0 ? 1 : 0;
  reflected = file.ReadU32() != 0 ? 1 : 0;
}

// ---- segment pairs --------------------------------------------------------------------------

OBCD* SegmentAndSegmentGeometrySelection::GetValue(OBCD* out, int32_t code) {
  const auto* s = dynamic_cast<const gsegment*>(First());
  const auto* t = dynamic_cast<const gsegment*>(Second());
  gpoint* vertex = s != nullptr && t != nullptr ? s->CommonEndpoint(t) : nullptr;
  // Without a shared endpoint, or for a distance, the pair is measured as two lines.
  if (vertex == nullptr || (code != kAngleCode && code != kSupplementaryAngleCode) || !BothDefined(s, t))
    return LineAndLineGeometrySelection::GetValue(out, code);
  // The angle at the shared endpoint between the two sides leaving it.
  const OBCDPoint c = vertex->GetPoint();
  // Each side is taken from the vertex to its other end, whichever way the segment was drawn.
  const OBCDPoint d1 = (s->StartPoint() != vertex ? s->StartPoint() : s->EndPoint())->GetPoint() - c;
  const OBCDPoint d2 = (t->StartPoint() != vertex ? t->StartPoint() : t->EndPoint())->GetPoint() - c;
  OBCD theta = OBCDPoint::AngleBetween(d1, d2);
  // Sides are rays, so a reflex angle is taken from the full turn: 270° becomes 90°, while 120°
  // stays obtuse. Neither acute nor reflected is used here.
  if (ObcdGreater(theta, GeometryPi())) theta = ObcdMinus(GeometryTwoPi(), theta);
  if (code == kSupplementaryAngleCode) theta = ObcdMinus(GeometryPi(), theta);
  *out = InMeasureUnit(theta);
  return out;
}

// ---- point pairs ----------------------------------------------------------------------------

OBCD* PointAndPointGeometrySelection::GetValue(OBCD* out, int32_t) {
  *out = BothDefined(First(), Second()) ? OBCDPoint::Distance(First()->GetPoint(), Second()->GetPoint()) : ObcdZero();
  return out;
}

// The transformation's text is set first, and the distance replaces it for the length code.
QVString* PointAndPointGeometrySelection::GetText(QVString* out, int32_t code) {
  *out = TransformParameterText(First(), Second(), code);
  if (code == kLengthCode) {
    OBCD v{};
    *out = RoundedValueText(*GetValue(&v, code));
  }
  return out;
}

QVString* PointAndPointGeometrySelection::GetCodeLabel(QVString* out, int32_t code) {
  return MessageLabel(out, code == kLengthCode ? 1392 : 0);
}

bool PointAndPointGeometrySelection::IsNumber() const { return valueIndex == kLengthCode; }

}  // namespace geomsel

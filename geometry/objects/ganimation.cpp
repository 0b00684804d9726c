/*
 * Keeps a point's run along a curve as decimal parameters and converts it to and from text,
 * fractions and the stored form. Text passes through angle conversion on a polar curve and a size
 * check before it becomes the range, and the point is then measured again. The position is not
 * stored: reading takes it from current. Fields must be read in the order they are written.
 */
#include "geometry/objects/ganimation.h"

#include "geometry/math/measure_angle_unit.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"

namespace {

// The tag an animation starts with.
constexpr uint32_t kAnimationTag = 72;

bool IsFiniteBelowMillion(const OBCD& x) {
  // The limit is strict and applies to the absolute value: 999999 passes, -1000000 does not.
  return ObcdKindClass(x) == 4 && ObcdLess(ObcdAbs(x), 1000000);
}

}  // namespace

ganimation::ganimation() { tag = kAnimationTag; }

ganimation::ganimation(gobject* point, gobject* curve) : gon_curve(point, curve, kAnimationTag) {}

ganimation::ganimation(gobject* point, gobject* curve, OBCD at, OBCD low, OBCD high) : ganimation(point, curve) {
  position = at;
  current = at;
  SetRange(low, high);
}

edge* ganimation::CreateLike(gobject* first, gobject* second) {
  auto* copy = new ganimation(first, second);
  copy->tag = tag;
  copy->position = position;
  copy->current = current;
  copy->start = start;
  copy->end = end;
  copy->step = step;
  return copy;
}

bool ganimation::OnPolarCurve() const { return b != nullptr && b->GetTypeCode() == gtype::kPolarFunction; }

void ganimation::SetRange(OBCD low, OBCD high) {
  start = low;
  end = high;
}

bool ganimation::SetRangeFromText(const char* startText, const char* endText) {
  OBCD low = ObcdFromExpressionText(startText != nullptr ? startText : "");
  OBCD high = ObcdFromExpressionText(endText != nullptr ? endText : "");
  // Converted before the size check, so the limit applies to radians. The OBCD copy keeps the
  // input apart from the output being written.
  if (OnPolarCurve()) {
    MeasureAngleUnitToRadians(&low, OBCD(low));
    MeasureAngleUnitToRadians(&high, OBCD(high));
  }
  // Either bound failing leaves the old range and current untouched.
  if (!IsFiniteBelowMillion(low) || !IsFiniteBelowMillion(high)) return false;
  SetRange(low, high);
  MeasureCurrent();
  return true;
}

QVString ganimation::GetStartText() const {
  OBCD shown = start;
  if (OnPolarCurve()) RadiansToMeasureAngleUnit(&shown, OBCD(start));
  return QVString::FromNumber(shown);
}

QVString ganimation::GetEndText() const {
  OBCD shown = end;
  if (OnPolarCurve()) RadiansToMeasureAngleUnit(&shown, OBCD(end));
  return QVString::FromNumber(shown);
}

void ganimation::MeasureCurrent() {
  if (a == nullptr || b == nullptr) return;
  OBCDPoint nearest;
  // Only the parameter written to current is kept; the nearest point itself is dropped.
  b->NearestPointNear(&nearest, a->GetPoint(), &current);
  position = current;
}

void ganimation::SetPositionFromFraction(OBCD t) {
  // With start 2, end 10 and t 0.25 this gives 1.5 + 2.5 = 4; current stays as it was.
  position = ObcdPlus(ObcdMultiply(start, ObcdIntMinus(1, t)), ObcdMultiply(end, t));
}

OBCD ganimation::Fraction(OBCD t) const {
  const OBCD width = ObcdMinus(end, start);
  // Avoids dividing by an empty range. The result is not clamped, so t before start gives a
  // negative fraction on an ascending range.
  if (ObcdIsNearlyZero(width)) return ObcdZero();
  return ObcdDivide(ObcdMinus(t, start), width);
}

void ganimation::WriteFields(QVWriteFile& file) {
  gon_curve::WriteFields(file);
  file.WriteOBCD(current);
  file.WriteOBCD(start);
  file.WriteOBCD(end);
  file.WriteOBCD(step);
}

void ganimation::ReadFields(QVReadFile& file) {
  gon_curve::ReadFields(file);
  file.ReadOBCD(&current);
  file.ReadOBCD(&start);
  file.ReadOBCD(&end);
  file.ReadOBCD(&step);
  position = current;
}

/*
 * Converts angles between radians and a unit that is read from the shell's settings on each call,
 * so a changed setting applies from the next conversion. One switch serves each direction, and the
 * public functions differ only in the setting they pass to it.
 */
#include "geometry/math/measure_angle_unit.h"

#include "numbers/obcd_values.h"
#include "system/setup_flags.h"

namespace {

constexpr uint32_t kDegree = 0;
constexpr uint32_t kGrad = 2;

OBCD* RadiansToUnit(uint32_t unit, OBCD* out, const OBCD& radians) {
  switch (unit) {
    case kDegree: *out = ObcdRadToDeg(radians); break;
    case kGrad: *out = ObcdRadToGrad(radians); break;
    default: *out = radians; break;
  }
  return out;
}

}  // namespace

OBCD* RadiansToMeasureAngleUnit(OBCD* out, const OBCD& radians) {
  return RadiansToUnit(shell::GetGeometryAngleUnit(), out, radians);
}

// Reads another setting than RadiansToMeasureAngleUnit, so the two can give different numbers for
// the same angle.
OBCD* RadiansToAngleUnit(OBCD* out, const OBCD& radians) { return RadiansToUnit(shell::GetColorMode(), out, radians); }

namespace {

OBCD* UnitToRadians(uint32_t unit, OBCD* out, const OBCD& value) {
  switch (unit) {
    case kDegree: *out = ObcdDegToRad(value); break;
    case kGrad: *out = ObcdGradToRad(value); break;
    default: *out = value; break;
  }
  return out;
}

}  // namespace

OBCD* MeasureAngleUnitToRadians(OBCD* out, const OBCD& value) {
  return UnitToRadians(shell::GetGeometryAngleUnit(), out, value);
}

OBCD* AngleUnitToRadians(OBCD* out, const OBCD& value) { return UnitToRadians(shell::GetColorMode(), out, value); }

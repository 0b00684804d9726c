// Angles between the geometry's radians and the Geometry application's angle
// unit for measurements (the shell's setup: 0 degree, 1 radian, 2 grad).
#pragma once

#include "numbers/engine/bcd_records.h"

// Degrees for unit 0, grads for unit 2, radians unchanged for any other.
OBCD* RadiansToMeasureAngleUnit(OBCD* out, const OBCD& radians);
// The inverse conversion.
OBCD* MeasureAngleUnitToRadians(OBCD* out, const OBCD& value);
// The angle units map to the selections' conversions as: RadiansToMeasure-
// AngleUnit and MeasureAngleUnitToRadians with the Measure Angle unit,
// RadiansToAngleUnit and AngleUnitToRadians with the Function Angle unit.
//
// Radians into the angle unit of expressions (the calculator's current
// unit as the application's settings give it), in which functions are
// written.
OBCD* RadiansToAngleUnit(OBCD* out, const OBCD& radians);
// The inverse of RadiansToAngleUnit.
OBCD* AngleUnitToRadians(OBCD* out, const OBCD& value);

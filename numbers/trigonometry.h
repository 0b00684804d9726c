// The circular functions and their inverses in three angle units, the polar
// angle of a point, the conversion of angles between units, and the
// hyperbolic functions and their inverses, on OBCD numbers: x := f(x),
// returning 0 or an error code.
//
// Angle units: 0 degrees, 1 radians, 2 grads. The circular functions and
// the conversions make x undefined for any other unit; the inverse
// functions and BcdAngle treat every unit other than 0 and 1 as grads.
// Status 16: a circular function's argument at or beyond the unit's limit
// (9e9 degrees, 1.57079632679489e8 radians, 1e10 grads) or infinite, or an
// inverse hyperbolic sine or cosine at or beyond 5e999. Status 17: an
// argument outside an inverse function's domain.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

uint16_t BcdSin(OBCD* x, uint16_t unit);
uint16_t BcdCos(OBCD* x, uint16_t unit);
uint16_t BcdTan(OBCD* x, uint16_t unit);
// Results in the unit.
uint16_t BcdAsin(OBCD* x, uint16_t unit);
uint16_t BcdAcos(OBCD* x, uint16_t unit);
uint16_t BcdAtan(OBCD* x, uint16_t unit);

// The polar angle of the point (x, y), above minus a half turn up to a half
// turn, into x; y serves as working storage.
uint16_t BcdAngle(OBCD* x, OBCD* y, uint16_t unit);
// x from degrees (radians) to the unit.
uint16_t BcdDegreesToUnit(OBCD* x, uint16_t unit);
uint16_t BcdRadiansToUnit(OBCD* x, uint16_t unit);

uint16_t BcdSinh(OBCD* x);
uint16_t BcdCosh(OBCD* x);
uint16_t BcdTanh(OBCD* x);
uint16_t BcdAsinh(OBCD* x);
uint16_t BcdAcosh(OBCD* x);
uint16_t BcdAtanh(OBCD* x);

// The statistics engine's names for decimal operations that the number
// library carries under other names: complex pairs (BcdComplex... =
// Cbcd...), angle conversions and the integer remainder. Everything else the
// engine calls has the same name in numbers/.
#pragma once

#include <cstdint>

#include "numbers/complex_pair.h"
#include "numbers/engine/bcd_records.h"
#include "numbers/trigonometry.h"

inline uint16_t BcdComplexAdd(CBCD* a, const CBCD* b) { return CbcdAdd(a, b); }
inline uint16_t BcdComplexSubtract(CBCD* a, const CBCD* b) { return CbcdSubtract(a, b); }
inline uint16_t BcdComplexMultiply(CBCD* a, const CBCD* b) { return CbcdMultiply(a, b); }
inline uint16_t BcdComplexDivide(CBCD* a, const CBCD* b) { return CbcdDivide(a, b); }
inline uint16_t BcdComplexAbs(CBCD* z) { return CbcdAbs(z); }

// The argument of (re, im) in the unit replaces re; im is left as it was.
inline uint16_t BcdComplexArgument(OBCD* re, const OBCD* im, uint16_t unit) {
  OBCD work = *im;
  return BcdAngle(re, &work, unit);
}

inline uint16_t BcdFromRadians(OBCD* x, uint16_t unit) { return BcdRadiansToUnit(x, unit); }
inline uint16_t BcdDegreesToAngleUnit(OBCD* x, uint16_t unit) { return BcdDegreesToUnit(x, unit); }
inline uint16_t BcdRemainder(OBCD* x, const OBCD* y) { return BcdMod(x, y); }

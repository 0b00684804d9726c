// A circle {centre, radius} as a plain record.
#pragma once

#include "geometry/math/obcd_point.h"

struct OBCDCircle {
  OBCDPoint centre;
  OBCD radius;

  // Centre (0, 0), radius 1.
  OBCDCircle();
  OBCDCircle(const OBCD& cx, const OBCD& cy, const OBCD& r) : centre(cx, cy), radius(r) {}
  OBCDCircle(const OBCDPoint& c, const OBCD& r) : centre(c), radius(r) {}

  // (cx, cy, cx² + cy² − r²).
  OBCDVector3 ToVector3() const;
  // "x^2+y^2" + D·x + E·y + F + "=0", each number rounded to 4 digits.
  QVString FormatEquation() const;
};
static_assert(sizeof(OBCDCircle) == 36);

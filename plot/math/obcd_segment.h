// A segment in world coordinates and its clipping to a world rectangle.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_rect.h"

struct OBCDSegment {
  OBCDPoint start;
  OBCDPoint end;

  OBCDSegment() = default;
  OBCDSegment(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2) : start(x1, y1), end(x2, y2) {}

  // The part of the segment inside the rectangle (edges included): visible
  // := 1 and out holds it, or visible := 0 (out untouched) when no part is
  // inside or an end point is not a finite number. The segment itself is
  // not changed.
  void ClipToRect(OBCDSegment* out, const OBCDRect& rect, uint32_t* visible) const;
};

// A segment in world coordinates and its clipping to a world rectangle.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_rect.h"

struct OBCDSegment {
  OBCDPoint start;
  OBCDPoint end;

  OBCDSegment() = default;
  OBCDSegment(const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2) : start(x1, y1), end(x2, y2) {}

  OBCDSegment(const OBCDPoint& a, const OBCDPoint& b) : start(a), end(b) {}

  // The part of the segment inside the rectangle (edges included, with 1e-10
  // of tolerance): visible := 1 and out holds it in the given order, or
  // visible := 0 when no part is inside, the clipping is still undecided
  // after its five passes, or an end point is not a finite number (out then
  // holds the segment as far as it was clipped). The segment itself is not
  // changed.
  void ClipToRect(OBCDSegment* out, const OBCDRect& rect, uint32_t* visible) const;
};

// The region code of a point against the rectangle widened by 1e-10: 8 left
// of it, 4 right, 2 below, 1 above, or-ed.
uint32_t ClipOutcode(const OBCDPoint& p, const OBCDRect& rect);

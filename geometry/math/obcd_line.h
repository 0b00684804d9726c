// A line a·x + b·y + c = 0 as a plain record; (a, b) is its normal.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_point.h"

struct OBCDLine {
  OBCD a;
  OBCD b{};
  OBCD c{};

  // (1, 0, 0): the line x = 0.
  OBCDLine();
  OBCDLine(const OBCD& la, const OBCD& lb, const OBCD& lc) : a(la), b(lb), c(lc) {}
  // The line with unit normal n through p: (n, −n·p).
  OBCDLine(const OBCDPoint& n, const OBCDPoint& p);

  OBCDPoint Normal() const { return {a, b}; }
  // (-a, -b, -c): the same line with the opposite normal.
  OBCDLine Negated() const;
  // Scales the line to a unit normal; a nearly zero normal leaves it as it is.
  void Normalize();
  // The angle from l1's normal to l2's (counter-clockwise, [0, 2π)).
  static OBCD AngleBetween(const OBCDLine& l1, const OBCDLine& l2);
  // -c·(a, b): the foot of the origin on a line with unit normal.
  OBCDPoint NearestPointToOrigin() const;
  // 0 when the lines meet or coincide; else the value of l2 at l1's point
  // nearest the origin (the signed distance between them).
  static OBCD ParallelDistance(OBCDLine l1, OBCDLine l2);

  // Mode 0 the general form, any other mode the slope form.
  QVString Format(int32_t mode) const;
  // "a·x+b·y+c=0", terms whose 4-digit text is "0" left out.
  QVString FormatGeneral() const;
  // "y=m·x+k", or "x=k" for a vertical line.
  QVString FormatSlope() const;
};
static_assert(sizeof(OBCDLine) == 36);

// (p + q)·0.5.
OBCDPoint Midpoint(const OBCDPoint& p, const OBCDPoint& q);

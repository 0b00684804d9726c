// A world rectangle: xmin, xmax, ymax, ymin in this order (the first 24
// bytes read as the x range {low, high}), then a valid word: 0 marks the
// empty rectangle that Include and Union start from. Every constructor
// makes a valid rectangle.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_circle.h"
#include "geometry/math/obcd_line.h"
#include "geometry/math/obcd_range.h"

struct OBCDEllipse;
struct OBCDMatrix3;

struct OBCDRect {
  OBCD xmin{};
  OBCD xmax{};
  OBCD ymax{};
  OBCD ymin{};
  uint32_t valid = 1;

  OBCDRect() = default;
  // Spanned by two corners, sorted.
  OBCDRect(const OBCDPoint& p, const OBCDPoint& q);
  // The given edges, not sorted.
  OBCDRect(const OBCD& left, const OBCD& bottom, const OBCD& right, const OBCD& top)
      : xmin(left), xmax(right), ymax(top), ymin(bottom) {}
  // All zero, valid 0.
  static OBCDRect Empty();
  static OBCDRect FromRanges(const OBCDRange& x, const OBCDRange& y);
  // The square from (cx − h, cy − h) to (cx + h, cy + h).
  static OBCDRect AroundPoint(OBCD cx, OBCD cy, const OBCD& h);
  OBCDPoint TopLeft() const { return {xmin, ymax}; }
  OBCDPoint BottomRight() const { return {xmax, ymin}; }

  OBCDRange GetXRange() const { return {xmin, xmax}; }
  OBCDRange GetYRange() const { return {ymin, ymax}; }

  // Edges included; exact comparisons.
  bool Contains(const OBCDPoint& p) const;
  bool ContainsXY(const OBCD& x, const OBCD& y) const;
  void Include(const OBCDPoint& p);
  void Union(const OBCDRect& other);
  // Within 1e-10 on every side.
  bool Overlaps(const OBCDRect& other) const;
  bool IntersectsSegment(const OBCDPoint& p, const OBCDPoint& q) const;
  bool IsCrossedByLine(const OBCDLine& line) const;
  // The circle's outline meets the rectangle.
  bool IsCrossedByCircle(const OBCDCircle& circle) const;
  // The piece of the line a·x + b·y + c = 0 in the rectangle (clipped, or
  // the whole cut across the view when clip is false); false, and p and q
  // untouched, when none of it is visible.
  bool ClipLine(const OBCD& a, const OBCD& b, const OBCD& c, OBCDPoint* p, OBCDPoint* q, bool clip) const;
  // The conic's curve meets the rectangle.
  bool IsCrossedByConic(const OBCDEllipse& conic) const;
  bool IsCrossedByParabola(const OBCDEllipse& parabola) const;
  // A nearly zero width or height becomes 0.1.
  void EnsureExtent();
  void NormalizeDigits();
};
static_assert(sizeof(OBCDRect) == 52);

/*
 * Clips a segment by moving its end points onto the rectangle's edges, one edge per pass.
 * ClipOutcode turns a point into region bits and ClipToRect steers by them: a bit shared by both
 * ends rejects the segment, no bits at all accept it, and otherwise the flagged end is moved and
 * coded again. Both work with the same tolerance.
 */
#include "geometry/math/obcd_segment.h"

#include <initializer_list>

#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

namespace {

bool SegmentCoordinateFinite(const OBCD& x) { return (x.b[0] >> 4) == kBcdKindFinite; }

const OBCD& ClipTolerance() {
  static const OBCD eps = [] {
    OBCD x{};
    BcdFromDecimalText("1E-10", &x);
    return x;
  }();
  return eps;
}

}  // namespace

uint32_t ClipOutcode(const OBCDPoint& p, const OBCDRect& rect) {
  const OBCD& eps = ClipTolerance();
  uint32_t code = 0;
  if (ObcdLess(p.x, ObcdMinus(rect.xmin, eps))) code |= 8;
  if (ObcdGreater(p.x, ObcdPlus(rect.xmax, eps))) code |= 4;
  if (ObcdLess(p.y, ObcdMinus(rect.ymin, eps))) code |= 2;
  if (ObcdGreater(p.y, ObcdPlus(rect.ymax, eps))) code |= 1;
  return code;
}

// Cohen–Sutherland in decimals: each edge once, in the order left, right,
// bottom, top; the fifth pass only decides. The moved point lies exactly on
// the edge; its other coordinate follows the segment unless the segment is
// (within 1e-10) parallel to the edge.
void OBCDSegment::ClipToRect(OBCDSegment* out, const OBCDRect& rect, uint32_t* visible) const {
  *visible = 0;
  OBCDPoint p[2] = {start, end};
  // Checked before any comparison or arithmetic, so a non-finite coordinate hands back the input
  // with visible still 0.
  for (const OBCD* x : {&start.x, &start.y, &end.x, &end.y})
    if (!SegmentCoordinateFinite(*x)) {
      out->start = p[0];
      out->end = p[1];
      return;
    }
  const OBCD& eps = ClipTolerance();
  uint32_t code[2] = {ClipOutcode(p[0], rect), ClipOutcode(p[1], rect)};
  static constexpr uint32_t kEdgeBits[4] = {8, 4, 2, 1};
  for (int pass = 0; pass < 5; ++pass) {
    if ((code[0] & code[1]) != 0) break;
    if ((code[0] | code[1]) == 0) {
      *visible = 1;
      break;
    }
    if (pass == 4) break;
    const uint32_t bit = kEdgeBits[pass];
    // At most one end carries the bit here, because a bit common to both has already ended the
    // loop.
    const int i = (code[0] & bit) != 0 ? 0 : (code[1] & bit) != 0 ? 1 : -1;
    if (i < 0) continue;
    OBCDPoint& q = p[i];
    const OBCDPoint& other = p[1 - i];
    if (pass < 2) {
      const OBCD edge = pass == 0 ? rect.xmin : rect.xmax;
      const OBCD d = ObcdMinus(other.x, q.x);
      // From (0, 0) to (10, 5) with xmin = 2: d is 10, y becomes 0 + 5·2/10 = 1 and the end moves
      // to (2, 1). The formula needs the old q.x, so x is set afterwards.
      if (ObcdGreater(ObcdAbs(d), eps))
        q.y = ObcdPlus(q.y, ObcdDivide(ObcdTimes(ObcdMinus(other.y, q.y), ObcdMinus(edge, q.x)), d));
      q.x = edge;
    } else {
      const OBCD edge = pass == 2 ? rect.ymin : rect.ymax;
      const OBCD d = ObcdMinus(other.y, q.y);
      if (ObcdGreater(ObcdAbs(d), eps))
        q.x = ObcdPlus(q.x, ObcdDivide(ObcdTimes(ObcdMinus(other.x, q.x), ObcdMinus(edge, q.y)), d));
      q.y = edge;
    }
    code[i] = ClipOutcode(q, rect);
  }
  out->start = p[0];
  out->end = p[1];
}

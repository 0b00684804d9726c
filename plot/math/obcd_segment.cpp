/*
 * Clips a segment by shrinking the parameter interval t0 to t1 against the four edges, and gives
 * up as soon as it is empty.
 */
#include "plot/math/obcd_segment.h"

#include <initializer_list>

#include "numbers/obcd_values.h"

namespace {

bool Finite(const OBCD& x) { return (x.b[0] >> 4) == kBcdKindFinite; }

}  // namespace

// Liang–Barsky: the segment start + t·(end − start), t in [0, 1], narrowed
// edge by edge.
void OBCDSegment::ClipToRect(OBCDSegment* out, const OBCDRect& rect, uint32_t* visible) const {
  *visible = 0;
  for (const OBCD* x : {&start.x, &start.y, &end.x, &end.y, &rect.xmin, &rect.xmax, &rect.ymin, &rect.ymax})
    if (!Finite(*x)) return;
  const OBCD dx = ObcdMinus(end.x, start.x), dy = ObcdMinus(end.y, start.y);
  const OBCD p[4] = {ObcdNegate(dx), dx, ObcdNegate(dy), dy};
  const OBCD q[4] = {ObcdMinus(start.x, rect.xmin), ObcdMinus(rect.xmax, start.x), ObcdMinus(start.y, rect.ymin),
                     ObcdMinus(rect.ymax, start.y)};
  OBCD t0 = ObcdZero(), t1 = ObcdFromInt(1);
  for (int i = 0; i < 4; ++i) {
    if (ObcdIsZero(p[i])) {
      // Parallel to this edge: a negative q lies outside it, a zero q on it, which still counts as
      // inside.
      if (ObcdLess(q[i], ObcdZero())) return;
      continue;
    }
    const OBCD r = ObcdDivide(q[i], p[i]);
    // A negative p enters and raises t0, a positive one leaves and lowers t1. From x = 0 to 10
    // with xmin 2, p is −10, q is −2 and t0 becomes 0.2.
    if (ObcdLess(p[i], ObcdZero())) {
      if (ObcdGreater(r, t1)) return;
      if (ObcdGreater(r, t0)) t0 = r;
    } else {
      if (ObcdLess(r, t0)) return;
      if (ObcdLess(r, t1)) t1 = r;
    }
  }
  const auto at = [&](const OBCD& t, const OBCDPoint& exact) {
    if (ObcdIsZero(t)) return start;
    if (ObcdEqual(t, ObcdFromInt(1))) return exact;
    return OBCDPoint(ObcdPlus(start.x, ObcdTimes(t, dx)), ObcdPlus(start.y, ObcdTimes(t, dy)));
  };
  // Both points are computed before out is written, so out may be this same segment.
  const OBCDPoint a = at(t0, end), b = at(t1, end);
  out->start = a;
  out->end = b;
  *visible = 1;
}

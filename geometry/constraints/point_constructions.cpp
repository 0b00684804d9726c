#include "geometry/constraints/point_constructions.h"

#include "geometry/math/obcd_line.h"

construct_mid_point::construct_mid_point(gobject* first, gobject* second, gobject* out, int32_t m)
    : output_construction(out), p(first), q(second), mode(m) {}

bool construct_mid_point::InputsDefined() { return AllComputed({&p, &q}); }

void construct_mid_point::Compute() {
  gbasic_geomobj* out = Out();
  if (out == nullptr) return MarkUndefined();
  const OBCDPoint a = Held(p)->GetPoint(), b = Held(q)->GetPoint();
  const OBCDPoint m = mode != 0 ? Midpoint(a, b) : (a + a) - b;
  out->AssignPoint(m.x, m.y);
}

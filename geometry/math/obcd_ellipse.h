// The geometric form of a conic: a centre and two end points (for an
// ellipse, end1 − centre and end2 − centre are two semi-diameters) and the
// conic kind in flag: 0 ellipse, 1 hyperbola, 2 parabola, 3 pair of lines,
// 4 no conic.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_point.h"

struct OBCDEllipse {
  OBCDPoint centre;
  OBCDPoint end1;
  OBCDPoint end2;
  uint32_t flag = 0;

  // The unit circle: centre (0, 0), ends (1, 0) and (0, 1), an ellipse.
  OBCDEllipse();
  OBCDEllipse(const OBCDPoint& c, const OBCDPoint& e1, const OBCDPoint& e2, uint32_t kind)
      : centre(c), end1(e1), end2(e2), flag(kind) {}

  // (end1 − centre, end2 − centre).
  void GetAxisVectors(OBCDPoint* u, OBCDPoint* v) const;
  // Adds d to the centre and both ends.
  void Translate(const OBCDPoint& d);
};
static_assert(sizeof(OBCDEllipse) == 76);

#include "geometry/math/obcd_ellipse.h"

#include "geometry/math/geometry_constants.h"

OBCDEllipse::OBCDEllipse()
    : end1(GeometryOne(), GeometryZero()), end2(GeometryZero(), GeometryOne()) {}

void OBCDEllipse::GetAxisVectors(OBCDPoint* u, OBCDPoint* v) const {
  *u = end1 - centre;
  *v = end2 - centre;
}

void OBCDEllipse::Translate(const OBCDPoint& d) {
  centre += d;
  end1 += d;
  end2 += d;
}

/*
 * Supplies the default unit circle and the constant term of a circle's equation, which is negative
 * when the origin lies inside.
 */
#include "geometry/math/obcd_circle.h"

#include "geometry/math/geometry_constants.h"
#include "numbers/obcd_values.h"

OBCDCircle::OBCDCircle() : radius(GeometryOne()) {}

OBCDVector3 OBCDCircle::ToVector3() const {
  const OBCD power = ObcdMinus(ObcdPlus(ObcdSquare(centre.x), ObcdSquare(centre.y)), ObcdSquare(radius));
  return {centre.x, centre.y, power};
}

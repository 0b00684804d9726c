// Stands in for the conic value of the ellipse and conic classes, which
// comes with those classes: until they exist no object of a figure holds a
// conic value.
#include "geometry/objects/curve_values.h"

bool ConicValueOf(const gobject* /*conic*/, OBCDEllipse* /*out*/) { return false; }

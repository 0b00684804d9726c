// Stands in for the conic value of the ellipse and conic classes and for the
// arc's segment count (garc::SegmentCount), which come with those classes:
// until they exist no object of a figure holds a conic value, and no arc can
// be in a figure, so the count of a full arc is answered.
#include "geometry/objects/curve_values.h"

bool ConicValueOf(const gobject* /*conic*/, OBCDEllipse* /*out*/) { return false; }

int32_t ArcSegmentCount(gobject* /*arc*/) { return 2; }

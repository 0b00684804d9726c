// The tests a drawing window asks of the geometry (the rectangle's own ones
// are OBCDRect members): where a segment meets a conic.
#pragma once

#include <cstdint>

#include "geometry/math/obcd_matrix3.h"

// The points (0, 1 or 2, moved to the front) where the segment AB meets the
// conic of the matrix.
int32_t SegmentConicIntersections(OBCDPoint a, OBCDPoint b, const OBCDMatrix3& conic, OBCDPoint* x1, OBCDPoint* x2);

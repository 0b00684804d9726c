// The snapping of a dragged coordinate in Picture Plot's drawing areas (the
// x-y graph window's and the t-x/t-y window's): the short value that the
// range of one pixel either side of it picks.
#pragma once

#include "numbers/engine/bcd_records.h"

class GeomWindow;

// The value [x − w, x + w] picks, w the world width of one pixel; x itself
// without a world window.
OBCD SnapXValue(const GeomWindow& window, const OBCD& x);
// The same with h, the world height of one pixel.
OBCD SnapYValue(const GeomWindow& window, const OBCD& y);

// What both Picture Plot plotting windows do for their pointer modes over
// a chart graph in a drawing area: picking in a world box of so many
// pixels about the pen, the selection's pixel rectangle, dragged values
// rounded to the shortest number within one pixel, and the drag query to
// the window that holds the pointer capture.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "geometry/math/obcd_point.h"
#include "numbers/engine/bcd_records.h"

class CalcGraph;
class GeomWindow;
class PegClipboard;
class PegThing;

// Picks at a drawing-area pixel: the new object under the pen becomes the
// chart's highlighted selection (with select, also when the pick is the
// selection); world receives the pen's world position. True when the pen
// lies on the selected point.
bool PicturePlotPickAt(GeomWindow& geom, CalcGraph& chart, const QVPoint& point, bool select, int32_t radius,
                       OBCDPoint* world);
// The selection's world bounds in pixels relative to the drawing area, a
// side under 2 pixels widened by 3 on both sides; the whole area without
// bounds.
QVRect PicturePlotSelectionPixelRect(GeomWindow& geom, CalcGraph& chart);
// The change of the selected point's coordinate (vertical: y, the pixels
// counted downwards) when moved by the pixels, rounded to the shortest
// number within one pixel; 0 without a selected point.
OBCD PicturePlotDragDelta(GeomWindow& geom, CalcGraph& chart, int32_t pixels, bool vertical);
// The answer of the object that holds the pointer capture to the drag
// query (a new clipboard owned by the caller, or null).
PegClipboard* AskPicturePlotDragSource(PegThing* target);

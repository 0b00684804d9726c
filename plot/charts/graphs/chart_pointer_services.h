// What the chart window and Picture Plot's graph windows share when a pen
// picks, drags or drops on a chart: the pick rectangle around a world
// point, the selection's outline in pixels, a coordinate moved by whole
// pixels and snapped to the short value within one pixel, the drag query
// to the window holding the pointer capture, the curve a pasted or dropped
// function text becomes, and the refresh of the windows after a drag wrote
// into the sheet.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/qv_geometry.h"
#include "geometry/math/obcd_rect.h"
#include "guikit/core/peg_rect.h"
#include "numbers/engine/bcd_records.h"

class CalcGraph;
class CGScaledFunction;
class PegClipboard;
class PegThing;
class QVMainFrame;
class TZWorldWindow;

// The world rectangle of tolerance pixels each way around the point: its
// size follows the world size of one pixel, so it spans 2 × tolerance + 1
// pixels whatever the zoom.
OBCDRect ChartPickRect(const TZWorldWindow& world, const OBCDPoint& at, int32_t tolerance);

// The outline of the chart's selection relative to the client rectangle's
// origin, widened by 3 pixels on both sides where it is under 2 pixels;
// without bounds the client rectangle itself at (0, 0).
QVRect ChartSelectionPixelRect(CalcGraph* chart, TZWorldWindow* world, const PegRect& client);

// The short value that the range of one pixel (1 / pixelsPerUnit) either
// side of the value picks.
OBCD SnapToPixel(const OBCD& value, const OBCD& pixelsPerUnit);

// The coordinate moved by the pixels (upward: screen y, which grows
// downwards) and snapped; change receives the snapped value less c.
OBCD SnappedPixelMove(const OBCD& c, int32_t pixels, const OBCD& pixelsPerUnit, bool upward, OBCD& change);


// The curve over the chart's plain data that a text (a leading "=" dropped)
// describing a function of x gives; null for any other text (points,
// lines, numbers) or a clipboard without text.
std::unique_ptr<CGScaledFunction> MakePastedChartCurve(const PegClipboard* clipboard, CalcGraph& chart);

// An inverted frame around the drawing window's client rectangle (drawn
// twice it is gone), the window invalidated first.
void ToggleChartDropHighlight(PegThing* drawing);

// After a drag wrote into the sheet: the frame's active window, its other
// window, and the base window when it is of neither's kind, refresh.
void RefreshAfterChartDrag(QVMainFrame* frame);

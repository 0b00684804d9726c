// What the chart window and Picture Plot's two plotting windows (the x-y
// graph window and the t-x/t-y window) share when a pen picks, drags or
// drops on a chart: the pick rectangle around a world point and the pick
// itself, the selection's outline in pixels, a coordinate moved by whole
// pixels and snapped to the short value within one pixel, the object a
// drag from another window carries (asked of the window holding the
// pointer capture) and the drop highlight, the curve a pasted or dropped
// function text becomes, and the refresh of the windows after a drag wrote
// into the sheet.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/qv_geometry.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/geometry_selection.h"
#include "guikit/core/peg_rect.h"
#include "numbers/engine/bcd_records.h"

class CalcGraph;
class CGScaledFunction;
class GeomWindow;
class PegClipboard;
class PegThing;
class QVMainFrame;
class TZWorldWindow;

// The world rectangle of tolerance pixels each way around the point: its
// size follows the world size of one pixel, so it spans 2 × tolerance + 1
// pixels whatever the zoom.
OBCDRect ChartPickRect(const TZWorldWindow& world, const OBCDPoint& at, int32_t tolerance);

// What lies under the pen at a pixel of the drawing area (relative to its
// client rectangle): the pen's world point and the element the chart finds
// within tolerance pixels (ChartPickRect). onSelection: the element is the
// chart's own selection; a new element is held by the pick, so that it
// goes unless someone takes it.
struct ChartPickedElement {
  OBCDPoint world;
  GeometrySelection* element = nullptr;
  bool onSelection = false;
  GeometrySelectionRef held;
};
// False (nothing picked) when the drawing area has no world window.
bool PickChartElement(const GeomWindow& area, CalcGraph& chart, const QVPoint& point, int32_t tolerance,
                      ChartPickedElement* out);

// The pick of the windows' pointer modes: the new element under the pen
// becomes the chart's selection, and with select a miss clears it.
struct ChartPick {
  OBCDPoint world;
  bool hit = false;          // an element lies under the pen
  bool onSelection = false;  // it is the selection the chart had
  bool changed = false;      // the selection changed: the area wants drawing
};
ChartPick PickChartAt(const GeomWindow& area, CalcGraph& chart, const QVPoint& point, bool select, int32_t tolerance);

// The outline of the chart's selection relative to the client rectangle's
// origin; where it is narrower or lower than 2 pixels (counting both edge
// pixels) it is widened by 3 pixels on both sides. Without bounds the
// client rectangle itself at (0, 0).
QVRect ChartSelectionPixelRect(CalcGraph* chart, TZWorldWindow* world, const PegRect& client);

// The short value that the range of one pixel (1 / pixelsPerUnit) either
// side of the value picks.
OBCD SnapToPixel(const OBCD& value, const OBCD& pixelsPerUnit);

// The coordinate moved by the pixels (upward: screen y, which grows
// downwards) and snapped; change receives the snapped value less c.
OBCD SnappedPixelMove(const OBCD& c, int32_t pixels, const OBCD& pixelsPerUnit, bool upward, OBCD& change);
// The change of the chart's selected point's x (vertical: y) when it is
// moved by the pixels of the drawing area and snapped; 0 without a
// selected point or a world window.
OBCD ChartDragChange(const GeomWindow& area, CalcGraph& chart, int32_t pixels, bool vertical);

// What another window drags over the chart's drawing area, when the chart
// takes dropped objects (asked of the object holding the pointer capture
// with kit message 3854); null otherwise.
std::unique_ptr<PegClipboard> ChartDropObject(CalcGraph* chart, PegThing* target);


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

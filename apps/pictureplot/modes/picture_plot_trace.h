// The trace of Picture Plot's two plotting windows (the x-y graph window
// and the t-x/t-y window). The drawing area shows a differential equation
// graph of its own in place of its chart, which the caller keeps alive; it
// carries the chart's curves as its function graphs, so that the trace
// cursor follows them, and it draws over the chart (picture, points and
// curves stay as they were: the view is frozen while the trace runs). An
// auxiliary field graph window over the drawing area's rectangle, outside
// the window tree and never shown, holds that trace graph on a world
// window of its own, with the trace mode as its mode. The select mode of
// the drawing area hands presses, moves and releases to that trace mode
// (PicturePlotModeHost::TraceMode), whose cursor follows the pen and shows
// in the status line the curve point it snaps to.
#pragma once

class GeomWindow;
class VFieldGraphWindow;
class VFieldTraceMode;
class gob_list;

struct PicturePlotTrace {
  VFieldGraphWindow* window = nullptr;
  VFieldTraceMode* mode = nullptr;
};

// The drawing area's graph is replaced directly (not deleted: the caller
// holds it) by a new trace graph with the function curves of the list,
// shown by a new auxiliary window over the area's client rectangle. The
// trace graph takes the ranges of the view on the screen (the area's world
// rectangle), so the trace reads the world points of the pixels the pen is
// on; the auxiliary window renews its world window and brings it into
// agreement with the trace graph. Nothing without a world window.
PicturePlotTrace StartPicturePlotTrace(GeomWindow& area, const gob_list& curves);

// The trace cursor drawn in the drawing area (after the area's drawing,
// which the cursor does not take part in).
void ShowPicturePlotTraceCursor(VFieldTraceMode* mode);

// After the drawing area moved or took a new size: the auxiliary window
// over its client rectangle again and the trace's view the area's world
// rectangle, so that the pen still reads the points under it.
void KeepPicturePlotTraceOver(VFieldGraphWindow* window, const GeomWindow& area);

// The auxiliary window hides its cursor, lets go of the trace graph (which
// the drawing area still holds and deletes when it gets its chart back)
// and is deleted with its mode; the pointer becomes null.
void ReleasePicturePlotTraceWindow(VFieldGraphWindow*& window);

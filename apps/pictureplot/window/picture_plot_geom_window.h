// Folder apps/pictureplot/window: Picture Plot's x-y graph window (kind
// 243) beside its sheet, its drawing area, status bar and dump. The window
// calls the graphs (apps/pictureplot/graph), the module window it was
// opened from (its owner), the plot framework and the shell.
//
// PicturePlotGeomWindow: the drawing area of the graph window (and of the
// t-x/t-y window, which gives it a view kind of its own): the world
// rectangle within Picture Plot's limits, the y range fitted to the
// pixels only for graphs that keep equal scales, zooming by two on + and
// -, panning without limits, a frozen state that keeps the view, and the
// graph window's picture handed to the graph before each drawing. The
// pointer modes of the area are in apps/pictureplot/modes.
#pragma once

#include <cstdint>

#include "framework/qv_geometry.h"
#include "geometry/math/obcd_rect.h"
#include "plot/framework/geom_window.h"

// Colour settings 5 and 3 while the scope lives: 5 from the axes setting
// (3 gives 1, 4 gives 3, else 2), 3 from the angle unit (setup byte 2: 0
// gives 2, 2 gives 3, else 1); both put back on every way out.
class PicturePlotColourScope {
 public:
  explicit PicturePlotColourScope(uint32_t axesSetting);
  ~PicturePlotColourScope();
  PicturePlotColourScope(const PicturePlotColourScope&) = delete;
  PicturePlotColourScope& operator=(const PicturePlotColourScope&) = delete;

 private:
  int32_t saved5_;
  int32_t saved3_;
};

class VFieldGraphWindow;

class PicturePlotGeomWindow : public GeomWindow {
 public:
  // The wait-for-drop mode of the window is installed by the caller.
  explicit PicturePlotGeomWindow(const PegRect& rect);

  int32_t HandleMessage(const PegMessage& message) override;
  void Draw() override;
  // SetWorldRect.
  bool SetViewRect(const OBCDRect& r) override;
  // FitAspect.
  void MatchGraphAspect(bool growOnly) override { FitAspect(growOnly); }
  // PanByPixels.
  void ScrollBy(const QVPoint& d) override { PanByPixels(d); }
  // direction < 0 ZoomIn, else ZoomOut.
  void Zoom(int32_t direction) override;

  // The view when the window is not frozen and the rectangle is wider and
  // higher than 1E-6, narrower than 1000000 and lower than 1000000 (tall
  // window) or 490566 (short); drawn. False, the view kept, otherwise.
  bool SetWorldRect(const OBCDRect& r);
  // For graphs with equal scales only: the y range (with growOnly and a
  // flatter window the x range) scaled about its centre to the pixels.
  void FitAspect(bool growOnly);
  // The view moved by the pixels, no limits; nothing while frozen.
  void PanByPixels(const QVPoint& d);
  // Half or twice the view about its centre (a refusal keeps the view).
  void ZoomIn();
  void ZoomOut();
  // The world window's rectangle.
  OBCDRect View() const;

  // 0: the x-y graph window's area; the t-x/t-y window's own view selector
  // otherwise (no picture, no graph-window hooks on the zoom keys).
  uint32_t viewKind = 0;
  uint8_t frozen = 0;
  // While Trace runs: the trace window whose trace mode the cursor keys
  // step (the window itself is kept outside the window tree).
  VFieldGraphWindow* traceWindow = nullptr;

 private:
  // Before each draw or change of view, the graph takes the graph window's
  // picture as its background (none in the t views).
  void HandPicture();
  void DrawNow();
  void ZoomBy(bool out);
};

// The two-finger zoom's tracking of a graph window: the touch points and
// finger distances of a gesture, the zoom factor they give (the distance
// over the first one, to three decimals, changed only once the fingers moved
// 80 pixels and then 20 more) and the gesture's centre. The window sets the
// sizes whenever it is laid out and zooms the view from the factor and the
// centre when the fingers are lifted. The scaled pixel preview during the
// gesture is not drawn: the graph stays as it is until the zoom.
#pragma once

#include <cstdint>

#include "guikit/core/peg_rect.h"

class GraphGestureBuffers {
 public:
  // The screen's size and the plot area (the bitmap window's rectangle).
  void SetSizes(bool landscape, int width, int height, const PegRect& plotArea);
  bool Landscape() const { return landscape_; }
  const PegRect& PlotArea() const { return plotArea_; }

  // Idle: no touch, factor 1, threshold 80, no centre.
  void Reset();
  // A touch event with the two points (as a rectangle, screen coordinates)
  // and the finger distance: the first one starts the gesture and fixes the
  // centre at the points' midpoint, later ones set the factor.
  void Begin(const PegRect& touch, uint32_t distance);
  // The absolute whole-pixel change of the distance since the last call.
  int16_t Measure();
  bool IsZoomed() const { return factor_ != 1.0f; }
  float Scale() const { return factor_; }
  // The x and y factors; false unless the gesture is zooming.
  bool ZoomFactors(double* x, double* y) const;
  // The centre relative to the plot area; false without one.
  bool Centre(PegPoint* centre) const;

 private:
  bool landscape_ = false;
  int width_ = 0, height_ = 0;
  PegRect plotArea_{};
  int state_ = 0;  // 0 idle, 1 first event seen, 2 zooming
  float initial_ = 0, current_ = 0, previous_ = 0;
  int16_t last_ = 0, threshold_ = 80;
  float factor_ = 1.0f;
  PegPoint centre_{};
  bool centreValid_ = false;
};

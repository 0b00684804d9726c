// The two-finger zoom's state and preview buffers of a graph window. Only
// what the window's layout gives them is kept until the gesture input is
// built (graph_gesture_buffers_standin.cpp).
#pragma once

#include "guikit/core/peg_rect.h"

class GraphGestureBuffers {
 public:
  // The screen's size and the plot area (the bitmap window's rectangle).
  void SetSizes(bool landscape, int width, int height, const PegRect& plotArea);
  bool Landscape() const { return landscape_; }
  const PegRect& PlotArea() const { return plotArea_; }

 private:
  bool landscape_ = false;
  int width_ = 0, height_ = 0;
  PegRect plotArea_{};
};

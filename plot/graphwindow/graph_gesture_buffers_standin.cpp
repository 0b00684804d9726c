// Stand-in for the two-finger zoom's buffers (GraphGestureBuffers), which
// the graph window's pointer and gesture input builds: they only remember
// the sizes the window's layout gives them.
#include "plot/graphwindow/graph_gesture_buffers.h"

void GraphGestureBuffers::SetSizes(bool landscape, int width, int height, const PegRect& plotArea) {
  landscape_ = landscape;
  width_ = width;
  height_ = height;
  plotArea_ = plotArea;
}

// The dots and lines the plots and the graph commands draw with: 3 x 3
// dots, Bresenham lines without their first pixel (styled, or plain pixels),
// straight runs, and a pixel followed by its line.
#include "plot/graphwindow/engine/bresenham_walk.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

namespace {


}  // namespace

void GraphPlotEngine::PlotDot(int32_t column, int32_t row, uint16_t colour) {
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx) PlotPixel(column + dx, row + dy, colour);
}

void GraphPlotEngine::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour, int32_t style) {
  if (style == kNoCurveStyle) return;
  WalkBresenham(x1, y1, x2, y2, [&](int32_t x, int32_t y) {
    PlotStyledPoint(x, y, style, colour);
    return true;
  });
}

void GraphPlotEngine::JoinLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour) {
  WalkBresenham(x1, y1, x2, y2, [&](int32_t x, int32_t y) {
    PlotPixel(x, y, colour);
    return true;
  });
}

void GraphPlotEngine::DrawStraightLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour,
                                       int32_t style) {
  if (style == kNoCurveStyle) return;
  if (x1 == x2) PlotStyledRunV(x1, y1, y2, style, colour);
  else if (y1 == y2) PlotStyledRunH(x1, x2, y1, style, colour);
}

void GraphPlotEngine::DrawPixel(int32_t column, int32_t row, int32_t style, uint16_t colour) {
  // The curves go to the main layer while inequalities are shaded.
  const uint32_t target = drawTarget_;
  if (shadingCounter_ != 0) drawTarget_ = 0;
  PlotStyledPoint(column, row, style, colour);
  drawTarget_ = target;
}

void GraphPlotEngine::DrawPixelAndLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t style,
                                       uint16_t colour) {
  DrawPixel(x1, y1, style, colour);
  DrawLine(x1, y1, x2, y2, colour, style);
}

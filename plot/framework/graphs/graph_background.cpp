// The background of a Graph, drawn once until the owner asks for it
// again: the integer grid (dots or lines, for narrow windows), the axes
// with their ticks and the labels of the extreme ticks, and the scale grid.
#include "numbers/obcd_values.h"
#include "plot/framework/graphs/axis_ticks.h"
#include "plot/framework/graphs/graph.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"
#include "system/setup_flags.h"

namespace {

constexpr uint16_t kIntegerGridColour = 0x07FF;

// Integer grid kinds of colour setting 5.
enum : int32_t {
  kIntegerGridDots = 1,
  kIntegerGridNone = 2,
  kIntegerGridLines = 3,
};

// The scale-grid lines at the multiples of s inside (lo, hi), 0 left out.
template <class Line>
void GridLines(const OBCD& lo, const OBCD& hi, const OBCD& s, Line&& line) {
  OBCD t = s;
  if (ObcdLess(s, lo)) t = ObcdMultiply(ObcdFloorValue(ObcdDivide(lo, s)), s);
  for (int n = 0; ObcdLess(t, hi) && n < kMaxAxisTicks; t = ObcdPlus(t, s), ++n)
    if (!ObcdIsZero(t)) line(t);
  t = ObcdNegate(s);
  if (ObcdGreater(ObcdNegate(s), hi)) t = ObcdMultiply(ObcdCeilValue(ObcdDivide(hi, s)), s);
  for (int n = 0; ObcdGreater(t, lo) && n < kMaxAxisTicks; t = ObcdMinus(t, s), ++n)
    if (!ObcdIsZero(t)) line(t);
}

}  // namespace

void Graph::DrawBackground(TZWorldWindow& w) {
  if (backgroundDrawn != 0) return;
  DrawIntegerGrid(w);
  if ((flags & kGraphAxes) != 0) DrawAxes(w);
  if ((flags & kGraphScaleGrid) != 0) DrawScaleGrid(w);
  backgroundDrawn = 1;
}

void Graph::DrawIntegerGrid(TZWorldWindow& w) {
  const OBCDRect& r = w.worldRect;
  const OBCD width = ObcdMinus(r.xmax, r.xmin);
  if (!ObcdLess(width, 25) || !ObcdLess(ObcdMinus(r.ymax, r.ymin), 35)) return;
  const int32_t kind = shell::GetColorSetting(5);
  const OBCD x0 = ObcdCeilValue(r.xmin), x1 = ObcdFloorValue(r.xmax);
  const OBCD y0 = ObcdCeilValue(r.ymin), y1 = ObcdFloorValue(r.ymax);
  // The grid is at most 25 × 35 lines; counting them keeps a view whose
  // integers are lost in the digits (far from 0) from looping.
  const auto column = [&](int32_t i) { return ObcdPlusInt(x0, i); };
  const auto row = [&](int32_t j) { return ObcdPlusInt(y0, j); };
  if (kind == kIntegerGridDots) {
    const int32_t radius = ObcdLess(width, 8) ? 3 : 1;
    for (int32_t i = 0; i <= 25 && ObcdLessOrEqual(column(i), x1); ++i)
      for (int32_t j = 0; j <= 35 && ObcdLessOrEqual(row(j), y1); ++j)
        w.DrawDot(OBCDPoint(column(i), row(j)), radius, kIntegerGridColour);
  } else if (kind == kIntegerGridLines) {
    for (int32_t i = 0; i <= 25 && ObcdLessOrEqual(column(i), x1); ++i)
      w.DrawSegment(OBCDPoint(column(i), r.ymax), OBCDPoint(column(i), r.ymin), kIntegerGridColour);
    for (int32_t j = 0; j <= 35 && ObcdLessOrEqual(row(j), y1); ++j)
      w.DrawSegment(OBCDPoint(r.xmin, row(j)), OBCDPoint(r.xmax, row(j)), kIntegerGridColour);
  }
}

void Graph::DrawAxes(TZWorldWindow& w) {
  const OBCDRect r = w.worldRect;
  const OBCD& eps = PlotTolerance();
  const OBCD zero = ObcdZero();
  w.DrawClippedSegment(OBCDSegment(ObcdMinus(r.xmin, eps), zero, ObcdPlus(r.xmax, eps), zero), 0x0000);
  w.DrawClippedSegment(OBCDSegment(zero, ObcdMinus(r.ymax, eps), zero, ObcdPlus(r.ymin, eps)), 0x0000);
  if (ObcdIsZero(yScale) || ObcdIsZero(xScale)) return;
  const OBCD px = ObcdDivide(ObcdFromInt(-3), w.xPixelsPerUnit);
  const OBCD py = ObcdDivide(ObcdFromInt(-3), w.yPixelsPerUnit);
  const bool labels = (flags & kGraphTickLabels) != 0;
  AxisTicks(
      r.ymin, r.ymax, yScale, labels, [&](const OBCD& t) { w.DrawClippedSegment(OBCDSegment(px, t, zero, t), 0x0000); },
      [&](const OBCD& t) { DrawYAxisLabel(w, px, t); });
  AxisTicks(
      r.xmin, r.xmax, xScale, labels, [&](const OBCD& t) { w.DrawClippedSegment(OBCDSegment(t, py, t, zero), 0x0000); },
      [&](const OBCD& t) { DrawXAxisLabel(w, t, py); });
}

void Graph::DrawScaleGrid(TZWorldWindow& w) {
  const OBCDRect r = w.worldRect;
  const bool labels = (flags & kGraphTickLabels) != 0;
  GridLines(r.ymin, r.ymax, yScale, [&](const OBCD& t) {
    w.DrawClippedSegment(OBCDSegment(r.xmin, t, r.xmax, t), 0x0000);
    if (labels) DrawYAxisLabel(w, r.xmin, t);
  });
  GridLines(r.xmin, r.xmax, xScale, [&](const OBCD& t) {
    w.DrawClippedSegment(OBCDSegment(t, r.ymin, t, r.ymax), 0x0000);
    if (labels) DrawXAxisLabel(w, t, r.ymin);
  });
}

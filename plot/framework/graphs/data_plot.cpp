// DataPlot: the polyline through the points, its hit test and bounding
// rectangle, interpolation along the point index, and the growing series.
#include "plot/framework/graphs/data_plot.h"

#include "geometry/math/obcd_segment.h"
#include "numbers/obcd_values.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"

// Stores a series of points in two coordinate sets read by the same index, with parameterSet
// counting them. Curve evaluation turns a parameter into an interval and a fraction and
// interpolates between two neighbours, while drawing and hit testing walk the segments between
// finite neighbours. Clear and AppendPoint move the three counts together, and the other methods
// rely on their staying equal.
DataPlot::DataPlot(RangeDataSet* parameters, SimpleDataSet* x, SimpleDataSet* y)
    : parameterSet(parameters), xSet(x), ySet(y) {}

DataPlot::DataPlot(int32_t capacity)
    : DataPlot(new RangeDataSet(0, ObcdZero(), ObcdFromInt(1)), new SimpleDataSet(capacity),
               new SimpleDataSet(capacity)) {}

DataPlot::~DataPlot() {
  delete parameterSet;
  delete xSet;
  delete ySet;
}

OBCD DataPlot::Interpolated(const DataSet& set, const OBCD& t) {
  int32_t i = 0;
  OBCD f;
  // With four points, t = 2.25 yields i = 2 and f = 0.25, and t = 3 yields i = 2 and f = 1, so the
  // last point is reached without reading beyond it. Fewer than two points give the undefined
  // value.
  if (!parameterSet->Locate(t, i, f)) return ObcdFromClass(0);
  return set.InterpolateAt(i, f);
}

OBCD DataPlot::XAt(const OBCD& t) { return Interpolated(*xSet, t); }
OBCD DataPlot::YAt(const OBCD& t) { return Interpolated(*ySet, t); }

bool DataPlot::PointIsFinite(int32_t i) const { return PlotIsFinite(xSet->Get(i)) && PlotIsFinite(ySet->Get(i)); }

template <class Each>
bool DataPlot::ForEachSegment(Each&& each) const {
  const int32_t n = parameterSet->count;
  for (int32_t i = 1; i < n; ++i) {
    // One bad point removes both segments that touch it: of points 0 to 4 with point 2 not finite,
    // 0–1 and 3–4 remain.
    if (!PointIsFinite(i - 1) || !PointIsFinite(i)) continue;
    if (each(PointAt(i - 1), PointAt(i))) return true;
  }
  return false;
}

void DataPlot::DrawCurve(TZWorldWindow& w) {
  ForEachSegment([&](const OBCDPoint& a, const OBCDPoint& b) {
    w.DrawClippedSegment(OBCDSegment(a, b), 0x0000);
    return false;
  });
}

bool DataPlot::IntersectsRect(const OBCDRect& r) {
  return ForEachSegment([&](const OBCDPoint& a, const OBCDPoint& b) { return r.IntersectsSegment(a, b); });
}

Graph* DataPlot::Clone() const {
  return new DataPlot(static_cast<RangeDataSet*>(parameterSet->Clone()), static_cast<SimpleDataSet*>(xSet->Clone()),
                      static_cast<SimpleDataSet*>(ySet->Clone()));
}

bool DataPlot::GetBoundingRect(OBCDRect& r) {
  const OBCDRect visible = OBCDRect::FromRanges(xRange, yRange);
  bool found = false;
  for (int32_t i = 0; i < parameterSet->count; ++i) {
    if (!PointIsFinite(i)) continue;
    const OBCDPoint p = PointAt(i);
    if (!visible.Contains(p)) continue;
    if (!found) r = OBCDRect(p, p);
    else r.Include(p);
    found = true;
  }
  return found;
}

void DataPlot::Clear() {
  parameterSet->count = 0;
  xSet->values.count = 0;
  ySet->values.count = 0;
}

void DataPlot::AppendPoint(const OBCD& x, const OBCD& y) {
  const OBCDArray& xs = xSet->values;
  const OBCDArray& ys = ySet->values;
  // Testing both sets before changing any count keeps the three in step.
  if (xs.count >= xs.capacity || ys.count >= ys.capacity) return;
  ++parameterSet->count;
  xSet->values.Append(x);
  ySet->values.Append(y);
}

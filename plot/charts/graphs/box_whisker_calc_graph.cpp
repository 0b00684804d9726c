/*
 * Draws each series as a horizontal box with whiskers, values running along x and each series
 * taking one unit of y. Place() decides which unit a series gets, and the extent, the hit test and
 * the drawing all go through the same edge rule so that they agree. Outliers need data of the box
 * kind; other data still gets boxes from its first five points.
 */
#include "plot/charts/graphs/box_whisker_calc_graph.h"

#include "numbers/obcd_values.h"
#include "plot/charts/data/box_whisker_calc_graph_data.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"

// The copy is built over the same data object, so an outlier flag kept in that data is common to
// both graphs.
Graph* BoxWhiskerCalcGraph::Clone() const {
  auto* copy = new BoxWhiskerCalcGraph(data_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

// The kind is checked before the cast; callers must expect null for other data.
BoxWhiskerCalcGraphData* BoxWhiskerCalcGraph::BoxData() const {
  return data_->GetKind() == kCalcGraphDataBoxWhisker ? static_cast<BoxWhiskerCalcGraphData*>(data_.Get()) : nullptr;
}

void BoxWhiskerCalcGraph::ConfigureDataScaling() {
  data_->SetXFirst(true);
  data_->SetScalePerPoint(false);
}

bool BoxWhiskerCalcGraph::GetShowOutliers() {
  const BoxWhiskerCalcGraphData* box = BoxData();
  return box != nullptr ? box->showOutliers != 0 : CalcGraph::GetShowOutliers();
}

void BoxWhiskerCalcGraph::SetShowOutliers(bool on) {
  if (BoxWhiskerCalcGraphData* box = BoxData()) box->showOutliers = on ? 1 : 0;
  // The base flag is set as well, so it agrees with the one in the data.
  CalcGraph::SetShowOutliers(on);
}

// Under the edge rule only the outer series are drawn, so the last one moves up next to the first:
// of five series, 0 and 4 get places 0 and 1. A lone series stays at 0.
int32_t BoxWhiskerCalcGraph::Place(int32_t series) {
  if (GetChartEdgeRules(data_.Get()).series && series != 0 && series == data_->GetSeriesCount() - 1) return 1;
  return series;
}

void BoxWhiskerCalcGraph::GetExtent(OBCDRange& x, OBCDRange& y) {
  OBCD low, high;
  data_->GetMinValue(low, 0, ChartSeriesInRows(data_.Get()));
  data_->GetMaxValue(high, 0);
  x = MakeChartRange(low, high);
  // As many places as boxes are drawn.
  const int32_t boxes = GetChartEdgeRules(data_.Get()).series ? 2 : data_->GetSeriesCount();
  // Three boxes give 0 to 3.5; the topmost one spans 2.2 to 2.8 and so keeps a margin.
  y = OBCDRange(ObcdZero(), ObcdPlus(ObcdFromInt(boxes), PlotDecimal("0.5")));
}

void BoxWhiskerCalcGraph::GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) {
  OBCD v;
  data_->GetValue(v, point, series);
  // Adding 0.5 hits the middle of the band from 0.2 to 0.8 that the box fills.
  out = OBCDPoint(v, ObcdPlus(ObcdFromInt(Place(series)), PlotDecimal("0.5")));
}

bool BoxWhiskerCalcGraph::HitTestShape(const OBCDRect& r, int32_t point, int32_t series) {
  // Point 0 stands for the whole box, as it does in DrawBox().
  if (!data_->HasValue(0, series)) return false;
  OBCDPoint p;
  GetPointPosition(p, point, series);
  return r.Contains(p);
}

void BoxWhiskerCalcGraph::DrawChart(TZWorldWindow& w) {
  PrepareClip(w);
  const bool edge = GetChartEdgeRules(data_.Get()).series;
  const int32_t first = GetFirstSeries(), last = data_->GetSeriesCount() - 1;
  for (int32_t s = first; s <= last; ++s)
    if (!edge || s == first || s == last) DrawBoxSeries(w, s, 0, s);
}

void BoxWhiskerCalcGraph::DrawBoxSeries(TZWorldWindow& w, int32_t s, int32_t, int32_t colourSeries) {
  const uint16_t colour = GetSeriesColour(0, colourSeries);
  const OBCD place = ObcdFromInt(Place(s));
  const OBCD low = ObcdPlus(place, PlotDecimal("0.2")), high = ObcdPlus(place, PlotDecimal("0.8"));
  DrawBox(w, s, colour, low, high);
  if (GetShowOutliers()) DrawOutliers(w, s, colour, low, high);
}

void BoxWhiskerCalcGraph::DrawBox(TZWorldWindow& w, int32_t s, uint16_t colour, const OBCD& low, const OBCD& high) {
  if (!data_->HasValue(0, s)) return;
  OBCD v[5];
  for (int32_t p = 0; p < 5; ++p) data_->GetValue(v[p], p, s);
  const OBCD mid = ObcdMultiply(ObcdPlus(low, high), PlotDecimal("0.5"));
  const auto line = [&](const OBCD& x1, const OBCD& y1, const OBCD& x2, const OBCD& y2) {
    // Both ends are clamped before the segment is drawn.
    OBCDPoint a(x1, y1), b(x2, y2);
    ClampPoint(a);
    ClampPoint(b);
    w.DrawClippedSegment(OBCDSegment(a.x, a.y, b.x, b.y), 0x0000);
  };
  line(v[0], low, v[0], high);
  // The fills meet at v[2], and the edge line at v[1] follows them so that it is not painted over.
  const QVRect left = FillChartRect(w, OBCDRect(OBCDPoint(v[1], low), OBCDPoint(v[2], high)), colour);
  const QVRect right = FillChartRect(w, OBCDRect(OBCDPoint(v[2], low), OBCDPoint(v[3], high)), colour);
  line(v[1], low, v[1], high);
  line(v[4], low, v[4], high);
  line(v[0], mid, v[1], mid);
  line(v[3], mid, v[4], mid);
  // One record covers both halves, from the left edge of the first to the right edge of the
  // second.
  Record(ChartDrawnShape::kBox, 0, s, left.left, left.top, right.right, left.bottom, 0, colour);
}

void BoxWhiskerCalcGraph::DrawOutliers(TZWorldWindow& w, int32_t s, uint16_t colour, const OBCD& low,
                                       const OBCD& high) {
  BoxWhiskerCalcGraphData* box = BoxData();
  if (box == nullptr) return;
  const OBCD mid = ObcdMultiply(ObcdPlus(low, high), PlotDecimal("0.5"));
  for (int32_t k = 0; k < box->OutlierCount(s); ++k) {
    OBCD v;
    box->GetOutlier(v, k, s);
    OBCDPoint p(v, mid);
    ClampPoint(p);
    const bool far = box->IsFarOutlier(k, s);
    if (far)
      w.DrawRingMark(p, 3, colour);
    else
      w.DrawPointMark(p, 3, colour);
    const QVPoint at = w.WorldToScreen(p);
    // The outlier's own index takes the place of the point, and the flag of 1 marks a far one,
    // drawn as a ring.
    Record(ChartDrawnShape::kOutlier, k, s, at.x, at.y, 0, 0, far ? 1 : 0, colour);
  }
}

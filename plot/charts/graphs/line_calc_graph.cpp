/*
 * Draws series as marks joined by lines, and treats a point as hit by its position alone. The
 * shared base picks which series to draw from the chart type and the series-edge rule, while
 * positions come from the virtual GetPointPosition. The scatter chart replaces the index-based x
 * with column 0, so its y series start at 1 and its ranges, validity, regression and dragging all
 * involve two cells. Drags write straight into the data and then refit.
 */
#include "plot/charts/graphs/line_calc_graph.h"

#include "numbers/obcd_values.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/chart_environment.h"
#include "plot/charts/data/derived_views.h"
#include "plot/framework/tz_world_window.h"

// ---- shared by the three ----

void PointCalcGraph::GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) {
  LinePosition(out, point, series);
}

bool PointCalcGraph::HitTestShape(const OBCDRect& r, int32_t point, int32_t series) {
  return PositionInRect(r, point, series);
}

void PointCalcGraph::DrawSelection(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection) {
  DrawPointHighlight(w, mode, selection);
}

bool PointCalcGraph::GetSelectionBounds(OBCDRect& out) { return GetPointSelectionBounds(out); }

void PointCalcGraph::DrawChart(TZWorldWindow& w) {
  PrepareClip(w);
  const int32_t first = GetFirstSeries(), n = data_->GetSeriesCount(), t = GetChartTypeOf();
  // The series-edge rule thins out the drawing: with series 0 to 3, stacked lines show only 0 and
  // 3, and a scatter chart only 3. Other types, and charts without the rule, draw them all.
  const bool edge = GetChartEdgeRules(data_.Get()).series;
  for (int32_t s = first; s < n; ++s) {
    if (!edge || t < 2) {
      DrawLineSeries(w, s, 0, s);
    } else if (t == 2 || t == 3) {
      // Stacked lines: the first series in its own colour, the last.
      if (s == first) DrawLineSeries(w, s, 0, first);
      else if (s == n - 1) DrawLineSeries(w, s, 0, s);
    } else if (t == 4) {
      if (s == n - 1) DrawLineSeries(w, s, 0, s);
    } else {
      DrawLineSeries(w, s, 0, s);
    }
  }
}

// ---- the classes ----

Graph* LineCalcGraph::Clone() const {
  auto* copy = new LineCalcGraph(data_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

int32_t LineCalcGraph::GetChartType() {
  // Read from the data at each call, so the type follows the kind of data held and needs no field
  // of its own.
  switch (data_->GetKind()) {
    case kCalcGraphDataStacked: return 2;
    case kCalcGraphDataStacked100: return 3;
    default: return 1;
  }
}

Graph* SingleColumnScatterCalcGraph::Clone() const {
  auto* copy = new SingleColumnScatterCalcGraph(data_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

ScatterCalcGraph::ScatterCalcGraph(CalcGraphData* data, gob_list* owner) : PointCalcGraph(data, owner) {
  data_->SetXFirst(true);
}

Graph* ScatterCalcGraph::Clone() const {
  auto* copy = new ScatterCalcGraph(data_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

void ScatterCalcGraph::ConfigureDataScaling() {
  data_->SetXFirst(true);
  // ConfigureDataScaling repeats the constructor's x-first setting and also turns off scaling per
  // point.
  data_->SetScalePerPoint(false);
}

void ScatterCalcGraph::GetExtent(OBCDRange& x, OBCDRange& y) {
  OBCD low = ObcdZero(), high = ObcdZero();
  bool any = false;
  const bool edge = GetChartEdgeRules(data_.Get()).points;
  const int32_t count = data_->GetPointCount();
  for (int32_t i = 0; i < count; ++i) {
    // Under the point-edge rule only the first and last points count towards x. A point without an
    // x value is passed over, so it can't pull the range to a stale number.
    if ((edge && i != 0 && i != count - 1) || !data_->HasValue(i, 0)) continue;
    OBCD v;
    data_->GetValue(v, i, 0);
    // The first value found sets both bounds. Without this test the initial zeros would stay in
    // the range, and data from 5 to 9 would start at 0.
    if (!any || ObcdLess(v, low)) low = v;
    if (!any || ObcdGreater(v, high)) high = v;
    any = true;
  }
  x = MakeChartRange(low, high);
  OBCD ylow, yhigh;
  // Both y extremes start at series 1, which keeps the x column from stretching the y range.
  data_->GetMinValue(ylow, 1, ChartSeriesInRows(data_.Get()));
  data_->GetMaxValue(yhigh, 1);
  y = MakeChartRange(ylow, yhigh);
}

void ScatterCalcGraph::GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) {
  OBCD x, y;
  data_->GetValue(x, point, 0);
  data_->GetValue(y, point, series);
  out = OBCDPoint(x, y);
}

bool ScatterCalcGraph::IsPointValid(int32_t point, int32_t series) {
  // A mark needs both coordinates, so a missing x hides the point in every series.
  return data_->HasValue(point, series) && data_->HasValue(point, 0);
}

bool ScatterCalcGraph::GetRegressionData(CalcGraphDataRef& out) {
  int32_t p = 0, s = 0;
  if (!GetSelectedPoint(p, s)) {
    // GetSeriesCount leaves out the x column, so a count of 1 means the data has two columns and y
    // is column 1. If no series can be chosen, out is left untouched.
    if (GetSeriesCount() == 1)
      s = 1;
    else if (GetChartEdgeRules(data_.Get()).series)
      s = data_->GetSeriesCount() - 1;
    else
      return false;
  }
  CalcGraphDataRef x(new CalcGraphDataSubinterval(data_.Get(), 0, 0));
  CalcGraphDataRef y(new CalcGraphDataSubinterval(data_.Get(), s, s));
  // The union puts x in column 0 and y in column 1, whatever the position of s in the source data.
  out.Assign(new CalcGraphDataUnion(x.Get(), y.Get()));
  return true;
}

void ScatterCalcGraph::DragSelection(OBCD dx, OBCD dy, OBCD) {
  int32_t p = 0, s = 0;
  if (GetSelectedPoint(p, s) && SelectedPoint()->Data() == data_.Get()) {
    // The snapshot is taken before the first write and kept while the same point is dragged, so
    // later steps don't replace the starting values with moved ones.
    if (dragSnapshot_ == nullptr || dragSnapshot_->Point() != p || dragSnapshot_->Series() != s) SnapshotSelection();
    // An offset of zero leaves its cell as it is.
    OBCD v;
    if (!ObcdIsZero(dy) && data_->IsEditable(p, s)) {
      data_->GetValue(v, p, s);
      data_->SetValue(p, s, ObcdPlus(v, dy));
    }
    // Each cell is tested for itself: a point whose x is locked can still move vertically, and the
    // other way round.
    if (!ObcdIsZero(dx) && data_->IsEditable(p, 0)) {
      data_->GetValue(v, p, 0);
      data_->SetValue(p, 0, ObcdPlus(v, dx));
    }
  }
  Update(true);
}

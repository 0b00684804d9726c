/*
 * Computes the geometry of column and bar charts in world units, then draws, picks and converts
 * them. Relayout derives the column width from the number of slots, and it must run again whenever
 * that number changes. Drawing and hit tests get their shapes from GetBarRect and
 * GetPointPosition, which the stacked, mixed and bar classes replace with their own. Bars reuse
 * the column geometry with x and y exchanged. Stacked and plain variants are built anew over the
 * base data.
 */
#include "plot/charts/graphs/column_calc_graph.h"

#include <algorithm>
#include <cstddef>

#include "numbers/obcd_value_services.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/chart_environment.h"
#include "plot/charts/data/stacked_calc_graph_data.h"
#include "plot/charts/graphs/line_calc_graph.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/model/charts/chart_settings.h"

namespace {

// Built from its decimal text on the first call and shared afterwards.
const OBCD& Half() {
  static const OBCD half = PlotDecimal("0.5");
  return half;
}

// Mirrors a column into a bar: (1, 0) to (2, 7) becomes (0, 1) to (7, 2).
OBCDRect Exchanged(const OBCDRect& r) { return OBCDRect(OBCDPoint(r.ymin, r.xmin), OBCDPoint(r.ymax, r.xmax)); }

// A bar chart's label: the number fitted to 8 characters.
void DrawBarLabel(TZWorldWindow& w, OBCD at, const OBCDPoint& anchor, int32_t position) {
  char text[40];
  FormatNumberToWidth(at, text, 8, 2, 1);
  w.DrawLabel(anchor, QVString(text), position, 1, 0x0000, 0, 0);
}

// The bar charts' labels: values along x, categories along y.
void DrawBarXLabel(CalcGraph& chart, TZWorldWindow& w, OBCD x, OBCD y) {
  OBCD v = x;
  // Values run along x in a bar chart, so the horizontal label goes through the data's y scaling.
  // Only the text is unscaled; the anchor keeps the plotted position.
  chart.GetData()->UnscaleY(v);
  DrawBarLabel(w, v, OBCDPoint(x, y), kLabelBelow);
}

void DrawBarYLabel(CalcGraph& chart, TZWorldWindow& w, OBCD x, OBCD y) {
  OBCD v = y;
  // The vertical axis carries the categories here, hence the chart's x unscaling for a y
  // coordinate.
  chart.UnscaleX(v);
  DrawBarLabel(w, v, OBCDPoint(x, y), kLabelLeft);
}

// The plain, stacked or 100 % stacked variant (0, 1, 2) of a column or
// bar chart over the base of the data, without the settings.
CalcGraph* NewVariant(CalcGraphData* data, gob_list* owner, bool bars, int variant) {
  CalcGraphDataRef base;
  // Starting from the base data keeps a change from stacked to 100 % stacked from stacking values
  // that are already stacked.
  data->GetBaseData(base);
  if (variant == 0) return bars ? new BarCalcGraph(base.Get(), owner) : new ColumnCalcGraph(base.Get(), owner);
  CalcGraphData* stacked = variant == 1 ? new StackedColumnCalcGraphData(base.Get())
                                        : static_cast<CalcGraphData*>(new Stacked100ColumnCalcGraphData(base.Get()));
  if (bars) return new StackedBarCalcGraph(stacked, owner);
  return new StackedColumnCalcGraph(stacked, owner);
}

}  // namespace

// ---- ColumnCalcGraph ----

ColumnCalcGraph::ColumnCalcGraph(CalcGraphData* data, gob_list* owner) : CalcGraph(data, owner), columnData_(data) {
  // While this constructor runs, the derived parts do not exist yet, so the layout is that of
  // plain columns. The mixed and stacked constructors lay out again once their own part is ready.
  ColumnCalcGraph::Relayout();
}

// The copy works on the same data object; the settings are carried over separately.
Graph* ColumnCalcGraph::Clone() const {
  auto* copy = new ColumnCalcGraph(columnData_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

void ColumnCalcGraph::Relayout() {
  int32_t k = GetColumnSlotCount();
  if (GetChartEdgeRules(data_.Get()).series) {
    const int32_t t = GetChartTypeOf();
    // With only the edge series shown, SlotOf gives just slots 0 and 1, so types 5 and 6 need two
    // slots; the stacked types 7 to 10 put all series in one.
    if (t == 5 || t == 6) k = 2;
    if (t >= 7 && t <= 10) k = 1;
  }
  // A category is one unit wide and holds k columns plus one column width of gap, half on each
  // side. With k = 3 the width is 0.25 and the columns fill 0.125 to 0.875 of the category.
  columnWidth_ = ObcdDivide(ObcdFromInt(1), ObcdFromInt(1 + k));
  halfColumnWidth_ = ObcdMultiply(columnWidth_, Half());
}

void ColumnCalcGraph::GetExtent(OBCDRange& x, OBCDRange& y) {
  CalcGraph::GetExtent(x, y);
  // Category p runs from p + 0.5 to p + 1.5, so its right half lies beyond its middle at p + 1 and
  // needs this extra room.
  x.high = ObcdPlus(x.high, Half());
}

OBCD ColumnCalcGraph::CategoryStart(int32_t point) {
  // When only the edge points are shown, the last one moves up beside the first: point 9 of 10
  // starts at 1.5 instead of 9.5.
  if (GetChartEdgeRules(data_.Get()).points) return point == 0 ? Half() : PlotDecimal("1.5");
  return ObcdPlus(ObcdFromInt(point), Half());
}

int32_t ColumnCalcGraph::SlotOf(int32_t series) {
  // The first series takes slot 0 and any other slot 1, so the last series stands directly next to
  // it.
  if (GetChartEdgeRules(data_.Get()).series) return series == 0 ? 0 : 1;
  return GetColumnSlot(series);
}

void ColumnCalcGraph::ColumnRect(OBCDRect& out, int32_t point, int32_t series) {
  // With three slots, series 1 of point 0 starts at 0.5 + 0.125 + 0.25 = 0.875 and ends at 1.125.
  // The column runs from zero to the value.
  const OBCD left = ObcdPlus(ObcdPlus(CategoryStart(point), halfColumnWidth_),
                             ObcdTimesInt(columnWidth_, SlotOf(series)));
  OBCD v;
  columnData_->GetValue(v, point, series);
  out = OBCDRect(OBCDPoint(left, ObcdZero()), OBCDPoint(ObcdPlus(left, columnWidth_), v));
}

void ColumnCalcGraph::ColumnPosition(OBCDPoint& out, int32_t point, int32_t series) {
  const OBCD left = ObcdPlus(ObcdPlus(CategoryStart(point), halfColumnWidth_),
                             ObcdTimesInt(columnWidth_, SlotOf(series)));
  OBCD v;
  columnData_->GetValue(v, point, series);
  // The middle of the column at its value end; for the same three slots, series 1 of point 0 gives
  // x = 0.875 + 0.125 = 1.
  out = OBCDPoint(ObcdPlus(left, ObcdMultiply(columnWidth_, Half())), v);
}

void ColumnCalcGraph::GetBarRect(OBCDRect& out, int32_t point, int32_t series) { ColumnRect(out, point, series); }

void ColumnCalcGraph::GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) {
  ColumnPosition(out, point, series);
}

bool ColumnCalcGraph::HitTestPosition(const OBCDRect& r, int32_t point, int32_t series) {
  return PositionInRect(r, point, series);
}

bool ColumnCalcGraph::HitTestShape(const OBCDRect& r, int32_t point, int32_t series) {
  if (!IsPointValid(point, series)) return false;
  OBCDRect bar;
  GetBarRect(bar, point, series);
  // Without a usable rectangle only the point position can be hit.
  if (bar.valid == 0) return HitTestPosition(r, point, series);
  // The body is tested with the middle of the pick rectangle, so the tolerance does not widen a
  // column. The position test after it does use the whole rectangle, which keeps a column of no
  // height pickable.
  const OBCDPoint centre(ObcdMultiply(ObcdPlus(r.xmin, r.xmax), Half()), ObcdMultiply(ObcdPlus(r.ymin, r.ymax), Half()));
  return bar.Contains(centre) || HitTestPosition(r, point, series);
}

void ColumnCalcGraph::DrawSelection(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection) {
  DrawPointHighlight(w, mode, selection);
}

bool ColumnCalcGraph::GetSelectionBounds(OBCDRect& out) { return GetPointSelectionBounds(out); }

void ColumnCalcGraph::DrawBar(TZWorldWindow& w, OBCDRect rect, uint16_t colour) {
  const QVRect r = FillChartRect(w, rect, colour);
  // Records the pixels actually filled. The point and series come from drawingPoint_ and
  // drawingSeries_, so the caller must set both before this call.
  Record(ChartDrawnShape::kBar, drawingPoint_, drawingSeries_, r.left, r.top, r.right, r.bottom, 0, colour);
}

void ColumnCalcGraph::DrawColumnSeries(TZWorldWindow& w, int32_t s, int32_t, int32_t colourSeries) {
  const bool edge = GetChartEdgeRules(columnData_.Get()).points;
  // Below the area threshold the colour follows the series itself; from the threshold on it
  // follows colourSeries.
  const bool reaches = static_cast<int32_t>(data_->GetAreaCount()) >= SpreadGraphAreaThreshold();
  const int32_t count = columnData_->GetPointCount();
  drawingSeries_ = s;
  for (int32_t p = 0; p < count; ++p) {
    // With the edge rule only the first and last points are drawn; a single point is both and is
    // drawn once.
    if (edge && p != 0 && p != count - 1) continue;
    if (!IsPointValid(p, s)) continue;
    OBCDRect rect;
    GetBarRect(rect, p, s);
    // Points that are invalid or have no valid rectangle are skipped but keep their place, since
    // positions depend on the point index.
    if (rect.valid == 0) continue;
    drawingPoint_ = p;
    DrawBar(w, rect, GetSeriesColour(p, reaches ? colourSeries : s));
  }
}

void ColumnCalcGraph::DrawChart(TZWorldWindow& w) {
  PrepareClip(w);
  const bool edge = GetChartEdgeRules(data_.Get()).series;
  const int32_t first = GetFirstSeries(), last = columnData_->GetSeriesCount() - 1;
  // The edge rule keeps the first and last series only; if they are the same one, it is drawn
  // once.
  for (int32_t s = first; s <= last; ++s)
    if (!edge || s == first || s == last) DrawColumnSeries(w, s, 0, s);
}

CalcGraph* ColumnCalcGraph::CloneUnstacked() { return NewVariant(data_.Get(), owner_, false, 0); }

CalcGraph* ColumnCalcGraph::CloneStacked() { return NewVariant(data_.Get(), owner_, false, 1); }

CalcGraph* ColumnCalcGraph::CloneStacked100() { return NewVariant(data_.Get(), owner_, false, 2); }

// ---- LineAndColumnCalcGraph ----

LineAndColumnCalcGraph::LineAndColumnCalcGraph(CalcGraphData* data, gob_list* owner, int32_t mode)
    : ColumnCalcGraph(data, owner) {
  // A negative series count is taken as none. Both vectors get the same length, which Recount
  // relies on when it indexes them together.
  const auto n = static_cast<size_t>(std::max(columnData_->GetSeriesCount(), 0));
  columnSlotOf_.assign(n, 0);
  // Mode 5 starts with every series as columns, any other mode with every series as lines.
  isColumn_.assign(n, mode == 5 ? 1 : 0);
  Recount();
}

LineAndColumnCalcGraph::LineAndColumnCalcGraph(CalcGraphData* data, gob_list* owner, const std::vector<int32_t>& flags)
    : ColumnCalcGraph(data, owner) {
  const auto n = static_cast<size_t>(std::max(columnData_->GetSeriesCount(), 0));
  columnSlotOf_.assign(n, 0);
  isColumn_.assign(n, 0);
  // Series beyond the end of flags stay lines, and surplus flags are ignored.
  for (size_t i = 0; i < n && i < flags.size(); ++i) isColumn_[i] = flags[i];
  Recount();
}

Graph* LineAndColumnCalcGraph::Clone() const {
  auto* copy = new LineAndColumnCalcGraph(columnData_.Get(), owner_, isColumn_);
  copy->CopySettings(*this);
  return copy;
}

bool LineAndColumnCalcGraph::IsColumnSeries(int32_t s) const {
  // A series index outside the flags counts as a line.
  return s >= 0 && static_cast<size_t>(s) < isColumn_.size() && isColumn_[static_cast<size_t>(s)] != 0;
}

void LineAndColumnCalcGraph::Recount() {
  int32_t next = 0;
  for (size_t s = 0; s < isColumn_.size(); ++s)
    if (isColumn_[s] != 0) columnSlotOf_[s] = next++;
  columnSeriesCount_ = next;
  // Each change of the flags has to end here, so that slots, count and column widths stay in step.
  Relayout();
}

void LineAndColumnCalcGraph::SetAllLines() {
  for (int32_t& c : isColumn_) c = 0;
  Recount();
}

void LineAndColumnCalcGraph::ShowRegressionSeriesAs(int32_t column) {
  const int32_t s = GetRegressionSeries();
  // Applies to chart type 12 only, and only when the regression series has a flag to change.
  if (GetChartType() != 12 || s < 0 || static_cast<size_t>(s) >= isColumn_.size()) return;
  isColumn_[static_cast<size_t>(s)] = column;
  Recount();
}

int32_t LineAndColumnCalcGraph::GetColumnSlot(int32_t s) {
  return s >= 0 && static_cast<size_t>(s) < columnSlotOf_.size() ? columnSlotOf_[static_cast<size_t>(s)] : 0;
}

int32_t LineAndColumnCalcGraph::GetChartTypeOf() {
  // Needed because of the halving below: a single line series gives 0 < 1 / 2, which is 0 < 0 in
  // integers, and would come out as type 5.
  if (columnSeriesCount_ == 0) return 1;
  // Type 1 when fewer than half the series are columns, rounded down: of five series, one column
  // gives 1 and two give 5.
  return columnSeriesCount_ < static_cast<int32_t>(isColumn_.size()) / 2 ? 1 : 5;
}

bool LineAndColumnCalcGraph::IsLineChart() {
  // One line among the series is enough.
  return columnSeriesCount_ < static_cast<int32_t>(isColumn_.size());
}

void LineAndColumnCalcGraph::GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) {
  if (IsColumnSeries(series)) {
    ColumnPosition(out, point, series);
    return;
  }
  LinePosition(out, point, series);
}

bool LineAndColumnCalcGraph::HitTestPosition(const OBCDRect& r, int32_t point, int32_t series) {
  // The series' own position (line point or column middle) is the column
  // charts' position test too.
  return ColumnCalcGraph::HitTestPosition(r, point, series);
}

bool LineAndColumnCalcGraph::HitTestShape(const OBCDRect& r, int32_t point, int32_t series) {
  // The position test serves lines and columns alike; only a column series also has a body to hit.
  if (ColumnCalcGraph::HitTestPosition(r, point, series)) return true;
  return IsColumnSeries(series) && ColumnCalcGraph::HitTestShape(r, point, series);
}

void LineAndColumnCalcGraph::DrawChart(TZWorldWindow& w) {
  PrepareClip(w);
  const bool edge = GetChartEdgeRules(data_.Get()).series;
  const int32_t first = GetFirstSeries(), last = columnData_->GetSeriesCount() - 1;
  for (int32_t s = first; s <= last; ++s)
    if ((!edge || s == first || s == last) && IsColumnSeries(s)) DrawColumnSeries(w, s, 0, s);
  // The lines need a second pass after all the columns, or a later column would cover them.
  for (int32_t s = first; s <= last; ++s)
    if ((!edge || s == first || s == last) && !IsColumnSeries(s)) DrawLineSeries(w, s, 0, s);
}

CalcGraph* LineAndColumnCalcGraph::MakeStacked(bool percent) {
  CalcGraphDataRef base;
  data_->GetBaseData(base);
  // The result is all lines or all columns, whichever GetChartTypeOf reports; the flags of the
  // single series are not carried over.
  if (GetChartTypeOf() == 1) {
    CalcGraphData* stacked =
        percent ? static_cast<CalcGraphData*>(new Stacked100CalcGraphData(base.Get())) : new StackedCalcGraphData(base.Get());
    return new LineCalcGraph(stacked, owner_);
  }
  CalcGraphData* stacked = percent ? static_cast<CalcGraphData*>(new Stacked100ColumnCalcGraphData(base.Get()))
                                   : new StackedColumnCalcGraphData(base.Get());
  return new StackedColumnCalcGraph(stacked, owner_);
}

CalcGraph* LineAndColumnCalcGraph::CloneStacked() { return MakeStacked(false); }
CalcGraph* LineAndColumnCalcGraph::CloneStacked100() { return MakeStacked(true); }

void LineAndColumnCalcGraph::SaveSettings(CalcGraphSettings* settings) {
  CalcGraph::SaveSettings(settings);
  if (settings == nullptr) return;
  settings->SetSeriesModeCount(columnSeriesCount_);
  int32_t i = 0;
  // Saves the indices of the column series, packed from entry 0: flags 0, 1, 1 store a count of 2
  // and the entries 1 and 2.
  for (size_t s = 0; s < isColumn_.size(); ++s)
    if (isColumn_[s] != 0) settings->SetSeriesMode(i++, static_cast<uint32_t>(s));
}

// ---- StackedColumnCalcGraph ----

StackedColumnCalcGraph::StackedColumnCalcGraph(CalcGraphData* data, gob_list* owner) : ColumnCalcGraph(data, owner) {
  // Lays out again now that the object is a stacked chart, as the base constructor could only use
  // the plain column rules.
  Relayout();
}

Graph* StackedColumnCalcGraph::Clone() const {
  auto* copy = new StackedColumnCalcGraph(columnData_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

int32_t StackedColumnCalcGraph::GetChartType() {
  // Data of any kind other than 100 % stacked gives 7.
  return columnData_->GetKind() == kCalcGraphDataStacked100Column ? 8 : 7;
}

void StackedColumnCalcGraph::GetBarRect(OBCDRect& out, int32_t point, int32_t series) {
  // No slot offset is added, because all series of a point stand in the same column. With one slot
  // the width is 0.5, so point 0 spans 0.75 to 1.25.
  const OBCD left = ObcdPlus(CategoryStart(point), halfColumnWidth_);
  OBCD bottom, top;
  const int32_t kind = columnData_->GetKind();
  if (kind == kCalcGraphDataStackedColumn || kind == kCalcGraphDataStacked100Column) {
    // The kind test above is what makes this cast valid; data of other kinds has no segments and
    // gets a column from zero to its value.
    static_cast<StackedColumnCalcGraphData*>(columnData_.Get())->GetSegment(point, series, bottom, top);
  } else {
    bottom = ObcdZero();
    columnData_->GetValue(top, point, series);
  }
  out = OBCDRect(OBCDPoint(left, bottom), OBCDPoint(ObcdPlus(left, columnWidth_), top));
}

void StackedColumnCalcGraph::GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) {
  // The middle of the shared column, the same x for every series: 0.5 + 0.25 + 0.25 = 1 for point
  // 0 with one slot.
  const OBCD x = ObcdPlus(ObcdPlus(CategoryStart(point), ObcdMultiply(columnWidth_, Half())), halfColumnWidth_);
  OBCD y;
  columnData_->GetValue(y, point, series);
  out = OBCDPoint(x, y);
}

// ---- the bars ----

template <class Columns>
void BarsOf<Columns>::GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) {
  OBCDPoint p;
  // Naming the base class calls the column version; an unqualified call would come back here. A
  // column middle at (1, 7) becomes (7, 1).
  Columns::GetPointPosition(p, point, series);
  out = OBCDPoint(p.y, p.x);
}

template <class Columns>
void BarsOf<Columns>::GetBarRect(OBCDRect& out, int32_t point, int32_t series) {
  OBCDRect r;
  Columns::GetBarRect(r, point, series);
  out = Exchanged(r);
}

template <class Columns>
void BarsOf<Columns>::DrawXAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) {
  DrawBarXLabel(*this, w, x, y);
}

template <class Columns>
void BarsOf<Columns>::DrawYAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) {
  DrawBarYLabel(*this, w, x, y);
}

template <class Columns>
void BarsOf<Columns>::DragSelection(OBCD dx, OBCD, OBCD) {
  // Values run horizontally, so only the x part of the drag changes the value and the rest is
  // ignored.
  this->MoveSelectedValue(dx);
}

template <class Columns>
CalcGraph* BarsOf<Columns>::CloneUnstacked() {
  // Passing true keeps the chart a bar chart, where the inherited version would turn it into
  // columns.
  return NewVariant(this->data_.Get(), this->owner_, true, 0);
}

template <class Columns>
CalcGraph* BarsOf<Columns>::CloneStacked() {
  return NewVariant(this->data_.Get(), this->owner_, true, 1);
}

template <class Columns>
CalcGraph* BarsOf<Columns>::CloneStacked100() {
  return NewVariant(this->data_.Get(), this->owner_, true, 2);
}

// The member definitions are in this source file, so each column class used with BarsOf needs its
// instantiation here, or other sources will not link.
template class BarsOf<ColumnCalcGraph>;
template class BarsOf<StackedColumnCalcGraph>;

Graph* BarCalcGraph::Clone() const {
  auto* copy = new BarCalcGraph(columnData_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

Graph* StackedBarCalcGraph::Clone() const {
  auto* copy = new StackedBarCalcGraph(columnData_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

int32_t StackedBarCalcGraph::GetChartType() {
  // Same rule as the stacked columns, with the bar types 9 and 10 in place of 7 and 8.
  return columnData_->GetKind() == kCalcGraphDataStacked100Column ? 10 : 9;
}

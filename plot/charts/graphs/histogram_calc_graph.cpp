/*
 * Draws a column chart from histogram data, where a point is a bin that holds values rather than a
 * category. Columns get their place from the bin start and width and their height from the data,
 * so points map to x through their bin number. The bin settings live in the data and are read
 * through GetBins; only the column width is cached here, by Relayout, which therefore has to run
 * after the bins change.
 */
#include "plot/charts/graphs/histogram_calc_graph.h"

#include <algorithm>

#include "numbers/obcd_value_services.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/derived_views.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"

HistogramCalcGraph::HistogramCalcGraph(CalcGraphData* data, gob_list* owner) : ColumnCalcGraph(data, owner) {
  // Virtual calls made while the base is being constructed do not reach this class, so the layout
  // by bin width is done here.
  Relayout();
}

Graph* HistogramCalcGraph::Clone() const {
  auto* copy = new HistogramCalcGraph(columnData_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

HistogramCalcGraphData* HistogramCalcGraph::Histogram() const {
  // The kind is checked before the cast. For data of another kind the callers fall back to start 0
  // and width 1, with the point index as the bin number.
  return columnData_->GetKind() == kCalcGraphDataHistogram ? static_cast<HistogramCalcGraphData*>(columnData_.Get())
                                                            : nullptr;
}

void HistogramCalcGraph::GetBins(OBCD& start, OBCD& width) {
  const HistogramCalcGraphData* h = Histogram();
  start = h != nullptr ? h->BinStart() : ObcdZero();
  width = h != nullptr ? h->BinWidth() : ObcdFromInt(1);
}

void HistogramCalcGraph::SetBins(const OBCD& start, const OBCD& width) {
  HistogramCalcGraphData* h = Histogram();
  // Refused bins skip the rebuild. After accepted ones columnWidth_ still holds the old width
  // until Relayout or Update runs.
  if (h == nullptr || !h->SetBins(start, width)) return;
  h->Recalculate();
}

bool HistogramCalcGraph::HasBins() {
  const HistogramCalcGraphData* h = Histogram();
  return h != nullptr && h->AutoBins();
}

bool HistogramCalcGraph::GetValueRange(OBCD& low, OBCD& high) {
  HistogramCalcGraphData* h = Histogram();
  return h != nullptr && h->GetValueRange(low, high);
}

void HistogramCalcGraph::Relayout() {
  OBCD start, width;
  GetBins(start, width);
  // A bin 10 wide shared by two slots gives columns 5 wide; the floor of 1 prevents a division by
  // zero when there are no series.
  columnWidth_ = ObcdDivideByInt(width, std::max(GetColumnSlotCount(), 1));
  halfColumnWidth_ = ObcdZero();
}

OBCD HistogramCalcGraph::BinLeft(int32_t point) {
  OBCD start, width;
  GetBins(start, width);
  const HistogramCalcGraphData* h = Histogram();
  // Empty bins have no point, so the index can't stand for the bin: with start 10 and width 5, a
  // point in bin 4 begins at 30 whatever its index.
  const int32_t b = h != nullptr ? h->GetPointBin(point) : point;
  return ObcdPlus(ObcdPlus(start, ObcdTimesInt(width, b)), halfColumnWidth_);
}

void HistogramCalcGraph::GetBarRect(OBCDRect& out, int32_t point, int32_t series) {
  const HistogramCalcGraphData* h = Histogram();
  if (h != nullptr && h->GetPointBin(point) < 0) {
    out = OBCDRect::Empty();
    return;
  }
  const OBCD left = BinLeft(point);
  OBCD v;
  columnData_->GetValue(v, point, series);
  out = OBCDRect(OBCDPoint(left, ObcdZero()), OBCDPoint(ObcdPlus(left, columnWidth_), v));
}

void HistogramCalcGraph::GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) {
  const OBCD x = ObcdPlus(ObcdPlus(BinLeft(point), ObcdTimesInt(columnWidth_, GetColumnSlot(series))),
                          ObcdMultiply(columnWidth_, PlotDecimal("0.5")));
  OBCD v;
  columnData_->GetValue(v, point, series);
  out = OBCDPoint(x, v);
}

void HistogramCalcGraph::GetExtent(OBCDRange& x, OBCDRange& y) {
  HistogramCalcGraphData* h = Histogram();
  const int32_t n = columnData_->GetPointCount();
  OBCD low, high, ignored;
  if (h != nullptr && n > 0) {
    // Takes the first and last points as the outermost bins, so this relies on points being in
    // ascending bin order. Without points the range is one bin wide, never zero by count.
    h->GetBinBounds(h->GetPointBin(0), low, ignored);
    h->GetBinBounds(h->GetPointBin(n - 1), ignored, high);
  } else {
    OBCD start, width;
    GetBins(start, width);
    low = start;
    high = ObcdPlus(start, width);
  }
  x = OBCDRange(low, high);
  OBCD top;
  columnData_->GetMaxValue(top, 0);
  y = OBCDRange(ObcdZero(), top);
}

void HistogramCalcGraph::DrawXAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) {
  OBCD v = x;
  // The x axis carries data values, so the label undoes the y scaling of the data, not an x
  // scaling.
  columnData_->UnscaleY(v);
  char text[kObcdTextSize];
  FormatNumberToWidth(v, text, 8, 2, 1);
  w.DrawLabel(OBCDPoint(x, y), QVString(text), kLabelBelow, 1, 0x0000, 0, 0);
}

void HistogramCalcGraph::DrawYAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) {
  w.DrawLabel(OBCDPoint(x, y), FormatChartValue(y, 4), kLabelLeft, 1, 0x0000, 0, 0);
}

bool HistogramCalcGraph::GetRegressionData(CalcGraphDataRef& out) {
  const int32_t s = GetRegressionSeries();
  if (s < 0) return false;
  OBCD start, width;
  GetBins(start, width);
  CalcGraphDataRef centres(new CalcGraphDataRange(columnData_->GetPointCount(),
                                                  ObcdPlus(start, ObcdMultiply(width, PlotDecimal("0.5"))), width));
  CalcGraphDataRef column(new CalcGraphDataSubinterval(columnData_.Get(), s, s));
  out.Assign(new CalcGraphDataUnion(centres.Get(), column.Get()));
  return true;
}

void HistogramCalcGraph::Update(bool) {
  // The argument is ignored because the fit depends on the bins. Relayout follows so that the
  // cached width matches them.
  CalcGraph::Update(true);
  Relayout();
}

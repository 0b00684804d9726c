// The chart base: construction, ranges, the clip rectangle, axis labels,
// series colours, point marks and the line drawing shared by the line,
// scatter and line-and-column charts.
#include "plot/charts/graphs/calc_graph.h"

#include <utility>

#include "framework/qv_geometry.h"
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "geometry/objects/gob_list.h"
#include "numbers/obcd_value_services.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/calc_graph_selection.h"
#include "plot/charts/data/chart_environment.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/charts/data/stacked_calc_graph_data.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/model/charts/chart_settings.h"

// Supplies the parts of a chart that do not depend on its type: ranges, scaling of the window,
// labels, colours, and marks and lines on the screen. A drawing pass begins in DrawBackground,
// which sets the clip limits that the clamping functions use, and continues in DrawCurve, which
// empties the shape record, runs the class's DrawChart and then draws the owner list over it.
// Whatever goes through DrawMark or DrawLineSeries is clamped in world units, turned into pixels
// and added to that record. The free functions read the sheet definition behind the data, and both
// the ranges and the line drawing depend on their answers.
ChartEdgeRules GetChartEdgeRules(CalcGraphData* data) {
  ChartEdgeRules rules;
  if (data == nullptr || static_cast<int32_t>(data->GetAreaCount()) < SpreadGraphAreaThreshold()) return rules;
  const uint32_t mode = data->GetAreaMode();
  const bool rows = ChartSeriesInRows(data);
  // The mode's meaning turns with the series direction: mode 2 limits the points when series lie
  // in rows but the series when they lie in columns, and mode 1 does the reverse. Any other mode
  // leaves both rules off.
  rules.points = mode == (rows ? 2u : 1u);
  rules.series = mode == (rows ? 1u : 2u);
  return rules;
}

bool ChartSeriesInRows(CalcGraphData* data) {
  // The area count is tested before the definition is read, so null data and small ranges never
  // reach GetChartDefinition, which needs a non-null pointer.
  if (data == nullptr || static_cast<int32_t>(data->GetAreaCount()) < SpreadGraphAreaThreshold()) return false;
  SpreadGraphDefinition definition;
  GetChartDefinition(data, definition);
  return definition.seriesInRows != 0;
}

void GetChartDefinition(CalcGraphData* data, SpreadGraphDefinition& out) {
  // Views and stacked data do not carry the definition; their base does.
  CalcGraphDataRef base;
  // The reference stays empty when there is no base, and the data then answers for itself.
  data->GetBaseData(base);
  (base ? base.Get() : data)->GetDefinition(out);
}

OBCDRange MakeChartRange(const OBCD& low, const OBCD& high) {
  // Both ends must be near zero. Equal ends elsewhere, such as 5 and 5, pass through unchanged.
  if (ObcdIsNearlyZero(low) && ObcdIsNearlyZero(high)) return OBCDRange(ObcdFromInt(-1), ObcdFromInt(1));
  return OBCDRange(low, high);
}

void ApplyChartLowEndRule(OBCDRange& r) {
  static const OBCD tenth = PlotDecimal("0.1"), half = PlotDecimal("0.5");
  const OBCD w = ObcdMinus(r.high, r.low);
  const OBCD m = ObcdMultiply(ObcdTimesInt(w, 2), tenth);
  // For [0, 10], m is 2; 0 lies above −2 and below 5, so the range becomes [−2, 10]. For [6, 10],
  // 6 is not below 5 and the low end stays. For [−3, 10], m is 2.6 and −3 already leaves enough
  // room.
  if (ObcdGreater(r.low, ObcdNegate(m)) && ObcdLess(r.low, ObcdMultiply(half, r.high))) r.low = ObcdNegate(m);
}

namespace {
ChartResultsShownHook g_resultsShown = nullptr;
}  // namespace

void SetChartResultsShownHook(ChartResultsShownHook hook) { g_resultsShown = hook; }
bool ChartResultsShown() { return g_resultsShown != nullptr && g_resultsShown(); }

// The result is a plain pointer that the caller does not own. In the wrapped case the local
// reference ends on return, so the sheet data must be kept alive by its other holders.
CachedSpreadGraphData* ChartSheetColours(CalcGraphData* data, bool wrapped) {
  if (data == nullptr) return nullptr;
  if (!wrapped) return dynamic_cast<CachedSpreadGraphData*>(data);
  CalcGraphDataRef source;
  data->GetSource(source);
  return dynamic_cast<CachedSpreadGraphData*>(source.Get());
}

// The data must not be null, as it is used at once. The owner list is only referred to and may be
// null.
CalcGraph::CalcGraph(CalcGraphData* data, gob_list* owner) : owner_(owner), data_(data) {
  // The chart's axes carry labels at their extreme ticks.
  Graph::flags |= kGraphTickLabels;
  // A virtual call made here would reach only this class's ConfigureDataScaling, so a derived
  // chart's own scaling has to be applied after construction.
  data_->SetXFirst(false);
  data_->SetScalePerPoint(false);
}

// Only the drag snapshot is deleted by hand; the owner list belongs to someone else.
CalcGraph::~CalcGraph() { delete dragSnapshot_; }

Graph* CalcGraph::Clone() const {
  // The copy works on the same data object, so its constructor resets the scaling of the data this
  // chart uses too. Selection, drag snapshot and shape record are not carried over.
  auto* copy = new CalcGraph(data_.Get(), owner_);
  copy->CopySettings(*this);
  return copy;
}

void CalcGraph::CopySettings(const CalcGraph& other) {
  // Only the mark and line bits are taken from the other chart; the remaining bits keep this
  // chart's state.
  flags_ = static_cast<uint16_t>((flags_ & ~(kChartMarks | kChartLines)) | (other.flags_ & (kChartMarks | kChartLines)));
  // Goes through the virtual setter because a chart class may keep this setting in its data as
  // well as in the flags.
  SetShowOutliers((other.flags_ & kChartOutliers) != 0);
  currentView = other.currentView;
  previousView = other.previousView;
}

void CalcGraph::ConfigureDataScaling() {
  data_->SetXFirst(false);
  data_->SetScalePerPoint(false);
}

void CalcGraph::SetShowOutliers(bool on) {
  flags_ = static_cast<uint16_t>(on ? flags_ | kChartOutliers : flags_ & ~kChartOutliers);
}
void CalcGraph::SetMarkers(bool on) { flags_ = static_cast<uint16_t>(on ? flags_ | kChartMarks : flags_ & ~kChartMarks); }
void CalcGraph::SetLines(bool on) { flags_ = static_cast<uint16_t>(on ? flags_ | kChartLines : flags_ & ~kChartLines); }

bool CalcGraph::IsLineType() {
  const int32_t t = GetChartType();
  // Type 12 can switch between lines and columns, so it counts only while it shows lines.
  return (t >= 1 && t <= 4) || (t == 12 && IsLineChart());
}

// ---- ranges ----

void CalcGraph::GetExtent(OBCDRange& x, OBCDRange& y) {
  int32_t n = data_->GetPointCount();
  // Under the point-edge rule the axis ends at the threshold plus 0.5 however many points there
  // are, which matches the x that DrawLineSeries gives the last point. Otherwise 12 points give
  // [0, 12.5], with the categories at 1 to 12.
  if (GetChartEdgeRules(data_.Get()).points) n = SpreadGraphAreaThreshold();
  x = OBCDRange(ObcdZero(), ObcdPlus(ObcdFromInt(n), PlotDecimal("0.5")));
  OBCD high, low;
  data_->GetMaxValue(high, 0);
  data_->GetMinValue(low, 0, ChartSeriesInRows(data_.Get()));
  y = MakeChartRange(low, high);
}

void CalcGraph::WidenXRange(OBCDRange& r) {
  Graph::WidenXRange(r);
  // The rule has to see the ends as Graph widened them, so it comes second.
  ApplyChartLowEndRule(r);
}

void CalcGraph::UnscaleWindow(OBCD& xmin, OBCD& xmax, OBCD& ymin, OBCD& ymax) {
  data_->UnscaleY(ymin);
  data_->UnscaleY(ymax);
  // x goes through the chart's own virtual UnscaleX, which does nothing in this class, whereas
  // ScaleWindow asks the data for x as well as y.
  UnscaleX(xmin);
  UnscaleX(xmax);
}

void CalcGraph::ScaleWindow(OBCD& xmin, OBCD& xmax, OBCD& ymin, OBCD& ymax) {
  data_->ScaleY(ymin);
  data_->ScaleY(ymax);
  data_->ScaleX(xmin);
  data_->ScaleX(xmax);
  // Scaling may turn an axis round; the exchange keeps each minimum at or below its maximum.
  if (ObcdGreater(xmin, xmax)) std::swap(xmin, xmax);
  if (ObcdGreater(ymin, ymax)) std::swap(ymin, ymax);
}

// ---- drawing ----

void CalcGraph::DrawBackground(TZWorldWindow& w) {
  // Must come before the highlight, since DrawPointHighlight clamps its point to these limits.
  PrepareClip(w);
  if ((Graph::flags & kGraphAxes) != 0) DrawAxes(w);
  if (selection_.Get() != nullptr) DrawSelection(w, 1, selection_.Get());
}

void CalcGraph::DrawCurve(TZWorldWindow& w) {
  // Emptied once per pass, so the record describes the latest drawing only.
  drawn_.clear();
  DrawChart(w);
  DrawOwnerObjects(w);
}

void CalcGraph::DrawOwnerObjects(TZWorldWindow& w) {
  if (owner_ == nullptr) return;
  // Points come last so that curves do not cover them.
  owner_->DrawAllButPoints(&w);
  owner_->DrawPoints(&w);
}

void CalcGraph::PrepareClip(TZWorldWindow& w) {
  const OBCDRect& r = w.worldRect;
  const OBCD width = ObcdMinus(r.xmax, r.xmin), height = ObcdMinus(r.ymax, r.ymin);
  // One window width or height is added on each side: a window from 0 to 10 gets limits −10 and
  // 20. Points a little outside keep their true place, while extreme values stay within reach of
  // pixel coordinates.
  clipXMin_ = ObcdMinus(r.xmin, width);
  clipXMax_ = ObcdPlus(r.xmax, width);
  clipYMin_ = ObcdMinus(r.ymin, height);
  clipYMax_ = ObcdPlus(r.ymax, height);
}

// x and y are limited separately, so a far point moves to the border of the clip area and a
// segment towards it can change its slope.
void CalcGraph::ClampPoint(OBCDPoint& p) const {
  if (ObcdGreater(p.x, clipXMax_))
    p.x = clipXMax_;
  else if (ObcdLess(p.x, clipXMin_))
    p.x = clipXMin_;
  if (ObcdGreater(p.y, clipYMax_))
    p.y = clipYMax_;
  else if (ObcdLess(p.y, clipYMin_))
    p.y = clipYMin_;
}

void CalcGraph::ClampRect(OBCDRect& r) const {
  OBCDPoint a(r.xmin, r.ymin), b(r.xmax, r.ymax);
  // Clamping both corners keeps their order. A rectangle wholly outside collapses onto the limit:
  // with limits −10 and 20, a span from 25 to 30 becomes 20 to 20.
  ClampPoint(a);
  ClampPoint(b);
  r = OBCDRect(a, b);
}

void CalcGraph::DrawYAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) {
  // Only the copy is unscaled. The label is placed at the chart coordinate y but shows the data
  // value.
  OBCD v = y;
  data_->UnscaleY(v);
  w.DrawLabel(OBCDPoint(x, y), FormatChartValue(v, 4), kLabelLeft, 1, 0x0000, 0, 0);
}

void CalcGraph::DrawXAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) {
  OBCD v = x;
  UnscaleX(v);
  char text[40];
  FormatNumberToWidth(v, text, 8, 2, 1);
  w.DrawLabel(OBCDPoint(x, y), QVString(text), kLabelBelow, 1, 0x0000, 0, 0);
}

uint16_t CalcGraph::GetSeriesColour(int32_t point, int32_t colourSeries) {
  CachedSpreadGraphData* sheet = nullptr;
  int32_t p = 0;
  // The type decides where the sheet colours are found, in the data itself or in the data it
  // wraps, and whether they vary by point. For types 4, 11 and 13 the point picks the colour;
  // otherwise p stays 0 and a whole series shares one. Without sheet data the result is 0x0000.
  switch (GetChartTypeOf()) {
    case 1:
    case 5:
    case 6: sheet = ChartSheetColours(data_.Get(), false); break;
    case 2:
    case 3:
    case 7:
    case 8:
    case 9:
    case 10: sheet = ChartSheetColours(data_.Get(), true); break;
    case 4:
      sheet = ChartSheetColours(data_.Get(), false);
      p = point;
      break;
    case 11:
    case 13:
      sheet = ChartSheetColours(data_.Get(), true);
      p = point;
      break;
    case 14:
      // The colour kept with the histogram's bin.
      if (data_->GetKind() == kCalcGraphDataHistogram)
        return static_cast<HistogramCalcGraphData*>(data_.Get())->GetBinColour(point);
      break;
    default: break;
  }
  return sheet != nullptr ? sheet->GetColour(p, colourSeries) : 0x0000;
}

void CalcGraph::DrawMark(TZWorldWindow& w, int32_t shape, OBCDPoint p, uint16_t colour) {
  // Clamped in world units before the conversion; the pixel ends of each stroke are limited once
  // more to 16 bits.
  ClampPoint(p);
  const QVPoint c = w.WorldToScreen(p);
  const int32_t x = c.x, y = c.y;
  const auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    w.DrawScreenSegmentPoints(QVPoint(QVClamp16(x1), QVClamp16(y1)), QVPoint(QVClamp16(x2), QVClamp16(y2)), colour);
  };
  const auto triangle = [&](int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t cx, int32_t cy) {
    line(ax, ay, bx, by);
    line(bx, by, cx, cy);
    line(cx, cy, ax, ay);
  };
  // The remainder of a negative number is negative in C++, so 7 is added first: shape −1 gives 6
  // and shape 8 gives 1.
  const int32_t kind = ((shape % 7) + 7) % 7;
  switch (kind) {
    case 0:
      // Vertical strokes of half-height 4 − |i| make a solid diamond, 9 pixels wide and high.
      for (int32_t i = -4; i <= 4; ++i) {
        const int32_t h = 4 - (i < 0 ? -i : i);
        line(x + i, y - h, x + i, y + h);
      }
      break;
    case 1:
      line(x - 4, y, x + 4, y);
      line(x, y - 4, x, y + 4);
      break;
    case 2:
      line(x - 4, y - 4, x + 4, y + 4);
      line(x - 4, y + 4, x + 4, y - 4);
      break;
    case 3: triangle(x, y + 3, x - 5, y - 2, x + 5, y - 2); break;
    case 4: triangle(x, y - 3, x - 5, y + 2, x + 5, y + 2); break;
    case 5: triangle(x + 3, y, x - 2, y - 5, x - 2, y + 5); break;
    default: triangle(x - 3, y, x + 2, y - 5, x + 2, y + 5); break;
  }
  // Point and series come from drawingPoint_ and drawingSeries_, so a caller must set both before
  // it draws a mark.
  Record(ChartDrawnShape::kMark, drawingPoint_, drawingSeries_, c.x, c.y, 0, 0, kind, colour);
}

QVRect CalcGraph::FillChartRect(TZWorldWindow& w, OBCDRect rect, uint16_t colour) {
  ClampRect(rect);
  const QVRect r = w.WorldRectToScreen(rect);
  // Without a screen or canvas nothing is painted, but the rectangle is still returned, so the
  // caller can record it.
  if (PegScreen* screen = PegGetScreen(); screen != nullptr && w.canvas != nullptr)
    screen->Rectangle(w.canvas, r, PegColor{0x0000, colour, kColorFill}, 1, kRopCopy);
  return r;
}

void CalcGraph::Record(ChartDrawnShape::Kind kind, int32_t point, int32_t series, int32_t left, int32_t top,
                       int32_t right, int32_t bottom, int32_t shape, uint16_t colour) {
  drawn_.push_back(ChartDrawnShape{kind, point, series, QVClamp16(left), QVClamp16(top), QVClamp16(right),
                                   QVClamp16(bottom), shape, colour});
}

void CalcGraph::DrawLineSeries(TZWorldWindow& w, int32_t s, int32_t, int32_t colourSeries) {
  const int32_t threshold = SpreadGraphAreaThreshold();
  const bool reaches = static_cast<int32_t>(data_->GetAreaCount()) >= threshold;
  const ChartEdgeRules edges = GetChartEdgeRules(data_.Get());
  const int32_t lastSeries = data_->GetSeriesCount() - 1;
  // The sheet's own series number picks the colour only when colours are not linked and the range
  // reaches the threshold; otherwise the drawn index does.
  const int32_t colourIndex = !GetColourLink() && reaches ? colourSeries : s;
  int32_t markShape = s;
  // Under the series-edge rule the last series takes shape 1, whatever its number.
  if (reaches) markShape = colourSeries == lastSeries && edges.series ? 1 : colourSeries;
  const int32_t type = GetChartTypeOf();
  const bool marks = (flags_ & kChartMarks) != 0, lines = (flags_ & kChartLines) != 0;
  drawingSeries_ = s;
  OBCDPoint previous;
  int32_t previousPoint = 0;
  bool previousValid = IsPointValid(0, s);
  if (previousValid) {
    GetPointPosition(previous, 0, s);
    drawingPoint_ = 0;
    if (marks) DrawMark(w, markShape, previous, GetSeriesColour(0, colourIndex));
  }
  const int32_t count = data_->GetPointCount();
  for (int32_t i = 1; i < count; ++i) {
    // Skipping leaves previous untouched, so with 12 points under this rule point 0 is joined
    // directly to point 11.
    if (edges.points && i != count - 1) continue;
    const bool valid = IsPointValid(i, s);
    const uint16_t colour = GetSeriesColour(i, colourIndex);
    OBCDPoint position;
    if (valid) {
      GetPointPosition(position, i, s);
      if (edges.points && type >= 1 && type <= 3) position.x = ObcdFromInt(threshold);
      drawingPoint_ = i;
      if (marks) DrawMark(w, markShape, position, colour);
      if (lines && previousValid) {
        // Copies are clamped, so the next segment starts from the true position.
        OBCDPoint a = previous, b = position;
        ClampPoint(a);
        ClampPoint(b);
        w.DrawSegment(a, b, colour);
        const QVPoint from = w.WorldToScreen(a), to = w.WorldToScreen(b);
        Record(ChartDrawnShape::kSegment, i, s, from.x, from.y, to.x, to.y, previousPoint, colour);
      }
    }
    previous = position;
    previousPoint = i;
    // A missing value also becomes the previous point, which breaks the line: with only point 2
    // missing out of 0 to 3, one segment joins 0 and 1, and point 3 gets just its mark.
    previousValid = valid;
  }
}

void CalcGraph::DrawPointHighlight(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection) {
  if (selection == nullptr || selection->GetKind() != CalcGraphSelection::kKind) {
    // Named with its class on purpose: derived charts forward DrawSelection to this function, and
    // a virtual call would come straight back here without end.
    CalcGraph::DrawSelection(w, mode, selection);
    return;
  }
  const auto* s = static_cast<CalcGraphSelection*>(selection);
  // A selection from other data, or one whose value has gone, draws nothing.
  if (s->Data() != data_.Get() || !IsPointValid(s->Point(), s->Series())) return;
  OBCDPoint p;
  GetPointPosition(p, s->Point(), s->Series());
  ClampPoint(p);
  w.DrawPointStyle(p, mode, 3);
}

bool CalcGraph::GetPointSelectionBounds(OBCDRect& out) {
  OBCDPoint p;
  if (!GetSelectedPosition(p)) return false;
  out = OBCDRect(p, p);
  return true;
}

bool CalcGraph::PositionInRect(const OBCDRect& r, int32_t point, int32_t series) {
  // Tested first because a point without a value has no position to compare.
  if (!IsPointValid(point, series)) return false;
  OBCDPoint p;
  GetPointPosition(p, point, series);
  return r.Contains(p);
}

void CalcGraph::LinePosition(OBCDPoint& out, int32_t point, int32_t series) {
  int32_t x = point + 1;
  // With 12 points under the rule, point 0 stays at 1 and point 11 moves to 2. A single point is
  // both first and last and stays at 1.
  if (GetChartEdgeRules(data_.Get()).points && point != 0 && point == data_->GetPointCount() - 1) x = 2;
  OBCD y;
  data_->GetValue(y, point, series);
  out = OBCDPoint(ObcdFromInt(x), y);
}

bool CalcGraph::GetColourLink() {
  CachedSpreadGraphData* sheet = ChartSheetColours(data_.Get(), false);
  // The wrapped data is asked only when the data itself is not from a sheet; with neither, the
  // link counts as off.
  if (sheet == nullptr) sheet = ChartSheetColours(data_.Get(), true);
  return sheet != nullptr && sheet->GetColourLink();
}

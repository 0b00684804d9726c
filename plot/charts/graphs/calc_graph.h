// Folder plot/charts/graphs: the drawable charts of the Spreadsheet's chart
// window and of Picture Plot, Graphs that a geometry window shows in world
// coordinates. They read every number from one chart data object
// (plot/charts/data/), draw through the plot framework's world window,
// keep regression curves (plot/charts/regression/) in the window's object
// list and pick through the geometry selections.
//
// CalcGraph is the base: the current selection (a chart point, a series or
// a curve), automatic ranges with room left of the y axis, axes with value
// labels, values clamped to a widened clip rectangle before they become
// pixels, seven point marks, picking (positions before shapes, lower series
// first, curves last), position and selection texts, dragging a value with
// undo and redo, regression curves and the chart's stored settings. The
// chart classes (line_calc_graph.h, column_calc_graph.h) replace only what
// differs.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/math/obcd_rect.h"
#include "geometry/objects/geometry_selection.h"
#include "plot/charts/data/calc_graph_data.h"
#include "plot/framework/graphs/graph.h"
#include "storage/objects/qv_string.h"

class CalcGraphSelection;
class CalcGraphSettings;
class CGRegressionFunction;
class QVClipboard;
class gob_list;
class gobject;

// Bits of CalcGraph::flags.
enum : uint16_t {
  kChartMarks = 0x0001,
  kChartLines = 0x0002,
  kChartOutliers = 0x0008,
  kChartNewFlags = kChartMarks | kChartLines | kChartOutliers,
};

// The selection kinds a chart holds besides none.
inline constexpr uint32_t kChartCurveSelectionKind = 8;

// Which elements of a split sheet range take part: only the first and the
// last point of each series (points), only the first and the last series
// (series).
struct ChartEdgeRules {
  bool points = false;
  bool series = false;
};
ChartEdgeRules GetChartEdgeRules(CalcGraphData* data);
// The data's series-in-rows flag while its area count reaches the
// threshold (it matters only then), else false.
bool ChartSeriesInRows(CalcGraphData* data);
// The sheet definition behind the data (that of its base data).
struct SpreadGraphDefinition;
void GetChartDefinition(CalcGraphData* data, SpreadGraphDefinition& out);

// [low, high], or [−1, 1] when both ends lie within 1E−10 of 0.
OBCDRange MakeChartRange(const OBCD& low, const OBCD& high);
// The room left of the y axis: with w the width and m = 0.2·w, a low end
// above −m and below half the high end becomes −m.
void ApplyChartLowEndRule(OBCDRange& r);

// What the last drawing pass put on the screen, for the window's dump and
// the tests: a column or bar (its screen rectangle), a point mark (its
// pixel in left and top, its shape index mod 7) or a line between two
// points (from the point numbered shape at (left, top) to this one at
// (right, bottom)), a pie sector (its drawing angles in degrees, from in
// left, to in top), a box of a box plot (its screen rectangle from q1 to
// q3) or an outlier (point the outlier's number, its pixel in left and top,
// shape 1 for a far one drawn open).
struct ChartDrawnShape {
  enum Kind : uint8_t { kBar, kMark, kSegment, kSector, kBox, kOutlier };
  Kind kind = kBar;
  int32_t point = 0;
  int32_t series = 0;
  int16_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t shape = 0;
  uint16_t colour = 0;
};

// The view a chart keeps for undo: the geometry window's world rectangle
// and axes setting.
struct ChartViewRecord {
  OBCDRect rect{};
  uint32_t axes = 0;
};

// Whether a refit shows its results (the frame shows the chart window with
// its statistics result window and both ask for it). The default: never.
using ChartResultsShownHook = bool (*)();
void SetChartResultsShownHook(ChartResultsShownHook hook);
bool ChartResultsShown();

class CalcGraph : public Graph {
 public:
  // Holds the data, refers to the owner list (may be null); flags 11; the
  // data's scaling reset (x not first, no per-point scale).
  CalcGraph(CalcGraphData* data, gob_list* owner);
  ~CalcGraph() override;

  // ---- Graph's operations the charts replace ----
  // The automatic ranges: categories [0, n + 0.5], values MakeChartRange.
  void GetExtent(OBCDRange& x, OBCDRange& y) override;
  // Graph's widening, then the low-end rule.
  void WidenXRange(OBCDRange& r) override;
  // The axes (Graph's axes flag), then the selection's highlight.
  void DrawBackground(TZWorldWindow& w) override;
  // Always drawn: Graph's own background pass (grid) never runs for a chart.
  void SetBackgroundDrawn(uint8_t) override { backgroundDrawn = 1; }
  // The chart's own drawing (after Graph::Draw cleared the window and drew
  // the background): the chart's elements, then the owner list's objects.
  void DrawCurve(TZWorldWindow& w) override;
  // Left of a y tick: the data value at 4 digits.
  void DrawYAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) override;
  // Below an x tick: the number fitted to 8 characters.
  void DrawXAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) override;
  // A chart of the same class, data and owner, then CopySettings.
  Graph* Clone() const override;

  // ---- the chart's own operations ----
  virtual void FormatPosition(QVString& out, OBCD x, OBCD y);
  virtual int32_t GetSelectionKind() { return 0; }
  // The data a regression of the selected or only series fits; false
  // without such a series.
  virtual bool GetRegressionData(CalcGraphDataRef& out);
  virtual void ConfigureDataScaling();
  virtual int32_t GetSeriesCount() { return data_->GetSeriesCount(); }
  virtual bool IsPointValid(int32_t point, int32_t series) { return data_->HasValue(point, series); }
  virtual void GetSelectionText(QVString& out);
  // The selection under the pointer (see the folder comment); same when it
  // is the current selection, which is then returned itself. A new
  // selection belongs to the caller until it goes to SetSelection.
  virtual GeometrySelection* PickAt(const OBCDRect& rect, const OBCDPoint& at, bool& same, bool& second);
  virtual bool HitTestShape(const OBCDRect&, int32_t, int32_t) { return false; }
  virtual bool HitTestPosition(const OBCDRect&, int32_t, int32_t) { return false; }
  virtual bool HitTestSelection(const OBCDRect& r, int32_t point, int32_t series) {
    return HitTestShape(r, point, series);
  }
  // A curve selection's highlight.
  virtual void DrawSelection(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection);
  virtual bool GetSelectionBounds(OBCDRect&) { return false; }
  // The selected value moved by dy, then Update (false); precision is the
  // world width of one pixel (the pie picks a short value within it).
  virtual void DragSelection(OBCD dx, OBCD dy, OBCD precision);
  virtual bool SupportsLineColumnSwitch() { return false; }
  virtual bool IsLineChart() { return false; }
  virtual bool CanAcceptObject() { return true; }
  // Writes the value kept by the last drag back, keeping the present one
  // for the next call (a second call redoes); the views are exchanged.
  virtual void UndoDrag();
  virtual void ForgetDrag();
  virtual bool GetShowOutliers() { return (flags_ & kChartOutliers) != 0; }
  virtual void SetShowOutliers(bool on);
  // With refit every regression curve of the owner list is fitted again;
  // a selected point that lost its value is deselected.
  virtual void Update(bool refit);
  virtual CalcGraph* CloneUnstacked();
  virtual CalcGraph* CloneStacked();
  virtual CalcGraph* CloneStacked100();
  // Bit 0: the position text shows x; bit 1: y.
  virtual int32_t GetPositionMask() { return 2; }
  virtual void GetPointPosition(OBCDPoint& out, int32_t, int32_t) { out = OBCDPoint(); }
  virtual int32_t GetFirstSeries() { return 0; }
  virtual void Relayout() {}
  virtual int32_t GetChartType() { return 0; }
  virtual int32_t GetChartTypeOf() { return GetChartType(); }
  // Definition, type, flags, regression entries, bins, colour link.
  virtual void SaveSettings(CalcGraphSettings* settings);
  virtual void UnscaleX(OBCD&) {}
  virtual void UnscaleWindow(OBCD& xmin, OBCD& xmax, OBCD& ymin, OBCD& ymax);
  virtual void ScaleWindow(OBCD& xmin, OBCD& xmax, OBCD& ymin, OBCD& ymax);
  virtual void GetBins(OBCD&, OBCD&) {}
  virtual void SetBins(const OBCD&, const OBCD&) {}
  virtual bool HasBins() { return false; }

  // ---- used by the chart window ----
  CalcGraphData* GetData() const { return data_.Get(); }
  gob_list* Owner() const { return owner_; }
  GeometrySelection* GetSelection() const { return selection_.Get(); }
  void SetSelection(GeometrySelection* selection);
  void SelectSeries(int32_t series);
  bool IsDataSelection() const;
  // The selected chart point of this chart's data.
  bool GetSelectedPoint(int32_t& point, int32_t& series) const;
  bool GetSelectedPosition(OBCDPoint& out);
  int32_t GetSelectedPositionMask();
  bool IsLineType();
  void SetMarkers(bool on);
  void SetLines(bool on);
  void ToggleShowOutliers() { SetShowOutliers(!GetShowOutliers()); }
  uint16_t ChartFlags() const { return flags_; }
  // A clipboard of a copy of the selection; null without one.
  QVClipboard* CopySelectionObject();
  bool BeginCurveColour();
  void SetCurveColour(uint16_t colour);
  void DeleteSelectedCurve();
  void DeleteAllCurves();
  void AddObject(gobject* object);
  // A regression curve of the model (1 to 12) in the owner list; null when
  // there is no regression series, the model is unknown or the points do
  // not suffice. The last two arguments go to the curve.
  CGRegressionFunction* AddRegression(int32_t type, bool showResults, uint16_t colour);
  bool HasRegression(int32_t type);
  // The last curve's data check (1, 2), 1499 for a curve that is not
  // defined, else 0. (A data set that marked values as ignored would give
  // 3; no chart data does: the sheet data's HasCachedValue tells that a
  // number is held, which every usable value is.)
  int32_t CheckRegressions();
  // The status-bar notice of that check: "Insufficient Data" (1), "Values
  // ≤ 0 ignored" (2), else null.
  const char* RegressionNotice();
  bool GetColourLink();
  // The selected point as it is, before a drag.
  void SnapshotSelection();
  // The selected value of this chart's data moved by d, when editable.
  void MoveSelectedValue(OBCD d);

  // ---- drawing parts shared by the chart classes ----
  void PrepareClip(TZWorldWindow& w);
  void ClampPoint(OBCDPoint& p) const;
  void ClampRect(OBCDRect& r) const;
  uint16_t GetSeriesColour(int32_t point, int32_t colourSeries);
  // The world rectangle clamped and filled in the colour with a black
  // outline of one pixel; its screen rectangle.
  QVRect FillChartRect(TZWorldWindow& w, OBCDRect rect, uint16_t colour);
  void DrawMark(TZWorldWindow& w, int32_t shape, OBCDPoint p, uint16_t colour);
  // One series as marks joined by lines, broken at missing values.
  void DrawLineSeries(TZWorldWindow& w, int32_t series, int32_t zero, int32_t colourSeries);
  // The series of a regression: the selected point's, else the first
  // drawn when there is one series; −1 for none.
  int32_t GetRegressionSeries();
  void CopySettings(const CalcGraph& other);
  const std::vector<ChartDrawnShape>& DrawnShapes() const { return drawn_; }

  ChartViewRecord currentView;
  ChartViewRecord previousView;

 protected:
  // The chart's elements (each class); the base draws none.
  virtual void DrawChart(TZWorldWindow&) {}
  void DrawOwnerObjects(TZWorldWindow& w);
  void SetData(CalcGraphData* data) { data_.Assign(data); }
  // The selected chart point when the selection is one of this data.
  CalcGraphSelection* SelectedPoint() const;
  // One shape into the record of the drawing pass.
  void Record(ChartDrawnShape::Kind kind, int32_t point, int32_t series, int32_t left, int32_t top, int32_t right,
              int32_t bottom, int32_t shape, uint16_t colour);
  // The point has a value and its position lies in the rectangle.
  bool PositionInRect(const OBCDRect& r, int32_t point, int32_t series);
  // A line point: (p + 1, value), the last point at 2 under the point-edge
  // rule.
  void LinePosition(OBCDPoint& out, int32_t point, int32_t series);
  // The highlight and bounds of a point selection at GetPointPosition: a
  // square of half-size 3 pixels around a point of this data with a value
  // (other selections go to CalcGraph's DrawSelection); the empty rectangle
  // at the selected position.
  void DrawPointHighlight(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection);
  bool GetPointSelectionBounds(OBCDRect& out);

  gob_list* owner_;
  CalcGraphDataRef data_;
  GeometrySelectionRef selection_;
  CalcGraphSelection* dragSnapshot_ = nullptr;
  OBCD dragOldValue_{};
  OBCD dragOldX_{};
  OBCD clipXMin_{}, clipXMax_{}, clipYMin_{}, clipYMax_{};
  uint16_t flags_ = kChartNewFlags;
  gobject* curveForColour_ = nullptr;
  uint16_t curveOldColour_ = 0;
  std::vector<ChartDrawnShape> drawn_;
  // The point and series being drawn, for the record of marks.
  int32_t drawingPoint_ = 0;
  int32_t drawingSeries_ = 0;
};

// The sheet colours behind chart data: the data itself, or the data it
// wraps (wrapped); null when the data is not from a sheet.
class CachedSpreadGraphData;
CachedSpreadGraphData* ChartSheetColours(CalcGraphData* data, bool wrapped);

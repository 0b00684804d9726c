// The charts that draw each value as a filled rectangle: ColumnCalcGraph
// (columns standing on the zero line side by side within a category),
// LineAndColumnCalcGraph (the line, column and line-and-column charts: each
// series drawn as a line or as columns), BarCalcGraph (the columns lying
// along the x axis), StackedColumnCalcGraph and StackedBarCalcGraph (the
// series of a point stacked in one column or bar). A category of width 1
// holds k columns of width 1 / (1 + k), half a column free at each side.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/charts/graphs/calc_graph.h"

class ColumnCalcGraph : public CalcGraph {
 public:
  ColumnCalcGraph(CalcGraphData* data, gob_list* owner);
  Graph* Clone() const override;

  // CalcGraph's ranges with 0.5 more at the high end of x.
  void GetExtent(OBCDRange& x, OBCDRange& y) override;
  int32_t GetChartType() override { return 5; }
  bool SupportsLineColumnSwitch() override { return true; }
  // The column's middle at its value.
  void GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) override;
  bool HitTestShape(const OBCDRect& r, int32_t point, int32_t series) override;
  bool HitTestPosition(const OBCDRect& r, int32_t point, int32_t series) override;
  void DrawSelection(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection) override;
  bool GetSelectionBounds(OBCDRect& out) override;
  void Relayout() override;
  CalcGraph* CloneUnstacked() override;
  CalcGraph* CloneStacked() override;
  CalcGraph* CloneStacked100() override;

  // The rectangle of (point, series), corners sorted.
  virtual void GetBarRect(OBCDRect& out, int32_t point, int32_t series);
  // Clamped, then filled in the colour with a black outline.
  virtual void DrawBar(TZWorldWindow& w, OBCDRect rect, uint16_t colour);
  virtual int32_t GetColumnSlotCount() { return columnData_->GetSeriesCount(); }
  virtual int32_t GetColumnSlot(int32_t series) { return series; }

  // Every drawable point of the series as a column.
  void DrawColumnSeries(TZWorldWindow& w, int32_t series, int32_t zero, int32_t colourSeries);
  const OBCD& ColumnWidth() const { return columnWidth_; }

 protected:
  void DrawChart(TZWorldWindow& w) override;
  // The left edge of the point's category group, c (0.5 and 1.5 under the
  // point-edge rule).
  OBCD CategoryStart(int32_t point);
  // The column's slot j under the series-edge rule.
  int32_t SlotOf(int32_t series);
  // The column rectangle of the column charts.
  void ColumnRect(OBCDRect& out, int32_t point, int32_t series);
  void ColumnPosition(OBCDPoint& out, int32_t point, int32_t series);

  OBCD columnWidth_{};
  OBCD halfColumnWidth_{};
  CalcGraphDataRef columnData_;
};

class LineAndColumnCalcGraph : public ColumnCalcGraph {
 public:
  // Every series a column for mode 5, else a line.
  LineAndColumnCalcGraph(CalcGraphData* data, gob_list* owner, int32_t mode);
  // The given line-or-column flags (one a series).
  LineAndColumnCalcGraph(CalcGraphData* data, gob_list* owner, const std::vector<int32_t>& isColumn);
  Graph* Clone() const override;

  int32_t GetChartType() override { return 12; }
  // 1 when fewer than half the series are columns, else 5.
  int32_t GetChartTypeOf() override;
  bool IsLineChart() override;
  int32_t GetColumnSlotCount() override { return columnSeriesCount_; }
  int32_t GetColumnSlot(int32_t series) override;
  void GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) override;
  bool HitTestShape(const OBCDRect& r, int32_t point, int32_t series) override;
  bool HitTestPosition(const OBCDRect& r, int32_t point, int32_t series) override;
  bool HitTestSelection(const OBCDRect& r, int32_t point, int32_t series) override {
    return HitTestPosition(r, point, series);
  }
  CalcGraph* CloneStacked() override;
  CalcGraph* CloneStacked100() override;
  // CalcGraph's settings with the column series in ascending order.
  void SaveSettings(CalcGraphSettings* settings) override;

  // Slots for the column series in order, then Relayout.
  void Recount();
  void SetAllLines();
  void ShowRegressionSeriesAsLine() { ShowRegressionSeriesAs(0); }
  void ShowRegressionSeriesAsColumn() { ShowRegressionSeriesAs(1); }
  bool IsColumnSeries(int32_t series) const;
  const std::vector<int32_t>& ColumnFlags() const { return isColumn_; }

 protected:
  void DrawChart(TZWorldWindow& w) override;

 private:
  void ShowRegressionSeriesAs(int32_t column);
  // The stacked chart over new data of the base (100 %: percentages).
  CalcGraph* MakeStacked(bool percent);

  std::vector<int32_t> columnSlotOf_;
  int32_t columnSeriesCount_ = 0;
  std::vector<int32_t> isColumn_;
};

class StackedColumnCalcGraph : public ColumnCalcGraph {
 public:
  // Over stacked column data.
  StackedColumnCalcGraph(CalcGraphData* data, gob_list* owner);
  Graph* Clone() const override;

  int32_t GetChartType() override;
  bool SupportsLineColumnSwitch() override { return false; }
  int32_t GetColumnSlotCount() override { return 1; }
  // The middle of the stack at the top of the series' segment.
  void GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) override;
  // The series' segment of the point's stack.
  void GetBarRect(OBCDRect& out, int32_t point, int32_t series) override;
};

// The bars: the column chart Columns laid along the x axis. The ranges, the
// positions and the rectangles of Columns are exchanged (values along x),
// the values labelled along x and the categories along y; a drag moves the
// value by the horizontal offset. No regressions, no dropped objects.
template <class Columns>
class BarsOf : public Columns {
 public:
  using Columns::Columns;

  void GetExtent(OBCDRange& x, OBCDRange& y) override { Columns::GetExtent(y, x); }
  bool SupportsLineColumnSwitch() override { return false; }
  bool CanAcceptObject() override { return false; }
  bool GetRegressionData(CalcGraphDataRef&) override { return false; }
  int32_t GetPositionMask() override { return 1; }
  void GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) override;
  void GetBarRect(OBCDRect& out, int32_t point, int32_t series) override;
  void DrawXAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) override;
  void DrawYAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) override;
  void DragSelection(OBCD dx, OBCD dy, OBCD precision) override;
  CalcGraph* CloneUnstacked() override;
  CalcGraph* CloneStacked() override;
  CalcGraph* CloneStacked100() override;
};

class BarCalcGraph : public BarsOf<ColumnCalcGraph> {
 public:
  using BarsOf<ColumnCalcGraph>::BarsOf;
  Graph* Clone() const override;
  int32_t GetChartType() override { return 6; }
};

class StackedBarCalcGraph : public BarsOf<StackedColumnCalcGraph> {
 public:
  using BarsOf<StackedColumnCalcGraph>::BarsOf;
  Graph* Clone() const override;
  int32_t GetChartType() override;
};

extern template class BarsOf<ColumnCalcGraph>;
extern template class BarsOf<StackedColumnCalcGraph>;

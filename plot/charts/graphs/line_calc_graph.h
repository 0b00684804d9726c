// The charts drawn as point marks joined by lines: LineCalcGraph (the
// stacked and 100 % stacked line charts, types 2 and 3; type 1 over plain
// data), SingleColumnScatterCalcGraph (a scatter chart of one column) and
// ScatterCalcGraph (column 0 the x values of every other column). Point i
// of a line series sits at x = i + 1; a scatter point at (column 0, value).
// Points are picked by their position alone.
#pragma once

#include <cstdint>

#include "plot/charts/graphs/calc_graph.h"

// The drawing, hit test, highlight and bounds the three classes share.
class PointCalcGraph : public CalcGraph {
 public:
  using CalcGraph::CalcGraph;

  bool HitTestShape(const OBCDRect& r, int32_t point, int32_t series) override;
  // A point of this data with a value: a square of half-size 3 around it.
  void DrawSelection(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection) override;
  bool GetSelectionBounds(OBCDRect& out) override;
  // (i + 1, value); the last point at 2 under the point-edge rule.
  void GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) override;

 protected:
  void DrawChart(TZWorldWindow& w) override;
};

class LineCalcGraph : public PointCalcGraph {
 public:
  using PointCalcGraph::PointCalcGraph;
  Graph* Clone() const override;
  bool IsLineChart() override { return true; }
  // 2 over stacked data, 3 over 100 % stacked data, else 1.
  int32_t GetChartType() override;
};

class SingleColumnScatterCalcGraph : public PointCalcGraph {
 public:
  using PointCalcGraph::PointCalcGraph;
  Graph* Clone() const override;
  int32_t GetChartType() override { return 4; }
};

class ScatterCalcGraph : public PointCalcGraph {
 public:
  // The data's x column is scaled on its own.
  ScatterCalcGraph(CalcGraphData* data, gob_list* owner);
  Graph* Clone() const override;

  // x: the extremes of column 0; y: those of the series from 1.
  void GetExtent(OBCDRange& x, OBCDRange& y) override;
  void GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) override;
  bool IsPointValid(int32_t point, int32_t series) override;
  int32_t GetChartType() override { return 4; }
  int32_t GetFirstSeries() override { return 1; }
  int32_t GetSeriesCount() override { return data_->GetSeriesCount() - 1; }
  int32_t GetSelectionKind() override { return 1; }
  int32_t GetPositionMask() override { return 3; }
  void ConfigureDataScaling() override;
  // Column 0 with the selected series, the only one, or the last under the
  // series-edge rule.
  bool GetRegressionData(CalcGraphDataRef& out) override;
  // Moves y by dy and x by dx where editable, then refits.
  void DragSelection(OBCD dx, OBCD dy, OBCD precision) override;
  void UnscaleX(OBCD& v) override { data_->UnscaleX(v); }
};

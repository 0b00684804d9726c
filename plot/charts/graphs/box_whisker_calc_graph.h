// BoxWhiskerCalcGraph (chart type 13): one horizontal box plot per series
// of box-and-whisker data (plot/charts/data/box_whisker_calc_graph_data.h),
// values along x, box s at height s + 0.5: the box from the first to the
// third quartile split at the median, whiskers to the ends, outliers as
// solid dots or, beyond the outer fences, open circles. Every number of a
// box can be picked; nothing is dragged and no position is shown.
#pragma once

#include <cstdint>

#include "plot/charts/graphs/calc_graph.h"

class BoxWhiskerCalcGraphData;

class BoxWhiskerCalcGraph : public CalcGraph {
 public:
  using CalcGraph::CalcGraph;
  Graph* Clone() const override;

  // x: the values' extremes; y: [0, boxes + 0.5].
  void GetExtent(OBCDRange& x, OBCDRange& y) override;
  void DrawYAxisLabel(TZWorldWindow&, OBCD, OBCD) override {}
  // The value on the box's middle line.
  void GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) override;
  bool HitTestShape(const OBCDRect& r, int32_t point, int32_t series) override;
  void DrawSelection(TZWorldWindow& w, uint32_t mode, GeometrySelection* selection) override {
    DrawPointHighlight(w, mode, selection);
  }
  bool GetSelectionBounds(OBCDRect& out) override { return GetPointSelectionBounds(out); }
  void DragSelection(OBCD, OBCD, OBCD) override {}
  // The data's flag, mirrored in flags bit 3.
  bool GetShowOutliers() override;
  void SetShowOutliers(bool on) override;
  void ConfigureDataScaling() override;
  int32_t GetChartType() override { return 13; }
  int32_t GetPositionMask() override { return 0; }
  bool GetRegressionData(CalcGraphDataRef&) override { return false; }
  bool CanAcceptObject() override { return false; }
  void UnscaleWindow(OBCD&, OBCD&, OBCD&, OBCD&) override {}
  void ScaleWindow(OBCD&, OBCD&, OBCD&, OBCD&) override {}

  void DrawBoxSeries(TZWorldWindow& w, int32_t series, int32_t zero, int32_t colourSeries);
  void DrawBox(TZWorldWindow& w, int32_t series, uint16_t colour, const OBCD& low, const OBCD& high);
  void DrawOutliers(TZWorldWindow& w, int32_t series, uint16_t colour, const OBCD& low, const OBCD& high);

 protected:
  void DrawChart(TZWorldWindow& w) override;

 private:
  // The box's place s′: s, the last series 1 under the series-edge rule.
  int32_t Place(int32_t series);
  BoxWhiskerCalcGraphData* BoxData() const;
};

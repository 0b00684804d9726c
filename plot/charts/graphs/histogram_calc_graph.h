// HistogramCalcGraph (chart type 14): a column chart whose columns are the
// non-empty bins of histogram data (plot/charts/data/
// histogram_calc_graph_data.h) at their places on the value axis, adjacent
// bins touching; regressions fit the bin centres.
#pragma once

#include <cstdint>

#include "plot/charts/graphs/column_calc_graph.h"

class HistogramCalcGraphData;

class HistogramCalcGraph : public ColumnCalcGraph {
 public:
  HistogramCalcGraph(CalcGraphData* data, gob_list* owner);
  Graph* Clone() const override;

  // x: from the first bin's low bound to the last bin's high bound; y: from
  // 0 to the largest frequency.
  void GetExtent(OBCDRange& x, OBCDRange& y) override;
  // Column width: the bin width over the series; no gap.
  void Relayout() override;
  // Nothing (not valid) for a bin below the start.
  void GetBarRect(OBCDRect& out, int32_t point, int32_t series) override;
  void GetPointPosition(OBCDPoint& out, int32_t point, int32_t series) override;
  void DrawXAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) override;
  void DrawYAxisLabel(TZWorldWindow& w, OBCD x, OBCD y) override;
  // The bin centres against the frequencies of the regression series.
  bool GetRegressionData(CalcGraphDataRef& out) override;
  // Always refits, then lays the columns out again.
  void Update(bool refit) override;
  void GetBins(OBCD& start, OBCD& width) override;
  // The data's bins set and rebuilt (a width not above 0 is refused).
  void SetBins(const OBCD& start, const OBCD& width) override;
  // The bins are chosen from the data.
  bool HasBins() override;
  int32_t GetChartType() override { return 14; }
  bool SupportsLineColumnSwitch() override { return false; }
  bool GetValueRange(OBCD& low, OBCD& high);

 private:
  HistogramCalcGraphData* Histogram() const;
  OBCD BinLeft(int32_t point);
};

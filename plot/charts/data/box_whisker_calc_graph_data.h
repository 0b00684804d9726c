// BoxWhiskerCalcGraphData: every series of its source summarised as a box
// plot (sheet/model/charts/box_whisker_summary.h). To a chart it is data of five
// points, Min, Q1, Median, Q3 and Max (the whisker ends while outliers are
// shown), and per series its outliers as the points from 5 on; values are
// in the source's plotted units. Nothing is dragged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plot/charts/data/calc_graph_data.h"
#include "sheet/model/charts/box_whisker_summary.h"

class BoxWhiskerCalcGraphData : public DerivedCalcGraphData {
 public:
  explicit BoxWhiskerCalcGraphData(CalcGraphData* source);

  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  void GetPointLabel(QVString& out, int32_t point) override;
  void GetSeriesLabel(QVString& out, int32_t series) override { source_->GetSeriesLabel(out, series); }
  int32_t GetPointCount() override { return 5; }
  // 5 and the series' outliers.
  int32_t GetPointCountOf(int32_t series) override;
  int32_t GetSeriesCount() override { return source_->GetSeriesCount(); }
  // The series has a value.
  bool HasValue(int32_t point, int32_t series) override;
  void GetSeriesMax(OBCD& out, int32_t series) override;
  void GetSeriesMin(OBCD& out, int32_t series) override;
  // Five rows: the quoted label, the value at 4 digits.
  void MakeTable(LMORef& out, int32_t series) override;
  void Recalculate() override;
  int32_t GetKind() override { return kCalcGraphDataBoxWhisker; }
  bool Refresh() override;
  void SetXFirst(bool on) override { source_->SetXFirst(on); }
  void SetScalePerPoint(bool on) override { source_->SetScalePerPoint(on); }
  uint32_t GetAreaCount() override { return source_->GetAreaCount(); }
  uint32_t GetAreaMode() override { return source_->GetAreaMode(); }

  void GetOutlier(OBCD& out, int32_t k, int32_t series);
  // Outlier k lies beyond an outer fence.
  bool IsFarOutlier(int32_t k, int32_t series);
  const BoxWhiskerData& Summary(int32_t series) const { return summaries_[static_cast<size_t>(series)]; }
  int32_t OutlierCount(int32_t series) const;

  uint8_t showOutliers = 1;

 private:
  bool InRange(int32_t series) const { return series >= 0 && static_cast<size_t>(series) < summaries_.size(); }

  std::vector<BoxWhiskerData> summaries_;
};

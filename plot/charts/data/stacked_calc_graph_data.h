// The data that stacked charts draw, wrapped around any chart data: running
// sums across the series of a point (stacked lines), those sums as
// percentages of the point's total (100 % stacked lines), segments stacked
// up from 0 for positive and down for negative values (stacked columns and
// bars), and those segments scaled to 100 % of the absolute total. A drag
// through a wrapper changes the underlying value so that the stacked shape
// follows the pointer.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/charts/data/calc_graph_data.h"

class StackedCalcGraphData : public CalcGraphData {
 public:
  explicit StackedCalcGraphData(CalcGraphData* source) : source_(source) {}

  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  void SetValue(int32_t point, int32_t series, OBCD plotted) override;
  void GetPointLabel(QVString& out, int32_t point) override { source_->GetPointLabel(out, point); }
  void GetSeriesLabel(QVString& out, int32_t series) override { source_->GetSeriesLabel(out, series); }
  int32_t GetPointCount() override { return source_->GetPointCount(); }
  int32_t GetSeriesCount() override { return source_->GetSeriesCount(); }
  bool IsEditable(int32_t point, int32_t series) override { return source_->IsEditable(point, series); }
  bool HasValue(int32_t point, int32_t series) override { return source_->HasValue(point, series); }
  bool HasCachedValue(int32_t point, int32_t series) override { return source_->HasCachedValue(point, series); }
  void GetSource(CalcGraphDataRef& out) override { out = source_; }
  void GetBaseData(CalcGraphDataRef& out) override { out = source_; }
  int32_t GetKind() override { return kCalcGraphDataStacked; }
  int32_t GetYScale() override { return source_->GetYScale(); }
  void ScaleY(OBCD& v) override { source_->ScaleY(v); }
  void ToDataValue(int32_t point, int32_t series, OBCD& v) override { source_->ToDataValue(point, series, v); }
  void UnscaleY(OBCD& v) override { source_->UnscaleY(v); }
  void UnscaleX(OBCD& v) override { source_->UnscaleX(v); }
  void SetXFirst(bool on) override { source_->SetXFirst(on); }
  void SetScalePerPoint(bool on) override { source_->SetScalePerPoint(on); }
  uint32_t GetAreaCount() override { return source_->GetAreaCount(); }
  uint32_t GetAreaMode() override { return source_->GetAreaMode(); }

 protected:
  // The source's value, 0 without one.
  OBCD SourceValue(int32_t point, int32_t series);
  // The running sum over series 0..series of the source's values.
  OBCD PlainSum(int32_t point, int32_t series);

  CalcGraphDataRef source_;
};

class Stacked100CalcGraphData : public StackedCalcGraphData {
 public:
  explicit Stacked100CalcGraphData(CalcGraphData* source);

  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  void GetDataValue(OBCD& out, int32_t point, int32_t series) override { GetValue(out, point, series); }
  void GetValueText(QVString& out, int32_t point, int32_t series) override;
  void SetValue(int32_t point, int32_t series, OBCD percentage) override;
  bool IsEditable(int32_t point, int32_t series) override;
  void Recalculate() override;
  int32_t GetKind() override { return kCalcGraphDataStacked100; }
  int32_t GetYScale() override { return 0; }
  void UnscaleY(OBCD&) override {}
  void ApplyDefaultScaling() override { SetScalePerPoint(true); }

 private:
  std::vector<OBCD> totals_;
};

class StackedColumnCalcGraphData : public StackedCalcGraphData {
 public:
  explicit StackedColumnCalcGraphData(CalcGraphData* source);

  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  void SetValue(int32_t point, int32_t series, OBCD top) override;
  void Recalculate() override;
  int32_t GetKind() override { return kCalcGraphDataStackedColumn; }
  void GetSegment(int32_t point, int32_t series, OBCD& bottom, OBCD& top);

 protected:
  size_t Pair(int32_t point, int32_t series) { return 2 * static_cast<size_t>(point * GetSeriesCount() + series); }
  void PlainSegments();

  std::vector<OBCD> segments_;
};

class Stacked100ColumnCalcGraphData : public StackedColumnCalcGraphData {
 public:
  explicit Stacked100ColumnCalcGraphData(CalcGraphData* source);

  void GetDataValue(OBCD& out, int32_t point, int32_t series) override { GetValue(out, point, series); }
  void GetValueText(QVString& out, int32_t point, int32_t series) override;
  void SetValue(int32_t point, int32_t series, OBCD percentage) override;
  bool IsEditable(int32_t point, int32_t series) override;
  void Recalculate() override;
  int32_t GetKind() override { return kCalcGraphDataStacked100Column; }
  int32_t GetYScale() override { return 0; }
  void UnscaleY(OBCD&) override {}
  void ApplyDefaultScaling() override { SetScalePerPoint(true); }

 private:
  std::vector<OBCD> totals_;
};

// HistogramCalcGraphData: the values of series 0 of its source counted in
// bins of equal width. To a chart it is one series whose points are the
// non-empty bins in ascending order (a bin table, sheet/model/
// histogram_bin_table.h) with their frequencies as values. The bins are
// chosen from the data on every recalculation (a power of ten refined by
// 1/2, 1/5 or 1/10, started half a bin below the data) until SetBins fixes
// start and width.
#pragma once

#include <cstdint>
#include <memory>

#include "plot/charts/data/calc_graph_data.h"
#include "sheet/model/charts/histogram_bin_table.h"

class HistogramCalcGraphData : public DerivedCalcGraphData {
 public:
  explicit HistogramCalcGraphData(CalcGraphData* source);

  // The frequency of entry point.
  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  void GetDataValue(OBCD& out, int32_t point, int32_t series) override { GetValue(out, point, series); }
  // "LOW..HIGH" of the entry's bin.
  void GetPointLabel(QVString& out, int32_t point) override;
  void GetSeriesLabel(QVString& out, int32_t series) override { source_->GetSeriesLabel(out, series); }
  int32_t GetPointCount() override { return bins_ != nullptr ? bins_->Count() : 0; }
  int32_t GetSeriesCount() override { return 1; }
  bool HasValue(int32_t, int32_t) override { return true; }
  void Recalculate() override;
  bool Refresh() override;
  int32_t GetKind() override { return kCalcGraphDataHistogram; }
  void GetValueText(QVString& out, int32_t point, int32_t series) override;
  // Every bin while there are at most 100, else the non-empty ones.
  void MakeTable(LMORef& out, int32_t series) override;
  uint32_t GetAreaCount() override { return source_->GetAreaCount(); }
  uint32_t GetAreaMode() override { return source_->GetAreaMode(); }
  void SetXFirst(bool on) override { source_->SetXFirst(on); }
  void SetScalePerPoint(bool on) override { source_->SetScalePerPoint(on); }

  // Explicit bins (a start above every value lowered to the largest); a
  // width not above 0 is refused. The caller recalculates.
  bool SetBins(const OBCD& start, const OBCD& width);
  // The extremes of series 0 of the source; false without a value.
  bool GetValueRange(OBCD& min, OBCD& max);
  void GetBinBounds(int32_t bin, OBCD& low, OBCD& high) const;
  int32_t GetPointBin(int32_t point) const;
  uint16_t GetBinColour(int32_t point) const;
  // Every bin, and every bin a recalculation makes, takes the colour.
  void SetBinColours(uint16_t colour);
  // The width from the data's extremes.
  OBCD ChooseBinWidth(const OBCD& min, const OBCD& max);
  // Some value is not a whole multiple of w.
  bool HasValueOffStep(const OBCD& w);
  void ComputeBinning();
  // The bin of a plotted value.
  int32_t BinOf(const OBCD& v) const;

  const OBCD& BinStart() const { return binStart_; }
  const OBCD& BinWidth() const { return binWidth_; }
  int32_t BinCount() const { return binCount_; }
  bool AutoBins() const { return autoBins_ != 0; }

 private:
  uint8_t autoBins_ = 1;
  OBCD binStart_{};
  OBCD binWidth_{};
  int32_t binCount_ = 0;
  std::unique_ptr<HistogramBinTable> bins_;
};

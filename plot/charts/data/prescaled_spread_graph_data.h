// The spreadsheet chart data that charts use: the cached values multiplied
// by powers of ten chosen from their decimal exponents, so that the numbers
// a chart works with lie near exponent 0 whatever the sheet holds. One
// power for x (series 0 when xFirst), one for y, and one a point when
// perPoint; texts undo the scaling.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/charts/data/spread_graph_data.h"

// v multiplied by 10^n (nothing when n is 0), exactly: the exponent moves.
void ScaleByPow10(OBCD& v, int32_t n);

class PrescaledSpreadGraphData : public CachedSpreadGraphData {
 public:
  explicit PrescaledSpreadGraphData(const SpreadGraphDefinition& definition);

  void GetValue(OBCD& out, int32_t point, int32_t series) override;
  void SetValue(int32_t point, int32_t series, OBCD plotted) override;
  bool HasValue(int32_t point, int32_t series) override { return HasCachedValue(point, series); }
  bool Refresh() override;
  int32_t GetYScale() override { return yScale_; }
  int32_t GetXScale() override { return xScale_; }
  void ScaleY(OBCD& v) override;
  void UnscaleY(OBCD& v) override;
  void ScaleX(OBCD& v) override;
  void UnscaleX(OBCD& v) override;
  void ToDataValue(int32_t point, int32_t series, OBCD& v) override;
  void SetXFirst(bool on) override { xFirst_ = on; }
  void SetScalePerPoint(bool on) override { perPoint_ = on; }

  // True when xScale or yScale changed.
  bool RecomputeScales();
  // The power of ten for the block of cached values (points p0..p1, series
  // s0..s1) given the current one.
  int32_t ChooseScale(int32_t p0, int32_t p1, int32_t s0, int32_t s1, int32_t current);

 private:
  int32_t yScale_ = 0;
  int32_t xScale_ = 0;
  std::vector<int32_t> pointScales_;
  bool xFirst_ = false;
  bool perPoint_ = false;
};

// The power of ten for values of decimal exponents lo..hi (none: 0, 0).
int32_t ChooseChartScale(int32_t lo, int32_t hi, int32_t current);

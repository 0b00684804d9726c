/*
 * Keeps powers of ten beside the cached sheet values and applies them on the way out, while the
 * cache itself stays unscaled. Refresh first reloads the cache and then chooses the powers from
 * its exponents. SetValue and ToDataValue apply the opposite power, so that the sheet receives
 * numbers in its own magnitude.
 */
#include "plot/charts/data/prescaled_spread_graph_data.h"

#include <algorithm>

#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/charts/data/chart_environment.h"

void ScaleByPow10(OBCD& v, int32_t n) {
  if (n == 0) return;
  BcdEngineModeScope engine;
  BcdScalePow10(&v, static_cast<int16_t>(n));
}

// Exponents within -3..3 need no scaling, and a current power that still brings them there is
// kept, so small changes in the data do not rescale the chart. Otherwise a spread below 8 is
// centred: 4..6 gives -5, so 20000 is plotted as 0.2. A wider spread puts the largest value at
// exponent 2: -10..6 gives -4.
int32_t ChooseChartScale(int32_t lo, int32_t hi, int32_t current) {
  if (lo > -4 && hi < 4) return 0;
  if (lo + current > -4 && hi + current < 4) return current;
  if (hi - lo < 8) return -((lo + hi) / 2);
  return 2 - hi;
}

PrescaledSpreadGraphData::PrescaledSpreadGraphData(const SpreadGraphDefinition& definition)
    : CachedSpreadGraphData(definition), pointScales_(static_cast<size_t>(std::max(GetPointCount(), 0)), 0) {
  // The cache holds only zeros at this point, so the powers come out as 0 until Refresh loads the
  // sheet.
  RecomputeScales();
}

void PrescaledSpreadGraphData::GetValue(OBCD& out, int32_t point, int32_t series) {
  CachedSpreadGraphData::GetValue(out, point, series);
  // The point indexes pointScales_ directly here, so it must lie within the point count.
  if (perPoint_)
    ScaleByPow10(out, pointScales_[static_cast<size_t>(point)]);
  else if (series == 0 && xFirst_)
    ScaleByPow10(out, xScale_);
  else
    ScaleByPow10(out, yScale_);
}

void PrescaledSpreadGraphData::SetValue(int32_t point, int32_t series, OBCD plotted) {
  ToDataValue(point, series, plotted);
  SpreadGraphData::SetValue(point, series, plotted);
}

bool PrescaledSpreadGraphData::Refresh() {
  CachedSpreadGraphData::Refresh();
  return RecomputeScales();
}

void PrescaledSpreadGraphData::ScaleY(OBCD& v) {
  // With a power for each point there is no single y power to apply.
  if (!perPoint_) ScaleByPow10(v, yScale_);
}
void PrescaledSpreadGraphData::UnscaleY(OBCD& v) {
  if (!perPoint_) ScaleByPow10(v, -yScale_);
}
void PrescaledSpreadGraphData::ScaleX(OBCD& v) { ScaleByPow10(v, xScale_); }
void PrescaledSpreadGraphData::UnscaleX(OBCD& v) { ScaleByPow10(v, -xScale_); }

void PrescaledSpreadGraphData::ToDataValue(int32_t point, int32_t series, OBCD& v) {
  if (perPoint_)
    ScaleByPow10(v, -pointScales_[static_cast<size_t>(point)]);
  else if (series == 0 && xFirst_)
    UnscaleX(v);
  else
    UnscaleY(v);
}

bool PrescaledSpreadGraphData::RecomputeScales() {
  const int32_t oldX = xScale_, oldY = yScale_;
  const int32_t points = GetPointCount(), series = GetSeriesCount();
  if (xFirst_) {
    xScale_ = ChooseScale(0, points - 1, 0, 0, xScale_);
    yScale_ = ChooseScale(0, points - 1, 1, series - 1, yScale_);
  } else {
    yScale_ = ChooseScale(0, points - 1, 0, series - 1, yScale_);
    xScale_ = 0;
  }
  if (perPoint_)
    for (int32_t p = 0; p < points && p < static_cast<int32_t>(pointScales_.size()); ++p)
      pointScales_[static_cast<size_t>(p)] = ChooseScale(p, p, 0, series - 1, pointScales_[static_cast<size_t>(p)]);
  // Changes in the powers of single points are not reported.
  return xScale_ != oldX || yScale_ != oldY;
}

int32_t PrescaledSpreadGraphData::ChooseScale(int32_t p0, int32_t p1, int32_t s0, int32_t s1, int32_t current) {
  uint32_t axes = 1;
  if (ChartPicturePlotWindowExists() && ReadPicturePlotAxesKind(&axes) && axes == 0) return 0;
  bool any = false;
  int32_t lo = 0, hi = 0;
  OBCD v;
  for (int32_t p = p0; p <= p1; ++p)
    for (int32_t s = s0; s <= s1; ++s) {
      if (!HasCachedValue(p, s)) continue;
      // The base class call reads the unscaled value; the override would mix the current power
      // into the exponent.
      CachedSpreadGraphData::GetValue(v, p, s);
      // A zero has no magnitude and would pull the range towards exponent 0.
      if (ObcdIsZero(v)) continue;
      const int32_t e = BcdGetExponent(&v);
      lo = any ? std::min(lo, e) : e;
      hi = any ? std::max(hi, e) : e;
      any = true;
    }
  return ChooseChartScale(lo, hi, current);
}

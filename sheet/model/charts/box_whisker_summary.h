// BoxWhiskerData: the box-and-whisker summary of one data series. It loads
// the series' values from a chart data source, sorts them and works out the
// minimum, maximum, quartiles (the medians of the two halves, or with setup
// byte 34, "Q₁, Q₃ on Data", the ⌈n/4⌉-th and ⌈3n/4⌉-th values), median,
// inner and outer fences, whisker ends and outliers, all in decimals. The
// source is read through BoxWhiskerSource, which the chart data implement
// above this layer.
#pragma once

#include <cstdint>
#include <vector>

#include "numbers/engine/bcd_records.h"

// What the summary reads of its source: its items (the points of a
// series), whether the series lie in rows, the range mode and its argument
// of the sheet range behind it, and the value of an item.
class BoxWhiskerSource {
 public:
  virtual ~BoxWhiskerSource() = default;
  virtual int32_t ItemCount() = 0;
  virtual bool SeriesInRows() = 0;
  virtual uint32_t RangeMode() = 0;
  virtual uint32_t RangeModeArgument() = 0;
  virtual bool HasItemValue(int32_t item, int32_t series) = 0;
  virtual OBCD ItemValue(int32_t item, int32_t series) = 0;
};

class BoxWhiskerData {
 public:
  BoxWhiskerData() = default;
  virtual ~BoxWhiskerData() = default;

  // LoadValues, SortValues, Summarize.
  void Compute(BoxWhiskerSource& source, int32_t series);
  // The series' values in item order; only the first and the last item
  // when the range is split into areas along the items.
  void LoadValues(BoxWhiskerSource& source, int32_t series);
  void SortValues();
  // Of values[lo..hi]; an even count halves both middle values, then adds.
  OBCD Median(int32_t lo, int32_t hi) const;
  // The numbers and outlier counts from the sorted values (none: kept).
  void Summarize();
  // The index-th outlier: the low ones ascending, then the high ones.
  OBCD Outlier(int32_t index) const;

  OBCD minimum{};
  OBCD maximum{};
  OBCD lowerWhisker{};
  OBCD upperWhisker{};
  OBCD q1{};
  OBCD q3{};
  OBCD median{};
  OBCD upperInnerFence{};
  OBCD lowerInnerFence{};
  OBCD upperOuterFence{};
  OBCD lowerOuterFence{};
  std::vector<OBCD> values;
  int32_t lowOutliers = 0;
  int32_t highOutliers = 0;
  int32_t count = 0;
};

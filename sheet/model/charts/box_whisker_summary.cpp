/*
 * Turns one chart series into sorted decimals and derives its box plot numbers from them. Compute
 * runs the three stages in a fixed order, because Summarize and Median index into values as an
 * ascending list and rely on count from LoadValues. Outlier reads the same sorted list afterwards,
 * using the outlier counts that Summarize leaves behind.
 */
#include "sheet/model/charts/box_whisker_summary.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "numbers/obcd_values.h"
#include "system/setup_flags.h"

void BoxWhiskerData::Compute(BoxWhiskerSource& source, int32_t series) {
  LoadValues(source, series);
  SortValues();
  Summarize();
}

void BoxWhiskerData::LoadValues(BoxWhiskerSource& source, int32_t series) {
  const bool rows = source.SeriesInRows();
  const int32_t items = source.ItemCount();
  const uint32_t argument = source.RangeModeArgument();
  // With a split range only items 0 and items - 1 are taken. Argument 1 matters for series in
  // columns, argument 2 for series in rows.
  const bool endpoints = source.RangeMode() >= 2 && ((argument == 1 && !rows) || (argument == 2 && rows));
  std::vector<OBCD> taken;
  for (int32_t i = 0; i < items; ++i) {
    if (endpoints && i != 0 && i != items - 1) continue;
    if (source.HasItemValue(i, series)) taken.push_back(source.ItemValue(i, series));
  }
  values = std::move(taken);
  count = static_cast<int32_t>(values.size());
}

void BoxWhiskerData::SortValues() {
  // Equal values are indistinguishable: any ascending sort gives the summary.
  std::stable_sort(values.begin(), values.end(), [](const OBCD& a, const OBCD& b) { return ObcdLess(a, b) != 0; });
}

OBCD BoxWhiskerData::Median(int32_t lo, int32_t hi) const {
  // For lo 0 and hi 3, m is 4 and mid is 2, so values 1 and 2 are averaged. For hi 4, mid 2 is the
  // middle itself. The range must hold at least one value.
  const int32_t m = hi - lo + 1, mid = lo + m / 2;
  if (m % 2 != 0) return values[static_cast<size_t>(mid)];
  static const OBCD half = ObcdDivideByInt(ObcdFromInt(1), 2);
  return ObcdPlus(ObcdMultiply(half, values[static_cast<size_t>(mid - 1)]),
                  ObcdMultiply(half, values[static_cast<size_t>(mid)]));
}

void BoxWhiskerData::Summarize() {
  lowOutliers = highOutliers = 0;
  const int32_t n = count;
  if (n == 0) return;
  const auto at = [&](int32_t i) { return values[static_cast<size_t>(i)]; };
  if (n == 1) {
    minimum = maximum = q1 = q3 = median = upperWhisker = lowerWhisker = at(0);
  } else {
    minimum = at(0);
    maximum = at(n - 1);
    median = Median(0, n - 1);
    const int32_t h = n / 2, odd = n % 2;
    // With n = 7, h is 3 and odd is 1, giving indexes 1 and 5. With n = 8 the even branch also
    // gives 1 and 5.
    if (shell::GetSetupFlag(34) != 0) {
      if (h % 2 != 0) {
        q1 = at(h / 2);
        q3 = at(h + h / 2 + odd);
      } else {
        q1 = at(h / 2 + odd - 1);
        q3 = at(h + h / 2 + odd - 1);
      }
    } else {
      q1 = Median(0, h - 1);
      // For an odd count the middle value belongs to neither half, so the upper half starts at h +
      // 1.
      q3 = odd == 0 ? Median(h, n - 1) : Median(h + 1, n - 1);
    }
  }
  const OBCD iqr = ObcdMinus(q3, q1);
  // With q1 = 10 and q3 = 14, t is 12 and the outer fences are -2 and 26. Halving t to 6 puts the
  // inner fences at 4 and 20.
  OBCD t = ObcdTimesInt(iqr, 3);
  upperOuterFence = ObcdPlus(q3, t);
  lowerOuterFence = ObcdMinus(q1, t);
  t = ObcdMultiply(t, ObcdDivideByInt(ObcdFromInt(1), 2));
  upperInnerFence = ObcdPlus(q3, t);
  lowerInnerFence = ObcdMinus(q1, t);
  for (int32_t i = 0; i < n; ++i) {
    // A value equal to a fence is still inside it and can be the whisker end.
    if (!ObcdLess(at(i), lowerInnerFence)) {
      lowerWhisker = at(i);
      break;
    }
    ++lowOutliers;
  }
  for (int32_t i = n - 1; i >= 0; --i) {
    if (!ObcdGreater(at(i), upperInnerFence)) {
      upperWhisker = at(i);
      break;
    }
    ++highOutliers;
  }
}

OBCD BoxWhiskerData::Outlier(int32_t index) const {
  if (index < lowOutliers) return values[static_cast<size_t>(index)];
  // With count 10, two low outliers and one high one, index 2 maps to 10 - 1 - 2 + 2 = 9, the last
  // value.
  return values[static_cast<size_t>(count - highOutliers - lowOutliers + index)];
}

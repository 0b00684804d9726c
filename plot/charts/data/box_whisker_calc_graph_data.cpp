/*
 * Turns each series of a source into stored box figures and outliers, and serves them through the
 * ordinary chart data calls. Recalculate fills summaries_ by letting every entry read the source
 * through a ChartValueSource, and the value getters then read only those entries. A change in the
 * source therefore shows after Recalculate or Refresh, not before. The number of summaries is
 * fixed in the constructor while GetSeriesCount asks the source live, so the getters check InRange
 * first.
 */
#include "plot/charts/data/box_whisker_calc_graph_data.h"

#include <algorithm>
#include <cstddef>

#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_values.h"
#include "sheet/model/charts/chart_settings.h"

namespace {

// The chart data as the summary reads it: the points of a series, the
// orientation and the range mode of the sheet range behind it.
class ChartValueSource : public BoxWhiskerSource {
 public:
  // The orientation is taken from the base data when there is one, because the inherited
  // GetDefinition of a wrapper fills in nothing. It is read once here; Recalculate builds a new
  // adapter each time and so picks up a changed orientation.
  explicit ChartValueSource(CalcGraphData* data) : data_(data) {
    CalcGraphDataRef base;
    data_->GetBaseData(base);
    SpreadGraphDefinition definition;
    (base ? base.Get() : data_)->GetDefinition(definition);
    rows_ = definition.seriesInRows != 0;
  }
  int32_t ItemCount() override { return data_->GetPointCount(); }
  bool SeriesInRows() override { return rows_; }
  uint32_t RangeMode() override { return data_->GetAreaCount(); }
  uint32_t RangeModeArgument() override { return data_->GetAreaMode(); }
  bool HasItemValue(int32_t item, int32_t series) override { return data_->HasValue(item, series); }
  OBCD ItemValue(int32_t item, int32_t series) override {
    OBCD v;
    data_->GetValue(v, item, series);
    return v;
  }

 private:
  CalcGraphData* data_;
  bool rows_ = false;
};

}  // namespace

BoxWhiskerCalcGraphData::BoxWhiskerCalcGraphData(CalcGraphData* source) : DerivedCalcGraphData(source) {
  // A negative count is raised to 0, since the cast to size_t would turn it into a huge size.
  summaries_.resize(static_cast<size_t>(std::max(source_->GetSeriesCount(), 0)));
  BoxWhiskerCalcGraphData::Recalculate();
  showOutliers = 1;
}

void BoxWhiskerCalcGraphData::Recalculate() {
  ChartValueSource values(source_.Get());
  for (size_t s = 0; s < summaries_.size(); ++s) summaries_[s].Compute(values, static_cast<int32_t>(s));
}

// The source must be refreshed first, as the summaries are computed from its values. They are
// rebuilt even when it reports false, which speaks only of the scaling.
bool BoxWhiskerCalcGraphData::Refresh() {
  const bool changed = source_->Refresh();
  Recalculate();
  return changed;
}

int32_t BoxWhiskerCalcGraphData::OutlierCount(int32_t series) const {
  return InRange(series) ? Summary(series).lowOutliers + Summary(series).highOutliers : 0;
}

// Zero is set first, so an unknown series or a point past the last outlier yields zero. With two
// outliers, point 6 is Outlier(1) and point 7 stays zero. The outlier points are served whatever
// showOutliers says; that switch changes only points 0 and 4.
void BoxWhiskerCalcGraphData::GetValue(OBCD& out, int32_t point, int32_t series) {
  out = ObcdZero();
  if (!InRange(series)) return;
  const BoxWhiskerData& d = Summary(series);
  switch (point) {
    case 0: out = showOutliers != 0 ? d.lowerWhisker : d.minimum; break;
    case 1: out = d.q1; break;
    case 2: out = d.median; break;
    case 3: out = d.q3; break;
    case 4: out = showOutliers != 0 ? d.upperWhisker : d.maximum; break;
    default:
      if (point - 5 < OutlierCount(series)) out = d.Outlier(point - 5);
      break;
  }
}

void BoxWhiskerCalcGraphData::GetPointLabel(QVString& out, int32_t point) {
  static const char* const kLabels[] = {"Min", "Q1", "Median", "Q3", "Max"};
  out = QVString(point >= 0 && point < 5 ? kLabels[point] : "Outlier");
}

int32_t BoxWhiskerCalcGraphData::GetPointCountOf(int32_t series) { return 5 + OutlierCount(series); }

// The point is ignored: one value in the series is enough for all five figures to count as
// present.
bool BoxWhiskerCalcGraphData::HasValue(int32_t, int32_t series) { return InRange(series) && Summary(series).count > 0; }

// The inherited version starts from 0 and sees only points 0 to 4, whose ends are whisker ends
// while outliers are shown. The stored maximum avoids both: values from -5 to -2 give -2, not 0.
void BoxWhiskerCalcGraphData::GetSeriesMax(OBCD& out, int32_t series) {
  out = InRange(series) ? Summary(series).maximum : ObcdZero();
}

void BoxWhiskerCalcGraphData::GetSeriesMin(OBCD& out, int32_t series) {
  out = InRange(series) ? Summary(series).minimum : ObcdZero();
}

void BoxWhiskerCalcGraphData::GetOutlier(OBCD& out, int32_t k, int32_t series) {
  out = ObcdZero();
  if (InRange(series) && k >= 0 && k < OutlierCount(series)) out = Summary(series).Outlier(k);
}

// Both comparisons are strict, so a value exactly on an outer fence is not far.
bool BoxWhiskerCalcGraphData::IsFarOutlier(int32_t k, int32_t series) {
  if (!InRange(series) || k < 0 || k >= OutlierCount(series)) return false;
  const BoxWhiskerData& d = Summary(series);
  const OBCD v = d.Outlier(k);
  return ObcdLess(v, d.lowerOuterFence) || ObcdGreater(v, d.upperOuterFence);
}

void BoxWhiskerCalcGraphData::MakeTable(LMORef& out, int32_t series) {
  auto* grid = new SMathInputArray(5, 2);
  for (int32_t p = 0; p < 5; ++p) {
    QVString label;
    GetPointLabel(label, p);
    QVString quoted("\"");
    quoted.Append(label);
    quoted.AppendCString("\"");
    grid->SetCell(static_cast<int16_t>(p), 0, LMORef(new StringMathObject(quoted)));
    QVString text;
    // For a series without values the labels stay and the second column is left as empty texts.
    if (HasValue(p, series)) {
      OBCD v;
      GetDataValue(v, p, series);
      text = FormatChartValue(v, 4);
    }
    grid->SetCell(static_cast<int16_t>(p), 1, LMORef(new StringMathObject(text)));
  }
  auto* matrix = new MatrixMathObject(LMORef(grid));
  matrix->Length = 1;
  out = LMORef(matrix);
}

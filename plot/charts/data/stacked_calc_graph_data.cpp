/*
 * Turns a source's raw values into stacked positions and turns a dragged position back into one
 * raw value. The line classes add up the source on each read through PlainSum(), while the column
 * classes read bottom and top pairs kept in segments_. The percentage classes also hold one total
 * per point in totals_, which has to match the source whenever a value is read or dragged. Their
 * setters therefore work from the old totals, write to the source and call Recalculate() last.
 */
#include "plot/charts/data/stacked_calc_graph_data.h"

#include <algorithm>

#include "numbers/obcd_values.h"

namespace {

OBCD Hundredth(const OBCD& v) { return ObcdMultiply(v, ObcdDivideByInt(ObcdFromInt(1), 100)); }

bool NearlyOne(const OBCD& f) { return ObcdIsNearlyZero(ObcdMinus(ObcdFromInt(1), f)); }

}  // namespace

// ---- StackedCalcGraphData ----------------------------------------------------------

OBCD StackedCalcGraphData::SourceValue(int32_t point, int32_t series) {
  OBCD v = ObcdZero();
  if (source_->HasValue(point, series)) source_->GetValue(v, point, series);
  return v;
}

// A negative series runs no loop and gives 0, which Recalculate() relies on when the source has no
// series.
OBCD StackedCalcGraphData::PlainSum(int32_t point, int32_t series) {
  OBCD sum = ObcdZero();
  for (int32_t k = 0; k <= series; ++k)
    if (source_->HasValue(point, k)) sum += SourceValue(point, k);
  return sum;
}

void StackedCalcGraphData::GetValue(OBCD& out, int32_t point, int32_t series) { out = PlainSum(point, series); }

void StackedCalcGraphData::SetValue(int32_t point, int32_t series, OBCD plotted) {
  // The source stores only this series' own share, so the sum below it comes off first: with
  // values 2 and 3, dragging series 1 to 7 stores 5.
  const OBCD below = series > 0 ? PlainSum(point, series - 1) : ObcdZero();
  source_->SetValue(point, series, ObcdMinus(plotted, below));
}

// ---- Stacked100CalcGraphData ---------------------------------------------------------

Stacked100CalcGraphData::Stacked100CalcGraphData(CalcGraphData* source) : StackedCalcGraphData(source) {
  // The size is fixed here from the present point count, and GetValue() indexes it by point
  // without a check.
  totals_.assign(static_cast<size_t>(std::max(source_->GetPointCount(), 0)), ObcdZero());
  Recalculate();
}

void Stacked100CalcGraphData::Recalculate() {
  const int32_t last = GetSeriesCount() - 1;
  for (size_t p = 0; p < totals_.size(); ++p) totals_[p] = PlainSum(static_cast<int32_t>(p), last);
}

void Stacked100CalcGraphData::GetValue(OBCD& out, int32_t point, int32_t series) {
  const OBCD& total = totals_[static_cast<size_t>(point)];
  // A point whose total is about zero has no percentages; it plots as 0 instead of dividing by
  // that total.
  if (ObcdIsNearlyZero(total)) {
    out = ObcdZero();
    return;
  }
  out = ObcdDivide(ObcdTimesInt(PlainSum(point, series), 100), total);
}

void Stacked100CalcGraphData::GetValueText(QVString& out, int32_t point, int32_t series) {
  OBCD v;
  GetValue(v, point, series);
  out = FormatChartValue(v, 4);
}

// The last series with a value always sits at 100 % of the total, so dragging it could not move
// it; a later series with a value is needed.
bool Stacked100CalcGraphData::IsEditable(int32_t point, int32_t series) {
  if (series >= GetSeriesCount() - 1) return false;
  bool later = false;
  for (int32_t k = series + 1; k < GetSeriesCount() && !later; ++k) later = source_->HasValue(point, k);
  return later && source_->IsEditable(point, series);
}

// Changing a value also changes the total, so the step d solves (c + d) / (t + d) = f. With values
// 1 and 3, dragging series 0 from 25 to 50 gives d = (4 * 0.5 - 1) / 0.5 = 2; the value becomes 3
// of a total of 6.
void Stacked100CalcGraphData::SetValue(int32_t point, int32_t series, OBCD percentage) {
  const OBCD f = Hundredth(percentage);
  // At 100 % the divisor 1 - f vanishes, so such a drag is dropped.
  if (NearlyOne(f)) return;
  const OBCD c = PlainSum(point, series);
  const OBCD& t = totals_[static_cast<size_t>(point)];
  const OBCD d = ObcdDivide(ObcdMinus(ObcdMultiply(t, f), c), ObcdMinus(ObcdFromInt(1), f));
  StackedCalcGraphData::SetValue(point, series, ObcdPlus(c, d));
  Recalculate();
}

// ---- StackedColumnCalcGraphData --------------------------------------------------------

StackedColumnCalcGraphData::StackedColumnCalcGraphData(CalcGraphData* source) : StackedCalcGraphData(source) {
  const int32_t points = std::max(source_->GetPointCount(), 0), series = std::max(source_->GetSeriesCount(), 0);
  segments_.assign(2 * static_cast<size_t>(points) * static_cast<size_t>(series), ObcdZero());
  StackedColumnCalcGraphData::Recalculate();
}

void StackedColumnCalcGraphData::PlainSegments() {
  const int32_t points = GetPointCount(), seriesCount = GetSeriesCount();
  for (int32_t p = 0; p < points; ++p) {
    OBCD up = ObcdZero(), down = ObcdZero();
    for (int32_t s = 0; s < seriesCount; ++s) {
      const OBCD v = SourceValue(p, s);
      // Each sign has its own running sum, so 2, -1, 3 gives the segments 0 to 2, 0 to -1 and 2 to
      // 5. A missing value counts as 0 and leaves a segment of no height.
      OBCD& sum = ObcdLess(v, 0) ? down : up;
      segments_[Pair(p, s)] = sum;
      sum += v;
      segments_[Pair(p, s) + 1] = sum;
    }
  }
}

void StackedColumnCalcGraphData::Recalculate() { PlainSegments(); }

void StackedColumnCalcGraphData::GetValue(OBCD& out, int32_t point, int32_t series) { out = segments_[Pair(point, series) + 1]; }

void StackedColumnCalcGraphData::GetSegment(int32_t point, int32_t series, OBCD& bottom, OBCD& top) {
  bottom = segments_[Pair(point, series)];
  top = segments_[Pair(point, series) + 1];
}

void StackedColumnCalcGraphData::SetValue(int32_t point, int32_t series, OBCD top) {
  const OBCD d = ObcdMinus(top, segments_[Pair(point, series) + 1]);
  source_->SetValue(point, series, ObcdPlus(SourceValue(point, series), d));
  Recalculate();
}

// ---- Stacked100ColumnCalcGraphData ---------------------------------------------------------

Stacked100ColumnCalcGraphData::Stacked100ColumnCalcGraphData(CalcGraphData* source)
    : StackedColumnCalcGraphData(source) {
  totals_.assign(static_cast<size_t>(std::max(source_->GetPointCount(), 0)), ObcdZero());
  Stacked100ColumnCalcGraphData::Recalculate();
}

void Stacked100ColumnCalcGraphData::Recalculate() {
  // Scaling below works in place, so the segments must first be rebuilt raw; otherwise each call
  // would scale them again.
  PlainSegments();
  const int32_t seriesCount = GetSeriesCount();
  for (size_t p = 0; p < totals_.size(); ++p) {
    const int32_t point = static_cast<int32_t>(p);
    OBCD total = ObcdZero();
    for (int32_t s = 0; s < seriesCount; ++s)
      if (source_->HasValue(point, s)) total += ObcdAbs(SourceValue(point, s));
    totals_[p] = total;
    if (ObcdIsNearlyZero(total)) continue;
    // Absolute values make up the total: 3 and -1 give 4 and a factor of 25, hence tops at 75 and
    // -25.
    const OBCD factor = ObcdDivide(ObcdFromInt(100), total);
    for (int32_t s = 0; s < seriesCount; ++s) {
      segments_[Pair(point, s)] = ObcdMultiply(segments_[Pair(point, s)], factor);
      segments_[Pair(point, s) + 1] = ObcdMultiply(segments_[Pair(point, s) + 1], factor);
    }
  }
}

void Stacked100ColumnCalcGraphData::GetValueText(QVString& out, int32_t point, int32_t series) {
  OBCD v;
  GetValue(v, point, series);
  out = FormatChartValue(v, 4);
}

bool Stacked100ColumnCalcGraphData::IsEditable(int32_t point, int32_t series) {
  const OBCD& top = segments_[Pair(point, series) + 1];
  // A top at 100 or -100 already holds the whole absolute total on its side and would stay there
  // whatever the value became.
  if (ObcdIsNearlyZero(ObcdMinus(ObcdAbs(top), ObcdFromInt(100)))) return false;
  return source_->IsEditable(point, series);
}

void Stacked100ColumnCalcGraphData::SetValue(int32_t point, int32_t series, OBCD percentage) {
  if (!ObcdLess(-100, percentage) || !ObcdLess(percentage, 100)) return;
  const OBCD bottom = segments_[Pair(point, series)], top = segments_[Pair(point, series) + 1];
  const OBCD& t = totals_[static_cast<size_t>(point)];
  // The segments hold percentages, so the raw top and the raw value are recovered through the old
  // total.
  const OBCD topRaw = ObcdMultiply(Hundredth(top), t);
  const OBCD v = ObcdMultiply(Hundredth(ObcdMinus(top, bottom)), t);
  OBCD f = Hundredth(percentage);
  const OBCD d0 = ObcdMinus(ObcdMultiply(t, f), topRaw);
  // A negative value grows the total as it falls, which turns the divisor into 1 + f. With 3 and
  // -1, dragging -25 to -50 gives d0 = -1 and d = -1 / 0.5 = -2; the value becomes -3 of a total
  // of 6.
  if (ObcdLess(v, 0)) f = ObcdNegate(f);
  if (NearlyOne(f)) return;
  const OBCD d = ObcdDivide(d0, ObcdMinus(ObcdFromInt(1), f));
  source_->SetValue(point, series, ObcdPlus(v, d));
  Recalculate();
}

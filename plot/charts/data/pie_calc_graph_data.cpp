/*
 * Turns the absolute values of source series 0 into running sums divided by their total, so that
 * an entry of fractions_ is where a slice ends and the entry before it is where the slice starts.
 * Recalculate rebuilds fractions_ and total_ together, and shares are read from them, so a change
 * in the source shows only after the next Recalculate. SetValue works backwards from a wanted
 * share to a source value and then recalculates.
 */
#include "plot/charts/data/pie_calc_graph_data.h"

#include <algorithm>
#include <cstddef>

#include "numbers/obcd_text.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"

const OBCD& PieFullTurn() {
  static const OBCD value = [] {
    OBCD v;
    BcdFromText("6.28318530717958", &v);
    return v;
  }();
  return value;
}

PieCalcGraphData::PieCalcGraphData(CalcGraphData* source) : StackedCalcGraphData(source) {
  fractions_.assign(static_cast<size_t>(std::max(source_->GetPointCount(), 0)), ObcdZero());
  PieCalcGraphData::Recalculate();
}

void PieCalcGraphData::Recalculate() {
  OBCD running = ObcdZero();
  for (size_t p = 0; p < fractions_.size(); ++p) {
    const int32_t point = static_cast<int32_t>(p);
    // A point without a value repeats the sum before it, which leaves its slice empty. Values 1,
    // -3 and 4 give the sums 1, 4 and 8.
    if (source_->HasValue(point, 0)) running += ObcdAbs(SourceValue(point, 0));
    fractions_[p] = running;
  }
  // Leaving here avoids dividing by zero and also keeps an empty vector, whose sum is 0, away from
  // back() below.
  if (ObcdIsNearlyZero(running)) {
    total_ = ObcdFromInt(1);
    return;
  }
  total_ = running;
  const OBCD inverse = ObcdDivide(ObcdFromInt(1), running);
  for (size_t p = 0; p + 1 < fractions_.size(); ++p) fractions_[p] = ObcdMultiply(fractions_[p], inverse);
  // Set outright, because multiplying by a rounded inverse could miss 1.
  fractions_.back() = ObcdFromInt(1);
}

OBCD PieCalcGraphData::StartOf(int32_t point) const {
  return point > 0 && static_cast<size_t>(point) <= fractions_.size() ? fractions_[static_cast<size_t>(point - 1)]
                                                                       : ObcdZero();
}

void PieCalcGraphData::GetValue(OBCD& out, int32_t point, int32_t) {
  out = point >= 0 && static_cast<size_t>(point) < fractions_.size() ? fractions_[static_cast<size_t>(point)]
                                                                      : ObcdZero();
}

void PieCalcGraphData::GetDataValue(OBCD& out, int32_t point, int32_t series) {
  OBCD end;
  GetValue(end, point, series);
  out = ObcdTimesInt(ObcdMinus(end, StartOf(point)), 100);
}

void PieCalcGraphData::GetValueText(QVString& out, int32_t point, int32_t series) {
  CalcGraphDataRef base;
  GetBaseData(base);
  OBCD raw;
  base->GetValue(raw, point, series);
  base->ToDataValue(point, series, raw);
  out = FormatChartValue(raw, 4);
  out.AppendCString("  ");
  OBCD percent;
  GetDataValue(percent, point, series);
  char text[kObcdTextSize];
  ObcdFormatRounded(percent, text, 1);
  out.AppendCString(text);
  out.AppendCString("%");
}

bool PieCalcGraphData::IsEditable(int32_t point, int32_t series) {
  OBCD end;
  GetValue(end, point, series);
  // A slice that is the whole pie stays at 100% whatever its value, so dragging it could change
  // nothing.
  if (ObcdIsNearlyZero(ObcdMinus(ObcdMinus(end, StartOf(point)), ObcdFromInt(1)))) return false;
  return source_->IsEditable(point, series);
}

void PieCalcGraphData::SetValue(int32_t point, int32_t series, OBCD newEnd) {
  if (point < 0 || static_cast<size_t>(point) >= fractions_.size()) return;
  const OBCD start = StartOf(point);
  const OBCD oldShare = ObcdMinus(fractions_[static_cast<size_t>(point)], start);
  const OBCD share = ObcdAbs(ObcdMinus(newEnd, start));
  const OBCD rest = ObcdMinus(ObcdFromInt(1), share);
  if (ObcdIsNearlyZero(rest)) return;
  // Solves (old + change) / (total + change) = share. For values 1, -3 and 4, moving point 1's end
  // to 0.625 asks for 0.5 instead of 0.375: change is 8 * 0.125 / 0.5 = 2, -3 becomes -5, and the
  // new total is 10.
  const OBCD change = ObcdDivide(ObcdMultiply(total_, ObcdMinus(share, oldShare)), rest);
  const OBCD oldAbsolute = ObcdMultiply(oldShare, total_);
  OBCD value = ObcdPlus(oldAbsolute, change);
  if (ObcdIsNegative(SourceValue(point, 0))) value = ObcdNegate(value);
  source_->SetValue(point, series, value);
  Recalculate();
}

void PieCalcGraphData::GetValueAtAngle(OBCD& out, const OBCD& x, const OBCD& y) {
  OBCD f = ObcdDivide(ObcdAtan2(y, x), PieFullTurn());
  // The lower half plane gives negative angles: straight down is -0.25 of a turn and becomes 0.75.
  if (ObcdIsNegative(f)) f = ObcdPlus(f, ObcdFromInt(1));
  out = ObcdMultiply(f, total_);
}

/*
 * Sorts the values of the source's series 0 into bins of equal width and presents each occupied
 * bin as a point whose value is its frequency. Recalculate first settles width, start and count in
 * ComputeBinning and then fills a new bin table. Bounds stay in plotted units and are unscaled
 * only for labels and tables. A point is an entry of the table, not a bin number; GetPointBin
 * leads from one to the other.
 */
#include "plot/charts/data/histogram_calc_graph_data.h"

#include <algorithm>

#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/math_input_array.h"
#include "mathobjects/string_math_object.h"
#include "numbers/obcd_value_services.h"
#include "numbers/obcd_value_text.h"
#include "numbers/obcd_values.h"
#include "plot/charts/data/chart_environment.h"
#include "sheet/model/charts/chart_settings.h"

namespace {

OBCD Half(const OBCD& v) { return ObcdMultiply(v, ObcdDivideByInt(ObcdFromInt(1), 2)); }

// A bound as the labels and tables show it: fitted to 8 characters.
QVString BoundText(const OBCD& v) {
  char text[kObcdTextSize];
  if (ObcdKindClass(v) == kBcdClassFinite)
    FormatNumberToWidth(v, text, 8, 2, 1);
  else
    ObcdFormat(v, text);
  return QVString(text);
}

}  // namespace

HistogramCalcGraphData::HistogramCalcGraphData(CalcGraphData* source) : DerivedCalcGraphData(source) {
  HistogramCalcGraphData::Recalculate();
}

bool HistogramCalcGraphData::Refresh() {
  const bool changed = source_->Refresh();
  Recalculate();
  return changed;
}

// The first value found sets both ends. Without one, min and max are left untouched, which SetBins
// relies on for its preset maximum.
bool HistogramCalcGraphData::GetValueRange(OBCD& min, OBCD& max) {
  bool any = false;
  for (int32_t p = 0; p < source_->GetPointCount(); ++p) {
    if (!source_->HasValue(p, 0)) continue;
    OBCD v;
    source_->GetValue(v, p, 0);
    if (!any || ObcdLess(v, min)) min = v;
    if (!any || ObcdGreater(v, max)) max = v;
    any = true;
  }
  return any;
}

bool HistogramCalcGraphData::HasValueOffStep(const OBCD& w) {
  for (int32_t p = 0; p < source_->GetPointCount(); ++p) {
    if (!source_->HasValue(p, 0)) continue;
    OBCD v;
    source_->GetValue(v, p, 0);
    // Tests whether v is a multiple of w: for w 10, 25 leaves 5 and counts as off step. The
    // nearly-zero test absorbs rounding in the division.
    if (!ObcdIsNearlyZero(ObcdMinus(v, ObcdMultiply(ObcdFloorValue(ObcdDivide(v, w)), w)))) return true;
  }
  return false;
}

// Starts from the power of ten at or below the spread and refines it only if some value is not a
// multiple of it. For values from 12 to 47 the spread is 35 and w is 10; 12 is off step and r is
// 3.5, so the width becomes 5. Equal values skip the logarithm of zero: if all are 7, w is 10, r
// is 0 and the width is 1.
OBCD HistogramCalcGraphData::ChooseBinWidth(const OBCD& min, const OBCD& max) {
  const OBCD d = ObcdMinus(max, min);
  // Equal values: the power rule's width 10, then the refinement.
  OBCD w = ObcdIsZero(d) ? ObcdFromInt(10) : ObcdPowPlain(ObcdFromInt(10), ObcdFloorValue(ObcdLog10(d)));
  if (!HasValueOffStep(w)) return w;
  const OBCD r = ObcdDivide(d, w);
  // The limits are 1.1, 2.1 and 5.1.
  static const OBCD kOneTenth = ObcdDivideByInt(ObcdFromInt(11), 10), kTwoTenth = ObcdDivideByInt(ObcdFromInt(21), 10),
                    kFiveTenth = ObcdDivideByInt(ObcdFromInt(51), 10);
  if (ObcdLess(r, kOneTenth)) return ObcdDivideByInt(w, 10);
  if (ObcdLess(r, kTwoTenth)) return ObcdDivideByInt(w, 5);
  if (ObcdLess(r, kFiveTenth)) return ObcdDivideByInt(w, 2);
  return w;
}

void HistogramCalcGraphData::ComputeBinning() {
  OBCD min, max;
  if (!GetValueRange(min, max)) {
    // Without values, automatic binning falls back to one bin from 0 to 1, while bins set by hand
    // keep their settings.
    if (autoBins_ != 0) {
      binWidth_ = ObcdFromInt(1);
      binStart_ = ObcdZero();
      binCount_ = 1;
    }
    return;
  }
  if (autoBins_ == 0) {
    const OBCD half = Half(binWidth_);
    // The added half width gives a value on the last boundary a bin of its own: start 0, width 5
    // and maximum 10 give 3 bins, and 10 falls in bin 2.
    binCount_ = ObcdToIntClamped(ObcdCeilValue(ObcdDivide(ObcdMinus(ObcdPlus(max, half), binStart_), binWidth_)));
    return;
  }
  binWidth_ = ChooseBinWidth(min, max);
  const OBCD half = Half(binWidth_);
  OBCD s = ObcdMinus(min, half);
  // Keeps the axis from starting below zero when every value is positive: minimum 1 with width 5
  // would give -1.5.
  if (ObcdIsNegative(s) && ObcdGreater(min, 0)) s = ObcdZero();
  // The start is rounded down to a multiple of half the width. For 12 to 47 with width 5, s is
  // 9.5, the start 7.5 and the count 8. The start lies less than half a width below s, and the
  // half added to max makes up for that, so the largest value still falls inside.
  binStart_ = ObcdMultiply(ObcdFloorValue(ObcdDivide(s, half)), half);
  binCount_ = ObcdToIntClamped(ObcdCeilValue(ObcdDivide(ObcdMinus(ObcdPlus(max, half), s), binWidth_)));
}

// A value on a boundary belongs to the upper bin. A value below the start gets a negative number:
// start 10, width 5, value 7 gives -1.
int32_t HistogramCalcGraphData::BinOf(const OBCD& v) const {
  return ObcdToIntClamped(ObcdFloorValue(ObcdDivide(ObcdMinus(v, binStart_), binWidth_)));
}

void HistogramCalcGraphData::Recalculate() {
  ComputeBinning();
  // The colour is saved before the table is replaced, so a recalculation keeps the colour of the
  // first entry for all new bins.
  const uint16_t colour = bins_ != nullptr && bins_->Capacity() > 0 ? bins_->At(0).colour : 0x633F;
  bins_ = std::make_unique<HistogramBinTable>(20, 0);
  // A range split along its points counts its first and last point only.
  bool endpoints = false;
  if (static_cast<int32_t>(source_->GetAreaCount()) >= SpreadGraphAreaThreshold()) {
    CalcGraphDataRef base;
    source_->GetBaseData(base);
    SpreadGraphDefinition definition;
    (base ? base.Get() : source_.Get())->GetDefinition(definition);
    endpoints = source_->GetAreaMode() == (definition.seriesInRows == 0 ? 1u : 2u);
  }
  const int32_t count = source_->GetPointCount();
  for (int32_t i = 0; i < count; ++i) {
    if ((endpoints && i != 0 && i != count - 1) || !source_->HasValue(i, 0)) continue;
    OBCD v;
    source_->GetValue(v, i, 0);
    const int32_t k = BinOf(v);
    // An entry is made only when a value falls in its bin, so empty bins never become points.
    if (HistogramBin* bin = bins_->FindKey(k))
      ++bin->frequency;
    else
      bins_->Insert(k, 1, colour);
  }
}

// Checks both numbers before changing anything, since BinOf divides by the width. Only the
// parameters change here; the table keeps its old counts until Recalculate runs.
bool HistogramCalcGraphData::SetBins(const OBCD& start, const OBCD& width) {
  if (ObcdKindClass(width) != kBcdClassFinite || !ObcdGreater(width, 0) || ObcdKindClass(start) != kBcdClassFinite)
    return false;
  binStart_ = start;
  binWidth_ = width;
  OBCD min, max = ObcdZero();
  GetValueRange(min, max);
  // A start above the largest value is moved onto it, so that value lands in bin 0.
  if (ObcdGreater(binStart_, max)) binStart_ = max;
  autoBins_ = 0;
  return true;
}

void HistogramCalcGraphData::GetBinBounds(int32_t bin, OBCD& low, OBCD& high) const {
  low = ObcdPlus(binStart_, ObcdTimesInt(binWidth_, bin));
  high = ObcdPlus(low, binWidth_);
}

int32_t HistogramCalcGraphData::GetPointBin(int32_t point) const {
  // The fallback 0 is also a real bin number, so the caller cannot tell a bad point from bin 0.
  return bins_ != nullptr && point >= 0 && point < bins_->Count() ? bins_->At(point).key : 0;
}

uint16_t HistogramCalcGraphData::GetBinColour(int32_t point) const {
  // Checked against the capacity, not the count, because unused entries carry a colour too;
  // Recalculate reads entry 0 even when the table is empty.
  return bins_ != nullptr && point >= 0 && point < bins_->Capacity() ? bins_->At(point).colour : 0;
}

void HistogramCalcGraphData::SetBinColours(uint16_t colour) {
  if (bins_ == nullptr) return;
  for (int32_t i = 0; i < bins_->Capacity(); ++i) bins_->At(i).colour = colour;
}

void HistogramCalcGraphData::GetValue(OBCD& out, int32_t point, int32_t) {
  const bool in = bins_ != nullptr && point >= 0 && point < bins_->Count();
  out = ObcdFromInt(in ? static_cast<int32_t>(bins_->At(point).frequency) : 0);
}

// Leaves out ToDataValue, which would apply the source's scaling to a frequency, a plain count.
void HistogramCalcGraphData::GetValueText(QVString& out, int32_t point, int32_t series) {
  OBCD v;
  GetValue(v, point, series);
  out = FormatChartValue(v, 4);
}

void HistogramCalcGraphData::GetPointLabel(QVString& out, int32_t point) {
  OBCD low, high;
  GetBinBounds(GetPointBin(point), low, high);
  UnscaleY(low);
  UnscaleY(high);
  out = BoundText(low);
  out.AppendCString("..");
  out.Append(BoundText(high));
}

// Up to 100 bins get a row each, empty ones included; beyond that only occupied bins are listed.
// At least one row is always made.
void HistogramCalcGraphData::MakeTable(LMORef& out, int32_t series) {
  const int32_t entries = GetPointCount();
  const bool full = binCount_ <= 100;
  const int32_t rows = std::max(full ? binCount_ : entries, 1);
  auto* grid = new SMathInputArray(static_cast<int16_t>(std::min(rows, 32767)), 3);
  const auto bounds = [&](int32_t row, int32_t bin) {
    OBCD low, high;
    GetBinBounds(bin, low, high);
    UnscaleY(low);
    UnscaleY(high);
    grid->SetCell(static_cast<int16_t>(row), 0, LMORef(new StringMathObject(FormatChartValue(low, 4))));
    grid->SetCell(static_cast<int16_t>(row), 1, LMORef(new StringMathObject(FormatChartValue(high, 4))));
  };
  const auto frequency = [&](int32_t row, int32_t j) {
    QVString text;
    if (HasValue(j, series)) GetValueText(text, j, series);
    grid->SetCell(static_cast<int16_t>(row), 2, LMORef(new StringMathObject(text)));
  };
  if (full) {
    // Every row is first given "0", and the occupied ones are overwritten afterwards, so this pass
    // must come first.
    for (int32_t r = 0; r < rows; ++r) {
      bounds(r, r);
      grid->SetCell(static_cast<int16_t>(r), 2, LMORef(new StringMathObject(QVString("0"))));
    }
    for (int32_t j = 0; j < entries; ++j) {
      const int32_t k = GetPointBin(j);
      // Entries with a negative bin number, from values below the start, have no row and are left
      // out.
      if (k >= 0 && k < rows) frequency(k, j);
    }
  } else {
    for (int32_t j = 0; j < entries && j < rows; ++j) {
      bounds(j, GetPointBin(j));
      frequency(j, j);
    }
  }
  auto* matrix = new MatrixMathObject(LMORef(grid));
  matrix->Length = 1;
  out = LMORef(matrix);
}

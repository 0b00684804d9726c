// The y range of a View Window between the half-height and the full-height
// plot areas: the centre stays and the range grows or shrinks with the rows.
#include "algebra/core/output/number_text.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

namespace {

// Clearing the lowest bit keeps the row count even: a screen 528 dots high gives 400 rows.
int32_t FullRows() { return (platform::LcdHeight() - 128) & ~1; }
// The same height of 528 gives 421 / 2 = 210, less 25 is 185, made even as 184.
int32_t HalfRows() { return ((platform::LcdHeight() - 107) / 2 - 25) & ~1; }

bool IsFinite(const OBCD& x) { return BcdClassify(&x) == kBcdClassFinite; }

OBCD Normalised(OBCD x) {
  ObcdNormalize(x);
  return x;
}

OBCD Dot(const ViewWindowRecord& r, int32_t rows) { return Normalised(ObcdDivideByInt(ObcdMinus(r.ymax, r.ymin), rows)); }

}  // namespace

void ConvertYRangeBetweenLayouts(ViewWindowRecord& record, bool logY, bool fullToHalf, bool recomputeDot) {
  ConvertYRangeBetweenLayouts(record, logY, fullToHalf ? FullRows() : HalfRows(), fullToHalf ? HalfRows() : FullRows(),
                              recomputeDot);
}

void ConvertYRangeBetweenLayouts(ViewWindowRecord& record, bool logY, int32_t from, int32_t to, bool recomputeDot) {
  BcdEngineModeScope builtin;
  if (logY) {
    OBCD low = record.ymin, high = record.ymax;
    // Tested before any field is written, so a refused record comes back unchanged.
    if (BcdSign(&low) != 4 || BcdSign(&high) != 4) return;
    record.ymin = ViewLog10(record.ymin);
    record.ymax = ViewLog10(record.ymax);
    record.ydot = Dot(record, from);
  }
  if (recomputeDot) record.ydot = Dot(record, from);
  const OBCD centre = Normalised(ObcdDivideByInt(Normalised(ObcdPlus(record.ymin, record.ymax)), 2));
  const OBCD half = Normalised(ObcdDivideByInt(Normalised(ObcdIntTimes(to, record.ydot)), 2));
  record.ymin = Normalised(ObcdMinus(centre, half));
  record.ymax = Normalised(ObcdPlus(centre, half));
  if (logY) {
    record.ymin = ViewPow10(record.ymin);
    record.ymax = ViewPow10(record.ymax);
    record.ydot = Dot(record, from);
  }
  // The literal is split because the hex escape would otherwise take in 996 as further hex digits.
  // A bound that is not finite is left as it is.
  if (IsFinite(record.ymin) && CheckViewValueExponent(record.ymin) != 0) TextToObcd("-9.99999999999992\xe4\x04" "996", &record.ymin);
  if (IsFinite(record.ymax) && CheckViewValueExponent(record.ymax) != 0) TextToObcd("9.99999999999992\xe4\x04" "996", &record.ymax);
}

void AdjustViewWindowForLayout(ViewWindowRecord& record, bool toFull, bool toHalf, bool recomputeDot) {
  // Equal flags name no single direction, so the record stays untouched; otherwise toHalf alone
  // decides.
  if (toFull == toHalf) return;
  // A logarithmic axis is already held as logarithms in plotting form.
  ConvertYRangeBetweenLayouts(record, false, toHalf, recomputeDot);
}

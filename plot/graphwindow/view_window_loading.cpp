// The View Window in plotting form: loading with its checks, storing back,
// the resets to the Initial preset, and the axis flags from the setup.
#include <cstdio>

#include "algebra/core/output/number_text.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

bool IsFinite(const OBCD& x) { return BcdClassify(&x) == kBcdClassFinite; }

OBCD Normalised(OBCD x) {
  ObcdNormalize(x);
  return x;
}

// The dot of a range over so many pixels; true when it is lost next to
// bounds more than 12 decimal exponents larger (min + dot == min).
bool DotLost(const OBCD& min, const OBCD& max, const OBCD& dot) {
  // A dot that is not finite is left for DotCode to report.
  if (!IsFinite(dot)) return false;
  const int32_t e = BcdGetExponent(&dot);
  // Both bounds must lie far above the dot before the addition is tried. A range with one small
  // bound therefore passes, however large the other is.
  if (BcdGetExponent(&min) - e <= 12 || BcdGetExponent(&max) - e <= 12) return false;
  return ObcdEqual(ObcdPlus(min, dot), min) != 0;
}

// The scale of a logarithmic axis: one mark a decade below 20 decades, -1
// (marks by decades thinned) below half the plot's pixels, none beyond.
OBCD LogScale(const OBCD& min, const OBCD& max, int32_t pixels) {
  // The span is cut to whole decades first: 19.7 counts as 19 and gets 1, while 20.3 counts as 20
  // and gets -1 on a plot 400 pixels high. A reversed range gives a negative span and also gets 1;
  // DotCode rejects it later.
  OBCD span = Normalised(ObcdMinus(max, min));
  BcdIntPart(&span);
  OBCD scale;
  if (ObcdLess(span, 20)) BcdFromInt16(1, &scale);
  else if (ObcdLess(span, pixels / 2)) BcdFromInt16(-1, &scale);
  else BcdSetError(3, &scale);
  return scale;
}

// StoreViewWindow raises the bounds back to powers of ten, so a logarithmic range must survive
// that step.
bool PowersFinite(const OBCD& min, const OBCD& max) { return IsFinite(ViewPow10(min)) && IsFinite(ViewPow10(max)); }

// The final test of a dot: 84 not finite, 48 not positive, 81 for either
// when the range is empty or reversed.
uint32_t DotCode(const OBCD& min, const OBCD& max, const OBCD& dot) {
  // Equal bounds count as not ordered: 3 to 3 gives dot 0 and answers 81, not 48.
  const bool ordered = ObcdLess(min, max) != 0;
  if (!IsFinite(dot)) return ordered ? kViewOutOfRange : kViewMaxBelowMin;
  if (!ObcdGreater(dot, 0)) return ordered ? kViewInvalidValue : kViewMaxBelowMin;
  return 0;
}

}  // namespace

// Works on a local record and copies it to out only after the last check, so a caller's record is
// unchanged when a code comes back. The checks on plain values come first, then logarithms, dots,
// layout and scales, each step using the results of the one before.
uint32_t GraphPlotEngine::LoadViewWindow(ViewWindowRecord& out, bool fullHeight) {
  ViewWindowRecord r;
  if (uint32_t code = LoadViewWindowVariables(r)) return code;
  BcdEngineModeScope builtin;
  const bool xLog = IsViewWindowXLog() != 0, yLog = IsViewWindowYLog() != 0;
  if (xLog ? !(ObcdGreater(r.xmin, 0) && ObcdGreater(r.xmax, 0)) : false) return kViewLogNotPositive;
  if (yLog ? !(ObcdGreater(r.ymin, 0) && ObcdGreater(r.ymax, 0)) : false) return kViewLogNotPositive;
  // The stored scale of a logarithmic axis is not tested, because LogScale replaces it below.
  if ((!xLog && ObcdIsNegative(r.xscl)) || (!yLog && ObcdIsNegative(r.yscl))) return kViewNegativeScale;
  if (ObcdIsZero(r.tstep)) return kViewInvalidValue;

  // The plot area is set before the range checks, so this call has taken effect even if a later
  // check returns a code.
  SetPlotArea(fullHeight);
  // From here a logarithmic axis is held as exponents: bounds 1 and 1000 become 0 and 3.
  if (xLog) {
    r.xmin = ViewLog10(r.xmin);
    r.xmax = ViewLog10(r.xmax);
  }
  if (yLog) {
    r.ymin = ViewLog10(r.ymin);
    r.ymax = ViewLog10(r.ymax);
  }
  const int32_t w = platform::LcdWidth(), h = platform::LcdHeight();
  // The divisor is twice ViewWindowXHalfSpan, so a linear axis just recentred on load gets its own
  // dot back. A width of 320 gives 308.
  r.xdot = Normalised(ObcdDivideByInt(Normalised(ObcdMinus(r.xmax, r.xmin)), (w - 11) & ~1));
  if (DotLost(r.xmin, r.xmax, r.xdot)) return kViewInvalidRange;
  // The last terms add 0 for an even screen height and -1 for an odd one; a height of 528 gives
  // 184.
  const int32_t rows = (((h - 107) / 2 - 25) & ~1) + ((h - 128) & ~1) - h + 128;
  r.ydot = Normalised(ObcdDivideByInt(Normalised(ObcdMinus(r.ymax, r.ymin)), rows));
  if (DotLost(r.ymin, r.ymax, r.ydot)) return kViewInvalidRange;
  // The variables describe the half-height range, so a full-height plot widens y here. This must
  // follow the logarithms, since the layout step treats the bounds as linear.
  if (fullHeight || WindowFullHeight()) AdjustViewWindowForLayout(r, true, false, true);

  if (xLog) {
    r.xscl = LogScale(r.xmin, r.xmax, area_.width);
    if (!PowersFinite(r.xmin, r.xmax)) return kViewInvalidValue;
  }
  if (yLog) {
    r.yscl = LogScale(r.ymin, r.ymax, area_.height);
    if (!PowersFinite(r.ymin, r.ymax)) return kViewInvalidValue;
  }
  if (uint32_t code = DotCode(r.xmin, r.xmax, r.xdot)) return code;
  if (uint32_t code = DotCode(r.ymin, r.ymax, r.ydot)) return code;
  const bool rising = ObcdLess(r.tmin, r.tmax) != 0, falling = ObcdGreater(r.tmin, r.tmax) != 0;
  // The step must point from tmin to tmax: 0 to 360 with step -3 gets step 3. Equal ends leave the
  // sign alone.
  if ((rising && ObcdIsNegative(r.tstep)) || (falling && ObcdGreater(r.tstep, 0))) r.tstep = ObcdNegate(r.tstep);
  out = r;
  return 0;
}

// Uses the dots in the record without deriving them from the bounds, so callers must keep the two
// in step.
uint32_t CheckViewWindowRanges(const ViewWindowRecord& r) {
  BcdEngineModeScope builtin;
  for (const OBCD* v : {&r.xmin, &r.xmax, &r.ymin, &r.ymax})
    if (!IsFinite(*v)) return kViewOutOfRange;
  if (DotLost(r.xmin, r.xmax, r.xdot) || DotLost(r.ymin, r.ymax, r.ydot)) return kViewInvalidRange;
  if (uint32_t code = DotCode(r.xmin, r.xmax, r.xdot)) return code;
  return DotCode(r.ymin, r.ymax, r.ydot);
}

// Turns plotting form back into stored form in the caller's own record, which is therefore changed
// on return. The layout step comes before the powers of ten because it works on logarithms.
uint32_t GraphPlotEngine::StoreViewWindow(ViewWindowRecord& record) {
  if (WindowFullHeight()) AdjustViewWindowForLayout(record, false, true, true);
  {
    BcdEngineModeScope builtin;
    // The axis kind comes from axisFlags_, not from the setup, so those flags must match the form
    // the record is in.
    if (axisFlags_ & kAxisXLog) {
      record.xmin = ViewPow10(record.xmin);
      record.xmax = ViewPow10(record.xmax);
      // In plotting form the scale is only a mark code and the dot is measured in decades. The
      // stored values are read back so that writing the record does not overwrite them.
      shell::ReadSystemValue(kViewWindowTokens[2], record.xscl.b);
      shell::ReadSystemValue(kViewWindowTokens[3], record.xdot.b);
    }
    if (axisFlags_ & kAxisYLog) {
      record.ymin = ViewPow10(record.ymin);
      record.ymax = ViewPow10(record.ymax);
      shell::ReadSystemValue(kViewWindowTokens[6], record.yscl.b);
      shell::ReadSystemValue(kViewWindowTokens[7], record.ydot.b);
    }
  }
  StoreViewWindowVariables(record);
  return 0;
}

// Goes through StoreViewWindow, so the engine's layout and axis flags act on the preset;
// ResetViewWindowToInitial writes it directly.
void GraphPlotEngine::InitialiseViewWindow() {
  ViewWindowRecord r{};
  LoadViewWindowPreset(r, kPresetInitial);
  LoadTThetaPreset(r);
  StoreViewWindow(r);
}

void ResetViewWindowToInitial() {
  ViewWindowRecord r{};
  LoadViewWindowPreset(r, kPresetInitial);
  LoadTThetaPreset(r);
  StoreViewWindowVariables(r);
  // The flags are cleared after the preset is loaded, so an axis that was logarithmic was not
  // recentred there. With the flags clear, the next load recentres it.
  SetViewWindowXLog(0);
  SetViewWindowYLog(0);
}

void DoublesToNumbers(OBCD* a, OBCD* b, double x, double y) {
  // The largest double needs 309 digits before the point, plus sign, point and six decimals, which
  // fits in 400. Values below the sixth decimal are lost: 0.0000001 becomes 0.
  char text[400];
  std::snprintf(text, sizeof text, "%f", x);
  TextToObcd(text, a);
  std::snprintf(text, sizeof text, "%f", y);
  TextToObcd(text, b);
}

uint16_t BuildAxisFlagsWord() {
  using shell::GetSetupFlag;
  uint16_t flags = 0;
  // This bit is inverted: setup value 0 turns it on.
  if (GetSetupFlag(25) == 0) flags |= kAxisConnect;
  if (GetSetupFlag(22) == 1) flags |= kAxisDerivative;
  if (GetSetupFlag(14) == 1) flags |= kAxisCoordinates;
  if (GetSetupFlag(17) == 1) flags |= kAxisNames;
  if (GetSetupFlag(13) == 1) flags |= kAxisFormula;
  if (GetSetupFlag(21) == 1) flags |= kAxisByte21;
  if (GetSetupFlag(16) != 0) flags |= kAxisShown;
  if (GetSetupFlag(15) == 1 || GetSetupFlag(15) == 2) flags |= kAxisGrid;
  if (GetSetupFlag(18) == 1) flags |= kAxisLeadingCursor;
  // StoreViewWindow tests these two bits in axisFlags_ to decide which bounds to raise to powers
  // of ten.
  if (IsViewWindowXLog()) flags |= kAxisXLog;
  if (IsViewWindowYLog()) flags |= kAxisYLog;
  return flags;
}

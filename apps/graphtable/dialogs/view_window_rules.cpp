/*
 * Keeps the values of a View Window consistent while they are edited, and checks them before they
 * are stored. Each edit goes through ApplyViewWindowEdit, which adjusts the dependent value while
 * the caller still has to store the typed number. On OK the record passes CheckViewWindowRecord,
 * which may narrow its y range, and then goes to StoreCheckedViewWindow. The y range is edited in
 * full-height form when the graph is full height, but checked and stored in half-height form.
 */
#include "apps/graphtable/dialogs/view_window_rules.h"

#include "algebra/core/output/number_text.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"

namespace graphtable {

namespace {

// Works on its own copy, so the caller's operand stays as it was.
OBCD NormalisedValue(OBCD x) {
  ObcdNormalize(x);
  return x;
}

// (max - min) / pixels, normalised at each step.
OBCD DotOf(const OBCD& min, const OBCD& max, int32_t pixels) {
  // With 308 pixels, a range from -7.7 to 7.7 gives 15.4 / 308 = 0.05.
  return NormalisedValue(ObcdDivideByInt(NormalisedValue(ObcdMinus(max, min)), pixels));
}

// min + dot × pixels: the range end a typed dot gives; 84 when it is out of range.
uint32_t MoveRangeEnd(const OBCD& min, OBCD& max, const OBCD& dot, int32_t pixels) {
  // The inverse of DotOf with min held fixed: from -7.7, a dot of 0.1 over 308 pixels puts max at
  // 23.1. max is assigned only after the check, so a refused dot leaves the range unchanged.
  const OBCD end = NormalisedValue(ObcdPlus(min, NormalisedValue(ObcdIntTimes(pixels, dot))));
  if (uint32_t code = CheckViewWindowValueRange(end)) return code;
  max = end;
  return 0;
}

// The step negated when its sign disagrees with the order of low and high.
void FollowOrder(const OBCD& low, const OBCD& high, OBCD& step) {
  // For 0 to 360 a step of -5 becomes 5; with equal ends or a zero step nothing changes.
  if ((ObcdGreater(low, high) && ObcdGreater(step, 0)) || (ObcdLess(low, high) && ObcdIsNegative(step)))
    step = ObcdNegate(step);
}

// Sets a "ViewWindow" log flag for a scope, back to what it was on leaving.
class LogFlagScope {
 public:
  LogFlagScope(uint8_t (*get)(), void (*set)(uint8_t), bool value) : set_(set), old_(get()) {
    // Compared as truth values, so a nonzero byte already counts as set and is left alone;
    // otherwise the exact old byte is put back.
    changed_ = (old_ != 0) != value;
    if (changed_) set_(value ? 1 : 0);
  }
  ~LogFlagScope() {
    if (changed_) set_(old_);
  }
  LogFlagScope(const LogFlagScope&) = delete;
  LogFlagScope& operator=(const LogFlagScope&) = delete;

 private:
  void (*set_)(uint8_t);
  uint8_t old_;
  bool changed_ = false;
};

}  // namespace

// Clearing the lowest bit makes the count even: a width of 320 gives 309, then 308.
int32_t ViewWindowXPixels() { return (platform::LcdWidth() - 11) & ~1; }

int32_t ViewWindowYPixels(bool fullHeight) {
  const int32_t h = platform::LcdHeight();
  const int32_t full = (h - 128) & ~1;
  if (fullHeight) return full;
  // The last two terms add 0 for an even screen height and -1 for an odd one: 528 gives 184, 529
  // gives 185.
  return (((h - 107) / 2 - 25) & ~1) + full - (h - 128);
}

uint32_t CheckViewWindowValueRange(const OBCD& number) {
  // Infinite and undefined values are refused before the exponent is looked at.
  if (BcdClassify(&number) != kBcdClassFinite) return kViewOutOfRange;
  return CheckViewValueExponent(number);
}

uint32_t ApplyViewWindowEdit(ViewWindowRecord& values, const OBCD& number, int row, bool fullHeight) {
  if (uint32_t code = CheckViewWindowValueRange(number)) return code;
  BcdEngineModeScope builtin;
  switch (row) {
    // The record still holds the old end here, so the typed number is passed in its place.
    case kRowXMin: values.xdot = DotOf(number, values.xmax, ViewWindowXPixels()); break;
    case kRowXMax: values.xdot = DotOf(values.xmin, number, ViewWindowXPixels()); break;
    case kRowXDot: return MoveRangeEnd(values.xmin, values.xmax, number, ViewWindowXPixels());
    case kRowYMin: values.ydot = DotOf(number, values.ymax, ViewWindowYPixels(fullHeight)); break;
    case kRowYMax: values.ydot = DotOf(values.ymin, number, ViewWindowYPixels(fullHeight)); break;
    case kRowYDot: return MoveRangeEnd(values.ymin, values.ymax, number, ViewWindowYPixels(fullHeight));
    case kRowTMin: FollowOrder(number, values.tmax, values.tstep); break;
    case kRowTMax: FollowOrder(values.tmin, number, values.tstep); break;
    // The scales and the t-theta step have no dependent value; for them the range check is all
    // that applies.
    default: break;
  }
  return 0;
}

uint32_t CheckViewWindowRecord(ViewWindowRecord& values, bool xLog, bool yLog, bool fullHeight) {
  BcdEngineModeScope builtin;
  // Tested on the values as edited, before the narrowing below changes the y range.
  if (xLog && !(ObcdGreater(values.xmin, 0) && ObcdGreater(values.xmax, 0))) return kViewLogNotPositive;
  if (yLog && !(ObcdGreater(values.ymin, 0) && ObcdGreater(values.ymax, 0))) return kViewLogNotPositive;
  // Narrowed on a copy, so that a refused OK followed by another does not
  // narrow twice.
  ViewWindowRecord r = values;
  if (fullHeight) ConvertYRangeBetweenLayouts(r, yLog, true, true);
  // Equal ends are refused too, and y is judged after narrowing.
  if (!ObcdLess(r.xmin, r.xmax) || !ObcdLess(r.ymin, r.ymax)) return kViewMaxBelowMin;
  if (ObcdIsZero(r.tstep)) return kViewInvalidValue;
  // 0 to 360 with a step of -5 is refused; equal ends accept either sign.
  if ((ObcdLess(r.tmin, r.tmax) && ObcdIsNegative(r.tstep)) || (ObcdGreater(r.tmin, r.tmax) && ObcdGreater(r.tstep, 0)))
    return kViewInvalidValue;
  if (ObcdIsNegative(r.xscl) || ObcdIsNegative(r.yscl)) return kViewNegativeScale;
  values = r;
  return 0;
}

uint32_t CheckViewWindow3DRecord(const ViewWindow3DValues& v) {
  if (!ObcdLess(v.xmin3D, v.xmax3D) || !ObcdLess(v.ymin3D, v.ymax3D) || !ObcdLess(v.zmin3D, v.zmax3D))
    return kViewMaxBelowMin;
  for (const OBCD* grid : {&v.xgrid3D, &v.ygrid3D}) {
    if (!ObcdGreater(*grid, 0)) return kViewOutOfRange;
    // The conversion takes a non-const pointer, so it gets a copy. Only the integer part counts:
    // 100.5 passes as 100, 1.9 fails as 1.
    OBCD whole = *grid;
    int32_t count = 0;
    if (uint32_t code = BcdToInt32(&whole, &count)) return code;
    if (count < 2 || count > 100) return kViewOutOfRange;
  }
  if (ObcdLess(v.anglePhi, 0) || ObcdGreater(v.anglePhi, 360)) return kViewInvalidValue;
  // -180 is excluded and 180 included, so the same direction has only one accepted value.
  if (ObcdLessOrEqual(v.angleTheta, -180) || ObcdGreater(v.angleTheta, 180)) return kViewInvalidValue;
  return 0;
}

// Nothing is checked here: pass the record as CheckViewWindowRecord left it, already narrowed for
// a full-height graph.
void StoreCheckedViewWindow(const ViewWindowRecord& values, bool xLog, bool yLog, bool autoOn) {
  SetViewWindowXLog(xLog ? 1 : 0);
  SetViewWindowYLog(yLog ? 1 : 0);
  SetViewWindowStateFlag(autoOn ? 1 : 0);
  StoreViewWindowVariables(values);
  KeepOriginalViewWindow(values, true);
}

void ApplyViewWindowPreset(ViewWindowRecord& values, uint32_t command, bool xLog, bool yLog, bool fullHeight) {
  // Both scopes must exist before the preset is loaded, since it reads the stored flags rather
  // than the parameters.
  LogFlagScope xScope(IsViewWindowXLog, SetViewWindowXLog, xLog);
  LogFlagScope yScope(IsViewWindowYLog, SetViewWindowYLog, yLog);
  LoadViewWindowPreset(values, command);
  LoadTThetaPreset(values);
  if (xLog) {
    TextToObcd("1", &values.xmin);
    TextToObcd("1000", &values.xmax);
  }
  if (yLog) {
    TextToObcd("1", &values.ymin);
    TextToObcd("1000", &values.ymax);
  }
  // Comes last so that a logarithmic 1 to 1000 range is widened as well; the false here is the
  // opposite direction to the narrowing on OK.
  if (fullHeight) ConvertYRangeBetweenLayouts(values, yLog, false, true);
}

}  // namespace graphtable

// The plot area and the conversions between world values and the pixels of
// the graph layers, with the parameter operations and the View Window tests.
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "system/setup_flags.h"

namespace {

// Lays out the plot rectangle and converts between its pixels and decimal world values in both
// directions. SetPlotArea has to run before the pixel conversions, which count dots from the edges
// in area_. The window's lower limit and dot size drive both directions, and on a logarithmic axis
// both are exponents, not real values. World-to-pixel calls end in XToPixel or YToPixel, which
// return an outside code and hand the pixel back through a pointer. The decade and scale-mark
// tests load the View Window variables afresh instead of using the engine's viewWindow_.
constexpr int32_t kMargin = 100;

OBCD Normalised(OBCD x) {
  ObcdNormalize(x);
  return x;
}

bool IsFinite(const OBCD& x) { return BcdClassify(&x) == kBcdClassFinite; }

// min + n × dot with the residue at the axis removed; 10^v on a logarithmic
// axis.
OBCD PixelToWorld(int32_t n, const OBCD& min, const OBCD& dot, bool logarithmic) {
  BcdEngineModeScope builtin;
  OBCD v = Normalised(ObcdIntTimes(static_cast<int16_t>(n), dot));
  v = Normalised(ObcdPlus(v, min));
  // Must come before the power of ten: on a logarithmic axis v is still an exponent here, and a
  // leftover residue would keep 10^0 from being exactly 1.
  SnapToZeroRelative(v, dot);
  if (logarithmic) v = ViewPow10(v);
  return v;
}

// (v - min) / dot as a rounded 32-bit count; false when the count is not a
// finite number (*finite false) or does not fit (*positive tells its side).
bool DotCount(OBCD v, const OBCD& min, const OBCD& dot, bool logarithmic, int32_t* n, bool* finite, bool* positive) {
  BcdEngineModeScope builtin;
  if (logarithmic) v = ViewLog10(v);
  v = Normalised(ObcdDivide(ObcdMinus(v, min), dot));
  *finite = IsFinite(v);
  // *positive and *n are left unset on this path, so callers must look at *finite first.
  if (!*finite) return false;
  *positive = ObcdGreater(v, 0) != 0;
  // The side was taken before rounding, so it is still known when the count does not fit 32 bits.
  BcdRoundToInteger(&v);
  return BcdToInt32(&v, n) == 0;
}

}  // namespace

bool GraphPlotEngine::WindowFullHeight() const { return window_ != nullptr && GraphWindowIsFullHeight(window_); }

void GraphPlotEngine::SetPlotArea(bool fullHeight) {
  const int32_t w = platform::LcdWidth(), h = platform::LcdHeight();
  area_.right = static_cast<int16_t>(w - 10);
  // Rounds the span down to an even number of pixels: a display 320 wide gives right 310, left 2
  // and width 308. Both edges belong to the area, so it has width + 1 columns.
  area_.left = static_cast<int16_t>(w - ((w - 11) & ~1) - 10);
  area_.top = static_cast<int16_t>(h - ((h - 128) & ~1) - 128);
  // The window can force full height even when the argument is false. For a height of 528 the
  // bottom is row 400 at full height and 184 otherwise.
  area_.bottom = static_cast<int16_t>(fullHeight || WindowFullHeight() ? h - 128 : ((h - 107) / 2 - 25) & ~1);
  area_.width = static_cast<int16_t>(area_.right - area_.left);
  area_.height = static_cast<int16_t>(area_.bottom - area_.top);
}

void GraphPlotEngine::PixelToWorldX(OBCD* out, uint16_t column) const {
  *out = PixelToWorld(column - area_.left, viewWindow_.xmin, viewWindow_.xdot, (axisFlags_ & kAxisXLog) != 0);
}

// Rows grow downwards while y grows upwards, so dots are counted up from the bottom edge.
void GraphPlotEngine::PixelToWorldY(OBCD* out, uint16_t row) const {
  *out = PixelToWorld(area_.bottom - row, viewWindow_.ymin, viewWindow_.ydot, (axisFlags_ & kAxisYLog) != 0);
}

// With xmin -6.3 and xdot 0.1, x = 0 gives n = 63, hence column left + 63. *column stays untouched
// when there is no usable count, but is written for a pixel that merely lies outside.
uint32_t GraphPlotEngine::XToPixel(int32_t* column, const OBCD& x, int32_t margin) const {
  int32_t n = 0;
  bool finite = false, positive = false;
  if (!DotCount(x, viewWindow_.xmin, viewWindow_.xdot, (axisFlags_ & kAxisXLog) != 0, &n, &finite, &positive))
    return !finite ? kOutsideXNotFinite : positive ? kOutsideRight : kOutsideLeft;
  // Summed in 64 bits so that a count near the 32-bit limit cannot wrap and pass the edge tests
  // below.
  const int64_t c = int64_t{area_.left} + n;
  *column = static_cast<int32_t>(c);
  if (c > area_.right + margin) return kOutsideRight;
  if (c < area_.left - margin) return kOutsideLeft;
  return kOutsideNone;
}

uint32_t GraphPlotEngine::YToPixel(int32_t* row, const OBCD& y, const OBCD& ymin, const OBCD& ydot,
                                   int32_t margin) const {
  int32_t n = 0;
  bool finite = false, positive = false;
  if (!DotCount(y, ymin, ydot, (axisFlags_ & kAxisYLog) != 0, &n, &finite, &positive))
    return !finite ? kOutsideYNotFinite : positive ? kOutsideAbove : kOutsideBelow;
  const int64_t r = int64_t{area_.bottom} - n;
  *row = static_cast<int32_t>(r);
  if (r < area_.top - margin) return kOutsideAbove;
  if (r > area_.bottom + margin) return kOutsideBelow;
  return kOutsideNone;
}

uint32_t GraphPlotEngine::WorldToPixelX(int32_t* column, const OBCD& x) const { return XToPixel(column, x, 0); }

uint32_t GraphPlotEngine::WorldToPixelY(int32_t* row, const OBCD& y) const {
  return YToPixel(row, y, viewWindow_.ymin, viewWindow_.ydot, 0);
}

// Only the limits come from the record; the logarithmic flag is still the engine's, so the record
// must suit the current axis type.
uint32_t GraphPlotEngine::WorldToPixelYForRecord(int32_t* row, const OBCD& y, const ViewWindowRecord& record) const {
  return YToPixel(row, y, record.ymin, record.ydot, 0);
}

// A column up to 100 pixels beyond either edge still returns kOutsideNone, so the caller must cope
// with coordinates outside the area.
uint32_t GraphPlotEngine::WorldToPixelXWithMargin(int32_t* column, const OBCD& x) const {
  return XToPixel(column, x, kMargin);
}

uint32_t GraphPlotEngine::WorldToPixelYWithMargin(int32_t* row, const OBCD& y) const {
  return YToPixel(row, y, viewWindow_.ymin, viewWindow_.ydot, kMargin);
}

// Equal codes that are not in the list count as different, which makes the sweep sample every line
// of that step.
bool IsSameOutsideCode(uint32_t a, uint32_t b) {
  if (a != b) return false;
  switch (a) {
    case kOutsideNone: case kOutsideAbove: case kOutsideBelow: case kOutsideRight: case kOutsideLeft:
    case kOutsideYNotFinite: case kOutsideXNotFinite:
      return true;
    default:
      return false;
  }
}

int32_t GraphPlotEngine::StepIndexOfT(const OBCD& t) const {
  BcdEngineModeScope builtin;
  OBCD v = ObcdDivide(ObcdMinus(t, viewWindow_.tmin), viewWindow_.tstep);
  OBCD half;
  BcdSetHalf(&half);
  // Adding a half before cutting the fraction picks the nearest step: tmin 0, tstep 0.5 and t 1.3
  // give 2.6, then 3.1, then index 3.
  v = ObcdPlus(v, half);
  BcdIntPart(&v);
  return ObcdToIntSaturated(v);
}

// For a function of x the value is compared with the x limits; otherwise, or with no current
// graph, with the y limits. The limits themselves count as inside.
uint32_t GraphPlotEngine::IsValueOutsideView(const OBCD& value) const {
  const PlotGraphRecord* graph = point_ ? Graph(point_->graph) : nullptr;
  const bool ofX = graph != nullptr && (graph->typeFlags & kGraphFunctionOfX) != 0;
  const OBCD& low = ofX ? viewWindow_.xmin : viewWindow_.ymin;
  const OBCD& high = ofX ? viewWindow_.xmax : viewWindow_.ymax;
  return ObcdLess(value, low) || ObcdGreater(value, high) ? 12288 : 0;
}

uint32_t GraphPlotEngine::ClampToTRange(OBCD* value, OBCD* min, OBCD* max) const {
  *min = viewWindow_.tmin;
  *max = viewWindow_.tmax;
  // A null value is allowed and just fetches the two limits.
  if (value == nullptr) return 0;
  if (!ObcdIsNegative(viewWindow_.tstep)) {
    if (ObcdGreater(*value, *max)) *value = *max;
    else if (ObcdLess(*value, *min)) *value = *min;
  } else {
    // With a negative step tmin is the larger limit: for tmin 6 and tmax 0, a value of 7 becomes 6
    // and -1 becomes 0.
    if (ObcdGreater(*value, *min)) *value = *min;
    else if (ObcdLess(*value, *max)) *value = *max;
  }
  return 0;
}

void PolarToRectangular(OBCD* x, OBCD* y, const OBCD& r, const OBCD& theta) {
  const uint16_t unit = shell::GetSetupFlag(2);
  // The cosine and sine replace their argument in place, so each needs its own copy of theta. r is
  // read again after *x is written, so x must not refer to the same object as r.
  OBCD c = theta, s = theta;
  BcdCos(&c, unit);
  BcdSin(&s, unit);
  *x = Normalised(ObcdMultiply(c, r));
  *y = Normalised(ObcdMultiply(s, r));
}

namespace {

// Exponents equal, or the higher one a power of ten one decade up.
bool WithinOneDecade(int32_t lowExponent, const OBCD& high) {
  const int32_t highExponent = BcdGetExponent(&high);
  if (highExponent == lowExponent) return true;
  if (highExponent != lowExponent + 1) return false;
  OBCD fraction = ViewLog10(high);
  BcdFracPart(&fraction);
  // Only an exact power of ten has a whole logarithm: from 2, an upper limit of 10 passes, while
  // 20 has the same exponent but fails.
  return ObcdIsZero(fraction);
}

}  // namespace

bool IsXRangeWithinOneDecade() {
  ViewWindowRecord r;
  LoadViewWindowVariables(r);
  BcdEngineModeScope builtin;
  return WithinOneDecade(BcdGetExponent(&r.xmin), r.xmax);
}

bool GraphPlotEngine::IsYRangeWithinOneDecade() const {
  ViewWindowRecord r;
  LoadViewWindowVariables(r);
  BcdEngineModeScope builtin;
  // The stored form holds a logarithmic axis's real bounds.
  if (WindowFullHeight()) ConvertYRangeBetweenLayouts(r, IsViewWindowYLog() != 0, false, true);
  int32_t lowExponent = BcdGetExponent(&r.ymin);
  // A lower limit below 1 is treated as if its decade began at 1, so 0.05 to 10 passes.
  if (lowExponent < 0) lowExponent = 0;
  return WithinOneDecade(lowExponent, r.ymax);
}

bool AreScaleMarksSparse() {
  ViewWindowRecord r;
  LoadViewWindowVariables(r);
  BcdEngineModeScope builtin;
  const bool landscape = platform::IsLandscapeScreen();
  const OBCD xMarks = ObcdDivide(ObcdAbs(ObcdMinus(r.xmax, r.xmin)), r.xscl);
  const OBCD yMarks = ObcdDivide(ObcdAbs(ObcdMinus(r.ymax, r.ymin)), r.yscl);
  // Both axes must pass. An x range of -6.3 to 6.3 with scale 1 has 12.6 intervals and passes
  // either way, but 12.4 on the y axis passes only when the screen is not landscape.
  return ObcdLessOrEqual(xMarks, landscape ? 42 : 25) && ObcdLessOrEqual(yMarks, landscape ? 6 : 13);
}

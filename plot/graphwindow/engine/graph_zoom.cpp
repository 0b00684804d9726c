// Zoom and pan: each makes a new View Window from the current one (in the
// window's layout and plotting form), recomputes its dots from the plot
// area's size, checks it, keeps the view it replaces for Zoom Previous,
// stores it and draws.
#include <algorithm>

#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/view_window_record.h"

namespace {

constexpr uint32_t kZoomAuto = 3039, kZoomOriginal = 3040, kZoomSquare = 3041, kZoomRound = 3042,
                   kZoomInteger = 3043, kZoomPrevious = 3044;

// The codes of CheckViewWindowRanges.
bool IsViewCheckCode(uint32_t code) {
  // Separates a refused range from other errors: ApplyZoomCommand folds these codes into one,
  // while ZoomAtPoint turns them into 0.
  return code == kViewInvalidRange || code == kViewInvalidValue || code == kViewMaxBelowMin || code == kViewOutOfRange;
}

bool Finite(const OBCD& x) { return BcdClassify(&x) == kBcdClassFinite; }

OBCD Centre(const OBCD& low, const OBCD& high) { return ObcdDivideByInt(ObcdPlus(low, high), 2); }

// [centre - half, centre + half].
void SetRange(OBCD& low, OBCD& high, const OBCD& centre, const OBCD& half) {
  // low is written before high is computed, so centre and half must not refer to low; the callers
  // pass temporaries or separate locals.
  low = ObcdMinus(centre, half);
  high = ObcdPlus(centre, half);
}

}  // namespace

// The common end of the zooms and the pan. The dots are recomputed and the ranges checked before
// anything is stored, so a refused record leaves the stored view and the kept previous one as they
// were.
uint32_t GraphPlotEngine::CommitView(ViewWindowRecord& record, bool draw, bool keepPrevious) {
  // The span is divided by the full pixel count: 10 units over a width of 400 give a dot of 0.025.
  record.xdot = ObcdDivideByInt(ObcdMinus(record.xmax, record.xmin), area_.width);
  record.ydot = ObcdDivideByInt(ObcdMinus(record.ymax, record.ymin), area_.height);
  if (uint32_t code = CheckViewWindowRanges(record)) return code;
  if (keepPrevious) {
    // Has to come before StoreViewWindow, otherwise the new view would be kept as the previous
    // one. If the load fails, nothing is kept and the zoom still goes on.
    ViewWindowRecord current = viewWindow_;
    if (LoadViewWindow(current, false) == 0) KeepPreviousViewWindow(current);
  }
  ViewWindowRecord stored = record;
  StoreViewWindow(stored);
  if (draw) return RedrawGraphWindow();
  // Without a redraw the engine's own copy still has to be brought up to the stored view.
  LoadViewWindow(viewWindow_, false);
  return 0;
}

// Factors multiply the half spans about a fixed centre: 2 turns -5..5 into -10..10, and 0.5 turns
// it into -2.5..2.5. ZoomAtPoint takes its factors the opposite way.
uint32_t GraphPlotEngine::ZoomByFactors(const OBCD& kx, const OBCD& ky) {
  ViewWindowRecord r = viewWindow_;
  if (uint32_t code = LoadViewWindow(r, false)) return code;
  // Both half spans are taken before SetRange overwrites the limits they come from.
  const OBCD hx = ObcdMultiply(ObcdDivideByInt(ObcdMinus(r.xmax, r.xmin), 2), kx);
  const OBCD hy = ObcdMultiply(ObcdDivideByInt(ObcdMinus(r.ymax, r.ymin), 2), ky);
  SetRange(r.xmin, r.xmax, Centre(r.xmin, r.xmax), hx);
  SetRange(r.ymin, r.ymax, Centre(r.ymin, r.ymax), hy);
  return CommitView(r, true, true);
}

// Each case only edits the loaded record; the commit after the switch checks, stores and draws it.
// Leaving a case early therefore changes no stored limits through CommitView.
uint32_t GraphPlotEngine::ApplyZoomCommand(uint32_t command) {
  ViewWindowRecord r = viewWindow_;
  if (uint32_t code = LoadViewWindow(r, false)) return code;
  const OBCD height = ObcdFromInt(area_.height);
  switch (command) {
    case kZoomAuto: {
      // Must run first, because TrackedX and TrackedY report the extent gathered while measuring.
      if (uint32_t code = MeasureGraphs()) return code;
      OBCD low{}, high{};
      auto fit = [](OBCD& min, OBCD& max, const OBCD& a, const OBCD& b) {
        if (!Finite(a) || !Finite(b)) return;
        // A flat extent has no span of its own, so the axis keeps its present span around the
        // value: y = 3 in a range of -5..5 gives -2..8.
        if (ObcdEqual(a, b)) {
          SetRange(min, max, a, ObcdDivideByInt(ObcdMinus(max, min), 2));
        } else {
          min = a;
          max = b;
        }
      };
      if (TrackedX(&low, &high)) fit(r.xmin, r.xmax, low, high);
      if (TrackedY(&low, &high)) fit(r.ymin, r.ymax, low, high);
      break;
    }
    case kZoomOriginal:
    case kZoomPrevious:
      // With no view to restore the command ends quietly, without a commit or redraw.
      if ((command == kZoomOriginal ? RestoreOriginalViewWindow(r) : RestorePreviousViewWindow(r)) != 0) return 0;
      axisFlags_ = BuildAxisFlagsWord();
      break;
    case kZoomSquare: {
      // The y range stays and x takes its dot: y from -3 to 3 over 200 rows gives 0.03, so 400
      // columns around centre 0 run from -6 to 6.
      const OBCD ydot = ObcdDivide(ObcdMinus(r.ymax, r.ymin), height);
      SetRange(r.xmin, r.xmax, Centre(r.xmin, r.xmax), ObcdTimesInt(ydot, area_.width / 2));
      break;
    }
    case kZoomRound: {
      // Centres to 5 significant digits, dots to 2.
      auto round = [](OBCD& min, OBCD& max, const OBCD& dot, int32_t pixels) {
        // (rounding at digit n keeps n - 1 digits)
        OBCD c = Centre(min, max), d = dot;
        // Zero has no significant digits to round, so a centre of 0 stays as it is.
        if (Finite(c) && !ObcdIsZero(c)) ObcdRoundSignificant(c, 6);
        if (Finite(d) && !ObcdIsZero(d)) ObcdRoundSignificant(d, 3);
        // A zero dot would collapse the range to a single value.
        if (!Finite(c) || !Finite(d) || ObcdIsZero(d)) return false;
        SetRange(min, max, c, ObcdTimesInt(d, pixels / 2));
        return true;
      };
      if (!round(r.xmin, r.xmax, r.xdot, area_.width) || !round(r.ymin, r.ymax, r.ydot, area_.height))
        return kViewInvalidRange;
      break;
    }
    case kZoomInteger: {
      auto integer = [](OBCD& min, OBCD& max, int32_t pixels) {
        // Floor of the centre plus a half rounds to the nearest integer, halves upwards: 2.5 gives
        // 3 and -2.5 gives -2. Half the pixel count on each side then makes one dot one unit for
        // an even count; 400 pixels around 3 run from -197 to 203.
        const OBCD c = ObcdFloorValue(ObcdPlus(Centre(min, max), ObcdDivideByInt(ObcdFromInt(1), 2)));
        SetRange(min, max, c, ObcdFromInt(pixels / 2));
      };
      integer(r.xmin, r.xmax, area_.width);
      integer(r.ymin, r.ymax, area_.height);
      r.xscl = ObcdFromInt(10);
      r.yscl = ObcdFromInt(10);
      break;
    }
    default:
      // Relies on the preset commands being consecutive from kPresetInitial to kPresetStandard;
      // other commands return 0 with nothing changed.
      if (command < kPresetInitial || command > kPresetStandard) return 0;
      LoadViewWindowPreset(r, command);
      if (WindowFullHeight()) AdjustViewWindowForLayout(r, true, false, true);
      break;
  }
  const uint32_t code = CommitView(r, true, true);
  // Callers see a single code for a refused range, whichever limit check failed; a drawing error
  // passes through unchanged.
  return IsViewCheckCode(code) ? kViewInvalidRange : code;
}

// The corners may come in any order. A box without width or height is ignored, since it would give
// an empty range.
uint32_t GraphPlotEngine::ZoomToBox(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return 0;
  ViewWindowRecord r = viewWindow_;
  if (uint32_t code = LoadViewWindow(r, false)) return code;
  // The engine's conversions give the world values (logarithms on a
  // logarithmic axis, as the record holds them).
  PixelToWorldX(&r.xmin, static_cast<uint16_t>(left));
  PixelToWorldX(&r.xmax, static_cast<uint16_t>(right));
  // Rows count downwards, so the lower edge of the box gives ymin.
  PixelToWorldY(&r.ymin, static_cast<uint16_t>(bottom));
  PixelToWorldY(&r.ymax, static_cast<uint16_t>(top));
  // The record holds exponents on a logarithmic axis, so limits of 1 and 1000 are stored as 0 and
  // 3.
  if ((axisFlags_ & kAxisXLog) != 0) {
    r.xmin = ViewLog10(r.xmin);
    r.xmax = ViewLog10(r.xmax);
  }
  if ((axisFlags_ & kAxisYLog) != 0) {
    r.ymin = ViewLog10(r.ymin);
    r.ymax = ViewLog10(r.ymax);
  }
  return CommitView(r, true, true);
}

// Both ends of an axis move by the same amount, so the span is kept. With a dot of 0.05, dx = 20
// moves -5..5 to -4..6; a positive dy moves the view towards higher y.
uint32_t GraphPlotEngine::PanByPixels(int32_t dx, int32_t dy, bool draw) {
  ViewWindowRecord r = viewWindow_;
  if (uint32_t code = LoadViewWindow(r, false)) return code;
  const OBCD sx = ObcdTimesInt(r.xdot, dx), sy = ObcdTimesInt(r.ydot, dy);
  r.xmin = ObcdPlus(r.xmin, sx);
  r.xmax = ObcdPlus(r.xmax, sx);
  r.ymin = ObcdPlus(r.ymin, sy);
  r.ymax = ObcdPlus(r.ymax, sy);
  return CommitView(r, draw, true);
}

uint32_t GraphPlotEngine::ZoomAtPoint(const OBCD& kx, const OBCD& ky, int32_t column, int32_t row,
                                      bool keepPrevious) {
  ViewWindowRecord r = viewWindow_;
  if (LoadViewWindow(r, false) != 0) return 0;
  // The engine's view is replaced only for the two conversions and put back before CommitView,
  // which does its own loading.
  const ViewWindowRecord kept = viewWindow_;
  viewWindow_ = r;  // the pixel conversions use the loaded view
  OBCD x0{}, y0{};
  PixelToWorldX(&x0, static_cast<uint16_t>(column));
  PixelToWorldY(&y0, static_cast<uint16_t>(row));
  if ((axisFlags_ & kAxisXLog) != 0) x0 = ViewLog10(x0);
  if ((axisFlags_ & kAxisYLog) != 0) y0 = ViewLog10(y0);
  viewWindow_ = kept;
  const OBCD one = ObcdFromInt(1);
  // The reciprocal makes a factor above 1 shrink the range, so 2 halves it.
  const OBCD rx = ObcdDivide(one, kx), ry = ObcdDivide(one, ky);
  auto scale = [](OBCD& min, OBCD& max, const OBCD& p, const OBCD& k) {
    // The span is saved first because min is overwritten before max is computed. With 0..10, p = 2
    // and k = 0.5 the result is 1..6, and p still lies a fifth of the way along.
    const OBCD span = ObcdMinus(max, min);
    min = ObcdPlus(p, ObcdMultiply(ObcdMinus(min, p), k));
    max = ObcdPlus(min, ObcdMultiply(span, k));
  };
  scale(r.xmin, r.xmax, x0, rx);
  scale(r.ymin, r.ymax, y0, ry);
  const uint32_t code = CommitView(r, true, !keepPrevious);
  // A zoom refused by the range check counts as done without effect, so repeated zooming stops at
  // the limit without an error.
  return IsViewCheckCode(code) ? 0 : code;
}

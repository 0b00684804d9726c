// The root search of G-Solve: the scan for a bracket, the three starts of
// the refinement and the damped Newton iteration with its clean-up, which
// reports a short decimal, 0 or an integer only where the curve is exactly
// 0 there.
#include "apps/pictureplot/gsolve/gsolve_curve.h"
#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "apps/pictureplot/gsolve/gsolve_search_steps.h"
#include "apps/pictureplot/gsolve/gsolve_searches.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"
#include "plot/graphwindow/graph_numeric_guards.h"

using gsolve::Abs;
using gsolve::Beyond;
using gsolve::Half;
using gsolve::IsExactZero;
using gsolve::PassesPrevious;
using gsolve::Rounded;

namespace {

// The step count starts afresh after a restart, while episodes and stalls are counted over the
// whole search from one start. The tenth step onto a place without a value and the 51st stall end
// it, so there are at most 9 + 50 restarts.
constexpr int kNewtonSteps = 100, kHalvingEpisodes = 10, kHalvings = 9, kStalls = 51, kPulls = 30;

// How an iteration ended before its clean-up.
enum class Outcome { kFound, kConverged, kFailed, kRanOut };

// Sign classes of a value: negative, not negative, not a finite number.
int SignClass(const OBCD& v) { return !IsFiniteValue(v) ? 2 : ObcdLess(v, 0) != 0 ? 0 : 1; }

bool InBand(const OBCD& v, const OBCD& band) { return IsFiniteValue(v) && ObcdLess(Abs(v), band) != 0; }

bool SameSlopeClass(const OBCD& a, const OBCD& b) { return (ObcdLess(a, 0) != 0) == (ObcdLess(b, 0) != 0); }

OBCD FromText(const char* text) {
  OBCD v{};
  BcdFromText(text, &v);
  return v;
}

}  // namespace

// Runs in two stages: the iteration moves x to a candidate, then the clean-up may replace it by a
// rounder value. *start is overwritten on success alone; with any other code the caller's value
// stands. An iteration that failed or ran out of steps still goes through the clean-up, which may
// yet meet an exact zero near the last x.
uint32_t NewtonRoot(const GSolveView& view, const GSolveCurve& curve, const OBCD& lower, const OBCD& upper, OBCD* start) {
  const OBCD tolerance = FromText("1E-10"), tiny = FromText("1E-15");
  const OBCD z = NearZeroThreshold(view.record.xdot);
  int episodes = 0, stalls = 0;
  OBCD x = *start, fx{}, dfx{}, f0{};
  Outcome outcome = Outcome::kRanOut;
  bool restart = true;
  while (restart) {
    restart = false;
    if (uint32_t code = EvaluateGSolveCurve(curve, x, &fx)) return code;
    if (IsExactZero(fx)) {
      outcome = Outcome::kFound;
      break;
    }
    if (uint32_t code = GSolveCurveDerivative(curve, x, &dfx)) return code;
    outcome = Outcome::kRanOut;
    for (int step = 0; step < kNewtonSteps; ++step) {
      // One Newton step: for x² - 2 at x = 1 the value is -1 and the slope 2, which gives 1 + 0.5
      // = 1.5.
      OBCD next = NormalisedBcd(ObcdMinus(x, NormalisedBcd(ObcdDivide(fx, dfx)))), fn{};
      BooleanToNumber(next);
      if (!IsFiniteValue(next)) {
        outcome = Outcome::kFailed;
        break;
      }
      if (uint32_t code = EvaluateGSolveCurve(curve, next, &fn)) return code;
      if (!IsFiniteValue(fn)) {
        // Halfway back towards x, at 5 digits, until the curve has a value.
        if (++episodes >= kHalvingEpisodes) {
          outcome = Outcome::kFailed;
          break;
        }
        for (int i = 0; i < kHalvings && !IsFiniteValue(fn); ++i) {
          next = Rounded(Half(NormalisedBcd(ObcdPlus(next, x))), 5);
          if (uint32_t code = EvaluateGSolveCurve(curve, next, &fn)) return code;
        }
        if (!IsFiniteValue(fn)) {
          outcome = Outcome::kFailed;
          break;
        }
        // The value and slope at hand belong to the old x, so a new pass computes both at the new
        // one. The halved point has not been compared with the bracket yet.
        x = next;
        restart = true;
        break;
      }
      // Leaving the bracket gives up this start at once, without the clean-up, and lets RefineRoot
      // try its next one.
      if (ObcdLess(next, lower) != 0 || ObcdGreater(next, upper) != 0) return kGSolveNotFound;
      if (IsExactZero(fn)) {
        x = next;
        outcome = Outcome::kFound;
        break;
      }
      // At x = 0 there is nothing to be relative to; the step is divided by 1E-15 instead, so
      // convergence there needs |next| below 1E-25.
      OBCD relative = NormalisedBcd(ObcdDivide(NormalisedBcd(ObcdMinus(next, x)), ObcdIsZero(x) ? tiny : x));
      if (ObcdLess(Abs(relative), tolerance) != 0) {
        x = next;
        outcome = Outcome::kConverged;
        break;
      }
      OBCD dfn{};
      if (uint32_t code = GSolveCurveDerivative(curve, next, &dfn)) return code;
      if (ObcdLess(Abs(fn), Abs(fx)) == 0) {
        // A stall: pulled back towards x while the slope keeps its sign.
        if (!IsFiniteValue(dfn) || !SameSlopeClass(dfn, dfx) || ++stalls >= kStalls) {
          outcome = Outcome::kFailed;
          break;
        }
        bool lower_value = false;
        for (int i = 0; i < kPulls && !lower_value; ++i) {
          // Each pull keeps a third of the step: from x = 0 and next = 9 the points are 3, 1, 1/3
          // and so on, until |f| drops below its value at x.
          next = NormalisedBcd(ObcdPlus(x, NormalisedBcd(ObcdDivideByInt(NormalisedBcd(ObcdMinus(next, x)), 3))));
          if (uint32_t code = EvaluateGSolveCurve(curve, next, &fn)) return code;
          lower_value = IsFiniteValue(fn) && ObcdLess(Abs(fn), Abs(fx)) != 0;
        }
        if (!lower_value) {
          outcome = Outcome::kFailed;
          break;
        }
        x = next;
        restart = true;
        break;
      }
      // A multiple root at 0 would not meet the relative test: for x³ a step gives 2x/3, a
      // relative change of 1/3 every time. Trying 0 itself ends such a run.
      if (ObcdLess(Abs(next), z) != 0) {
        if (uint32_t code = EvaluateGSolveCurve(curve, ObcdZero(), &f0)) return code;
        if (IsExactZero(f0)) {
          x = ObcdZero();
          outcome = Outcome::kFound;
          break;
        }
      }
      x = next;
      fx = fn;
      dfx = dfn;
    }
  }
  // The clean-up: exactly 0 at 0, at 6 or 11 digits, or at an integer.
  bool found = outcome == Outcome::kFound || outcome == Outcome::kConverged;
  bool integerTry = false, settled = false;
  if (ObcdLess(Abs(x), z) != 0) {
    if (uint32_t code = EvaluateGSolveCurve(curve, ObcdZero(), &f0)) return code;
    if (IsExactZero(f0)) {
      x = ObcdZero();
      found = settled = true;
    } else if (!IsFiniteValue(f0)) {
      integerTry = true;
    }
  }
  // Six digits come first so that the shorter decimal wins: for 2x - 3, 1.49999999998 becomes 1.5.
  // For x² - 2 neither rounding gives exactly 0, and a converged x stays as it is.
  for (uint16_t digits : {uint16_t{6}, uint16_t{11}}) {
    if (settled || integerTry) break;
    const OBCD r = Rounded(x, digits);
    OBCD fr{};
    if (uint32_t code = EvaluateGSolveCurve(curve, r, &fr)) return code;
    if (IsExactZero(fr)) {
      x = r;
      found = settled = true;
    } else if (!IsFiniteValue(fr)) {
      integerTry = true;
    }
  }
  if (!settled && !found) integerTry = true;
  if (integerTry) {
    OBCD half{};
    BcdSetHalf(&half);
    OBCD whole = NormalisedBcd(ObcdPlus(x, half)), fw{};
    BcdIntg(&whole);
    if (uint32_t code = EvaluateGSolveCurve(curve, whole, &fw)) return code;
    // Even a converged x is dropped here when the curve had no value at 0 or at a rounded x and
    // the nearest integer is not a zero.
    if (!IsExactZero(fw)) return outcome == Outcome::kRanOut ? kGSolveCantSolve : kGSolveNotFound;
    x = whole;
  }
  // Halved, pulled and rounded points have not been held against the bracket, so this test comes
  // last: with a bracket from 2.6 to 2.7, an integer 3 is refused.
  if (!IsFiniteValue(x) || ObcdLess(x, lower) != 0 || ObcdGreater(x, upper) != 0) return kGSolveNotFound;
  *start = x;
  return 0;
}

uint32_t RefineRoot(const GSolveView& view, const GSolveCurve& curve, uint16_t direction, const OBCD& nearEnd,
                    OBCD* previousResult) {
  const bool forward = direction == kGSolveKeyRight;
  const OBCD& dot = view.record.xdot;
  const OBCD halfDot = Half(dot);
  auto toward = [&](const OBCD& by) {
    return forward ? NormalisedBcd(ObcdPlus(nearEnd, by)) : NormalisedBcd(ObcdMinus(nearEnd, by));
  };
  const OBCD farEnd = toward(dot);
  const OBCD& lower = forward ? nearEnd : farEnd;
  const OBCD& upper = forward ? farEnd : nearEnd;
  const OBCD starts[3] = {nearEnd, toward(halfDot), farEnd};
  for (const OBCD& start : starts) {
    OBCD x = start;
    const uint32_t code = NewtonRoot(view, curve, lower, upper, &x);
    if (code == kGSolveNotFound) continue;
    if (code != 0) return code;
    if (PassesPrevious(x, *previousResult, forward)) {
      *previousResult = x;
      return 0;
    }
  }
  return kGSolveNotFound;
}

uint32_t FindNextRoot(const GSolveView& view, const GSolveFunctionEntry& entry, uint16_t direction,
                      OBCD* previousResult, OBCD* scanPosition) {
  GSolveCurve curve;
  if (ParseGSolveCurve(entry, &curve) != 0) return kGSolveSilent;
  const bool forward = direction == kGSolveKeyRight;
  const OBCD band = Half(Abs(view.record.ydot));
  // A leftward scan begins one x dot right of the scan position, so the interval just right of it
  // is searched too: from 2 with a dot of 0.1 the samples are 2.1, 2, 1.9, against 2, 2.1, 2.2
  // rightwards.
  gsolve::GSolveScan scan(view, *scanPosition, view.record.xdot, forward, forward ? 0 : 1);
  bool havePrevious = false;
  OBCD previous{}, fPrevious{}, x{}, fx{};
  int previousClass = 0;
  while (scan.Next(&x)) {
    if (uint32_t code = EvaluateGSolveCurve(curve, x, &fx)) return code;
    // An exact zero beyond the previous result is taken as it is.
    if (IsExactZero(fx) && IsFiniteValue(*previousResult) && PassesPrevious(x, *previousResult, forward)) {
      *previousResult = x;
      *scanPosition = forward && havePrevious ? previous : x;
      return 0;
    }
    const int signClass = SignClass(fx);
    // The band catches roots where the curve touches the axis without changing sign, as x² does.
    // With a y dot of 0.1 the band is 0.05, so neighbouring values of 0.04 and 0.2 are enough to
    // refine.
    if (havePrevious && (signClass != previousClass || InBand(fx, band) || InBand(fPrevious, band))) {
      const uint32_t code = RefineRoot(view, curve, direction, previous, previousResult);
      if (code == 0) {
        *scanPosition = forward ? previous : x;
        return 0;
      }
      // A bracket without an acceptable root is passed over and the scan goes on; kGSolveCantSolve
      // is treated like kGSolveNotFound here.
      if (code != kGSolveNotFound && code != kGSolveCantSolve) return code;
    }
    previous = x;
    fPrevious = fx;
    previousClass = signClass;
    havePrevious = true;
  }
  *scanPosition = scan.LastInside();
  return kGSolveNotFound;
}

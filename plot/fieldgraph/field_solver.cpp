// The Cash-Karp integrator of solution curves: the job's preparation, the
// driver that draws while it steps, the quality-controlled step, the trial
// step and the right-hand sides.
#include "plot/fieldgraph/field_solver.h"

#include <algorithm>

#include "framework/framework_services.h"
#include "framework/canvas/tz_window.h"
#include "geometry/math/obcd_segment.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/fieldgraph/initial_conditions.h"
#include "plot/framework/plot_numbers.h"
#include "plot/framework/tz_world_window.h"

namespace {

// The quotient is rounded to decimal once, here, so each coefficient carries a single division's
// rounding.
OBCD Ratio(int32_t p, int32_t q) { return ObcdDivide(ObcdFromInt(p), ObcdFromInt(q)); }

// The Cash-Karp tableau, each coefficient a rounded decimal quotient.
struct CashKarpTableau {
  // a places each stage within the step, b weighs the earlier slopes that lead to it, c forms the
  // result and e the error estimate. a[0], row 0 of b and the entries b[s][j] with j >= s stay
  // unset and must not be read: stage 0 is the slope at the start of the step, and stage s uses
  // only the stages before it.
  OBCD a[6];
  OBCD b[6][5];
  OBCD c[6];
  OBCD e[6];
  OBCD safety, pgrow, pshrnk, errcon, tiny;
  CashKarpTableau() {
    a[1] = Ratio(1, 5);
    a[2] = Ratio(3, 10);
    a[3] = Ratio(3, 5);
    a[4] = ObcdFromInt(1);
    a[5] = Ratio(7, 8);
    b[1][0] = Ratio(1, 5);
    b[2][0] = Ratio(3, 40);
    b[2][1] = Ratio(9, 40);
    b[3][0] = Ratio(3, 10);
    b[3][1] = Ratio(-9, 10);
    b[3][2] = Ratio(6, 5);
    b[4][0] = Ratio(-11, 54);
    b[4][1] = Ratio(5, 2);
    b[4][2] = Ratio(-70, 27);
    b[4][3] = Ratio(35, 27);
    b[5][0] = Ratio(1631, 55296);
    b[5][1] = Ratio(175, 512);
    b[5][2] = Ratio(575, 13824);
    b[5][3] = Ratio(44275, 110592);
    b[5][4] = Ratio(253, 4096);
    c[0] = Ratio(37, 378);
    c[1] = ObcdZero();
    c[2] = Ratio(250, 621);
    c[3] = Ratio(125, 594);
    c[4] = ObcdZero();
    c[5] = Ratio(512, 1771);
    // Fifth-order minus fourth-order weights.
    e[0] = ObcdMinus(c[0], Ratio(2825, 27648));
    e[1] = ObcdZero();
    e[2] = ObcdMinus(c[2], Ratio(18575, 48384));
    e[3] = ObcdMinus(c[3], Ratio(13525, 55296));
    e[4] = ObcdNegate(Ratio(277, 14336));
    e[5] = ObcdMinus(c[5], Ratio(1, 4));
    safety = PlotDecimal("0.9");
    pgrow = PlotDecimal("-0.2");
    pshrnk = PlotDecimal("-0.25");
    // The error ratio at which 0.9 · errmax^-0.2 reaches 5, since (5 / 0.9)^-5 is about 1.89E-4.
    // Below it AdaptiveStep uses the plain factor 5, which also keeps a zero error out of the
    // power.
    errcon = PlotDecimal("1.89E-4");
    tiny = PlotDecimal("1E-30");
  }
};

const CashKarpTableau& Tableau() {
  static const CashKarpTableau table;
  return table;
}

// Bounds two separate counts: the trials that one AdaptiveStep call rejects for their slopes, and
// the successive steps in Integrate that came out shorter than asked.
constexpr int32_t kRetryLimit = 15;
constexpr int32_t kOutsideLimit = 30;
constexpr int32_t kAccelerationLimit = 100;

// The comparison |a| > 1 as the kernel decides it for a number: undefined
// values decide nothing.
bool DecidedAbsAboveOne(const OBCD& a) {
  // An infinite slope counts as steep, while any other value that is not finite gives false and so
  // never rejects a step by itself.
  const uint8_t kind = BcdKindOf(&a);
  if (kind != kBcdKindFinite && !ObcdIsInfinite(a)) return false;
  return ObcdGreater(ObcdAbs(a), ObcdFromInt(1)) != 0;
}

bool DecidedGreater(const OBCD& a, const OBCD& b) {
  const bool aOk = FieldIsFinite(a) || ObcdIsInfinite(a);
  const bool bOk = FieldIsFinite(b) || ObcdIsInfinite(b);
  return aOk && bOk && ObcdGreater(a, b) != 0;
}

void Size(OBCDArray& a, int32_t n) {
  a.SetCapacity(n);
  for (int32_t i = 0; i < n; ++i) a.Set(i, ObcdZero());
}

OBCD At(const OBCDArray& a, int32_t i) {
  OBCD v;
  a.Get(i, v);
  return v;
}

// Appends a point to both arrays, each only while it has room.
void AppendPoint(FieldCurveArrays c, const OBCDPoint& p) {
  c.x->Append(p.x);
  c.y->Append(p.y);
}

// The screen's drawing bracket while a curve is drawn: on the application
// frame, or on the world window's canvas where there is no frame.
class CurveBracket {
 public:
  // screen_ is initialised from frame_, so frame_ must stay declared before it. Without a frame or
  // a screen, Open and Close do nothing.
  explicit CurveBracket(PegThing* canvas)
      : frame_(GetMainFrameThing() != nullptr ? GetMainFrameThing() : canvas),
        screen_(frame_ != nullptr ? PegGetScreen() : nullptr) {
    Open();
  }
  ~CurveBracket() { Close(); }
  // Open and Close may be repeated: open_ keeps BeginDraw and EndDraw paired, so the destructor
  // adds no second EndDraw after an explicit Close.
  void Open() {
    if (screen_ != nullptr && !open_) screen_->BeginDraw(frame_);
    open_ = screen_ != nullptr;
  }
  void Close() {
    if (open_) screen_->EndDraw();
    open_ = false;
  }

 private:
  PegThing* frame_;
  PegScreen* screen_;
  bool open_ = false;
};

}  // namespace

// Code 14 is also what Derivatives sets for a value that is not finite. Code 1, which it sets on
// Break, is not listed, so ComputeCurve returns it to its caller.
bool FieldIsSoftError(int32_t code) {
  switch (code) {
    case 3:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 27:
    case 53: return true;
    default: return false;
  }
}

bool FieldDrawSegment(TZWorldWindow& w, const OBCDPoint& p, const OBCDPoint& q, uint16_t colour) {
  OBCDSegment piece;
  uint32_t visible = 0;
  OBCDSegment(p, q).ClipToRect(&piece, w.worldRect, &visible);
  // False means that the whole segment lies outside the window; Integrate counts such segments to
  // decide when to lengthen its steps.
  if (visible == 0) return false;
  // The pixels of the visible piece, converted once, are invalidated
  // before they are drawn: the screen shows what is drawn while the curve
  // grows (its bracket closes every few segments).
  const QVSegment pixels = w.WorldSegmentToScreen(piece);
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr && w.canvas != nullptr) {
    const QVPoint a = QVPoint::FromPacked(pixels.start), b = QVPoint::FromPacked(pixels.end);
    const int16_t width = static_cast<int16_t>(w.canvas->LineWidth + 1);
    screen->Invalidate(PegRect::Make(std::min(a.x, b.x) - width, std::min(a.y, b.y) - width,
                                     std::max(a.x, b.x) + width, std::max(a.y, b.y) + width));
  }
  w.DrawThickScreenSegment(pixels, colour);
  return true;
}

// No method here clears the flag: once it is set, each later Derivatives call sets status to 1,
// even if the poll itself reports the request only once.
bool VFieldSolver::PollBreak() {
  if (platform::PollCalculationBreak() != 0) breakSeen_ = true;
  return breakSeen_;
}

int32_t VFieldSolver::ComputeCurve(TZWorldWindow* w, const OBCDArray& startValues, FieldCurveArrays curve) {
  world = w;
  const int32_t n = ComponentCount();
  const OBCD x0 = At(startValues, static_cast<int32_t>(originIndex));
  status = 0;
  const int32_t width = w->canvas->client.right - w->canvas->client.left;
  // The range and direction are adjusted in the members themselves. Direction 1 runs up to
  // rangeHigh, 2 down to rangeLow and 0 both ways from x0. With a range of 0 to 10 and x0 = 0
  // there is nothing below the start, so direction 0 becomes 1.
  if (ObcdLess(rangeHigh, rangeLow)) std::swap(rangeLow, rangeHigh);
  if (ObcdGreaterOrEqual(rangeLow, x0) && (direction == 0 || direction == 2)) direction = 1;
  if (ObcdLessOrEqual(rangeHigh, x0) && (direction == 0 || direction == 1)) direction = 2;
  Size(y, n);
  Size(dydx, n);
  const OBCD one = ObcdFromInt(1);
  const OBCD px = ObcdDivide(one, w->xPixelsPerUnit), py = ObcdDivide(one, w->yPixelsPerUnit);
  // With 20 pixels per unit on both axes a pixel is 0.05 wide, its diagonal about 0.0707 and eps
  // about 0.00707.
  eps = ObcdDivideByInt(ObcdSqrt(ObcdPlus(ObcdSquare(px), ObcdSquare(py))), 10);
  OBCD span = ObcdMinus(rangeHigh, rangeLow);
  // A range narrower than the tolerance would give steps near zero, so the width of the view sets
  // the scale instead.
  if (ObcdLess(span, eps)) span = xView.Width();
  // For a span of 20 on 320 pixels, h1 is 20 / 5760, about 0.0035, and hMax is 100 / 2880, about
  // 0.035. If the span fills the window, that is 1/18 and 5/9 of a pixel.
  const OBCD h1 = ObcdDivide(span, ObcdFromInt(18 * width));
  hMax = ObcdDivide(ObcdTimesInt(span, 5), ObcdFromInt(9 * width));
  const int32_t maxPoints = 3 * width;
  int32_t maxSteps = 9 * width;
  curve.x->Clear();
  curve.y->Clear();
  // AppendPoint stores only while there is room, so the capacity must be set before the first
  // point.
  curve.x->SetCapacity(maxPoints > 0 ? maxPoints : 0);
  curve.y->SetCapacity(maxPoints > 0 ? maxPoints : 0);
  OBCDArray start;
  Size(start, n);
  for (int32_t i = 0; i < n; ++i) start.Set(i, At(startValues, i));
  AppendPoint(curve, OBCDPoint(At(start, static_cast<int32_t>(xComponent)), At(start, static_cast<int32_t>(yComponent))));
  x = x0;
  if (direction == 1) {
    Integrate(start.data, x0, rangeHigh, h1, maxPoints, maxSteps, curve);
  } else if (direction == 2) {
    Integrate(start.data, x0, rangeLow, ObcdNegate(h1), maxPoints, maxSteps, curve);
  } else {
    // The two halves share the step budget. They also share the arrays, so the upward half can
    // store only as many points as the downward half left room for.
    maxSteps /= 2;
    Integrate(start.data, x0, rangeLow, ObcdNegate(h1), maxPoints, maxSteps, curve);
    // The downward half was collected from x0 outwards. Reversed, it ends at x0, and the upward
    // half continues the list in rising order of the independent variable.
    curve.x->Reverse();
    curve.y->Reverse();
    // A soft error, such as an undefined value below x0, ends only that half. Status must be
    // cleared or Integrate would stop at once, and x must return to x0 because the accepted steps
    // moved it. A hard error or Break skips the second half.
    if (status == 0 || FieldIsSoftError(status)) {
      status = 0;
      shrinkRun = 0;
      x = x0;
      Integrate(start.data, x0, rangeHigh, h1, maxPoints, maxSteps, curve);
    }
  }
  curve.x->SetCapacity(curve.x->count);
  curve.y->SetCapacity(curve.y->count);
  return status == 0 || FieldIsSoftError(status) ? 0 : status;
}

int32_t VFieldSolver::Integrate(const OBCD* start, const OBCD& x1, const OBCD& x2, const OBCD& h1,
                                int32_t maxPoints, int32_t maxSteps, FieldCurveArrays curve) {
  const int32_t n = ComponentCount();
  const bool backwards = ObcdGreater(x1, x2) != 0;
  // Only the size of h1 counts; the sign of the step follows from the order of x1 and x2.
  OBCD h = ObcdAbs(h1);
  if (backwards) h = ObcdNegate(h);
  for (int32_t i = 0; i < n; ++i) y.Set(i, start[i]);
  // visibleRun starts at 1 so that the first pass does not close the bracket that was just opened.
  int32_t steps = 0, points = 0, visibleRun = 1, outsideRun = 0, acceleration = 0;
  int32_t result = -1;
  const CashKarpTableau& k = Tableau();
  OBCDArray yscal;
  Size(yscal, n);
  CurveBracket bracket(world->canvas);
  const int32_t xc = static_cast<int32_t>(xComponent), yc = static_cast<int32_t>(yComponent);
  OBCDPoint p(At(y, xc), At(y, yc));
  bool first = true;
  while (maxSteps > 0) {
    if (points >= maxPoints || status != 0) break;
    // AdaptiveStep takes dydx as its first stage and does not refresh it, so it must be computed
    // anew at each accepted point. If this sets status, the segment up to that point is still
    // drawn, and AdaptiveStep then returns 1.
    Derivatives(x, y, dydx);
    // Gives TurnCheck a slope to compare the first step with; afterwards AdaptiveStep stores the
    // slope of each accepted step.
    if (first) lastSlope.Assign(dydx);
    first = false;
    // Errors are measured against the size of the component plus its expected change, which keeps
    // the measure usable where the curve crosses zero. k.tiny keeps the divisor above zero when
    // both terms vanish.
    for (int32_t i = 1; i < n; ++i)
      yscal.Set(i, ObcdPlus(ObcdPlus(ObcdAbs(At(y, i)), ObcdAbs(ObcdMultiply(h, At(dydx, i)))), k.tiny));
    const OBCDPoint q(At(y, xc), At(y, yc));
    // Every fourth visible segment the screen shows what was drawn (the
    // bracket closes) and Break is polled; the bracket opens again before
    // the next segment is drawn, so that none is drawn outside one.
    if (visibleRun % 4 == 0) {
      bracket.Close();
      PollBreak();
      bracket.Open();
    }
    if (FieldDrawSegment(*world, p, q, kFieldCurveColour)) {
      ++visibleRun;
      outsideRun = 0;
      AppendPoint(curve, q);
    } else {
      bracket.Close();
      PollBreak();
      bracket.Open();
      // Cancels the increment at the end of the pass, so that segments outside the window use up
      // steps but none of maxPoints.
      --points;
      ++outsideRun;
      // The bracket was closed and opened just now; leaving a multiple of 4 would repeat that on
      // the next pass.
      if (visibleRun % 4 == 0) visibleRun = 1;
    }
    p = q;
    bool final = false;
    const OBCD next = ObcdPlus(x, h);
    // The product is positive only when next lies outside the interval from x1 to x2. With x1 = 0,
    // x2 = 10, x = 9.9 and h = 0.3, next is 10.2 and the product 0.2 · 10.2, so h is cut to 0.1.
    if (ObcdGreater(ObcdMultiply(ObcdMinus(next, x2), ObcdMinus(next, x1)), ObcdZero())) {
      h = ObcdMinus(x2, x);
      final = true;
    }
    OBCD hdid{}, hnext{};
    const int32_t r = AdaptiveStep(h, yscal, hdid, hnext);
    if (final || r != 0) {
      result = r;
      break;
    }
    if (ObcdEqual(hdid, h)) {
      shrinkRun = 0;
    } else if (++shrinkRun > kRetryLimit) {
      break;
    }
    // Catches a step that lands exactly on x2: its product in the test above is zero, so it was
    // not marked final.
    if (ObcdGreaterOrEqual(ObcdMultiply(ObcdMinus(x, x2), ObcdMinus(x2, x1)), ObcdZero())) {
      const OBCDPoint end(At(y, xc), At(y, yc));
      if (FieldDrawSegment(*world, p, end, kFieldCurveColour)) AppendPoint(curve, end);
      result = 0;
      break;
    }
    if (ObcdGreater(ObcdAbs(hnext), hMax)) hnext = backwards ? ObcdNegate(hMax) : hMax;
    // On the 31st outside segment in a row the next step grows by 1 percent, the next time by 2
    // percent and so on. This follows the clamp, so that step may exceed hMax. The acceleration
    // count lasts for the whole call, and its 101st increase ends the curve.
    if (outsideRun > kOutsideLimit) {
      if (++acceleration > kAccelerationLimit) break;
      hnext = ObcdPlus(hnext, ObcdDivideByInt(ObcdTimesInt(hnext, acceleration), 100));
      outsideRun = 0;
    }
    ++points;
    h = hnext;
    if (++steps >= maxSteps) break;
  }
  bracket.Close();
  PollBreak();
  return result;
}

// Tries h, shrinking it until the error and slope checks pass. x, y and lastSlope change only on
// acceptance, so a failed call leaves the last good point in place.
int32_t VFieldSolver::AdaptiveStep(const OBCD& htry, const OBCDArray& yscal, OBCD& hdid, OBCD& hnext) {
  const int32_t n = ComponentCount();
  const CashKarpTableau& k = Tableau();
  OBCDArray yout, slope, yerr;
  Size(yout, n);
  Size(slope, n);
  Size(yerr, n);
  int32_t failures = 0;
  OBCD h = htry;
  if (status != 0) return 1;
  OBCD errmax{};
  for (;;) {
    if (!FieldIsFinite(h)) return 1;
    const int32_t r = CashKarpStep(h, yout, slope, yerr);
    bool accepted = false;
    if (r == 0 && TurnCheck(lastSlope, slope, n) == 0) {
      // Code 15 is cleared and answered with a shorter step, whereas other codes end the call.
      // Setting errmax to 2 stands for a moderate error: the step shrinks to 0.9 · 2^-0.25, about
      // 0.76 of its length.
      if (status == 15) {
        status = 0;
        errmax = ObcdFromInt(2);
      } else if (status != 0) {
        return 1;
      } else {
        errmax = ObcdZero();
        for (int32_t i = 1; i < n; ++i) errmax = ObcdMax(errmax, ObcdAbs(ObcdDivide(At(yerr, i), At(yscal, i))));
        errmax = ObcdDivide(errmax, eps);
        accepted = ObcdLessOrEqual(errmax, ObcdFromInt(1)) != 0;
      }
    } else {
      // Only rejections by the slope checks count here. Steps that merely miss the tolerance are
      // bounded by the test for a vanishing step below.
      if (++failures > kRetryLimit) return 1;
      errmax = ObcdFromInt(2);
    }
    if (accepted) break;
    const OBCD htemp = ObcdMultiply(ObcdMultiply(k.safety, h), ObcdPow(errmax, k.pshrnk));
    const OBCD tenth = ObcdDivideByInt(h, 10);
    // One retry shortens the step at most tenfold: errmax = 10000 would give 0.09 h and is held at
    // 0.1 h. A negative step needs the minimum, since there the larger magnitude is the smaller
    // number.
    h = ObcdGreaterOrEqual(h, ObcdZero()) ? ObcdMax(htemp, tenth) : ObcdMin(htemp, tenth);
    // Once a tenth of the step is lost in rounding against x, further shrinking could not move the
    // curve.
    if (ObcdEqual(ObcdPlus(x, ObcdDivideByInt(h, 10)), x)) return -1;
    if (status != 0) return 1;
  }
  // An error just within tolerance, errmax = 1, proposes 0.9 h; errmax = 0.00032 proposes 4.5 h.
  // Integrate then limits the result to hMax.
  hnext = ObcdGreater(errmax, k.errcon) ? ObcdMultiply(ObcdMultiply(k.safety, h), ObcdPow(errmax, k.pgrow))
                                        : ObcdTimesInt(h, 5);
  hdid = h;
  x = ObcdPlus(x, h);
  y.Set(0, x);
  for (int32_t i = 1; i < n; ++i) y.Set(i, At(yout, i));
  lastSlope.Assign(slope);
  return 0;
}

int32_t VFieldSolver::CashKarpStep(const OBCD& h, OBCDArray& yout, OBCDArray& slope, OBCDArray& yerr) {
  const int32_t n = ComponentCount();
  const CashKarpTableau& t = Tableau();
  OBCDArray stage[6];
  stage[0].Assign(dydx);
  for (int32_t s = 1; s < 6; ++s) Size(stage[s], n);
  OBCDArray ytemp;
  Size(ytemp, n);
  // An evaluation error stops the stages and leaves the later ones zero. The return value does not
  // report this, so the caller must look at status as well.
  for (int32_t s = 1; s < 6 && status == 0; ++s) {
    for (int32_t i = 1; i < n; ++i) {
      OBCD sum = ObcdZero();
      for (int32_t j = 0; j < s; ++j) sum = ObcdPlus(sum, ObcdMultiply(t.b[s][j], At(stage[j], i)));
      ytemp.Set(i, ObcdPlus(At(y, i), ObcdMultiply(h, sum)));
    }
    Derivatives(ObcdPlus(x, ObcdMultiply(t.a[s], h)), ytemp, stage[s]);
  }
  OBCDArray largest, smallest;
  Size(largest, n);
  Size(smallest, n);
  for (int32_t i = 1; i < n; ++i) {
    const OBCD k1 = At(stage[0], i), k3 = At(stage[2], i), k4 = At(stage[3], i), k6 = At(stage[5], i);
    OBCD s = ObcdMultiply(t.c[0], k1);
    s = ObcdPlus(s, ObcdMultiply(t.c[2], k3));
    s = ObcdPlus(s, ObcdMultiply(t.c[3], k4));
    s = ObcdPlus(s, ObcdMultiply(t.c[5], k6));
    // The weighted slope over the whole step, which AdaptiveStep keeps as lastSlope. Stages 1 and
    // 4 have zero weight in it and are left out of the sum and of the extremes.
    slope.Set(i, s);
    largest.Set(i, ObcdMax(ObcdMax(k1, k3), ObcdMax(k4, k6)));
    smallest.Set(i, ObcdMin(ObcdMin(k1, k3), ObcdMin(k4, k6)));
    if (!FieldIsFinite(s)) return 1;
    yout.Set(i, ObcdPlus(At(y, i), ObcdMultiply(h, s)));
  }
  if (SlopeSignCheck(largest, smallest, n) == 1) return 1;
  for (int32_t i = 1; i < n; ++i) {
    OBCD e = ObcdZero();
    for (int32_t s = 0; s < 6; ++s)
      if (s != 1) e = ObcdPlus(e, ObcdMultiply(t.e[s], At(stage[s], i)));
    yerr.Set(i, ObcdMultiply(h, e));
  }
  return 0;
}

// Stage slopes of 0.4 and -0.2 pass as an ordinary peak or valley, while 3 and -0.5 are rejected
// because the sign changes where the curve is steep, as it can across a pole.
int32_t VFieldSolver::SlopeSignCheck(const OBCDArray& largest, const OBCDArray& smallest, int32_t n) const {
  for (int32_t i = 1; i < n; ++i) {
    const OBCD a = At(largest, i), b = At(smallest, i);
    if (ObcdSignumInt(a) == ObcdSignumInt(b)) continue;
    if (DecidedAbsAboveOne(a) || DecidedAbsAboveOne(b)) return 1;
  }
  return 0;
}

int32_t VFieldSolver::TurnCheck(const OBCDArray& previous, const OBCDArray& current, int32_t n) const {
  for (int32_t i = 1; i < n; ++i) {
    const OBCD a = At(previous, i), b = At(current, i);
    // For slopes a and b the tangent of the angle between the lines is |a - b| / |1 + a·b|, and
    // above 1 the turn exceeds 45 degrees. Comparing the two parts avoids dividing by zero for
    // perpendicular lines. From 0 to 1.5 gives 1.5 > 1 and is rejected; from 2 to 3 gives 1
    // against 7 and passes.
    const OBCD turn = ObcdAbs(ObcdMinus(a, b));
    const OBCD along = ObcdAbs(ObcdPlus(ObcdFromInt(1), ObcdMultiply(a, b)));
    if (DecidedGreater(turn, along)) return 1;
  }
  return 0;
}

void VFieldSolver::Derivatives(const OBCD& at, const OBCDArray& values, OBCDArray& out) {
  const int32_t n = ComponentCount();
  // The parsed names are rebuilt only when the number of variables changes, so replacing a
  // variable without changing the count keeps the old name. Entry 0 is the independent variable
  // and must exist.
  if (static_cast<int32_t>(names_.size()) != n) {
    names_.clear();
    for (int32_t j = 0; j < n; ++j) names_.emplace_back(variables.EquationAt(j)->expression);
  }
  const QVExpression& independent = names_[0];
  for (int32_t i = 0; i < rightSides.Count(); ++i) {
    const VGraphEquation* side = rightSides.EquationAt(i);
    OBCD v{};
    int32_t code = 0;
    if (bindTogether && n == 2) {
      side->expression.EvaluateAt2(v, independent, at, names_[1], At(values, 1), 1, &code);
    } else {
      // Substitution works on a copy, because the stored right side is needed unchanged for the
      // next stage.
      QVExpression e(side->expression);
      for (int32_t j = 1; j < n; ++j)
        e.Substitute(names_[static_cast<size_t>(j)], QVExpression(At(values, j), false));
      e.EvaluateAtWithStatus(v, independent, at, 1, &code);
    }
    // A success never clears status, so an error from one right side survives the others, and the
    // last error found is the one kept.
    if (code != 0) {
      status = code;
    } else if (!FieldIsFinite(v)) {
      status = 14;
    }
    // Slot 0 belongs to the independent variable, so right side i gives the slope of component i +
    // 1.
    out.Set(i + 1, v);
  }
  // Set last so that Break replaces any evaluation code; a soft code left here would let
  // ComputeCurve go on with the second half.
  if (PollBreak()) status = 1;
}

/*
 * Decides from three samples of a curve whether a break lies between them and hands the window to
 * the search that fits. Ends of which just one is defined lead to a bisection for the boundary;
 * otherwise a cheap test on the samples comes first, and only then the costly pole searches. The
 * end values already known are passed on rather than computed again. The output parameter is
 * written only when the answer is 1.
 */
#include "plot/framework/functions/curve_breaks.h"

#include "numbers/obcd_values.h"
#include "plot/framework/functions/interval_searches.h"
#include "plot/framework/plot_numbers.h"

namespace {

bool BreakIsUndefined(const OBCD& y) { return ObcdIsBooleanOrUndefined(y); }

// A two-sided pole of f between ts[0] and ts[2], from the end values.
int32_t TwoSidedPole(TZFunction* f, const OBCD ts[3], const OBCD vs[3], const OBCD& tolerance, OBCD& t) {
  const int32_t direction = ObcdGreater(vs[2], vs[0]) ? 1 : -1;
  // The change from the middle to the right end is the size that the search's first pass has to
  // reach, measured along direction. Equal end values count as falling.
  TwoSidedAsymptoteEvaluator e(ObcdMinus(vs[2], vs[1]), tolerance, direction);
  BisectionSearch s(ts[0], ts[2], vs[0], vs[2], f, &e);
  if (s.Run() != kSearchFound) return 0;
  t = s.xs[1];
  return 1;
}

}  // namespace

// With xs 0, 1, 2 and ys 0, 4, 0 the slopes are 4 and −4 and c is −4: a peak, so direction is 1
// and jump is 4.
bool OneSidedPoleCandidate(const OBCD& threshold, const OBCD xs[3], const OBCD ys[3], int32_t* direction, OBCD* jump) {
  const OBCD sL = ObcdDivide(ObcdMinus(ys[1], ys[0]), ObcdMinus(xs[1], xs[0]));
  const OBCD sR = ObcdDivide(ObcdMinus(ys[2], ys[1]), ObcdMinus(xs[2], xs[1]));
  const OBCD c = ObcdMultiply(ObcdMinus(sR, sL), PlotHalf());
  if (ObcdLess(ObcdAbs(c), threshold) || ObcdGreater(ObcdMultiply(sL, sR), 0)) return false;
  if (!PlotIsFinite(c)) return false;
  *direction = ObcdLess(c, 0) ? 1 : -1;
  *jump = ObcdAbs(c);
  return true;
}

int32_t LocateBreak(const BreakContext& c, const OBCD xs[3], const OBCD ys[3], OBCD& t) {
  if (BreakIsUndefined(ys[0]) != BreakIsUndefined(ys[2])) {
    DomainBoundaryEvaluator e(c.tolerance);
    BisectionSearch s(xs[0], xs[2], ys[0], ys[2], c.function, &e);
    if (s.Run() != kSearchFound) return 0;
    t = s.xs[1];
    return 1;
  }
  int32_t direction = 0;
  OBCD jump;
  if (!OneSidedPoleCandidate(c.curvatureThreshold, xs, ys, &direction, &jump)) return 0;
  if (ObcdIsInfinite(ys[0])) {
    t = xs[0];
    return 1;
  }
  if (ObcdIsInfinite(ys[2])) {
    t = xs[2];
    return 1;
  }
  if (TwoSidedPole(c.function, xs, ys, c.tolerance, t) == 1) return 1;
  OneSidedAsymptoteEvaluator e(c.tolerance, jump, direction);
  GoldenSectionSearch s(xs[0], xs[1], xs[2], ys[0], ys[1], ys[2], c.function, &e);
  if (s.Run() != kSearchFound) return 0;
  t = s.xs[1];
  return 1;
}

int32_t LocateParametricBreak(const ParametricBreakContext& c, const OBCD ts[3], const OBCD xs[3], const OBCD ys[3],
                              OBCD& t) {
  const auto defined = [&](int i) { return PlotIsFinite(xs[i]) && PlotIsFinite(ys[i]); };
  if (defined(0) != defined(2)) {
    GeometricDomainBoundaryEvaluator e(c.tolerance);
    BisectionSearch s(ts[0], ts[2], xs[0], xs[2], ys[0], ys[2], c.xFunction, c.yFunction, &e);
    if (s.Run() != kSearchFound) return 0;
    t = s.xs[1];
    return 1;
  }
  // Only a curve that turns back on itself can hide a pole.
  const OBCD turn = ObcdPlus(ObcdMultiply(ObcdMinus(xs[1], xs[0]), ObcdMinus(xs[2], xs[1])),
                             ObcdMultiply(ObcdMinus(ys[1], ys[0]), ObcdMinus(ys[2], ys[1])));
  // The sum is the dot product of the window's two chords: (1, 3) and (1, −4) give −11 and go on,
  // (1, 1) and (1, 0) give 1 and stop here.
  if (!ObcdLess(turn, 0)) return 0;
  if (ObcdIsInfinite(xs[0]) || ObcdIsInfinite(ys[0])) {
    t = ts[0];
    return 1;
  }
  if (ObcdIsInfinite(xs[2]) || ObcdIsInfinite(ys[2])) {
    t = ts[2];
    return 1;
  }
  if (TwoSidedPole(c.xFunction, ts, xs, c.tolerance, t) == 1) return 1;
  if (TwoSidedPole(c.yFunction, ts, ys, c.tolerance, t) == 1) return 1;
  return 0;
}

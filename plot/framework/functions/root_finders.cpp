/*
 * Finds roots, extrema and the defined part of a function by walking a three-point window along an
 * interval and refining what the window shows. Both finders first trim their range with
 * FindDefinedInterval. A root walk stops at its first bracket, which bisection then narrows; an
 * extremum walk visits the whole interval and keeps the best golden section result. The widening
 * search repeats the root search on growing intervals, reusing one finder whose range and
 * tolerances are replaced before each try.
 */
#include "plot/framework/functions/root_finders.h"

#include "numbers/obcd_values.h"
#include "plot/framework/functions/curve_walkers.h"
#include "plot/framework/plot_numbers.h"

namespace {

bool FinderIsUndefined(const OBCD& y) { return ObcdIsBooleanOrUndefined(y); }

// The end of a domain-boundary search on [lo, hi] that is known defined:
// toward hi (the left end undefined) or toward lo.
OBCD DomainEnd(TZFunction& f, OBCD lo, OBCD hi, OBCD ylo, OBCD yhi, OBCD tolerance, bool leftUndefined) {
  DomainBoundaryEvaluator e(tolerance);
  BisectionSearch s(lo, hi, ylo, yhi, &f, &e);
  s.Run();
  // The middle point may have stopped just outside the domain. The neighbour on the defined side
  // is taken then, so the interval does not end at an undefined point.
  if (FinderIsUndefined(s.ys[1])) return leftUndefined ? s.xs[2] : s.xs[0];
  return s.xs[1];
}

}  // namespace

OBCDRange FindDefinedInterval(TZFunction& f, OBCD lo, OBCD hi, OBCD tolerance) {
  const OBCD yl = f.Evaluate(lo), yh = f.Evaluate(hi);
  const bool lowUndefined = FinderIsUndefined(yl), highUndefined = FinderIsUndefined(yh);
  if (lowUndefined != highUndefined) {
    const OBCD end = DomainEnd(f, lo, hi, yl, yh, tolerance, lowUndefined);
    return lowUndefined ? OBCDRange(end, hi) : OBCDRange(lo, end);
  }
  // Only the two ends are tested here; nothing inside the interval is sampled when both are
  // defined.
  if (!lowUndefined) return OBCDRange(lo, hi);
  // With both ends undefined, interior points are probed for a finite value to start from: on [0,
  // 10] the step is 0.5 and the probes are 0.5, 1, ... 9.5.
  const OBCD step = ObcdDivideByInt(ObcdMinus(hi, lo), 20);
  OBCD p = lo, yp{};
  for (int32_t k = 1; k <= 19; ++k) {
    p = ObcdPlus(lo, ObcdTimesInt(step, k));
    yp = f.Evaluate(p);
    if (PlotIsFinite(yp)) break;
  }
  // The probe splits the interval: one search runs from lo up to it, the other from it up to hi.
  // The values already computed are passed along.
  const OBCD left = DomainEnd(f, lo, p, yl, yp, tolerance, true);
  const OBCD right = DomainEnd(f, p, hi, yp, yh, tolerance, false);
  return OBCDRange(left, right);
}

int32_t BisectionRootFinder::FindInBracket(OBCD a, OBCD b, OBCD& x) {
  RootEvaluator e(xTolerance, yTolerance);
  BisectionSearch s(function, a, b, &e);
  const int32_t r = s.Run();
  // x keeps its old value when the search fails.
  if (r == kSearchFound) x = s.xs[1];
  return r;
}

// Looks for a sign change between neighbouring points first, left pair before right: values 3, -1,
// 4 give the first pair. Only without one does it ask whether the middle point bends toward zero,
// and then it searches the window for the place where the curve gets there.
int32_t RootBracketFinder::FindBracketInWindow(OBCDRange& out) {
  const OBCD& eps = PlotTolerance();
  int32_t direction = 0;
  if (ObcdGreater(values[0], 0)) {
    if (ObcdLess(values[1], 0)) {
      out = OBCDRange(points[0], points[1]);
      return kSearchFound;
    }
    if (ObcdLess(values[2], 0)) {
      out = OBCDRange(points[1], points[2]);
      return kSearchFound;
    }
    if (!(ObcdLess(values[1], ObcdMinus(values[0], eps)) && ObcdLess(values[1], ObcdMinus(values[2], eps))))
      return kSearchNotFound;
    direction = -1;
  } else {
    if (ObcdGreater(values[1], 0)) {
      out = OBCDRange(points[0], points[1]);
      return kSearchFound;
    }
    if (ObcdGreater(values[2], 0)) {
      out = OBCDRange(points[1], points[2]);
      return kSearchFound;
    }
    if (!(ObcdGreater(values[1], ObcdMinus(values[0], eps)) && ObcdGreater(values[1], ObcdMinus(values[2], eps))))
      return kSearchNotFound;
    direction = 1;
  }
  SignChangeEvaluator e(xTolerance, ObcdFromInt(direction));
  GoldenSectionSearch s(points[0], points[2], function, &e);
  if (s.Run() != kSearchFound) return kSearchNotFound;
  // The bracket ends at the point that reached zero: the search stops on
  // x1 or on x2, whichever it was.
  const OBCD d = ObcdFromInt(direction);
  // Multiplying by d lets one test serve dips and humps: for a dip, d is -1, and a value of -0.02
  // becomes 0.02, which is above -eps.
  const bool atFirst = ObcdGreater(ObcdMultiply(d, s.ys[1]), ObcdNegate(eps)) != 0;
  out = OBCDRange(points[0], atFirst ? s.xs[1] : s.xs[2]);
  return kSearchFound;
}

int32_t BisectionRootFinder::FindBracket(OBCDRange& out) {
  const OBCDRange d = FindDefinedInterval(*function, range.low, range.high, xTolerance);
  // The first figure follows the defined width, 0.4 on [-10, 10]; the two after it are absolute
  // and do not scale with the interval.
  RootBracketFinder walk(function, d.low, d.high, ObcdMultiply(d.Width(), PlotDecimal("0.02")), PlotDecimal("0.01"),
                         PlotDecimal("0.1"), xTolerance);
  while (walk.Step())
    if (walk.FindBracketInWindow(out) == kSearchFound) return kSearchFound;
  return kSearchNotFound;
}

int32_t BisectionRootFinder::FindRoot(OBCD& x) {
  OBCDRange bracket;
  if (FindBracket(bracket) != kSearchFound) return kSearchNotFound;
  // A walk that stepped onto the root itself brackets it from there; the
  // bisection never looks at its ends and would run to the other one.
  const OBCD atLow = function->Evaluate(bracket.low);
  if (PlotIsFinite(atLow) && ObcdLess(ObcdAbs(atLow), yTolerance)) {
    x = bracket.low;
    return kSearchFound;
  }
  return FindInBracket(bracket.low, bracket.high, x);
}

int32_t MinBracketFinder::HasExtremumInWindow() const {
  // The walk starts with the window (lo, lo, lo + step) and a first value
  // that was never computed (0), and the step adaptation of that window
  // can leave its points out of order and keep that 0 at lo: a window out
  // of order holds no extremum, and at lo the value is computed here.
  if (!ObcdLess(points[0], points[1]) || !ObcdLess(points[1], points[2])) return kSearchNotFound;
  const OBCD y0 = ObcdEqual(points[0], range.low) ? function->Evaluate(range.low) : values[0];
  // The sense turns minima into maxima: with -1 the values 4, 1, 3 become -4, -1, -3 and the
  // middle one is largest. Both comparisons are strict, so a flat stretch does not count.
  const OBCD s = ObcdFromInt(sense);
  const OBCD y1 = ObcdMultiply(s, values[1]);
  return ObcdGreater(y1, ObcdMultiply(s, y0)) && ObcdGreater(y1, ObcdMultiply(s, values[2])) ? kSearchFound
                                                                                              : kSearchNotFound;
}

int32_t GoldenSectionMinFinder::FindInBracket(OBCD a, OBCD m, OBCD b, OBCD& x, OBCD& y) {
  OptimumEvaluator e(tolerance, ObcdFromInt(sense));
  GoldenSectionSearch s(a, m, b, function, &e);
  const int32_t r = s.Run();
  if (r == kSearchFound) {
    x = s.xs[1];
    y = s.ys[1];
  }
  return r;
}

int32_t GoldenSectionMinFinder::FindExtremum(OBCD& x, OBCD& y) {
  const OBCDRange d = FindDefinedInterval(*function, range.low, range.high, tolerance);
  MinBracketFinder walk(function, d.low, d.high, sense, ObcdMultiply(d.Width(), PlotDecimal("0.01")),
                        PlotDecimal("0.001"), PlotDecimal("0.01"), tolerance);
  const OBCD s = ObcdFromInt(sense);
  bool found = false;
  // A window whose refinement fails is skipped, and the walk continues to the end because a later
  // extremum may be better.
  while (walk.Step()) {
    if (walk.HasExtremumInWindow() != kSearchFound) continue;
    OBCD cx, cy;
    if (FindInBracket(walk.points[0], walk.points[1], walk.points[2], cx, cy) != kSearchFound) continue;
    // Strict, so the first of equal extrema is kept.
    if (!found || ObcdGreater(ObcdMultiply(s, cy), ObcdMultiply(s, y))) {
      x = cx;
      y = cy;
      found = true;
    }
  }
  if (found) return kSearchFound;
  // The ends are compared only when no interior extremum was found. x and y are filled in this
  // case too, so the caller must read the code to tell the two apart.
  x = d.low;
  y = function->Evaluate(d.low);
  const OBCD yh = function->Evaluate(d.high);
  if (ObcdGreater(ObcdMultiply(s, yh), ObcdMultiply(s, y))) {
    x = d.high;
    y = yh;
  }
  return kSearchNotFound;
}

int32_t UnknownDomainBisectionRootFinder::FindRoot(OBCD lo, OBCD hi, OBCD xTol, OBCD yTol, OBCD& x) {
  finder.range = OBCDRange(lo, hi);
  finder.xTolerance = xTol;
  finder.yTolerance = yTol;
  return finder.FindRoot(x);
}

// With growth 2 a range of [-1, 1] becomes [-2, 2], then [-4, 4], and tolerances of 0.01 become
// 0.02, then 0.04. The grown values stay in the object, so a second call continues from them. With
// no attempts allowed the answer is not found.
int32_t UnknownDomainRootFinder::FindRootWidening(OBCD& x) {
  int32_t r = kSearchNotFound;
  for (int32_t i = 0; i < attempts; ++i) {
    r = FindRoot(range.low, range.high, xTolerance, yTolerance, x);
    if (r == kSearchFound) break;
    range.ScaleAboutCentre(&range, growth);
    xTolerance = ObcdMultiply(xTolerance, growth);
    yTolerance = ObcdMultiply(yTolerance, growth);
  }
  return r;
}

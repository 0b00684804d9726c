/*
 * Narrows an interval by bisection or golden section while a separate evaluator judges the
 * samples. The evaluator reads them through the search passed to it, sets the side to keep and
 * returns the verdict; Run moves the points only on a verdict to go on. On success the caller
 * reads the place from xs. The two asymptote evaluators update their own jump from pass to pass,
 * so one object serves a single search.
 */
#include "plot/framework/functions/interval_searches.h"

#include "numbers/obcd_values.h"
#include "platform/break_poll.h"
#include "plot/framework/plot_numbers.h"

namespace {

// Away from zero about 50 halvings use up fifteen digits, as 2^50 is about 1.1e15; a bracket
// closing on zero can go on much longer, and there the cap matters.
constexpr int32_t kSearchPassLimit = 200;

const OBCD& GoldenSmall() {
  static const OBCD x = PlotDecimal("0.38197");
  return x;
}

const OBCD& GoldenLarge() {
  static const OBCD x = PlotDecimal("0.61803");
  return x;
}

// large · p + small · q.
OBCD GoldenPoint(const OBCD& p, const OBCD& q) {
  // The weights sum to 1, so the point lies between p and q, nearer p: GoldenPoint(0, 10) is
  // 3.8197.
  return ObcdPlus(ObcdMultiply(GoldenLarge(), p), ObcdMultiply(GoldenSmall(), q));
}

bool SearchIsUndefined(const OBCD& y) { return ObcdIsBooleanOrUndefined(y); }

// The side rule of the domain-boundary searches: keep the right part while
// the left end and the middle agree.
int32_t DomainSide(bool leftDefined, bool middleDefined) { return leftDefined == middleDefined ? 1 : 0; }

}  // namespace

BisectionSearch::BisectionSearch(TZFunction* f, OBCD lo, OBCD hi, BisectionEvaluator* e) : function(f), evaluator(e) {
  xs[0] = lo;
  xs[2] = hi;
  ys[0] = f->Evaluate(lo);
  ys[2] = f->Evaluate(hi);
}

BisectionSearch::BisectionSearch(OBCD lo, OBCD hi, OBCD ylo, OBCD yhi, TZFunction* f, BisectionEvaluator* e)
    : function(f), evaluator(e) {
  xs[0] = lo;
  xs[2] = hi;
  ys[0] = ylo;
  ys[2] = yhi;
}

BisectionSearch::BisectionSearch(OBCD lo, OBCD hi, OBCD ylo, OBCD yhi, OBCD zlo, OBCD zhi, TZFunction* f,
                                 TZFunction* g, BisectionEvaluator* e)
    : BisectionSearch(lo, hi, ylo, yhi, f, e) {
  zs[0] = zlo;
  zs[2] = zhi;
  secondFunction = g;
  hasSecond = true;
}

int32_t BisectionSearch::Run() {
  for (int32_t pass = 0; pass < kSearchPassLimit; ++pass) {
    xs[1] = ObcdMultiply(ObcdPlus(xs[0], xs[2]), PlotHalf());
    if (ObcdEqual(xs[1], xs[0]) || ObcdEqual(xs[1], xs[2]) || !PlotIsFinite(xs[1])) return kSearchNotFound;
    ys[1] = function->Evaluate(xs[1]);
    if (hasSecond) zs[1] = secondFunction->Evaluate(xs[1]);
    int32_t side = 0;
    const int32_t r = evaluator->Evaluate(*this, side);
    if (r != kSearchGoOn) return r;
    if (side == 0) {
      xs[2] = xs[1];
      ys[2] = ys[1];
    } else {
      xs[0] = xs[1];
      ys[0] = ys[1];
    }
    if (platform::PollCalculationBreak() != 0) return kSearchNotFound;
  }
  return kSearchNotFound;
}

GoldenSectionSearch::GoldenSectionSearch(OBCD a, OBCD b, TZFunction* f, GoldenSectionEvaluator* e)
    : GoldenSectionSearch(a, GoldenPoint(a, b), b, f, e) {}

GoldenSectionSearch::GoldenSectionSearch(OBCD a, OBCD x1, OBCD b, TZFunction* f, GoldenSectionEvaluator* e)
    : function(f), evaluator(e) {
  xs[0] = a;
  xs[1] = x1;
  // Placed between the given x1 and b: 0, 3.8197, 10 gives about 6.1804, while a middle of 5 gives
  // about 6.91.
  xs[2] = GoldenPoint(x1, b);
  xs[3] = b;
  for (int i = 0; i < 4; ++i) ys[i] = f->Evaluate(xs[i]);
}

GoldenSectionSearch::GoldenSectionSearch(OBCD a, OBCD x1, OBCD b, OBCD ya, OBCD y1, OBCD yb, TZFunction* f,
                                         GoldenSectionEvaluator* e)
    : function(f), evaluator(e) {
  xs[0] = a;
  xs[1] = x1;
  xs[2] = GoldenPoint(x1, b);
  xs[3] = b;
  ys[0] = ya;
  ys[1] = y1;
  ys[2] = f->Evaluate(xs[2]);
  ys[3] = yb;
}

int32_t GoldenSectionSearch::Run() {
  for (int32_t pass = 0; pass < kSearchPassLimit; ++pass) {
    int32_t side = 0;
    const int32_t r = evaluator->Evaluate(*this, side);
    if (r != kSearchGoOn) return r;
    if (side == 0) {
      // The right end is replaced first, before its source is overwritten. From 0, 3.8197, 6.1804,
      // 10 this branch leaves 0, 2.3607, 3.8197, 6.1804, with one new sample.
      xs[3] = xs[2], ys[3] = ys[2];
      xs[2] = xs[1], ys[2] = ys[1];
      xs[1] = GoldenPoint(xs[2], xs[0]);
      if (ObcdEqual(xs[1], xs[0]) || ObcdEqual(xs[1], xs[2])) return kSearchNotFound;
      ys[1] = function->Evaluate(xs[1]);
    } else {
      xs[0] = xs[1], ys[0] = ys[1];
      xs[1] = xs[2], ys[1] = ys[2];
      xs[2] = GoldenPoint(xs[1], xs[3]);
      if (ObcdEqual(xs[2], xs[1]) || ObcdEqual(xs[2], xs[3])) return kSearchNotFound;
      ys[2] = function->Evaluate(xs[2]);
    }
    if (platform::PollCalculationBreak() != 0) return kSearchNotFound;
  }
  return kSearchNotFound;
}

int32_t RootEvaluator::Evaluate(BisectionSearch& s, int32_t& side) {
  if (!PlotIsFinite(s.ys[1])) return kSearchNotFound;
  if (ObcdLess(ObcdAbs(s.ys[1]), yTolerance)) return kSearchFound;
  // The value at the right end is not looked at, so the ends must come with opposite signs. Values
  // −2 on the left and 3 in the middle put the root in the left half.
  side = ObcdLess(ObcdMultiply(s.ys[0], s.ys[1]), 0) ? 0 : 1;
  return ObcdLess(ObcdMinus(s.xs[1], s.xs[0]), xTolerance) ? kSearchFound : kSearchGoOn;
}

int32_t DomainBoundaryEvaluator::Evaluate(BisectionSearch& s, int32_t& side) {
  side = DomainSide(!SearchIsUndefined(s.ys[0]), !SearchIsUndefined(s.ys[1]));
  // Half the bracket is measured, so the boundary lies within the tolerance of xs[1], on either
  // side of it.
  return ObcdLess(ObcdMinus(s.xs[1], s.xs[0]), tolerance) ? kSearchFound : kSearchGoOn;
}

int32_t GeometricDomainBoundaryEvaluator::Evaluate(BisectionSearch& s, int32_t& side) {
  side = DomainSide(!SearchIsUndefined(s.ys[0]) && !SearchIsUndefined(s.zs[0]),
                    !SearchIsUndefined(s.ys[1]) && !SearchIsUndefined(s.zs[1]));
  return ObcdLess(ObcdMinus(s.xs[1], s.xs[0]), tolerance) ? kSearchFound : kSearchGoOn;
}

TwoSidedAsymptoteEvaluator::TwoSidedAsymptoteEvaluator(OBCD j, OBCD t, int32_t d)
    : jump(j), tolerance(t), direction(ObcdFromInt(d)) {}

int32_t TwoSidedAsymptoteEvaluator::Evaluate(BisectionSearch& s, int32_t& side) {
  if (ObcdIsInfinite(s.ys[1])) return kSearchFound;
  if (SearchIsUndefined(s.ys[1])) return kSearchNotFound;
  const OBCD dL = ObcdMinus(s.ys[1], s.ys[0]), dR = ObcdMinus(s.ys[2], s.ys[1]);
  OBCD candidate;
  // For 1/x on [−1, 1.2] with direction 1, the midpoint 0.1 gives dL = 11 and dR about −9.17, so
  // the left part stays. The next midpoint, −0.45, gives dR about 12.22, and the right part stays.
  if (ObcdGreater(ObcdMultiply(direction, dL), 0)) {
    if (ObcdGreater(ObcdMultiply(direction, dR), 0)) return kSearchNotFound;
    candidate = dL;
    side = 0;
  } else {
    candidate = dR;
    side = 1;
  }
  // The change over a smooth stretch shrinks as the bracket halves and ends the search here;
  // toward a pole it grows. An equal change passes.
  if (ObcdLess(ObcdMultiply(candidate, direction), ObcdMultiply(jump, direction))) return kSearchNotFound;
  jump = candidate;
  return ObcdLess(ObcdMinus(s.xs[1], s.xs[0]), tolerance) ? kSearchFound : kSearchGoOn;
}

int32_t OptimumEvaluator::Evaluate(GoldenSectionSearch& s, int32_t& side) {
  // Multiplying by sense turns a minimum into a maximum: with sense −1, values 3 and 5 compare as
  // −3 and −5, so the left part stays. A tie keeps the right part.
  if (ObcdGreater(ObcdMultiply(sense, s.ys[1]), ObcdMultiply(sense, s.ys[2]))) {
    side = 0;
    if (ObcdIsInfinite(s.ys[1])) return kSearchFound;
    return ObcdLess(ObcdMinus(s.xs[2], s.xs[0]), tolerance) ? kSearchFound : kSearchGoOn;
  }
  side = 1;
  if (ObcdIsInfinite(s.ys[2])) return kSearchFound;
  return ObcdLess(ObcdMinus(s.xs[3], s.xs[1]), tolerance) ? kSearchFound : kSearchGoOn;
}

int32_t SignChangeEvaluator::Evaluate(GoldenSectionSearch& s, int32_t& side) {
  const OBCD& nearZero = PlotTolerance();
  if (ObcdGreater(ObcdMultiply(direction, s.ys[1]), ObcdMultiply(direction, s.ys[2]))) {
    side = 0;
    // Success needs a value near or past zero. A bracket that gets narrow first means that the dip
    // or hump ends short of zero, hence a failure code where OptimumEvaluator reports success.
    if (ObcdGreater(ObcdMultiply(direction, s.ys[1]), ObcdNegate(nearZero))) return kSearchFound;
    return ObcdLess(ObcdMinus(s.xs[2], s.xs[0]), tolerance) ? kSearchNotFound : kSearchGoOn;
  }
  side = 1;
  if (ObcdGreater(ObcdMultiply(direction, s.ys[2]), ObcdNegate(nearZero))) return kSearchFound;
  return ObcdLess(ObcdMinus(s.xs[3], s.xs[1]), tolerance) ? kSearchNotFound : kSearchGoOn;
}

// Tolerance comes before jump here but after it in TwoSidedAsymptoteEvaluator; both are OBCD, so
// the compiler accepts a swap.
OneSidedAsymptoteEvaluator::OneSidedAsymptoteEvaluator(OBCD t, OBCD j, int32_t d)
    : tolerance(t), jump(j), direction(ObcdFromInt(d)) {}

int32_t OneSidedAsymptoteEvaluator::Evaluate(GoldenSectionSearch& s, int32_t& side) {
  const OBCD& a = s.xs[0];
  const OBCD& b = s.xs[3];
  int32_t code = kSearchGoOn;
  OBCD sA, sB;
  if (ObcdGreater(ObcdMultiply(direction, s.ys[1]), ObcdMultiply(direction, s.ys[2]))) {
    side = 0;
    if (ObcdIsInfinite(s.ys[1])) return kSearchFound;
    if (ObcdLess(ObcdMinus(s.xs[2], a), tolerance)) code = kSearchFound;
    sA = ObcdDivide(ObcdMinus(s.ys[1], s.ys[0]), ObcdMinus(s.xs[1], a));
    sB = ObcdDivide(ObcdMinus(s.ys[3], s.ys[1]), ObcdMinus(b, s.xs[1]));
  } else {
    side = 1;
    if (ObcdIsInfinite(s.ys[2])) return kSearchFound;
    if (ObcdLess(ObcdMinus(b, s.xs[1]), tolerance)) code = kSearchFound;
    sA = ObcdDivide(ObcdMinus(s.ys[2], s.ys[0]), ObcdMinus(s.xs[2], a));
    sB = ObcdDivide(ObcdMinus(s.ys[3], s.ys[2]), ObcdMinus(b, s.xs[2]));
  }
  // The slopes run from the better inner point to both ends. Dividing by the width leaves a
  // measure that, with direction 1, stays 0.5 for y = −x² whatever the bracket, but grows toward a
  // pole.
  const OBCD m = ObcdDivide(ObcdMultiply(ObcdMultiply(direction, ObcdMinus(sA, sB)), PlotHalf()), ObcdMinus(b, a));
  if (ObcdLess(m, jump)) return kSearchNotFound;
  jump = m;
  return code;
}

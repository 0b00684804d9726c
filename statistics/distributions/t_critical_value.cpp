// The t critical value of the t intervals: Newton's method on the t
// upper-tail probability, started from the normal quantile corrected for
// df (and, for small df, interpolated between the exact quantiles of one
// and two degrees of freedom).
#include "numbers/trigonometry.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/beta_functions.h"
#include "statistics/distributions/error_function.h"
#include "statistics/distributions/gamma_functions.h"
#include "statistics/distributions/t_distribution.h"

namespace {

constexpr uint16_t kRadian = 1;
constexpr int kNewtonSteps = 13;
// Steps once bisection has had to step in: bisection halves the bracket
// each time, so this is far more than a 15-digit root needs.
constexpr int kBracketedSteps = 400;

// The eighth root (three square roots).
OBCD EighthRoot(const OBCD& x) { return StatSqrtOf(StatSqrtOf(StatSqrtOf(x))); }

// The eighth power (three squarings).
OBCD EighthPower(const OBCD& x) { return StatSquareOf(StatSquareOf(StatSquareOf(x))); }

uint16_t Answer(const OBCD& t, OBCD* out) {
  *out = t;
  return BcdErrorCode(out);
}

// One more Newton step from a converged t: the step that met the tolerance
// was made with the slope at the previous t, whose small error it leaves
// in the last digits; the step from t itself takes them out.
OBCD Refined(const OBCD& t, const OBCD& v, const OBCD& p, const OBCD& h) {
  OBCD tt = t, vv = v, q{}, g{};
  if (StatTUpperTail(&tt, &vv, &q) != 0 || StatTLogKernel(&tt, &vv, &g) != 0) return t;
  OBCD next = StatDifference(t, StatQuotient(StatDifference(p, q), StatExpOf(StatDifference(g, h))));
  return StatIsFinite(next) && StatGreater(next, StatDigit(0)) ? next : t;
}

}  // namespace

uint16_t StatTQuantile(const OBCD* p, const OBCD* df, OBCD* out) {
  const OBCD one = StatDigit(1), two = StatDigit(2), half = StatDecimal("0.5");
  const OBCD sqrt2 = StatDecimal("1.4142135623731");
  const OBCD v = *df;
  if (StatEqual(*p, half)) return Answer(StatDigit(0), out);
  OBCD centre = StatDifference(one, StatProduct(two, *p));  // 1 - 2p
  OBCD inverse{};
  StatErfInverse(&centre, &inverse);
  OBCD z = StatProduct(sqrt2, inverse);
  OBCD b = StatProduct(sqrt2, StatSqrtOf(v));
  OBCD t = z;
  bool below = StatLess(z, b);
  if (below) {
    OBCD h = StatQuotient(one, StatProduct(StatDigit(4), v));
    t = StatQuotient(z, StatSqrtOf(StatDifference(StatSquareOf(StatDifference(one, h)),
                                                  StatSquareOf(StatQuotient(z, b)))));
  }
  if (!StatLess(v, StatDecimal("2E6"))) return Answer(t, out);
  if (StatLess(v, StatDigit(10)) || !below) {
    OBCD pi{};
    BcdSetPi(&pi);
    // tan(π(1 − 2p)/2) = 1/tan(πp): near 1 the first form loses the digits
    // that p far out in the tail needs.
    OBCD t1 = StatProduct(*p, pi);
    BcdTan(&t1, kRadian);
    t1 = StatQuotient(one, t1);
    if (StatEqual(v, one)) return Answer(t1, out);
    OBCD t2 = StatQuotient(StatQuotient(StatProduct(sqrt2, StatProduct(centre, half)), StatSqrtOf(*p)),
                           StatSqrtOf(StatDifference(one, *p)));
    if (StatEqual(v, two)) return Answer(t2, out);
    OBCD a8 = EighthRoot(t1), b8 = EighthRoot(t2), z8 = EighthRoot(z);
    OBCD r = StatQuotient(StatDifference(b8, z8), StatDifference(a8, b8));
    OBCD top = StatSum(StatDifference(StatProduct(r, a8), z8), StatProduct(v, z8));
    t = EighthPower(StatQuotient(top, StatSum(StatDifference(r, one), v)));
  }
  OBCD halfDf = StatProduct(v, half), h{};
  StatLnBetaHalf(&halfDf, &h);
  if (StatIsError(h)) return Answer(h, out);
  // Newton's steps inside a bracket [lo, hi] of the root: a step that
  // leaves it (from above the root a step can land below zero, where the
  // iteration never recovers) is replaced by bisection, or by doubling while
  // no upper bound is known. While every step stays inside, the iteration is
  // the plain one and gives the last t after kNewtonSteps steps.
  const OBCD tolerance = StatDecimal("5E-13");
  OBCD lo = StatDigit(0), hi{}, lastStep = StatDigit(1);
  bool bounded = false, plain = true;
  if (!StatGreater(t, lo)) {
    t = one;
    plain = false;
  }
  for (int step = 0;; ++step) {
    // The plain iteration's thirteen steps do not always reach the root: a
    // start far above it steps below and climbs back slowly (p = 5E-5 at
    // df 11 was still 4E-7 short). The steps go on until one meets the
    // tolerance.
    if (plain && step == kNewtonSteps && StatLess(StatAbsOf(lastStep), StatProduct(tolerance, t))) return Answer(t, out);
    if (step == kBracketedSteps) return static_cast<uint16_t>(BcdSetError(kStatCalculation, out));
    OBCD q{}, g{};
    if (StatTUpperTail(&t, &v, &q) != 0) return Answer(q, out);
    if (StatTLogKernel(&t, &v, &g) != 0) return Answer(g, out);
    if (StatGreater(q, *p)) {
      lo = t;
    } else {
      hi = t;
      bounded = true;
    }
    OBCD f = StatExpOf(StatDifference(g, h));
    OBCD d = StatQuotient(StatDifference(*p, q), f);
    OBCD next = StatDifference(t, d);
    lastStep = d;
    bool finite = StatIsFinite(next) && StatGreater(next, StatDigit(0));
    if (finite && StatLess(StatAbsOf(d), StatProduct(tolerance, next))) return Answer(Refined(next, v, *p, h), out);
    if (!finite || !StatGreater(next, lo) || (bounded && !StatLess(next, hi))) {
      plain = false;
      next = bounded ? StatProduct(StatSum(lo, hi), half) : StatProduct(StatSum(t, one), two);
      if (bounded && !StatGreater(StatDifference(hi, lo), StatProduct(tolerance, lo))) return Answer(next, out);
    }
    t = next;
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(BcdSetError(stop, out));
  }
}

uint16_t StatTCriticalValue(StatTRecord* r) {
  if (StatIsError(r->df)) return BcdErrorCode(&r->df);
  if (!StatGreater(r->df, StatDigit(0))) return kStatCalculation;
  if (uint16_t code = StatCheckProbability(&r->area)) return code;
  OBCD p = StatProduct(StatDecimal("0.5"), StatDifference(StatDigit(1), r->area)), t{};
  StatTQuantile(&p, &r->df, &t);
  if (uint16_t code = StatCheckNonNegative(&t)) return code;
  r->upperBound = t;
  BcdNormalize(&r->upperBound);
  if (uint16_t code = StatClassifyResult(&r->upperBound)) return code;
  r->lowerBound = StatNegated(t);
  BcdNormalize(&r->lowerBound);
  return StatClassifyResult(&r->lowerBound);
}

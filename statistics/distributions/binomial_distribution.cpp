#include "statistics/distributions/binomial_distribution.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/beta_functions.h"
#include "statistics/distributions/discrete_methods.h"
#include "statistics/distributions/saddle_point.h"
#include "statistics/distributions/small_argument_functions.h"

namespace {

bool IsInteger(const OBCD& x) {
  OBCD whole = x;
  BcdIntg(&whole);
  return StatEqual(whole, x);
}

// Admission shared by the point and cumulative kernels (n, x, p admitted in
// this order by the caller).
uint16_t CheckPX(const StatBinomialRecord& r) {
  if (uint16_t code = StatCheckProbability(&r.p)) return code;
  if (StatGreater(r.p, StatDigit(0)) && StatLess(r.p, StatDecimal("1E-15"))) return kStatCalculation;
  if (!IsInteger(r.x)) return kStatCalculation;
  return StatCheckPositiveInteger(&r.n);
}

uint16_t Admit(const StatBinomialRecord& r) {
  if (uint16_t code = StatAdmit(r.n)) return code;
  if (uint16_t code = StatAdmit(r.x)) return code;
  return StatAdmit(r.p);
}

uint16_t Finish(OBCD* result) {
  BcdNormalize(result);
  StatClassifyResult(result);
  // Formed through logarithms, a probability of 1 can come out a few units
  // of the 13th digit above it: that is rounding, not a failed check.
  const OBCD one = StatDigit(1);
  if (StatGreater(*result, one) && StatLess(*result, StatDecimal("1.000000000001"))) *result = one;
  if (uint16_t code = StatCheckProbability(result)) return code;
  return StatFlushTiny(result);
}

// ln(1 - p) without rounding 1 - p.
OBCD LnComplement(const OBCD& p) { return StatLnOneMinus(p); }

// P(X = x) for 0 < p < 1 and 0 <= x <= n by the saddle-point form
// sqrt(n/(2π x (n - x))) e^(S(n) - S(x) - S(n - x) - D(x, np) - D(n - x, nq)),
// S the Stirling remainder and D the deviance: no term of it is near
// n ln n, whose rounding the logarithms of the binomial coefficient carry.
// e^e, by 1 + (e^e - 1) for a small e, where the exponential itself rounds
// its last digit away.
OBCD ExpNearZero(const OBCD& e) {
  if (StatLess(StatAbsOf(e), StatDecimal("1E-3"))) return StatSum(StatDigit(1), StatExpMinusOne(e));
  return StatExpOf(e);
}

}  // namespace

OBCD StatBinomialPointProbability(const OBCD& n, const OBCD& p, const OBCD& x) {
  const OBCD zero = StatDigit(0);
  if (StatEqual(x, zero)) return ExpNearZero(StatProduct(n, LnComplement(p)));
  if (StatEqual(x, n)) {
    OBCD lnP = p;
    BcdLn(&lnP);
    return ExpNearZero(StatProduct(n, lnP));
  }
  // n·q from q = 1 - p, exact for p of 1/2 and above (n - n·p would keep
  // only the digits of a small n·q that survive the subtraction).
  OBCD rest = StatDifference(n, x), np = StatProduct(n, p), nq = StatDifference(n, np);
  if (!StatLess(p, StatDecimal("0.5"))) nq = StatProduct(n, StatDifference(StatDigit(1), p));
  OBCD e = StatDifference(StatDifference(StatStirlingError(n), StatStirlingError(x)), StatStirlingError(rest));
  e = StatDifference(StatDifference(e, StatDeviance(x, np)), StatDeviance(rest, nq));
  OBCD scale = StatQuotient(StatQuotient(n, StatProduct(x, rest)), StatDecimal("6.28318530717959"));
  return StatProduct(StatExpOf(e), StatSqrtOf(scale));
}

namespace {

OBCD PointProbability(const OBCD& n, const OBCD& p, const OBCD& x) { return StatBinomialPointProbability(n, p, x); }

struct NP {
  OBCD n, p;
};

// P(X <= x) before the result's finishing (no flush of a tiny value to 0,
// which the inverse search must not meet); arguments admitted.
uint16_t CumulativeValue(const OBCD& n, const OBCD& p, const OBCD& x, OBCD* out) {
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (StatLess(x, zero)) {
    *out = zero;
    return kStatOk;
  }
  if (!StatLess(x, n) || StatEqual(p, zero)) {
    *out = one;
    return kStatOk;
  }
  if (StatEqual(p, one)) {
    *out = zero;
    return kStatOk;
  }
  // I_q(n - x, x + 1) = P(X <= x) as the incomplete beta's fraction times
  // its front factor, which is p·P(X = x) (or, the fraction taken the other
  // way round, q·P(X = x + 1) for the upper side): the front comes from p
  // itself, never from a p recomputed as 1 - (1 - p), which has lost its
  // last digits.
  OBCD q = StatDifference(one, p);
  OBCD a = StatDifference(n, x), b = StatSum(x, one);
  OBCD t = StatQuotient(StatSum(a, one), StatSum(StatSum(a, b), StatDigit(2)));
  const bool direct = StatLess(q, t);
  OBCD fraction{};
  if (uint16_t code = direct ? StatIncompleteBetaFraction(&a, &b, &q, &p, &fraction)
                             : StatIncompleteBetaFraction(&b, &a, &p, &q, &fraction)) {
    *out = fraction;
    return code;
  }
  if (direct) {
    *out = StatProduct(StatProduct(PointProbability(n, p, x), p), fraction);
  } else {
    OBCD upper = StatProduct(StatProduct(PointProbability(n, p, b), q), fraction);
    *out = StatDifference(one, upper);
  }
  return kStatOk;
}

// F(k) for the inverse search: the kernel's value without its flush.
uint16_t CumulativeUnflushed(const void* context, const OBCD& k, OBCD* out) {
  const NP& np = *static_cast<const NP*>(context);
  return CumulativeValue(np.n, np.p, k, out);
}

uint16_t Cumulative(const void* context, const OBCD& k, OBCD* out) {
  const NP& np = *static_cast<const NP*>(context);
  StatBinomialRecord r;
  r.n = np.n;
  r.p = np.p;
  r.x = k;
  uint16_t code = StatBinomialCumulative(&r);
  *out = r.result;
  return code;
}

uint16_t Point(const void* context, const OBCD& k, OBCD* out) {
  const NP& np = *static_cast<const NP*>(context);
  return StatBinomialPdfByValue(k, np.n, np.p, out);
}

uint16_t List(OBCD n, OBCD p, OBCD* slots, bool cumulative) {
  if (uint16_t code = StatCheckNonNegativeInteger(&n)) return code;
  int16_t m = 0;
  if (uint16_t code = BcdToInt16(&n, &m)) return code;
  if (m > 999) return kStatDomain;
  for (int16_t x = 0; x <= m; ++x) {
    OBCD xv{};
    BcdFromInt32(x, &xv);
    if (uint16_t code = StatBinomialPdfByValue(xv, n, p, &slots[x])) return code;
    if (cumulative && x >= 1) BcdAddBuiltin(&slots[x], &slots[x - 1]);
  }
  return kStatOk;
}

}  // namespace

uint16_t StatBinomialPdf(StatBinomialRecord* r) {
  if (uint16_t code = Admit(*r)) return code;
  if (uint16_t code = CheckPX(*r)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (StatGreater(r->n, StatDecimal("1E297"))) return kStatCalculation;
  if (StatEqual(r->p, zero)) {
    r->result = StatEqual(r->x, zero) ? one : zero;
    return kStatOk;
  }
  if (StatEqual(r->p, one)) {
    r->result = StatEqual(r->x, r->n) ? one : zero;
    return kStatOk;
  }
  if (StatLess(r->x, zero) || StatGreater(r->x, r->n)) {
    r->result = zero;
    return kStatOk;
  }
  OBCD l = PointProbability(r->n, r->p, r->x);
  r->result = l;
  return Finish(&r->result);
}

uint16_t StatBinomialCumulative(StatBinomialRecord* r) {
  if (uint16_t code = Admit(*r)) return code;
  if (uint16_t code = CheckPX(*r)) return code;
  if (uint16_t code = CumulativeValue(r->n, r->p, r->x, &r->result)) return code;
  return Finish(&r->result);
}

uint16_t StatBinomialCdf(const OBCD* lower, OBCD upper, OBCD n, OBCD p, OBCD* out) {
  if (lower != nullptr) return StatBinomialCdfRange(*lower, upper, n, p, out);
  if (uint16_t code = StatCheckNonNegativeInteger(&upper)) return code;
  const NP np{n, p};
  return Cumulative(&np, upper, out);
}

uint16_t StatBinomialCdfRange(OBCD lower, OBCD upper, OBCD n, OBCD p, OBCD* out) {
  const NP np{n, p};
  const StatDiscreteKernels kernels{Cumulative, Point, &np};
  return StatDiscreteCdfRange(kernels, lower, upper, StatDecimal("4000"), out);
}

uint16_t StatInvBinomialCdf(OBCD area, OBCD n, OBCD p, OBCD* out) {
  if (uint16_t code = StatCheckProbability(&area)) return code;
  if (uint16_t code = StatCheckProbability(&p)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&n)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (StatEqual(area, one)) {
    *out = n;
    return kStatOk;
  }
  if (StatEqual(area, zero)) {
    if (StatEqual(p, one)) return kStatCalculation;
    *out = zero;
    return kStatOk;
  }
  const NP np{n, p};
  OBCD f{};
  if (uint16_t code = Cumulative(&np, zero, &f)) return code;  // the arguments' codes
  if (uint16_t code = CumulativeUnflushed(&np, zero, &f)) return code;
  if (!StatGreater(area, f)) {
    *out = zero;
    return kStatOk;
  }
  OBCD probe = StatProduct(n, StatDecimal("0.5"));
  BcdIntPart(&probe);
  const StatDiscreteKernels kernels{CumulativeUnflushed, Point, &np};
  return StatDiscreteBisection(kernels, area, zero, n, probe, out);
}

uint16_t StatBinomialPdfByValue(OBCD x, OBCD n, OBCD p, OBCD* out) {
  StatBinomialRecord r;
  r.n = n;
  r.p = p;
  r.x = x;
  uint16_t code = StatBinomialPdf(&r);
  *out = r.result;
  return code;
}

uint16_t StatBinomialPdfList(OBCD n, OBCD p, OBCD* slots) { return List(n, p, slots, false); }

uint16_t StatBinomialCdfList(OBCD n, OBCD p, OBCD* slots) { return List(n, p, slots, true); }

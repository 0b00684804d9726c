#include "statistics/distributions/beta_functions.h"

#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/gamma_functions.h"

namespace {

OBCD Ln(OBCD x) {
  BcdLn(&x);
  return x;
}

OBCD LnGamma(const OBCD& x) {
  OBCD out{};
  StatLnGamma(&x, &out);
  return out;
}

const char* const kLnSqrtPi = "0.5723649429247";

uint16_t Refuse(OBCD* i) {
  BcdSetError(kStatCalculation, i);
  return kStatCalculation;
}

const OBCD kLargeBetaShape = StatDecimal("1E4");

// ln[u^p w^q / (p B(p, q))] for large p and q without its cancelling terms
// (p ln u and ln B(p, q) both near p ln p): with s = p + q,
// s(u + w - 1) - p φ(us/p - 1) - q φ(ws/q - 1) + ln(pq/s)/2 - ln(2π)/2
// - [the Stirling remainders of p and q less that of s] - ln p.
OBCD LargeShapesExponent(const OBCD& p, const OBCD& q, const OBCD& u, const OBCD& w) {
  const OBCD one = StatDigit(1), half = StatDecimal("0.5");
  OBCD s = StatSum(p, q);
  OBCD e = StatProduct(s, StatDifference(StatSum(u, w), one));
  e = StatDifference(e, StatProduct(p, StatLogOnePlusRemainder(StatQuotient(StatDifference(StatProduct(u, s), p), p))));
  e = StatDifference(e, StatProduct(q, StatLogOnePlusRemainder(StatQuotient(StatDifference(StatProduct(w, s), q), q))));
  e = StatSum(e, StatProduct(half, Ln(StatQuotient(StatProduct(p, q), StatProduct(s, StatDecimal("6.28318530717959"))))));
  OBCD stirling = StatDifference(StatSum(StatStirlingRemainder(p), StatStirlingRemainder(q)), StatStirlingRemainder(s));
  return StatDifference(StatDifference(e, stirling), Ln(p));
}

}  // namespace

void StatLnBetaHalf(const OBCD* x, OBCD* out) {
  OBCD v = StatProduct(StatDigit(2), *x);
  if (!StatGreater(v, StatDecimal("1E-15"))) {
    *out = Ln(*x);
    BcdNegate(out);
    return;
  }
  if (StatGreater(v, StatDecimal("30"))) {
    OBCD r = StatQuotient(StatDigit(1), v);
    OBCD z = r;
    BcdSquare(&z);
    OBCD s = StatDecimal("-4340");
    for (const char* c : {"765", "-252", "210", "-1260"}) s = StatSum(StatProduct(s, z), StatDecimal(c));
    s = StatProduct(s, r);
    s = StatSum(s, StatProduct(StatDecimal("2520"), Ln(*x)));
    s = StatQuotient(s, StatDecimal("-5040"));
    *out = StatSum(StatDecimal(kLnSqrtPi), s);
    return;
  }
  OBCD d = StatDifference(LnGamma(*x), LnGamma(StatSum(*x, StatDecimal("0.5"))));
  *out = StatSum(d, StatDecimal(kLnSqrtPi));
}

void StatLnBeta(const OBCD* a, const OBCD* b, OBCD* out) {
  const OBCD half = StatDecimal("0.5");
  if (StatEqual(*a, half)) return StatLnBetaHalf(b, out);
  if (StatEqual(*b, half)) return StatLnBetaHalf(a, out);
  *out = StatDifference(StatSum(LnGamma(*a), LnGamma(*b)), LnGamma(StatSum(*a, *b)));
}

uint16_t StatIncompleteBetaFraction(const OBCD* pp, const OBCD* qq, const OBCD* uu, OBCD* out) {
  const OBCD zero = StatDigit(0), one = StatDigit(1), two = StatDigit(2);
  const OBCD& p = *pp;
  const OBCD& q = *qq;
  const OBCD& u = *uu;
  OBCD qab = StatSum(p, q), qap = StatSum(p, one), qam = StatDifference(p, one);
  OBCD am = one, bm = one, az = one;
  OBCD bz = StatDifference(one, StatProduct(StatQuotient(qab, qap), u));
  OBCD aold = zero;
  // The fraction runs until a step reaches no more than the last digits: a
  // looser test (7.5E-10) left errors near 1E-10 in the value, and large
  // shapes settle by small steps that such a test takes for convergence.
  const OBCD guard = StatDecimal("9.99E99"), tolerance = StatDecimal("2E-14");
  for (int32_t m = 1;; ++m) {
    // The fraction settles after a few times sqrt(max(a, b)) steps; one
    // that has not by this many answers the calculation error.
    if (m == 1000000) return Refuse(out);
    OBCD mm{};
    BcdFromInt32(m, &mm);
    OBCD e = StatProduct(two, mm);
    OBCD d = StatProduct(StatQuotient(StatQuotient(StatProduct(mm, StatDifference(q, mm)), StatSum(qam, e)),
                                      StatSum(p, e)),
                         u);
    OBCD ap = StatSum(az, StatProduct(d, am));
    OBCD bp = StatSum(bz, StatProduct(d, bm));
    d = StatProduct(StatQuotient(StatProduct(StatQuotient(StatSum(p, mm), StatSum(p, e)), StatSum(qab, mm)),
                                 StatSum(StatSum(p, e), one)),
                    u);
    BcdNegate(&d);
    OBCD app = StatSum(ap, StatProduct(d, az));
    OBCD bpp = StatSum(bp, StatProduct(d, bz));
    aold = az;
    if (StatLess(bpp, one) && StatGreater(StatAbsOf(app), StatProduct(guard, bpp))) return Refuse(out);
    az = StatQuotient(app, bpp);
    am = StatQuotient(ap, bpp);
    bm = StatQuotient(bp, bpp);
    bz = one;
    if (uint32_t stop = PollCalculationBreak()) {
      BcdSetError(stop, out);
      return BcdErrorCode(out);
    }
    if (!StatGreater(StatAbsOf(StatDifference(az, aold)), StatProduct(tolerance, StatAbsOf(az)))) break;
  }
  *out = az;
  return kStatOk;
}

uint16_t StatIncompleteBeta(const OBCD* a, const OBCD* b, const OBCD* x, const OBCD* y, OBCD* i, OBCD* j) {
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (!StatGreater(*a, zero) || !StatGreater(*b, zero) || StatLess(*x, zero) || StatGreater(*x, one) ||
      StatLess(*y, zero) || StatGreater(*y, one))
    return Refuse(i);
  if (StatGreater(StatAbsOf(StatDifference(StatSum(*x, *y), one)), StatDecimal("1.5E-11"))) return Refuse(i);
  if (StatEqual(*x, zero)) {
    *i = zero;
    *j = one;
    return 0;
  }
  if (StatEqual(*y, zero)) {
    *i = one;
    *j = zero;
    return 0;
  }
  const OBCD two = StatDigit(2);
  OBCD t = StatQuotient(StatSum(*a, one), StatSum(StatSum(*a, *b), two));
  bool direct = StatLess(*x, t);
  const OBCD& p = direct ? *a : *b;
  const OBCD& q = direct ? *b : *a;
  const OBCD& u = direct ? *x : *y;
  const OBCD& w = direct ? *y : *x;
  OBCD az{};
  if (uint16_t code = StatIncompleteBetaFraction(&p, &q, &u, &az)) {
    *i = az;
    return code;
  }
  const bool large = !StatLess(p, kLargeBetaShape) && !StatLess(q, kLargeBetaShape);
  OBCD exponent{};
  if (large) {
    exponent = LargeShapesExponent(p, q, u, w);
  } else {
    OBCD lnBeta{};
    StatLnBeta(&p, &q, &lnBeta);
    exponent = StatSum(StatProduct(p, Ln(u)), StatProduct(q, Ln(w)));
    exponent = StatDifference(StatDifference(exponent, Ln(p)), lnBeta);
  }
  BcdExp(&exponent);
  OBCD v = StatProduct(exponent, az);
  if (direct) {
    *i = v;
    *j = StatDifference(one, v);
  } else {
    *j = v;
    *i = StatDifference(one, v);
  }
  return BcdErrorCode(i);
}

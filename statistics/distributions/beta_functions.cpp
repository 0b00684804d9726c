#include "statistics/distributions/beta_functions.h"

#include "numbers/work_values.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/gamma_functions.h"
#include "statistics/distributions/small_argument_functions.h"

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

// From these shapes on the front factor is formed without its cancelling
// terms: the larger shape from 1E4 on, the smaller from 20 on (where
// Stirling's series keeps all the digits of ln Γ).
const OBCD kLargeBetaShape = StatDecimal("1E4");
const OBCD kStirlingShape = StatDecimal("20");

// ln x for 0 < x <= 1, through ln(1 - (1 - x)) from the caller's own
// complement c = 1 - x when x is above 1/2: x itself has lost the digits
// of a small c.
OBCD LnOf(const OBCD& x, const OBCD& c) {
  return StatGreater(x, StatDecimal("0.5")) ? StatLnOneMinus(c) : Ln(x);
}

// ln[u^p w^q / (p B(p, q))] for large p and q without its cancelling terms
// (p ln u and ln B(p, q) both near p ln p): with s = p + q and the smaller
// of u and w, whose digits the caller formed, standing for both (the other
// as 1 minus it, which the rounded larger one is only to its last digit),
// -p φ(us/p - 1) - q φ(ws/q - 1) + ln(pq/s)/2 - ln(2π)/2
// - [the Stirling remainders of p and q less that of s] - ln p,
// where us - p = q - ws.
OBCD LargeShapesExponent(const OBCD& p, const OBCD& q, const OBCD& u, const OBCD& w) {
  const OBCD half = StatDecimal("0.5");
  OBCD s = StatSum(p, q);
  OBCD excess = StatLess(u, w) ? StatDifference(StatProduct(u, s), p) : StatDifference(q, StatProduct(w, s));
  OBCD e = StatNegated(StatProduct(p, StatLogOnePlusRemainder(StatQuotient(excess, p))));
  e = StatDifference(e, StatProduct(q, StatLogOnePlusRemainder(StatNegated(StatQuotient(excess, q)))));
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
  const OBCD& small = StatLess(*a, *b) ? *a : *b;
  const OBCD& large = StatLess(*a, *b) ? *b : *a;
  if (StatLess(large, StatDecimal("1000"))) {
    *out = StatDifference(StatSum(LnGamma(*a), LnGamma(*b)), LnGamma(StatSum(*a, *b)));
    return;
  }
  // ln Γ(q) - ln Γ(p + q) for the larger shape q by Stirling's form, with
  // its two terms near q ln q cancelled by hand:
  // p - (q - 1/2) ln(1 + p/q) - p ln(p + q) + S(q) - S(p + q).
  const OBCD& p = small;
  const OBCD& q = large;
  OBCD s = StatSum(p, q);
  OBCD d = StatDifference(p, StatProduct(StatDifference(q, half), StatLnOneMinus(StatNegated(StatQuotient(p, q)))));
  d = StatDifference(d, StatProduct(p, Ln(s)));
  d = StatSum(d, StatDifference(StatStirlingRemainder(q), StatStirlingRemainder(s)));
  *out = StatSum(LnGamma(p), d);
}

uint16_t StatIncompleteBetaFraction(const OBCD* pp, const OBCD* qq, const OBCD* uu, const OBCD* ww, OBCD* out) {
  // The fraction runs in 23-digit work values: near u = 1 (a large shape)
  // its terms 1 - (...)·u cancel, and a long run (large shapes settle after
  // a few times the square root of the larger one) gathers the rounding of
  // every step; in 15 digits either left errors near 1E-10.
  using W = BcdWorkNumber;
  constexpr auto add = BcdWorkValue<BcdWorkAdd>;
  constexpr auto sub = BcdWorkValue<BcdWorkSubtract>;
  constexpr auto mul = BcdWorkValue<BcdWorkMultiply>;
  constexpr auto div = BcdWorkValue<BcdWorkDivide>;
  const W one = BcdWorkOf(StatDigit(1)), two = BcdWorkOf(StatDigit(2));
  const W p = BcdWorkOf(*pp), q = BcdWorkOf(*qq);
  // u from the smaller of u and its complement, whose digits the caller
  // formed: 1 - w is exact in work values where the rounded u is not.
  const W u = StatGreater(*uu, StatDecimal("0.5")) ? sub(one, BcdWorkOf(*ww)) : BcdWorkOf(*uu);
  const W qab = add(p, q), qap = add(p, one), qam = sub(p, one);
  W am = one, bm = one, az = one;
  W bz = sub(one, mul(div(qab, qap), u));
  // The fraction runs until a step reaches no more than the last digits: a
  // looser test (7.5E-10) left errors near 1E-10 in the value, and large
  // shapes settle by small steps that such a test takes for convergence.
  const OBCD guard = StatDecimal("9.99E99"), tolerance = StatDecimal("1E-16");
  for (int32_t m = 1;; ++m) {
    // The fraction settles after a few times sqrt(max(a, b)) steps; one
    // that has not by this many answers the calculation error.
    if (m == 1000000) return Refuse(out);
    OBCD mo{};
    BcdFromInt32(m, &mo);
    const W mm = BcdWorkOf(mo), e = mul(two, mm);
    W d = mul(div(div(mul(mm, sub(q, mm)), add(qam, e)), add(p, e)), u);
    W ap = add(az, mul(d, am)), bp = add(bz, mul(d, bm));
    d = mul(div(mul(div(add(p, mm), add(p, e)), add(qab, mm)), add(add(p, e), one)), u);
    W app = sub(ap, mul(d, az)), bpp = sub(bp, mul(d, bz));
    const W aold = az;
    OBCD bRounded = BcdRoundedOf(bpp);
    if (StatLess(bRounded, StatDigit(1)) && StatGreater(StatAbsOf(BcdRoundedOf(app)), StatProduct(guard, bRounded)))
      return Refuse(out);
    az = div(app, bpp);
    am = div(ap, bpp);
    bm = div(bp, bpp);
    bz = one;
    if (uint32_t stop = PollCalculationBreak()) {
      BcdSetError(stop, out);
      return BcdErrorCode(out);
    }
    OBCD value = BcdRoundedOf(az);
    if (!StatGreater(StatAbsOf(BcdRoundedOf(sub(az, aold))), StatProduct(tolerance, StatAbsOf(value)))) break;
  }
  *out = BcdRoundedOf(az);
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
  if (uint16_t code = StatIncompleteBetaFraction(&p, &q, &u, &w, &az)) {
    *i = az;
    return code;
  }
  const bool large = !StatLess(StatLess(p, q) ? p : q, kStirlingShape) &&
                     !StatLess(StatLess(p, q) ? q : p, kLargeBetaShape);
  OBCD exponent{};
  if (large) {
    exponent = LargeShapesExponent(p, q, u, w);
  } else {
    OBCD lnBeta{};
    StatLnBeta(&p, &q, &lnBeta);
    exponent = StatSum(StatProduct(p, LnOf(u, w)), StatProduct(q, LnOf(w, u)));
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

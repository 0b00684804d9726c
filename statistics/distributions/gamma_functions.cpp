#include "statistics/distributions/gamma_functions.h"

#include <cstdint>

#include "numbers/engine/engine_routines.h"
#include "numbers/work_values.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/error_function.h"

namespace {

// The series coefficients of ln Γ (offset 9.5, ten terms).
const char* const kLnGammaCoefficients[10] = {
    "5716.40018827434",  "-14815.3042676841", "14291.4927765748", "-6348.16021764148",     "1301.6082860584",
    "-108.176705351664", "2.60569650598251",  "-0.00742345286729904", "5.402844018E-8", "-4.064632E-9"};

OBCD Ln(OBCD x) {
  BcdLn(&x);
  return x;
}

OBCD Exp(OBCD x) {
  BcdExp(&x);
  return x;
}

// e^(exponent)·factor, the exponent formed as -x + a·ln x - g (lowerForm) or
// a·ln x - x - g.
OBCD FrontTimes(const OBCD& a, const OBCD& x, const OBCD& g, const OBCD& factor, bool lowerForm) {
  OBCD aLnX = StatProduct(a, Ln(x));
  OBCD e{};
  if (lowerForm) {
    e = x;
    BcdNegate(&e);
    StatAddTo(&e, aLnX);
  } else {
    e = StatDifference(aLnX, x);
  }
  BcdSubtract(&e, &g);
  return StatProduct(Exp(e), factor);
}

uint16_t Done(OBCD* out, const OBCD& value) {
  *out = value;
  return BcdErrorCode(out);
}

// From this a on, e^(-x) x^a / Γ(a) is formed without its large
// cancelling terms (a·ln x and ln Γ(a) both near a·ln a), and from the
// second with x at least a/2 (where 1 + (x - a)/a keeps x/a's digits):
// Stirling's remainder is good to 1E-15 from there.
const char* const kLargeGammaShape = "1E4";
const char* const kStirlingShape = "20";

// e^(-x) x^a / Γ(a) = e^(-a·φ((x-a)/a)) sqrt(a/(2π)) e^(-stirling(a)) for
// large a, with φ(t) = t - ln(1 + t) and Stirling's remainder of ln Γ.
OBCD LargeShapeFront(const OBCD& a, const OBCD& x) {
  OBCD t = StatQuotient(StatDifference(x, a), a);
  OBCD e = StatNegated(StatProduct(a, StatLogOnePlusRemainder(t)));
  OBCD half = StatProduct(StatDecimal("0.5"), Ln(StatQuotient(a, StatDecimal("6.28318530717959"))));
  e = StatDifference(StatSum(e, half), StatStirlingRemainder(a));
  return Exp(e);
}

// From this a on, P and Q come from Temme's uniform expansion: the series
// and the fraction would need more terms than they may take (a few times
// sqrt(a)), and the expansion's first term left out is below 1E-17 there.
const char* const kTemmeShape = "1E9";

// P (lower) or Q for a >= 1E9 by Temme's uniform expansion: with
// t = (x - a)/a (passed in), a·η²/2 = a φ(t) (φ(t) = t - ln(1 + t)), η of t's sign and
// z = η sqrt(a/2), Q = erfc(z)/2 + R and P = erfc(-z)/2 - R, where
// R = e^(-aη²/2) C0(η)/sqrt(2πa) and C0(η) = 1/t - 1/η (near η = 0 its
// series). Out where erfc is answered 0 (|z| from 16 on) the tail is
// e^(-aη²/2)/sqrt(2πa) · (S(|z|)/|η| ± C0), S the asymptotic series of erfc.
OBCD TemmeExpansion(const OBCD& a, const OBCD& t, bool lower) {
  const OBCD zero = StatDigit(0), half = StatDecimal("0.5");
  OBCD exponent = StatProduct(a, StatLogOnePlusRemainder(t));
  OBCD eta = StatSqrtOf(StatProduct(StatDigit(2), StatQuotient(exponent, a)));
  if (StatLess(t, zero)) eta = StatNegated(eta);
  OBCD c0{};
  if (StatLess(StatAbsOf(eta), StatDecimal("0.1"))) {
    static const char* const kSeries[8] = {"-0.333333333333333333", "0.0833333333333333333", "-0.0148148148148148148",
                                           "0.00115740740740740741", "0.000352733686067019400",
                                           "-0.000178755144032921811", "0.0000391926317852243778",
                                           "-0.00000218544851067999216"};
    for (int k = 7; k >= 0; --k) c0 = StatSum(StatProduct(c0, eta), StatDecimal(kSeries[k]));
  } else {
    c0 = StatDifference(StatQuotient(StatDigit(1), t), StatQuotient(StatDigit(1), eta));
  }
  OBCD front = StatQuotient(StatExpOf(StatNegated(exponent)), StatSqrtOf(StatProduct(StatDecimal("6.28318530717959"), a)));
  // The upper tail when Q is asked for above the mean or P below it.
  const bool tail = lower == StatLess(t, zero);
  OBCD z = StatAbsOf(StatProduct(eta, StatSqrtOf(StatProduct(a, half))));
  OBCD sign = lower ? StatDigit(1) : StatDecimal("-1");
  if (tail && !StatLess(z, StatDecimal("16")))
    return StatProduct(front, StatDifference(StatQuotient(StatErfcAsymptoticSeries(z), StatAbsOf(eta)),
                                             StatProduct(sign, c0)));
  OBCD e{};
  StatErf(&z, 1, &e);
  OBCD normal = StatProduct(half, e);
  if (!tail) normal = StatDifference(StatDigit(1), normal);
  return StatDifference(normal, StatProduct(sign, StatProduct(front, c0)));
}

// ln Γ(a) for a whole a from 1 to kWholeShapes: ln (a - 1)! from the
// product in work values (exact to 23 digits), good to the last of its 15
// digits where the general form keeps about 13 (the Poisson shapes are
// whole).
constexpr int32_t kWholeShapes = 170;

bool WholeLnGamma(const OBCD& a, OBCD* g) {
  OBCD fraction = a;
  BcdFracPart(&fraction);
  int32_t n = 0;
  if (BcdClassify(&a) != kBcdClassFinite || BcdTestZero(&fraction) != 1 || BcdToInt32(&a, &n) != 0 || n < 1 ||
      n > kWholeShapes)
    return false;
  BcdWorkNumber product = BcdWorkOf(StatDigit(1));
  for (int32_t j = 2; j < n; ++j) {
    OBCD factor{};
    BcdFromInt32(j, &factor);
    product = BcdWorkValue<BcdWorkMultiply>(product, BcdWorkOf(factor));
  }
  if (BcdBuiltinLn(&product) != 0) return false;
  *g = BcdRoundedOf(product);
  return true;
}

// P (lower) or Q: the series below x = a + 1, the fraction from there on.
uint16_t IncompleteGamma(const OBCD* a, const OBCD* x, OBCD* out, bool lower) {
  const OBCD one = StatDigit(1);
  if (!StatLess(*a, StatDecimal(kTemmeShape)))
    return Done(out, TemmeExpansion(*a, StatQuotient(StatDifference(*x, *a), *a), lower));
  const bool large = !StatLess(*a, StatDecimal(kLargeGammaShape)) ||
                     (!StatLess(*a, StatDecimal(kStirlingShape)) && !StatLess(StatSum(*x, *x), *a));
  OBCD g{}, part{};
  OBCD value{};
  if (StatLess(*x, StatSum(*a, one))) {
    OBCD a1 = StatSum(*a, one);
    StatGammaSeries(a, x, &part);
    if (StatIsError(part)) return Done(out, part);
    OBCD p{};
    if (large) {
      p = StatProduct(StatQuotient(LargeShapeFront(*a, *x), *a), part);
    } else {
      if (!WholeLnGamma(a1, &g)) StatLnGamma(&a1, &g);
      p = FrontTimes(*a, *x, g, part, lower);
    }
    value = lower ? p : StatDifference(one, p);
  } else {
    StatGammaContinuedFraction(a, x, &part);
    if (StatIsError(part)) return Done(out, part);
    OBCD q{};
    if (large) {
      q = StatProduct(LargeShapeFront(*a, *x), part);
    } else {
      if (!WholeLnGamma(*a, &g)) StatLnGamma(a, &g);
      q = FrontTimes(*a, *x, g, part, lower);
    }
    value = lower ? StatDifference(one, q) : q;
  }
  return Done(out, value);
}

// The most terms the series and the fraction take: their terms settle
// after a few times sqrt(a) steps, so this is for a up to about 1E10; past
// it the answer is the calculation error rather than a cut-off sum.
constexpr int32_t kMostTerms = 1000000;
const OBCD kSumResolution = StatDecimal("1E-16");

}  // namespace

uint16_t StatLnGamma(const OBCD* x, OBCD* out) {
  if (StatLess(*x, StatDigit(0))) {
    BcdFromInt32(INT32_MIN, out);
    return 0;
  }
  if (BcdClassify(x) == kBcdClassUndefined) return Done(out, *x);
  const OBCD half = StatDecimal("0.5");
  OBCD t = StatSum(*x, StatDecimal("9.5"));
  OBCD h = StatDifference(StatProduct(StatSum(*x, half), Ln(t)), t);
  OBCD s = StatDigit(1), y = *x;
  for (const char* c : kLnGammaCoefficients) {
    StatAddTo(&y, StatDigit(1));
    StatAddTo(&s, StatQuotient(StatDecimal(c), y));
  }
  OBCD r = StatProduct(StatDecimal("2.506628274631"), s);
  BcdDivide(&r, x);
  BcdLn(&r);
  StatAddTo(&r, h);
  if (BcdClassify(&r) == kBcdClassUndefined) BcdSetPlusInfinity(&r);
  return Done(out, r);
}

OBCD StatLogOnePlusRemainder(const OBCD& t) {
  if (!StatLess(StatAbsOf(t), StatDecimal("0.1"))) {
    // ln(1 + t) from t itself in work values: 1 + t rounded to 15 digits
    // would carry an error up to 5E-16 of it into the difference, which
    // callers multiply by shapes in the hundreds.
    const BcdWorkNumber wide = BcdWorkOf(t);
    BcdWorkNumber log = wide;
    if (BcdBuiltinLnOnePlus(&log) != 0) return StatDifference(t, Ln(StatSum(StatDigit(1), t)));
    return BcdRoundedOf(BcdWorkValue<BcdWorkSubtract>(wide, log));
  }
  // t²/2 - t³/3 + t⁴/4 - ...: 16 terms reach 1E-17 of the sum for |t| < 0.1.
  OBCD sum = StatDigit(0);
  for (int32_t k = 17; k >= 2; --k) {
    OBCD kk{};
    BcdFromInt32(k, &kk);
    OBCD inverse = StatQuotient(StatDigit(1), kk);
    sum = StatDifference(inverse, StatProduct(t, sum));
  }
  return StatProduct(StatSquareOf(t), sum);
}

OBCD StatStirlingRemainder(const OBCD& z) {
  OBCD r = StatQuotient(StatDigit(1), z), r2 = StatSquareOf(r);
  OBCD s = StatDifference(StatQuotient(StatDigit(1), StatDecimal("1260")), StatProduct(r2, StatQuotient(StatDigit(1), StatDecimal("1680"))));
  s = StatDifference(StatQuotient(StatDigit(1), StatDecimal("360")), StatProduct(r2, s));
  s = StatDifference(StatQuotient(StatDigit(1), StatDecimal("12")), StatProduct(r2, s));
  return StatProduct(r, s);
}

OBCD StatLargeShapeGammaFront(const OBCD& a, const OBCD& x) { return LargeShapeFront(a, x); }

uint16_t StatGammaP(const OBCD* a, const OBCD* x, OBCD* out) { return IncompleteGamma(a, x, out, true); }

bool StatGammaByRatio(const OBCD* a, const OBCD* t, bool lower, OBCD* out) {
  if (StatLess(*a, StatDecimal(kTemmeShape))) return false;
  Done(out, TemmeExpansion(*a, *t, lower));
  return true;
}

uint16_t StatGammaQ(const OBCD* a, const OBCD* x, OBCD* out) { return IncompleteGamma(a, x, out, false); }

uint16_t StatGammaSeries(const OBCD* a, const OBCD* x, OBCD* out) {
  // The terms and their sum in 23-digit work values: with x near a large a
  // the series takes a few times sqrt(a) terms, each one's rounding
  // carried into all that follow.
  using W = BcdWorkNumber;
  constexpr auto add = BcdWorkValue<BcdWorkAdd>;
  constexpr auto mul = BcdWorkValue<BcdWorkMultiply>;
  constexpr auto div = BcdWorkValue<BcdWorkDivide>;
  const OBCD one = StatDigit(1);
  const W wideOne = BcdWorkOf(one), wideX = BcdWorkOf(*x), wideA = BcdWorkOf(*a);
  W term = wideOne, sum = wideOne;
  OBCD tolerance = StatDecimal("5E-16");
  for (int32_t n = 1;; ++n) {
    if (n == kMostTerms) return static_cast<uint16_t>(BcdSetError(kStatCalculation, out));
    if (uint32_t stop = PollCalculationBreak()) {
      BcdSetError(stop, out);
      return BcdErrorCode(out);
    }
    const OBCD previous = BcdRoundedOf(term);
    OBCD an{};
    BcdFromInt32(n, &an);
    const W wideR = div(wideX, add(wideA, BcdWorkOf(an)));
    term = mul(term, wideR);
    sum = add(sum, term);
    const OBCD r = BcdRoundedOf(wideR);
    tolerance = StatProduct(tolerance, StatDifference(one, r));
    if (StatLess(previous, tolerance)) break;
    // Past the first 500 terms (a large a with x near it) the terms fall
    // ever faster, so the rest is below term·r/(1 - r): stop when that is
    // below the sum's last digit.
    if (n >= 500 && StatLess(r, one) &&
        StatLess(StatProduct(BcdRoundedOf(term), r),
                 StatProduct(StatProduct(kSumResolution, BcdRoundedOf(sum)), StatDifference(one, r))))
      break;
  }
  return Done(out, BcdRoundedOf(sum));
}

uint16_t StatGammaContinuedFraction(const OBCD* a, const OBCD* x, OBCD* out) {
  // The recurrence runs in 23-digit work values: near x = a it takes a few
  // times sqrt(a) steps, and 15-digit steps would lose a digit of the sum
  // every few hundred of them.
  using W = BcdWorkNumber;
  constexpr auto add = BcdWorkValue<BcdWorkAdd>;
  constexpr auto sub = BcdWorkValue<BcdWorkSubtract>;
  constexpr auto mul = BcdWorkValue<BcdWorkMultiply>;
  constexpr auto div = BcdWorkValue<BcdWorkDivide>;
  const OBCD zero = StatDigit(0), tolerance = StatDecimal("5E-16");
  const W one = BcdWorkOf(StatDigit(1)), eight = BcdWorkOf(StatDigit(8)), two = BcdWorkOf(StatDigit(2));
  const W xa = sub(BcdWorkOf(*x), BcdWorkOf(*a));  // x - a
  W A = BcdWorkOf(zero), c = sub(one, BcdWorkOf(*a));
  W B = mul(sub(xa, one), add(xa, one));
  W D = mul(BcdWorkOf(StatDigit(4)), add(xa, one));
  W r = BcdWorkOf(zero), term = one, sum = one;
  for (int32_t k = 1;; ++k) {
    if (k == kMostTerms) return static_cast<uint16_t>(BcdSetError(kStatCalculation, out));
    if (k > 100)
      if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(BcdSetError(stop, out));
    const OBCD previous = BcdRoundedOf(term);
    A = add(A, c);
    B = add(B, D);
    D = add(D, eight);
    c = add(c, two);
    const W q = mul(A, add(one, r));
    r = div(q, sub(B, q));
    term = mul(term, r);
    sum = add(sum, term);
    const OBCD rr = BcdRoundedOf(r);
    if (StatGreater(previous, zero) && StatGreater(rr, zero) &&
        StatLess(previous, StatProduct(tolerance, StatDifference(StatDigit(1), rr))))
      break;
    // Past 100 steps (a large a with x near it) the fraction goes on while
    // its terms still reach the sum's 15th digit.
    if (k >= 100 && !StatGreater(StatAbsOf(BcdRoundedOf(term)), StatProduct(StatDecimal("1E-15"), StatAbsOf(BcdRoundedOf(sum)))))
      break;
  }
  return Done(out, BcdRoundedOf(div(sum, add(xa, one))));
}

uint16_t StatTLogKernel(const OBCD* x, const OBCD* n, OBCD* out) {
  const OBCD one = StatDigit(1);
  OBCD s = *n;
  BcdSqrt(&s);
  OBCD ax = StatAbsOf(*x);
  if (StatGreater(ax, s)) {
    OBCD q = StatQuotient(s, ax);
    OBCD w = StatSum(one, StatProduct(q, q));
    BcdSqrt(&w);
    OBCD result = StatDifference(StatProduct(*n, Ln(StatQuotient(q, w))), Ln(StatProduct(ax, w)));
    return Done(out, result);
  }
  OBCD u = StatQuotient(ax, s);
  OBCD v = StatProduct(u, u);
  OBCD w = StatSum(one, v);
  BcdSqrt(&w);
  OBCD t{};
  if (StatLess(u, StatDecimal("0.1"))) {
    auto inverse = [](int k) { return StatQuotient(StatDigit(1), StatDigit(static_cast<uint16_t>(k))); };
    OBCD l = StatQuotient(v, StatDigit(7));
    l = StatDifference(l, inverse(6));
    for (int k : {5, -4, 3, -2}) {
      l = StatProduct(l, v);
      l = k < 0 ? StatDifference(l, inverse(-k)) : StatSum(l, inverse(k));
    }
    l = StatSum(StatProduct(l, v), one);
    OBCD half = StatDecimal("0.5");
    t = StatProduct(StatProduct(StatProduct(ax, half), ax), l);
    BcdNegate(&t);
  } else {
    t = StatProduct(*n, Ln(w));
    BcdNegate(&t);
  }
  return Done(out, StatDifference(t, Ln(StatProduct(s, w))));
}

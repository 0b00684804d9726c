#include "statistics/distributions/t_distribution.h"

#include <initializer_list>

#include "numbers/powers.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/beta_functions.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/error_function.h"
#include "statistics/distributions/gamma_functions.h"
#include "statistics/distributions/upper_tail_search.h"

namespace {

constexpr uint16_t kRadian = 1;

OBCD Pi() {
  OBCD pi{};
  BcdSetPi(&pi);
  return pi;
}

// Out in the tail (a tail below 0.05, or c = cos²θ = v/(v + t²) at most
// 0.5) the finite
// series below is nearly the whole of its infinite sum, and 0.5 minus it
// keeps only the digits that differ. The infinite sums are closed forms —
// for even v, sinθ·Σ b_j c^j = 1 with b_j = (2j−1)!!/(2j)!!; for odd v,
// sinθ·cosθ·Σ a_j c^j = π/2 − θ with a_j = (2j)!!/(2j+1)!! — so the tail is
// the rest of the sum from term n on, all positive terms: 0.5 sinθ Σ_{j≥n}
// b_j c^j (n = v/2), or sinθ cosθ Σ_{j≥n} a_j c^j / π (n = (v − 1)/2).
uint16_t FarTail(const OBCD& a, const OBCD& v, bool even, const OBCD& c, OBCD* out) {
  const OBCD one = StatDigit(1), two = StatDigit(2), half = StatDecimal("0.5");
  OBCD r = StatSqrtOf(StatSum(v, StatSquareOf(a)));
  OBCD sine = StatQuotient(a, r), cosine = StatQuotient(StatSqrtOf(v), r);
  // Term j from term j − 1: times c(2j − 1)/(2j) (even) or c(2j)/(2j + 1).
  auto factor = [&](const OBCD& j) {
    OBCD twice = StatProduct(two, j);
    return even ? StatQuotient(StatProduct(StatDifference(twice, one), c), twice)
                : StatQuotient(StatProduct(twice, c), StatSum(twice, one));
  };
  // Term n built up factor by factor, then the terms from n on summed until
  // they no longer change the sum.
  const OBCD n = StatProduct(even ? v : StatDifference(v, one), half);
  OBCD term = one, j = one;
  for (; !StatGreater(j, n); j = StatSum(j, one)) {
    term = StatProduct(term, factor(j));
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(BcdSetError(stop, out));
  }
  // Compensated summation: up to a few thousand terms (c near 1) would
  // otherwise each round the sum once.
  OBCD sum = term, carry = StatDigit(0);
  for (int k = 0; k < 5000; ++k, j = StatSum(j, one)) {
    term = StatProduct(term, factor(j));
    OBCD y = StatDifference(term, carry);
    OBCD next = StatSum(sum, y);
    if (StatEqual(next, sum)) break;
    carry = StatDifference(StatDifference(next, sum), y);
    sum = next;
  }
  *out = even ? StatProduct(StatProduct(half, sine), sum)
              : StatQuotient(StatProduct(StatProduct(sine, cosine), sum), Pi());
  return BcdErrorCode(out);
}

// The nested series 1 + (k/j)c(1 + ...) of integer df below 500, from the
// innermost term out; 0.5 - the angle's share of the half circle.
uint16_t SeriesTail(const OBCD& a, const OBCD& v, OBCD* out) {
  const OBCD one = StatDigit(1), two = StatDigit(2), half = StatDecimal("0.5");
  const OBCD c0 = StatQuotient(v, StatSum(v, StatSquareOf(a)));
  OBCD parity = StatProduct(v, half);
  BcdFracPart(&parity);
  const bool even = BcdTestZero(&parity) == 1;
  if (!StatGreater(c0, StatDecimal("0.5"))) return FarTail(a, v, even, c0, out);
  OBCD th = StatQuotient(a, StatSqrtOf(v));
  BcdAtan(&th, kRadian);
  OBCD cosine = th;
  BcdCos(&cosine, kRadian);
  OBCD sine = th;
  BcdSin(&sine, kRadian);
  OBCD c = StatSquareOf(cosine);
  OBCD s = one, k = StatDifference(v, one), j = v;
  while (StatGreater(k, two)) {
    k = StatDifference(k, two);
    j = StatDifference(j, two);
    s = StatSum(one, StatProduct(StatQuotient(StatProduct(k, s), j), c));
    if (uint32_t stop = PollCalculationBreak()) return static_cast<uint16_t>(BcdSetError(stop, out));
  }
  if (BcdTestZero(&k) == 1)
    *out = StatDifference(half, StatQuotient(th, Pi()));
  else if (StatEqual(k, one))
    *out = StatDifference(half, StatProduct(StatProduct(sine, s), half));
  else
    *out = StatDifference(half, StatQuotient(StatSum(th, StatProduct(StatProduct(sine, cosine), s)), Pi()));
  // A small tail of a large df (c near 1 although t is large) has lost its
  // leading digits to the difference: the rest of the sum gives them back.
  if (StatLess(*out, StatDecimal("0.05"))) return FarTail(a, v, even, c0, out);
  return BcdErrorCode(out);
}

// 0.5 I_x(v/2, 1/2) with x = v/(v + t^2) and its complement y = t^2/(v + t^2),
// each formed from a ratio at most 1 (y = 1 - x would keep only the digits
// of a small y that survive the subtraction).
void BetaTail(const OBCD& a, const OBCD& v, OBCD* out) {
  const OBCD one = StatDigit(1), half = StatDecimal("0.5");
  OBCD root = StatSqrtOf(v), x{}, y{};
  if (!StatGreater(root, a)) {
    OBCD w = StatSquareOf(StatQuotient(root, a));
    x = StatQuotient(w, StatSum(one, w));
    y = StatQuotient(one, StatSum(one, w));
  } else {
    OBCD w = StatSquareOf(StatQuotient(a, root));
    x = StatQuotient(one, StatSum(one, w));
    y = StatQuotient(w, StatSum(one, w));
  }
  OBCD p = StatProduct(v, half), i{}, j{};
  StatIncompleteBeta(&p, &half, &x, &y, &i, &j);
  *out = StatProduct(half, i);
}

// P(T > a) for huge v, where the incomplete beta's x = v/(v + a^2) lies so
// near 1 that its fraction's terms 1 - (...)·x keep too few digits even in
// work values: the expansion of the tail about the normal one,
// Q(a) + φ(a)·[c1(a)/v + c2(a)/v² + c3(a)/v³] with Q and φ the normal tail
// and density, c1 = a(a² + 1)/4, c2 = a(a² - 3)(3a⁴ + 2a² + 1)/96 and
// c3 = a(a¹⁰ - 11a⁸ + 14a⁶ + 6a⁴ - 3a² - 15)/384; from v = 1E10 on the
// first term it leaves out is below 1E-15 of the tail for every tail the
// numbers can hold (a up to about 68).
void LargeDfTail(const OBCD& a, const OBCD& v, OBCD* out) {
  if (StatGreater(a, StatDecimal("100"))) {
    *out = StatDigit(0);
    return;
  }
  const OBCD half = StatDecimal("0.5");
  OBCD scaled = StatProduct(a, StatDecimal("0.707106781186548"));
  OBCD t2 = StatSquareOf(a);
  OBCD density = StatQuotient(StatExpOf(StatNegated(StatProduct(t2, half))), StatDecimal("2.506628274631"));
  // The normal tail erfc(a/sqrt 2)/2, from 16 on (where erfc is answered
  // 0) as φ(a)/a times the asymptotic series.
  OBCD normal{};
  if (StatLess(scaled, StatDecimal("16"))) {
    StatErf(&scaled, 1, &normal);
    normal = StatProduct(half, normal);
  } else {
    normal = StatQuotient(StatProduct(density, StatErfcAsymptoticSeries(scaled)), a);
  }
  auto poly = [&](std::initializer_list<const char*> coefficients) {
    OBCD sum = StatDigit(0);
    for (const char* k : coefficients) sum = StatSum(StatProduct(sum, t2), StatDecimal(k));
    return sum;
  };
  OBCD c1 = StatQuotient(StatProduct(a, poly({"1", "1"})), StatDigit(4));
  OBCD c2 = StatQuotient(StatProduct(StatProduct(a, poly({"1", "-3"})), poly({"3", "2", "1"})), StatDecimal("96"));
  OBCD c3 = StatQuotient(StatProduct(a, poly({"1", "-11", "14", "6", "-3", "-15"})), StatDecimal("384"));
  OBCD r = StatQuotient(StatDigit(1), v);
  OBCD correction = StatProduct(StatSum(StatProduct(StatSum(StatProduct(c3, r), c2), r), c1), r);
  *out = StatSum(normal, StatProduct(density, correction));
}

// P(T > a) for a above 1E8·√v, where x = v/(v + a²) lies below 1E-16 (and
// for a above about 1E499·√v below the numbers' range): through logarithms,
// 0.5 I_x(v/2, 1/2) = 0.5 x^(v/2) (1 - x)^(1/2) / ((v/2) B(v/2, 1/2)) · F
// with F = 1 + O(x) and (1 - x)^(1/2) = 1 to the digits kept, and
// ln x = ln v - 2 ln a.
void LogTail(const OBCD& a, const OBCD& v, OBCD* out) {
  const OBCD p = StatProduct(v, StatDecimal("0.5"));
  OBCD lnV = v, lnA = a, lnP = p, lnB{};
  BcdLn(&lnV);
  BcdLn(&lnA);
  BcdLn(&lnP);
  StatLnBetaHalf(&p, &lnB);
  const OBCD lnX = StatDifference(lnV, StatProduct(StatDigit(2), lnA));
  *out = StatProduct(StatDecimal("0.5"), StatExpOf(StatDifference(StatProduct(p, lnX), StatSum(lnP, lnB))));
}

// P(T > x) for the inverse search (x >= 0), as the series gives it: the
// cumulative kernel's result would flush a tail below 1E-99 to 0.
uint16_t UpperTailOfCdf(const void* context, const OBCD& x, OBCD* q) {
  return StatTUpperTail(&x, static_cast<const OBCD*>(context), q);
}

}  // namespace

uint16_t StatTUpperTail(const OBCD* t, const OBCD* df, OBCD* out) {
  const OBCD a = StatAbsOf(*t), v = *df;
  OBCD whole = v;
  BcdIntg(&whole);
  if (StatGreater(a, StatProduct(StatSqrtOf(v), StatDecimal("1E8")))) {
    LogTail(a, v, out);
    return BcdErrorCode(out);
  }
  if (StatEqual(v, whole) && StatLess(v, StatDecimal("500"))) return SeriesTail(a, v, out);
  if (StatLess(v, StatDecimal("1E10")))
    BetaTail(a, v, out);
  else
    LargeDfTail(a, v, out);
  return BcdErrorCode(out);
}

uint16_t StatTPdf(StatTRecord* r) {
  if (uint16_t code = StatAdmit(r->x)) return code;
  if (uint16_t code = StatAdmit(r->df)) return code;
  if (uint16_t code = StatCheckPositive(&r->df)) return code;
  OBCD halfDf = StatProduct(r->df, StatDecimal("0.5")), h{}, g{};
  StatLnBetaHalf(&halfDf, &h);
  StatTLogKernel(&r->x, &r->df, &g);
  if (StatIsError(g)) return BcdErrorCode(&g);
  r->density = StatExpOf(StatDifference(g, h));
  BcdNormalize(&r->density);
  StatClassifyResult(&r->density);
  if (uint16_t code = StatCheckNonNegative(&r->density)) return code;
  return StatFlushTiny(&r->density);
}

uint16_t StatTCdf(StatTRecord* r) {
  if (uint16_t code = StatAdmit(r->df)) return code;
  OBCD lower = r->lower, upper = r->upper;
  for (OBCD* bound : {&lower, &upper}) {
    uint16_t kind = BcdClassify(bound);
    if (kind == kBcdClassPlusInfinity) StatPlusInfinityBound(bound);
    if (kind == kBcdClassMinusInfinity) StatMinusInfinityBound(bound);
  }
  if (uint16_t code = StatCheckOrdered(&lower, &upper)) return code;
  if (uint16_t code = StatCheckPositive(&r->df)) return code;
  r->lowerBound = lower;
  r->upperBound = upper;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (StatEqual(lower, upper)) {
    r->probability = zero;
    return kStatOk;
  }
  OBCD qu{}, ql{};
  if (uint16_t code = StatTUpperTail(&upper, &r->df, &qu)) return code;
  if (StatEqual(StatNegated(lower), upper)) {
    r->probability = StatDifference(one, StatProduct(StatDigit(2), qu));
    BcdNormalize(&r->probability);
    return StatClassifyResult(&r->probability);
  }
  if (uint16_t code = StatTUpperTail(&lower, &r->df, &ql)) return code;
  if (!StatGreater(upper, zero))
    r->probability = StatDifference(qu, ql);
  else if (!StatGreater(lower, zero))
    r->probability = StatDifference(StatDifference(one, ql), qu);
  else
    r->probability = StatDifference(ql, qu);
  if (StatGreater(StatAbsOf(r->probability), one)) return kStatCalculation;
  BcdNormalize(&r->probability);
  StatClassifyResult(&r->probability);
  return StatFlushTiny(&r->probability);
}

uint16_t StatInvTUpperTail(OBCD area, OBCD df, OBCD* out) {
  return StatUpperTailInverseSearch(area, UpperTailOfCdf, &df, out);
}

uint16_t StatInvTCdf(OBCD area, OBCD df, OBCD* out) {
  if (uint16_t code = StatCheckProbability(&area)) return code;
  if (StatIsError(df)) return BcdErrorCode(&df);
  const OBCD zero = StatDigit(0), one = StatDigit(1), half = StatDecimal("0.5");
  if (!StatGreater(df, zero)) return kStatCalculation;
  if (StatEqual(area, zero)) return BcdSetPlusInfinity(out), kStatOk;
  if (StatEqual(area, one)) return BcdSetMinusInfinity(out), kStatOk;
  if (StatEqual(area, half)) return *out = zero, kStatOk;
  if (!StatGreater(area, half)) return StatInvTUpperTail(area, df, out);
  uint16_t code = StatInvTUpperTail(StatDifference(one, area), df, out);
  BcdNegate(out);
  return code;
}

uint16_t StatTPdfByValue(OBCD x, OBCD df, OBCD* out) {
  StatTRecord r;
  r.x = x;
  r.df = df;
  uint16_t code = StatTPdf(&r);
  *out = r.density;
  return code;
}

uint16_t StatTCdfByValue(OBCD lower, OBCD upper, OBCD df, OBCD* probability, OBCD* lowerOut, OBCD* upperOut) {
  StatTRecord r;
  r.lower = lower;
  r.upper = upper;
  r.df = df;
  uint16_t code = StatTCdf(&r);
  *probability = r.probability;
  if (lowerOut != nullptr) {
    *lowerOut = r.lowerBound;
    *upperOut = r.upperBound;
  }
  return code;
}

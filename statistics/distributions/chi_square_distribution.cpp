#include "statistics/distributions/chi_square_distribution.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/gamma_functions.h"
#include "statistics/distributions/upper_tail_search.h"

namespace {

const char* const kLn2 = "0.693147180559945";

// P(X >= x) = Q(df/2, x/2) for the search, as the incomplete gamma gives
// it: the cumulative kernel would flush a tail below 1E-99 to 0.
uint16_t UpperTail(const void* context, const OBCD& x, OBCD* q) {
  OBCD a = StatProduct(*static_cast<const OBCD*>(context), StatDecimal("0.5"));
  OBCD half = StatProduct(x, StatDecimal("0.5"));
  return StatGammaQ(&a, &half, q);
}

// -P(X <= x), decreasing as the search needs: an upper area near 1 is
// searched for as the lower area 1 - area, which keeps all its digits.
uint16_t NegatedLowerTail(const void* context, const OBCD& x, OBCD* q) {
  OBCD a = StatProduct(*static_cast<const OBCD*>(context), StatDecimal("0.5"));
  OBCD half = StatProduct(x, StatDecimal("0.5"));
  uint16_t code = StatGammaP(&a, &half, q);
  BcdNegate(q);
  return code;
}

}  // namespace

uint16_t StatChiSquarePdf(StatChiSquareRecord* r) {
  if (uint16_t code = StatAdmit(r->x)) return code;
  if (uint16_t code = StatAdmit(r->df)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->df)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1), half = StatDecimal("0.5");
  if (!StatGreater(r->x, zero)) {
    r->density = zero;
    return kStatOk;
  }
  OBCD a = StatProduct(r->df, half);
  if (!StatLess(a, StatDecimal("1E4"))) {
    // (x/2)^(a-1) e^(-x/2) / (2 Γ(a)) = [e^(-y) y^a / Γ(a)] / x with y = x/2.
    r->density = StatQuotient(StatLargeShapeGammaFront(a, StatProduct(r->x, half)), r->x);
    BcdNormalize(&r->density);
    StatClassifyResult(&r->density);
    if (uint16_t code = StatCheckNonNegative(&r->density)) return code;
    return StatFlushTiny(&r->density);
  }
  OBCD minusA = a;
  BcdNegate(&minusA);
  OBCD l = StatProduct(minusA, StatDecimal(kLn2));
  OBCD lnX = r->x;
  BcdLn(&lnX);
  l = StatSum(l, StatProduct(StatDifference(a, one), lnX));
  l = StatDifference(l, StatProduct(r->x, half));
  OBCD g{};
  StatLnGamma(&a, &g);
  l = StatDifference(l, g);
  BcdExp(&l);
  r->density = l;
  BcdNormalize(&r->density);
  StatClassifyResult(&r->density);
  if (uint16_t code = StatCheckNonNegative(&r->density)) return code;
  return StatFlushTiny(&r->density);
}

uint16_t StatChiSquareCdf(StatChiSquareRecord* r) {
  if (uint16_t code = StatAdmit(r->df)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->df)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1), half = StatDecimal("0.5"), top = StatDecimal("1E16");
  if (!StatLess(r->df, top)) return kStatCalculation;
  OBCD lower = r->lower, upper = r->upper;
  for (OBCD* bound : {&lower, &upper}) {
    uint16_t kind = BcdClassify(bound);
    if (kind == kBcdClassPlusInfinity) *bound = StatDecimal("1E50");
    if (kind == kBcdClassMinusInfinity) *bound = StatDecimal("-1E50");
  }
  if (uint16_t code = StatCheckOrdered(&lower, &upper)) return code;
  if (StatLess(lower, zero)) {
    if (StatLess(upper, zero)) {
      r->probability = zero;
      return kStatOk;
    }
    lower = zero;
  }
  if (!StatLess(lower, top) && !StatLess(upper, top)) return kStatCalculation;
  if (StatEqual(lower, upper)) {
    r->probability = zero;
    return kStatOk;
  }
  OBCD a = StatProduct(r->df, half);
  // Above the mean the upper areas Q keep the digits of a small tail that
  // 1 - P would lose; below it the lower areas P.
  const bool upperSide = !StatLess(StatProduct(lower, half), a);
  auto term = [&](const OBCD& bound) {
    if (StatEqual(bound, zero)) return upperSide ? one : zero;
    if (!StatLess(bound, top)) return upperSide ? zero : one;
    OBCD x = StatProduct(bound, half), p{};
    // At huge df x = bound/2 may need a 16th digit: t = (bound - df)/df
    // keeps it.
    OBCD t = StatQuotient(StatDifference(bound, r->df), r->df);
    if (StatGammaByRatio(&a, &t, !upperSide, &p)) return p;
    if (upperSide)
      StatGammaQ(&a, &x, &p);
    else
      StatGammaP(&a, &x, &p);
    return p;
  };
  OBCD u = term(upper);
  OBCD v = term(lower);
  r->probability = upperSide ? StatDifference(v, u) : StatDifference(u, v);
  if (StatGreater(r->probability, one)) return kStatCalculation;
  BcdNormalize(&r->probability);
  StatClassifyResult(&r->probability);
  return StatFlushTiny(&r->probability);
}

uint16_t StatInvChiSquareCdf(OBCD area, OBCD df, OBCD* out) {
  if (uint16_t code = StatCheckPositiveInteger(&df)) return code;
  uint16_t error = 0;
  int32_t edge = StatInverseTailEdges(&area, out, &error);
  if (edge < 0) return error;
  if (edge == 0) return kStatOk;
  if (StatGreater(area, StatDecimal("0.5")))
    return StatUpperTailInverseSearch(StatDifference(area, StatDigit(1)), NegatedLowerTail, &df, out);
  return StatUpperTailInverseSearch(area, UpperTail, &df, out);
}

uint16_t StatChiSquarePdfByValue(OBCD x, OBCD df, OBCD* out) {
  StatChiSquareRecord r;
  r.x = x;
  r.df = df;
  uint16_t code = StatChiSquarePdf(&r);
  *out = r.density;
  return code;
}

uint16_t StatChiSquareCdfByValue(OBCD lower, OBCD upper, OBCD df, OBCD* out) {
  StatChiSquareRecord r;
  r.lower = lower;
  r.upper = upper;
  r.df = df;
  uint16_t code = StatChiSquareCdf(&r);
  *out = r.probability;
  return code;
}

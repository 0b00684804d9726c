#include "statistics/distributions/f_distribution.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/beta_functions.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/saddle_point.h"
#include "statistics/distributions/upper_tail_search.h"

namespace {

const char* const kRatioCeiling = "9.99E99";

OBCD Ln(OBCD x) {
  BcdLn(&x);
  return x;
}

struct Degrees {
  OBCD ndf, ddf;
};

uint16_t Tails(const OBCD& x, const OBCD& a, const OBCD& b, const OBCD& ratio, const OBCD& guard, OBCD* i,
               OBCD* j);

// P(F > x) for the inverse search, as the incomplete beta gives it: the
// cumulative kernel would flush a tail below 1E-99 to 0.
uint16_t UpperTail(const void* context, const OBCD& x, OBCD* q) {
  const auto* d = static_cast<const Degrees*>(context);
  const OBCD half = StatDecimal("0.5");
  OBCD a = StatProduct(d->ndf, half), b = StatProduct(d->ddf, half), ratio = StatQuotient(d->ndf, d->ddf), j{};
  return Tails(x, a, b, ratio, StatLargeBound(true), q, &j);
}

// -P(F <= x), decreasing as the search needs: an upper area near 1 is
// searched for as the lower area 1 - area, which keeps all its digits.
uint16_t NegatedLowerTail(const void* context, const OBCD& x, OBCD* q) {
  const auto* d = static_cast<const Degrees*>(context);
  const OBCD half = StatDecimal("0.5");
  OBCD a = StatProduct(d->ndf, half), b = StatProduct(d->ddf, half), ratio = StatQuotient(d->ndf, d->ddf), i{};
  uint16_t code = Tails(x, a, b, ratio, StatLargeBound(true), &i, q);
  BcdNegate(q);
  return code;
}

// I(X) = P(F > X) and J(X) = P(F <= X) through the incomplete beta of
// (ddf/(ddf + ndf X), ndf X/(ddf + ndf X)), formed from r = ndf/ddf.
uint16_t Tails(const OBCD& x, const OBCD& a, const OBCD& b, const OBCD& ratio, const OBCD& guard, OBCD* i,
               OBCD* j) {
  const OBCD one = StatDigit(1);
  OBCD u{}, w{};
  if (StatGreater(x, one) && StatGreater(ratio, StatQuotient(guard, x))) {
    u = StatDigit(0);
    w = one;
  } else {
    OBCD m = StatProduct(ratio, x);
    u = StatQuotient(one, StatSum(one, m));
    w = StatQuotient(m, StatSum(one, m));
  }
  StatIncompleteBeta(&b, &a, &u, &w, i, j);
  return StatIsError(*i) ? BcdErrorCode(i) : uint16_t{kStatOk};
}

// The density at large degrees of freedom, where a ln(ndf) + b ln(ddf),
// ln B(a, b) and (a + b) ln(ndf x + ddf) are each near b ln b and cancel
// to far fewer digits: with w = ndf x/(ndf x + ddf), u = 1 - w and n = a + b,
// sqrt(ab/(2πn))/x · e^(S(n) - S(a) - S(b) - D(a, nw) - D(b, nu)), S the
// Stirling remainder and D the deviance (saddle_point.h).
OBCD SaddlePointDensity(const OBCD& x, const OBCD& ndf, const OBCD& ddf, const OBCD& a, const OBCD& b) {
  OBCD n = StatSum(a, b), m = StatProduct(ndf, x);
  OBCD total = StatSum(m, ddf);
  OBCD w = StatQuotient(m, total), u = StatQuotient(ddf, total);
  OBCD e = StatDifference(StatDifference(StatStirlingError(n), StatStirlingError(a)), StatStirlingError(b));
  e = StatDifference(StatDifference(e, StatDeviance(a, StatProduct(n, w))), StatDeviance(b, StatProduct(n, u)));
  OBCD scale = StatQuotient(StatProduct(a, b), StatProduct(n, StatDecimal("6.28318530717959")));
  return StatQuotient(StatProduct(StatExpOf(e), StatSqrtOf(scale)), x);
}

}  // namespace

uint16_t StatFPdf(StatFRecord* r) {
  for (const OBCD* v : {&r->x, &r->ndf, &r->ddf})
    if (uint16_t code = StatAdmit(*v)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->ndf)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->ddf)) return code;
  const OBCD limit = StatDecimal("1E10"), half = StatDecimal("0.5"), one = StatDigit(1);
  if (!StatLess(r->ndf, limit) || !StatLess(r->ddf, limit)) return kStatCalculation;
  if (!StatGreater(r->x, StatDigit(0)) || !StatLess(r->x, limit)) {
    r->density = StatDigit(0);
    return kStatOk;
  }
  OBCD a = StatProduct(r->ndf, half), b = StatProduct(r->ddf, half), lnBeta{};
  if (!StatLess(StatGreater(r->ndf, r->ddf) ? r->ndf : r->ddf, StatDecimal("1000"))) {
    r->density = SaddlePointDensity(r->x, r->ndf, r->ddf, a, b);
  } else {
    OBCD l = StatSum(StatProduct(a, Ln(r->ndf)), StatProduct(b, Ln(r->ddf)));
    StatLnBeta(&a, &b, &lnBeta);
    l = StatDifference(l, lnBeta);
    l = StatSum(l, StatProduct(StatDifference(a, one), Ln(r->x)));
    l = StatDifference(l, StatProduct(StatSum(a, b), Ln(StatSum(StatProduct(r->ndf, r->x), r->ddf))));
    r->density = StatExpOf(l);
  }
  BcdNormalize(&r->density);
  StatClassifyResult(&r->density);
  if (uint16_t code = StatCheckNonNegative(&r->density)) return code;
  return StatFlushTiny(&r->density);
}

uint16_t StatFCdf(StatFRecord* r) {
  if (uint16_t code = StatAdmit(r->ndf)) return code;
  if (uint16_t code = StatAdmit(r->ddf)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->ndf)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&r->ddf)) return code;
  const OBCD top = StatDecimal("2E6"), zero = StatDigit(0), half = StatDecimal("0.5");
  if (StatGreater(r->ndf, top) || StatGreater(r->ddf, top)) return kStatCalculation;
  r->probability = zero;
  OBCD lower = r->lower, upper = r->upper;
  if (StatEqual(lower, upper)) return kStatOk;
  if (StatGreater(lower, upper)) return kStatDomain;
  if (!StatGreater(upper, zero)) return kStatOk;
  if (StatLess(lower, zero)) lower = zero;
  for (OBCD* bound : {&lower, &upper})
    if (BcdClassify(bound) == kBcdClassPlusInfinity) *bound = StatLargeBound(false);
  const OBCD guard = StatLargeBound(true);
  OBCD a = StatProduct(r->ndf, half), b = StatProduct(r->ddf, half), ratio = StatQuotient(r->ndf, r->ddf);
  OBCD iLower{}, jLower{}, iUpper{}, jUpper{};
  if (uint16_t code = Tails(lower, a, b, ratio, guard, &iLower, &jLower)) return code;
  if (uint16_t code = Tails(upper, a, b, ratio, guard, &iUpper, &jUpper)) return code;
  OBCD d = !StatGreater(iLower, half) ? StatDifference(iLower, iUpper) : StatDifference(jUpper, jLower);
  if (uint16_t code = StatCheckProbability(&d)) return code;
  r->probability = d;
  BcdNormalize(&r->probability);
  StatClassifyResult(&r->probability);
  return StatFlushTiny(&r->probability);
}

uint16_t StatInvFCdf(OBCD area, OBCD ndf, OBCD ddf, OBCD* out) {
  if (uint16_t code = StatCheckPositiveInteger(&ndf)) return code;
  if (uint16_t code = StatCheckPositiveInteger(&ddf)) return code;
  uint16_t error = 0;
  int32_t edge = StatInverseTailEdges(&area, out, &error);
  if (edge < 0) return error;
  if (edge == 0) return kStatOk;
  const Degrees degrees{ndf, ddf};
  if (StatGreater(area, StatDecimal("0.5")))
    return StatUpperTailInverseSearch(StatDifference(area, StatDigit(1)), NegatedLowerTail, &degrees, out);
  return StatUpperTailInverseSearch(area, UpperTail, &degrees, out);
}

void StatFRatioPValue(const OBCD* ms1, const OBCD* df1, const OBCD* ms2, const OBCD* df2, OBCD* f, OBCD* p) {
  const OBCD zero = StatDigit(0), ceiling = StatDecimal(kRatioCeiling);
  if (StatEqual(*ms1, zero)) {
    if (StatEqual(*ms2, zero)) {
      BcdSetError(kStatCalculation, p);
    } else {
      *f = zero;
      *p = StatDigit(1);
    }
    return;
  }
  OBCD ratio = StatQuotient(*ms1, *ms2);
  // A ratio beyond the ceiling (also one whose quotient would overflow) is
  // the ceiling with p = 0, whatever ms2 is: the interval (F, ceiling) the
  // probability is taken over would otherwise be reversed.
  if ((StatLess(*ms2, StatDigit(1)) && StatGreater(*ms1, StatProduct(*ms2, ceiling))) ||
      StatGreater(ratio, ceiling)) {
    *f = ceiling;
    *p = zero;
    return;
  }
  *f = ratio;
  if (StatIsError(ratio)) {
    BcdSetError(kStatCalculation, p);
    return;
  }
  StatFRecord r;
  r.setup = 1;
  r.lower = ratio;
  r.upper = ceiling;
  r.ndf = *df1;
  r.ddf = *df2;
  uint16_t code = StatFCdf(&r);
  *p = r.probability;
  if (code != 0) BcdSetError(code, p);
}

uint16_t StatFPdfByValue(OBCD x, OBCD ndf, OBCD ddf, OBCD* out) {
  StatFRecord r;
  r.x = x;
  r.ndf = ndf;
  r.ddf = ddf;
  uint16_t code = StatFPdf(&r);
  *out = r.density;
  return code;
}

uint16_t StatFCdfByValue(OBCD lower, OBCD upper, OBCD ndf, OBCD ddf, OBCD* out) {
  StatFRecord r;
  r.lower = lower;
  r.upper = upper;
  r.ndf = ndf;
  r.ddf = ddf;
  uint16_t code = StatFCdf(&r);
  *out = r.probability;
  return code;
}

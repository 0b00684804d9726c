/*
 * Computes the normal density, interval probabilities and quantiles in decimal arithmetic,
 * choosing each formula so that rounding and overflow do not spoil the result. The record kernels
 * read their arguments from a StatNormalRecord, check them, and write their results back into it;
 * the ByValue functions fill such a record and copy the results out. Probabilities standardise
 * both bounds, then integrate the density directly for a narrow interval or combine erf and erfc
 * values for a wider one. Quantiles invert erf, or erfc near the ends, and scale by sigma and the
 * square root of 2.
 */
#include "statistics/distributions/normal_distribution.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/error_function.h"

namespace {

OBCD Sqrt2() { return StatDecimal("1.4142135623731"); }

bool IsInfinity(const OBCD& x) {
  uint16_t kind = BcdClassify(&x);
  return kind == kBcdClassPlusInfinity || kind == kBcdClassMinusInfinity;
}

// The common admission of sigma and mu (after the kernel's own argument):
// finite values, sigma positive.
uint16_t AdmitSigmaMu(const StatNormalRecord& r) {
  if (uint16_t code = StatAdmit(r.sigma)) return code;
  if (uint16_t code = StatAdmit(r.mu)) return code;
  return StatCheckPositive(&r.sigma);
}

// Halving both operands before a sum or difference keeps it in range where the full-size result
// could overflow.
OBCD Half(OBCD x) {
  OBCD half;
  BcdSetHalf(&half);
  BcdMultiply(&x, &half);
  return x;
}

constexpr auto Sum = StatSum;
constexpr auto Difference = StatDifference;

// x standardised: x/sigma - mu/sigma when sigma >= 1, else (x - mu)/sigma.
OBCD Standardise(OBCD x, const OBCD& sigma, const OBCD& mu) {
  // Dividing by sigma >= 1 first only shrinks the operands before they are subtracted; below 1 it
  // would enlarge them, so the subtraction comes first. With sigma 0.5, x 3 and mu 2 this is (3 -
  // 2)/0.5 = 2.
  if (!StatLess(sigma, StatDigit(1))) {
    BcdDivide(&x, &sigma);
    OBCD m = mu;
    BcdDivide(&m, &sigma);
    BcdSubtract(&x, &m);
  } else {
    BcdSubtract(&x, &mu);
    BcdDivide(&x, &sigma);
  }
  return x;
}

// erfc(|z|) when |z| > 0.5, else erf(z).
OBCD ErfPart(const OBCD& z, bool* complement) {
  // The complement form is taken of |z|, so the sign of z is lost and the caller must recover it
  // from where z lies. Exactly 0.5 in size still gives erf.
  OBCD a = StatAbsOf(z);
  OBCD out{};
  *complement = StatGreater(a, StatDecimal("0.5"));
  if (*complement)
    StatErf(&a, 1, &out);
  else
    StatErf(&z, 0, &out);
  return out;
}

// S of the interval table for zl <= zu (both divided by the square root of 2).
OBCD IntervalSum(const OBCD& zl, const OBCD& zu) {
  // The result is erf(zu) - erf(zl), twice the probability, which the caller halves. For zl = -1
  // and zu = 1 both parts are erfc(1) = 0.1573, and 2 - 0.3146 = 1.6854 halves to 0.8427.
  const OBCD sixteen = StatDecimal("16");
  OBCD minusSixteen = sixteen;
  BcdNegate(&minusSixteen);
  const OBCD half = StatDecimal("0.5");
  OBCD minusHalf = half;
  BcdNegate(&minusHalf);
  const OBCD one = StatDigit(1), two = StatDigit(2);
  bool lowComplement = false, upComplement = false;
  // The branches below decide by position whether l and u hold erf or erfc, so their 0.5 limits
  // must stay equal to the one in ErfPart, including which side takes 0.5 itself.
  OBCD l = ErfPart(zl, &lowComplement);  // Cl or El
  OBCD u = ErfPart(zu, &upComplement);   // Cu or Eu
  bool upBelow = StatLess(zu, minusHalf);               // zu < -0.5
  bool upMiddle = !upBelow && !StatGreater(zu, half);   // -0.5 <= zu <= 0.5
  // erfc(16) is about 2E-113, far below the last digit of the terms it would join, so from 16 on
  // the upper tail is dropped.
  bool upHigh = !StatLess(zu, sixteen);                 // zu >= 16
  if (!StatGreater(zl, minusSixteen)) {  // zl <= -16
    if (upBelow) return u;
    if (upMiddle) return Sum(one, u);
    if (!upHigh) return Difference(two, u);
    return two;
  }
  if (StatLess(zl, minusHalf)) {  // -16 < zl < -0.5
    // Both ends lie in the lower tail: subtracting the two small erfc values keeps digits that two
    // erf values near -1 would have lost.
    if (upBelow) return Difference(u, l);
    if (upMiddle) return Sum(one, Difference(u, l));
    if (!upHigh) return Difference(two, Sum(u, l));
    return Difference(two, l);
  }
  if (!StatGreater(zl, half)) {  // -0.5 <= zl <= 0.5
    if (!StatGreater(zu, half)) return Difference(u, l);
    if (!upHigh) return Difference(one, Sum(u, l));
    return Difference(one, l);
  }
  if (!upHigh) return Difference(l, u);  // zl > 0.5
  return l;
}

// The probability of a narrow interval, w = (upper - lower)/sigma wide
// with w(1 + |z|) at most 1/2 for both ends z: the two tails whose
// difference it is agree to most of their digits (and the standardised
// ends to all but a few of theirs), so it is the density's integral over
// the interval by five-point Gauss-Legendre, whose error is below 1E-12 of
// it there. False for a wider interval.
bool NarrowInterval(const OBCD& lower, const OBCD& upper, const OBCD& sigma, const OBCD& zl, const OBCD& zu, OBCD* p) {
  // Example: zl = 1 and w = 0.2 give 0.2·(1 + 1.2) = 0.44, which is narrow; w = 0.25 gives
  // 0.25·2.25 = 0.5625, which is not. p is written only when the result is true.
  OBCD w = StatQuotient(StatDifference(upper, lower), sigma);
  OBCD far = StatGreater(StatAbsOf(zl), StatAbsOf(zu)) ? StatAbsOf(zl) : StatAbsOf(zu);
  if (!StatIsFinite(w) || StatGreater(StatProduct(w, StatSum(StatDigit(1), far)), StatDecimal("0.5"))) return false;
  // Nodes and weights belong to [-1, 1] and pair up by index; the weights sum to 2, hence the
  // factor w/2 in the final product.
  static const char* const kNodes[5] = {"-0.906179845938664", "-0.538469310105683", "0", "0.538469310105683",
                                        "0.906179845938664"};
  static const char* const kWeights[5] = {"0.236926885056189", "0.478628670499366", "0.568888888888889",
                                          "0.478628670499366", "0.236926885056189"};
  const OBCD half = StatDecimal("0.5");
  OBCD sum = StatDigit(0);
  for (int k = 0; k < 5; ++k) {
    // Each point is zl + (w/2)(1 + node), built from w and not from zu - zl, because w comes from
    // the unstandardised bounds and keeps more digits. For zl = 1 and w = 0.2 the points run from
    // 1.0094 to 1.1906.
    OBCD z = StatSum(zl, StatProduct(StatProduct(w, half), StatSum(StatDigit(1), StatDecimal(kNodes[k]))));
    OBCD density = StatExpOf(StatNegated(StatProduct(half, StatSquareOf(z))));
    StatAddTo(&sum, StatProduct(StatDecimal(kWeights[k]), density));
  }
  *p = StatQuotient(StatProduct(StatProduct(w, half), sum), StatDecimal("2.506628274631"));
  return true;
}

// An infinity of the sign of x (+ for zero).
void SetInfinityLike(OBCD* x) {
  if (StatLess(*x, StatDigit(0)))
    BcdSetMinusInfinity(x);
  else
    BcdSetPlusInfinity(x);
}

uint16_t FinishQuantile(OBCD* x) {
  // An infinite quantile is a valid answer, so it leaves with kStatOk before the classification of
  // finite results.
  if (!StatIsFinite(*x)) return kStatOk;
  BcdNormalize(x);
  return StatClassifyResult(x);
}

}  // namespace

uint16_t StatNormalPdf(uint32_t, StatNormalRecord* r) {
  if (uint16_t code = StatAdmit(r->x)) return code;
  if (uint16_t code = AdmitSigmaMu(*r)) return code;
  OBCD d{};
  // d only screens out remote points. For sigma >= 16 it is |z|; below that it is |x - mu|/2, so d
  // > 1E50 means |z| > 1.25E49. Either way e^(-z²/2) is 0, and the squaring below is skipped.
  if (StatLess(r->sigma, StatDecimal("16"))) {
    d = Difference(Half(r->x), Half(r->mu));
  } else {
    OBCD xs = r->x, ms = r->mu;
    BcdDivide(&xs, &r->sigma);
    BcdDivide(&ms, &r->sigma);
    d = Difference(xs, ms);
  }
  BcdAbs(&d);
  OBCD density = StatDigit(0);
  if (!StatGreater(d, StatDecimal("1E50"))) {
    // Forms e^(-u)/(sigma·√(2π)) with u = ((x - mu)/(sigma·√2))². For sigma = 2 and x - mu = 2, u
    // = 0.5 and the density is 0.60653/5.01326 = 0.12099.
    OBCD u = Difference(r->x, r->mu);
    OBCD scale = r->sigma;
    OBCD sqrt2 = Sqrt2();
    BcdMultiply(&scale, &sqrt2);
    BcdDivide(&u, &scale);
    OBCD two = StatDigit(2);
    BcdPower(&u, &two);
    BcdNegate(&u);
    BcdExp(&u);
    OBCD denominator = r->sigma;
    OBCD root2Pi = StatDecimal("2.506628274631");
    BcdMultiply(&denominator, &root2Pi);
    BcdDivide(&u, &denominator);
    density = u;
  }
  r->density = density;
  BcdNormalize(&r->density);
  StatClassifyResult(&r->density);
  if (uint16_t code = StatCheckNonNegative(&r->density)) return code;
  return StatFlushTiny(&r->density);
}

uint16_t StatNormalCdf(uint32_t, StatNormalRecord* r) {
  if (uint16_t code = AdmitSigmaMu(*r)) return code;
  // The bounds may be infinities; other non-finite kinds are refused.
  for (const OBCD* bound : {&r->lower, &r->upper})
    if (!IsInfinity(*bound))
      if (uint16_t code = StatAdmit(*bound)) return code;
  // Infinite bounds are replaced by ±big in local copies, so the order check and the
  // standardisation work on finite numbers while the record keeps the caller's bounds.
  const OBCD big = StatLargeBound(false);
  OBCD lower = r->lower, upper = r->upper;
  for (OBCD* bound : {&lower, &upper}) {
    if (!IsInfinity(*bound)) continue;
    bool negative = BcdClassify(bound) == kBcdClassMinusInfinity;
    *bound = big;
    if (negative) BcdNegate(bound);
  }
  if (uint16_t code = StatCheckOrdered(&lower, &upper)) return code;
  r->zLow = Standardise(lower, r->sigma, r->mu);
  r->zUp = Standardise(upper, r->sigma, r->mu);
  r->p = StatDigit(0);
  for (OBCD* z : {&r->zLow, &r->zUp}) {
    BcdNormalize(z);
    if (!IsInfinity(*z))
      if (uint16_t code = StatClassifyResult(z)) return code;
  }
  OBCD probability = StatDigit(0);
  if (!StatEqual(r->zLow, r->zUp)) {
    OBCD sqrt2 = Sqrt2();
    OBCD zl = r->zLow, zu = r->zUp;
    BcdDivide(&zl, &sqrt2);
    BcdDivide(&zu, &sqrt2);
    const OBCD sixteen = StatDecimal("16");
    OBCD minusSixteen = sixteen;
    BcdNegate(&minusSixteen);
    // The order matters: a narrow interval has already set the probability and ends the chain.
    // Otherwise, two ends beyond 16 on the same side leave it 0, and IntervalSum relies on never
    // seeing such a pair.
    if (!NarrowInterval(lower, upper, r->sigma, r->zLow, r->zUp, &probability) && !StatLess(zu, minusSixteen) &&
        !StatGreater(zl, sixteen))
      probability = Half(IntervalSum(zl, zu));
  }
  // This must test the record's bounds, since the local copies no longer hold infinities. A
  // reported z goes back to an infinity of its own sign only if its size reaches big.
  if (IsInfinity(r->lower) || IsInfinity(r->upper)) {
    for (OBCD* z : {&r->zLow, &r->zUp})
      if (!StatLess(StatAbsOf(*z), big)) SetInfinityLike(z);
  }
  OBCD magnitude = StatAbsOf(probability);
  // A failed range check is reported as kStatCalculation, not as the check's own code, and r->p is
  // still 0 then.
  if (StatCheckProbability(&magnitude) != 0) return kStatCalculation;
  r->p = probability;
  BcdNormalize(&r->p);
  StatClassifyResult(&r->p);
  return StatFlushTiny(&r->p);
}

uint16_t StatInvNormalCdf(uint32_t, StatNormalRecord* r) {
  // Cleared first so that an early error returns defined values; x2 stays 0 for the one-sided
  // tails.
  r->x1 = StatDigit(0);
  r->x2 = StatDigit(0);
  if (uint16_t code = StatAdmit(r->area)) return code;
  if (uint16_t code = StatAdmit(r->sigma)) return code;
  if (uint16_t code = StatAdmit(r->mu)) return code;
  if (uint16_t code = StatCheckProbability(&r->area)) return code;
  if (uint16_t code = StatCheckPositive(&r->sigma)) return code;
  const OBCD one = StatDigit(1);
  OBCD minusOne = one;
  BcdNegate(&minusOne);
  OBCD y = r->area;
  // An area near either end keeps its digits through erfc^-1 of the
  // complementary area q (2·area, 2·(1 - area) or 1 - area, each exact in
  // decimal): 2·area - 1 or erf^-1 near ±1 would round them away.
  const OBCD complementLimit = StatDecimal("0.01");
  // Example: a left area of 0.999 gives q = 0.002, and erfc^-1(0.002)·√2 = 3.09. A left area of
  // 0.001 reaches the same q through qLow, and the negation of e turns it into -3.09.
  OBCD q = r->tail == kStatTailCenter ? StatDifference(one, y) : StatProduct(StatDigit(2), StatDifference(one, y));
  // q = 0, an area of exactly 1, is excluded so that the test for y = 1 below can return the
  // infinities.
  bool nearOne = StatGreater(q, StatDigit(0)) && StatLess(q, complementLimit);
  OBCD qLow = StatProduct(StatDigit(2), y);
  bool smallTail =
      r->tail != kStatTailCenter && StatGreater(y, StatDigit(0)) && StatLess(qLow, complementLimit);
  if (smallTail) q = qLow;
  if (smallTail || nearOne) {
    y = StatDigit(0);  // not read: the edges below are no longer in question
  } else if (r->tail != kStatTailCenter) {
    // One-sided areas become the erf value 2·area - 1, so 0.975 gives 0.95; a central area already
    // is that value.
    OBCD two = StatDigit(2);
    BcdMultiply(&y, &two);
    BcdSubtract(&y, &one);
  }
  if (StatEqual(y, one)) {
    if (r->tail == kStatTailRight)
      BcdSetMinusInfinity(&r->x1);
    else
      BcdSetPlusInfinity(&r->x1);
    if (r->tail == kStatTailCenter) BcdSetMinusInfinity(&r->x2);
    return kStatOk;
  }
  if (StatEqual(y, minusOne)) {  // a tail with area 0
    if (r->tail == kStatTailLeft) BcdSetMinusInfinity(&r->x1);
    if (r->tail == kStatTailRight) BcdSetPlusInfinity(&r->x1);
    return kStatOk;
  }
  OBCD e{};
  if (smallTail || nearOne) {
    StatErfcInverse(&q, &e);
    if (smallTail) BcdNegate(&e);
  } else {
    StatErfInverse(&y, &e);
  }
  const OBCD big = StatLargeBound(true);
  OBCD sqrt2 = Sqrt2();
  // Tests |sigma·e·√2| >= big without forming the product, which might overflow: big/√2 is divided
  // by a sigma >= 1, or e is multiplied by a sigma below 1, so neither step enlarges a number.
  OBCD b = big;
  BcdDivide(&b, &sqrt2);
  OBCD c = e;
  if (!StatLess(r->sigma, one))
    BcdDivide(&b, &r->sigma);
  else
    BcdMultiply(&c, &r->sigma);
  if (!StatLess(StatAbsOf(c), b)) {
    if (r->tail == kStatTailLeft) BcdSetMinusInfinity(&r->x1);
    if (r->tail == kStatTailRight) BcdSetPlusInfinity(&r->x1);
    if (r->tail == kStatTailCenter) {
      BcdSetPlusInfinity(&r->x1);
      BcdSetMinusInfinity(&r->x2);
    }
    return kStatOk;
  }
  OBCD d = r->sigma;
  BcdMultiply(&d, &e);
  BcdMultiply(&d, &sqrt2);
  // mu + d and mu - d are compared with big at half scale, before either is formed at full size.
  OBCD m = Half(r->mu), h = Half(d);
  OBCD limit = Half(big);
  bool upperOut = !StatLess(StatAbsOf(Sum(m, h)), limit);
  bool lowerOut = !StatLess(StatAbsOf(Difference(m, h)), limit);
  // d is signed as for a left area, so the left quantile is mu + d and the right one mu - d. A
  // central area puts the upper end in x1 and the lower in x2: 0.95 with mu 0 and sigma 1 gives
  // 1.96 and -1.96.
  if (r->tail == kStatTailLeft || r->tail == kStatTailCenter) {
    if (upperOut)
      BcdSetPlusInfinity(&r->x1);
    else
      r->x1 = Sum(r->mu, d);
    if (uint16_t code = FinishQuantile(&r->x1)) return code;
    if (r->tail == kStatTailCenter) {
      if (lowerOut)
        BcdSetMinusInfinity(&r->x2);
      else
        r->x2 = Difference(r->mu, d);
      return FinishQuantile(&r->x2);
    }
    return kStatOk;
  }
  if (lowerOut)
    BcdSetMinusInfinity(&r->x1);
  else
    r->x1 = Difference(r->mu, d);
  return FinishQuantile(&r->x1);
}

uint16_t StatNormalPdfByValue(OBCD x, OBCD sigma, OBCD mu, OBCD* density) {
  StatNormalRecord r;
  r.x = x;
  r.sigma = sigma;
  r.mu = mu;
  // The density is copied out even on failure, so callers must look at the code first.
  uint16_t code = StatNormalPdf(0, &r);
  *density = r.density;
  return code;
}

uint16_t StatNormalCdfByValue(OBCD lower, OBCD upper, OBCD sigma, OBCD mu, OBCD* p, OBCD* zLow, OBCD* zUp) {
  StatNormalRecord r;
  r.lower = lower;
  r.upper = upper;
  r.sigma = sigma;
  r.mu = mu;
  uint16_t code = StatNormalCdf(0, &r);
  *p = r.p;
  // zUp is filled only when zLow is also given; passing zUp alone leaves it unwritten.
  if (zLow != nullptr) {
    *zLow = r.zLow;
    if (zUp != nullptr) *zUp = r.zUp;
  }
  return code;
}

uint16_t StatInvNormalCdfByValue(int32_t tail, OBCD area, OBCD sigma, OBCD mu, OBCD* first, OBCD* second) {
  StatNormalRecord r;
  r.tail = tail;
  r.area = area;
  r.sigma = sigma;
  r.mu = mu;
  uint16_t code = StatInvNormalCdf(0, &r);
  *first = r.x1;
  // The kernel stores the upper end of a central interval first; here the two are put in ascending
  // order. For the other tails second is left unwritten.
  if (second != nullptr && tail == kStatTailCenter) {
    bool ordered = !StatGreater(r.x1, r.x2);
    *first = ordered ? r.x1 : r.x2;
    *second = ordered ? r.x2 : r.x1;
  }
  return code;
}

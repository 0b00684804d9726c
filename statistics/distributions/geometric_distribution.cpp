#include "statistics/distributions/geometric_distribution.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/discrete_methods.h"
#include "statistics/distributions/small_argument_functions.h"

namespace {

uint16_t Admit(const StatGeometricRecord& r) {
  if (uint16_t code = StatAdmit(r.p)) return code;
  if (uint16_t code = StatAdmit(r.x)) return code;
  if (uint16_t code = StatCheckProbability(&r.p)) return code;
  OBCD whole = r.x;
  BcdIntg(&whole);
  return StatEqual(whole, r.x) ? kStatOk : kStatCalculation;
}

uint16_t Finish(OBCD* result) {
  BcdNormalize(result);
  StatClassifyResult(result);
  if (uint16_t code = StatCheckProbability(result)) return code;
  return StatFlushTiny(result);
}

// The result p at x = 1 (normalised, classified, flushed).
uint16_t AtOne(StatGeometricRecord* r) {
  r->result = r->p;
  BcdNormalize(&r->result);
  if (uint16_t code = StatClassifyResult(&r->result)) return code;
  return StatFlushTiny(&r->result);
}

// ln(1 - p), and whether t·L < -230 (only tested for p > 0.63).
OBCD LnComplement(const OBCD& p) { return StatLnOneMinus(p); }

bool Negligible(const OBCD& p, const OBCD& t, const OBCD& l) {
  if (!StatGreater(p, StatDecimal("0.63"))) return false;
  OBCD limit = StatQuotient(StatDecimal("-230"), l);
  return StatGreater(t, limit);
}

uint16_t Cumulative(const void* context, const OBCD& k, OBCD* out) {
  StatGeometricRecord r;
  r.p = *static_cast<const OBCD*>(context);
  r.x = k;
  uint16_t code = StatGeometricCumulative(0, &r);
  *out = r.result;
  return code;
}

// -P(X > k) = -(1 - p)^k for 0 < p < 1 and k >= 1, increasing in k.
uint16_t NegatedTail(const void* context, const OBCD& k, OBCD* out) {
  const OBCD& p = *static_cast<const OBCD*>(context);
  *out = StatNegated(StatExpOf(StatProduct(k, LnComplement(p))));
  return BcdErrorCode(out);
}

uint16_t Point(const void* context, const OBCD& k, OBCD* out) {
  return StatGeometricPdfByValue(k, *static_cast<const OBCD*>(context), out);
}

}  // namespace

uint16_t StatGeometricPdf(uint32_t, StatGeometricRecord* r) {
  if (uint16_t code = Admit(*r)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (!StatGreater(r->x, zero) || StatEqual(r->p, zero)) {
    r->result = zero;
    return kStatOk;
  }
  if (StatEqual(r->x, one)) {
    if (StatEqual(r->p, one)) {
      r->result = one;
      return kStatOk;
    }
    return AtOne(r);
  }
  if (StatEqual(r->p, one)) {
    r->result = zero;
    return kStatOk;
  }
  OBCD t = StatDifference(r->x, one);
  OBCD l = LnComplement(r->p);
  if (Negligible(r->p, t, l)) {
    r->result = zero;
    return kStatOk;
  }
  OBCD e = StatProduct(t, l);
  BcdExp(&e);
  r->result = StatProduct(e, r->p);
  return Finish(&r->result);
}

uint16_t StatGeometricCumulative(uint32_t, StatGeometricRecord* r) {
  if (uint16_t code = Admit(*r)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (!StatGreater(r->x, zero) || StatEqual(r->p, zero)) {
    r->result = zero;
    return kStatOk;
  }
  if (StatEqual(r->p, one)) {
    r->result = one;
    return kStatOk;
  }
  if (StatEqual(r->x, one)) return AtOne(r);
  OBCD l = LnComplement(r->p);
  if (Negligible(r->p, r->x, l)) {
    r->result = one;
    return kStatOk;
  }
  // 1 - (1 - p)^x, whose last digits a small x·ln(1 - p) would round away
  // through 1 - e^(x·l).
  r->result = StatNegated(StatExpMinusOne(StatProduct(r->x, l)));
  return Finish(&r->result);
}

uint16_t StatGeometricCdfRange(OBCD lower, OBCD upper, OBCD p, OBCD* out) {
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  *out = zero;
  if (uint16_t code = StatCheckInteger(&lower)) return code;
  if (uint16_t code = StatCheckInteger(&upper)) return code;
  if (StatGreater(lower, upper)) return kStatDomain;
  if (StatLess(upper, zero)) return kStatOk;
  uint16_t code = Cumulative(&p, upper, out);
  // From lower 2 on, P(lower <= X <= upper) = (1 - p)^(lower - 1) - (1 - p)^upper
  // = (1 - p)^(lower - 1)·(1 - (1 - p)^(upper - lower + 1)), a product with no
  // difference of two values near each other: the difference of the two
  // cumulative values keeps only the digits in which they differ, and the
  // points summed instead each flush below 1E-99 to 0.
  if (code != 0 || !StatGreater(lower, one)) return code;
  if (StatEqual(p, zero) || StatEqual(p, one)) {
    *out = zero;
    return kStatOk;
  }
  OBCD l = LnComplement(p);
  OBCD head = StatExpOf(StatProduct(StatDifference(lower, one), l));
  OBCD width = StatSum(StatDifference(upper, lower), one);
  *out = StatNegated(StatProduct(head, StatExpMinusOne(StatProduct(width, l))));
  return Finish(out);
}

uint16_t StatGeometricCdf(const OBCD* lower, OBCD upper, OBCD p, OBCD* out) {
  if (lower != nullptr) return StatGeometricCdfRange(*lower, upper, p, out);
  if (uint16_t code = StatCheckNonNegativeInteger(&upper)) return code;
  return Cumulative(&p, upper, out);
}

uint16_t StatInvGeometricCdf(OBCD area, OBCD p, OBCD* out) {
  if (uint16_t code = StatCheckProbability(&p)) return code;
  if (uint16_t code = StatCheckProbability(&area)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (StatEqual(area, zero)) {
    *out = zero;
    return kStatOk;
  }
  if (StatEqual(area, one)) {
    if (StatEqual(p, one))
      *out = one;
    else
      BcdSetPlusInfinity(out);
    return kStatOk;
  }
  OBCD f{};
  uint16_t code = Cumulative(&p, one, &f);
  if (!StatGreater(area, f)) {
    if (code != 0) return code;
    *out = one;
    return kStatOk;
  }
  const OBCD top = StatDecimal("1E10");
  if (uint16_t c = Cumulative(&p, top, &f)) return c;
  if (StatGreater(area, f)) return kStatCalculation;
  // Above 1/2 the search compares the tails, -(1 - p)^x against -(1 - area):
  // areas near 1 differ from P(X <= x) for hundreds of x in digits that
  // 15 digits of each cannot hold, where 1 - area is exact and each tail
  // keeps its digits.
  if (StatGreater(area, StatDecimal("0.5"))) {
    const StatDiscreteKernels tails{NegatedTail, Point, &p};
    return StatDiscreteBisection(tails, StatNegated(StatDifference(one, area)), one, top, StatDecimal("500000"), out);
  }
  const StatDiscreteKernels kernels{Cumulative, Point, &p};
  return StatDiscreteBisection(kernels, area, one, top, StatDecimal("500000"), out);
}

uint16_t StatGeometricPdfByValue(OBCD x, OBCD p, OBCD* out) {
  StatGeometricRecord r;
  r.p = p;
  r.x = x;
  uint16_t code = StatGeometricPdf(0, &r);
  *out = r.result;
  return code;
}

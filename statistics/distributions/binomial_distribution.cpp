#include "statistics/distributions/binomial_distribution.h"

#include "statistics/core/argument_checks.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/beta_functions.h"
#include "statistics/distributions/discrete_methods.h"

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

// ln(1 - p): -p for p <= 1E-15, the 13-term series up to 0.1, else ln.
OBCD LnComplement(const OBCD& p) {
  OBCD lq{};
  if (!StatGreater(p, StatDecimal("1E-15"))) {
    lq = p;
  } else if (!StatGreater(p, StatDecimal("0.1"))) {
    auto integer = [](int32_t j) {
      OBCD v{};
      BcdFromInt32(j, &v);
      return v;
    };
    OBCD s = StatQuotient(p, integer(13));
    for (int32_t j = 12; j >= 2; --j) s = StatProduct(StatSum(s, StatQuotient(StatDigit(1), integer(j))), p);
    lq = StatProduct(StatSum(s, StatDigit(1)), p);
  } else {
    lq = StatDifference(StatDigit(1), p);
    BcdLn(&lq);
    return lq;
  }
  BcdNegate(&lq);
  return lq;
}

struct NP {
  OBCD n, p;
};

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
  OBCD n1 = StatSum(r->n, one);
  OBCD l = n1;
  BcdLn(&l);
  l = StatDifference(zero, l);
  OBCD lnP = r->p;
  BcdLn(&lnP);
  l = StatSum(l, StatProduct(r->x, lnP));
  l = StatSum(l, StatProduct(StatDifference(r->n, r->x), LnComplement(r->p)));
  OBCD a = StatSum(r->x, one), b = StatDifference(n1, r->x), lnBeta{};
  StatLnBeta(&a, &b, &lnBeta);
  l = StatDifference(l, lnBeta);
  BcdExp(&l);
  r->result = l;
  return Finish(&r->result);
}

uint16_t StatBinomialCumulative(StatBinomialRecord* r) {
  if (uint16_t code = Admit(*r)) return code;
  if (uint16_t code = CheckPX(*r)) return code;
  const OBCD zero = StatDigit(0), one = StatDigit(1);
  if (StatLess(r->x, zero)) {
    r->result = zero;
    return kStatOk;
  }
  if (!StatLess(r->x, r->n)) {
    r->result = one;
    return kStatOk;
  }
  if (StatEqual(r->x, zero)) {
    if (StatEqual(r->p, zero)) {
      r->result = one;
      return kStatOk;
    }
    if (StatEqual(r->p, one)) {
      r->result = zero;
      return kStatOk;
    }
  }
  OBCD q = StatDifference(one, r->p);
  OBCD p2 = StatDifference(one, q);
  OBCD a = StatDifference(r->n, r->x), b = StatSum(r->x, one), i{}, j{};
  if (uint16_t code = StatIncompleteBeta(&a, &b, &q, &p2, &i, &j)) {
    r->result = i;
    return code;
  }
  r->result = i;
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
  if (uint16_t code = Cumulative(&np, zero, &f)) return code;
  if (!StatGreater(area, f)) {
    *out = zero;
    return kStatOk;
  }
  OBCD probe = StatProduct(n, StatDecimal("0.5"));
  BcdIntPart(&probe);
  const StatDiscreteKernels kernels{Cumulative, Point, &np};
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

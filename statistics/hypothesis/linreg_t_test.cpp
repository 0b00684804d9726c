// The linear-regression T test and the cross sum of deviations it needs.
#include "statistics/hypothesis/linreg_t_test.h"

#include "numbers/engine/engine_dispatch.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/shell_services.h"
#include "statistics/core/split_products.h"
#include "statistics/core/stat_numbers.h"
#include "statistics/distributions/distribution_shared.h"
#include "statistics/distributions/sample_summary.h"
#include "statistics/hypothesis/t_tests.h"
#include "statistics/hypothesis/test_steps.h"
#include "statistics/hypothesis/work_variables.h"
#include "storage/memory/element_variables.h"

namespace {

constexpr uint32_t kBuiltinEngine = 1;

// The t that stands for an infinite one: fifteen nines at the engine's
// largest exponent.
OBCD LargestT() {
  return StatDecimal(BcdGetEngineMode() == kBuiltinEngine ? "9.99999999999999E999" : "9.99999999999999E299");
}

// A result stored and normalised, then classified; its code.
uint16_t Store(OBCD* result, const OBCD& value) {
  *result = value;
  return StatTestFinish(result);
}

}  // namespace

namespace {

// The sum over the paired lists of term(x, y) (times the frequency, an
// integer not below 0, when they are used).
template <typename Term>
uint16_t PairedSum(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t useFrequencies, OBCD* sum,
                   Term term) {
  uint16_t count = 0, yCount = 0;
  if (StatListCount(x, &count) != 0 || StatListCount(y, &yCount) != 0) return kStatMemory;
  if (count != yCount) return kStatInvalidDimension;
  OBCD *xs = nullptr, *ys = nullptr, *fs = nullptr;
  if (uint16_t code = StatPackedReals(x, count, &xs)) return code;
  if (uint16_t code = StatPackedReals(y, count, &ys)) return code;
  if (useFrequencies != 0) {
    uint16_t fCount = 0;
    if (StatListCount(frequencies, &fCount) != 0) return kStatMemory;
    if (fCount != count) return kStatInvalidDimension;
    if (uint16_t code = StatPackedReals(frequencies, count, &fs)) return code;
  }
  OBCD total = StatDigit(0);
  for (uint16_t i = 0; i < count; ++i) {
    OBCD value = term(xs[i], ys[i]);
    if (fs != nullptr) {
      if (StatCheckNonNegativeInteger(&fs[i]) != 0) return kStatDomain;
      value = StatProduct(value, fs[i]);
    }
    StatAddTo(&total, value);
    if (PollCalculationBreak() != 0) return kStatBreak;
  }
  *sum = total;
  return StatIsError(total) ? BcdErrorCode(&total) : uint16_t{kStatOk};
}

}  // namespace

uint16_t StatSumXYDeviations(StatListRef x, StatListRef y, StatListRef frequencies, uint16_t useFrequencies,
                             OBCD* sum, OBCD xbar, OBCD ybar) {
  return PairedSum(x, y, frequencies, useFrequencies, sum, [&](const OBCD& xi, const OBCD& yi) {
    return StatProduct(StatDifference(xi, xbar), StatDifference(yi, ybar));
  });
}

uint16_t StatLinRegTTest(uint16_t /*mode*/, StatLinRegTTestRecord* r) {
  const OBCD zero = StatDigit(0), one = StatDigit(1), two = StatDigit(2);
  const OBCD u = StatLargeBound(true);
  OBCD n{}, xbar{}, sx{};
  if (uint16_t code = StatSampleSummary(&n, r->xList, r->frequencies, r->useFrequencies, &xbar, &sx)) return code;
  if (!StatGreater(n, two)) return kStatCalculation;
  OBCD ny{}, ybar{}, sy{};
  if (uint16_t code = StatSampleSummary(&ny, r->yList, r->frequencies, r->useFrequencies, &ybar, &sy)) return code;
  if (!StatEqual(ny, n)) return kStatInvalidDimension;
  // The sums of squares about the means, summed as such: (n - 1) sx² would
  // carry the rounding of sx twice.
  OBCD sxy{}, sxx{}, syy{};
  if (uint16_t code = StatSumXYDeviations(r->xList, r->yList, r->frequencies, r->useFrequencies, &sxy, xbar, ybar))
    return code;
  if (uint16_t code = StatSumXYDeviations(r->xList, r->xList, r->frequencies, r->useFrequencies, &sxx, xbar, xbar))
    return code;
  if (uint16_t code = StatSumXYDeviations(r->yList, r->yList, r->frequencies, r->useFrequencies, &syy, ybar, ybar))
    return code;
  if (StatLess(sxx, one) && StatGreater(StatAbsOf(sxy), StatProduct(sxx, u))) return kStatCalculation;

  const OBCD b = StatQuotient(sxy, sxx);
  if (uint16_t code = Store(&r->a, StatDifference(ybar, StatProduct(b, xbar)))) return code;
  if (uint16_t code = Store(&r->b, b)) return code;
  const OBCD corr = StatQuotient(StatQuotient(sxy, StatSqrtOf(sxx)), StatSqrtOf(syy));
  if (StatIsError(corr)) return BcdErrorCode(&corr);
  const OBCD df = StatDifference(n, two);
  // The residual sum of squares summed from the residuals themselves:
  // syy - b sxy cancels to its last digits as r nears ±1. The residuals
  // about the rounded means share an offset (the means' rounding), which
  // their own mean takes away.
  auto residual = [&](const OBCD& xi, const OBCD& yi) {
    return StatDifferenceOfProduct(StatDifference(yi, ybar), b, StatDifference(xi, xbar));
  };
  OBCD offset{}, sse{};
  if (uint16_t code = PairedSum(r->xList, r->yList, r->frequencies, r->useFrequencies, &offset, residual))
    return code;
  offset = StatQuotient(offset, n);
  if (uint16_t code = PairedSum(r->xList, r->yList, r->frequencies, r->useFrequencies, &sse,
                                [&](const OBCD& xi, const OBCD& yi) {
                                  return StatSquareOf(StatDifference(residual(xi, yi), offset));
                                }))
    return code;
  if (uint16_t code = Store(&r->se, StatSqrtOf(StatQuotient(sse, df)))) return code;
  const OBCD r2 = StatSquareOf(corr);
  if (StatIsError(r2)) return BcdErrorCode(&r2);

  // t = b sqrt(sxx)/se (= r sqrt(df)/sqrt(1 - r^2)), bounded by the largest
  // number with the sign of r when the quotient would overflow.
  const OBCD g = StatProduct(b, StatSqrtOf(sxx)), h = r->se;
  OBCD t{};
  if (!StatLess(StatAbsOf(g), StatProduct(u, h))) {
    const uint16_t order = StatCompare(corr, zero);
    t = order == 4 ? LargestT() : order == 2 ? StatNegated(LargestT()) : zero;
  } else {
    t = StatQuotient(g, h);
  }
  r->t = t;
  r->df = df;
  r->r = corr;
  r->r2 = r2;
  r->seb = StatQuotient(r->b, t);
  for (OBCD* x : {&r->t, &r->df, &r->r, &r->r2, &r->seb}) BcdNormalize(x);
  const uint32_t tClass = BcdClassify(&r->t);
  if (tClass != kBcdClassPlusInfinity && tClass != kBcdClassMinusInfinity)
    if (uint16_t code = StatClassifyResult(&r->t)) return code;
  for (OBCD* x : {&r->df, &r->r, &r->r2, &r->seb})
    if (uint16_t code = StatClassifyResult(x)) return code;
  if (uint16_t code = StatTPValue(r->condition, r->t, r->df, &r->p)) return code;
  if (StatEqual(r->r2, one)) {
    if (StatGreater(r->r, zero)) BcdSetPlusInfinity(&r->t);
    if (StatLess(r->r, zero)) BcdSetMinusInfinity(&r->t);
  }
  return kStatOk;
}

/*
 * Connects the algebra kernel's table of hooks to this engine's functions. Where only the width of
 * the returned status differs, one template makes the adapter; where arguments differ too, a small
 * function narrows integers, dereferences pointers or turns an output parameter into the returned
 * status. The installer starts from an empty table, fills it entry by entry and hands it over in
 * one call at the end, so no half-filled table is passed on.
 */
#include "statistics/core/install_statistics_engine.h"

#include "algebra/core/runtime/statistics_engine.h"
#include "numbers/trigonometry.h"
#include "statistics/core/statistics_services.h"
#include "statistics/distributions/binomial_distribution.h"
#include "statistics/distributions/hypergeometric_distribution.h"
#include "statistics/distributions/normal_distribution.h"
#include "statistics/numeric/extremum_search.h"
#include "statistics/numeric/fraction_approx.h"
#include "statistics/numeric/numeric_integration.h"
#include "statistics/numeric/random_numbers.h"
#include "statistics/numeric/solve_entries.h"

namespace {

// The distributions through the engine's service entries (the same ones the
// financial engine calls), widened to the kernel's status word.
template <auto F, typename... A>
uint32_t Widen(A... a) {
  // F is a template argument, so each use yields a plain function of its own whose address fits a
  // hook. The 16-bit status widens without loss.
  return F(a...);
}

// Both numbers are handed on by reference through the pointers, so n and p must not be null here.
uint32_t BinomialPDList(const OBCD* n, const OBCD* p, OBCD* table) { return StatBinomialPdfList(*n, *p, table); }
uint32_t BinomialCDList(const OBCD* n, const OBCD* p, OBCD* table) { return StatBinomialCdfList(*n, *p, table); }

// ln C(n, k), the kernel's ncrln.
uint32_t LnBinomial(const OBCD* n, const OBCD* k, OBCD* out) {
  // The status arrives through a parameter, so it starts at 0 and a call that reports nothing
  // counts as success.
  uint16_t error = 0;
  StatLnCombination(out, *n, *k, &error);
  return error;
}

uint32_t ToFraction(OBCD* x, OBCD* numerator, OBCD* denominator, uint32_t digits) {
  return StatFractionApprox(x, numerator, denominator, static_cast<uint16_t>(digits));
}

// The first number from radians into the unit, the second set to 0.
uint32_t AngleFromRadians(CBCD* pair, uint32_t unit) {
  uint16_t code = BcdRadiansToUnit(&pair->re, static_cast<uint16_t>(unit));
  // This runs even when the conversion failed, so the pair never keeps an old second number.
  pair->im = OBCD{};
  return code;
}

uint32_t RandomNext(OBCD* out) { return StatRandom(out); }
uint32_t RandomUniform(uint32_t mode, const OBCD* a, const OBCD* b, OBCD* out) {
  return StatRandomDraw(static_cast<uint16_t>(mode), a, b, out);
}
// randNorm's caller passes the uniform value, then the standard deviation
// and the mean: the left-tail inverse normal of that value.
uint32_t RandomNormal(int32_t, const OBCD* uniform, const OBCD* sigma, const OBCD* mean, OBCD* out1, OBCD* out2) {
  // The kernel's first argument is ignored and the tail is fixed to the left. A uniform value of
  // 0.5 therefore gives the mean, and smaller ones fall below it.
  return StatInvNormalCdfByValue(kStatTailLeft, *uniform, *sigma, *mean, out1, out2);
}

uint32_t NumericExtremum(uint32_t direction, const uint8_t* expression, const uint8_t* variable, const OBCD* lower,
                         const OBCD* upper, const OBCD* precision, uint32_t angleUnit, uint32_t domain,
                         OBCD* location, OBCD* value) {
  return StatFindExtremum(static_cast<uint16_t>(direction), expression, variable, lower, upper, precision,
                          static_cast<uint8_t>(angleUnit), static_cast<uint8_t>(domain), location, value);
}

// The kernel's trigonometric flag has no part in the integration. The kernel
// leaves the integral unevaluated on 27 and on 29 alike, so a walk that
// provably cannot end with a value may stop early.
uint32_t NumIntegrate(const uint8_t* function, const uint8_t* variable, const OBCD* a, const OBCD* b,
                      const OBCD* tolerance, uint32_t angleUnit, uint32_t domain, OBCD result[2], uint32_t) {
  CBCD value{};
  uint16_t code = StatIntegrate(function, variable, a, b, tolerance, static_cast<uint8_t>(angleUnit),
                                static_cast<uint8_t>(domain), &value, true);
  // Both parts are copied out whatever the code is, so a caller has to look at the code before
  // using them. The pair started zeroed.
  result[0] = value.re;
  result[1] = value.im;
  return code;
}

}  // namespace

void InstallStatisticsEngine() {
  // The table lives in this function's own frame, so its address is good only until the function
  // returns. Entries not assigned below keep their initial value from the braces.
  StatisticsEngineHooks hooks{};
  hooks.angleFromRadians = AngleFromRadians;
  hooks.bcdToFraction = ToFraction;
  hooks.lnBinomial = LnBinomial;
  hooks.randomNext = RandomNext;
  hooks.randomUniform = RandomUniform;
  hooks.randomNormal = RandomNormal;
  hooks.numericExtremum = NumericExtremum;
  hooks.numIntegrate = NumIntegrate;
  hooks.binomialPDList = BinomialPDList;
  hooks.binomialCDList = BinomialCDList;
  // The solver entries are added to the same table, which has to happen before it is handed over
  // for them to go along.
  InstallNumericSolveEntries(&hooks);
  using P = const OBCD*;
  // The parameter types are spelled out to match each hook. Many distributions share one shape,
  // for example chiCD and poissonCD, so the compiler cannot notice two of them swapped; check the
  // names on both sides when changing a line.
  hooks.checkIntegral = Widen<StatCheckIntegral, P>;
  hooks.normCD = Widen<StatNormCD, P, P, P, P, OBCD*, OBCD*, OBCD*>;
  hooks.normPD = Widen<StatNormPD, P, P, P, OBCD*>;
  hooks.invNormCD = Widen<StatInvNormCD, int32_t, P, P, P, OBCD*, OBCD*>;
  hooks.tCD = Widen<StatTCD, P, P, P, OBCD*, OBCD*, OBCD*>;
  hooks.tPD = Widen<StatTPD, P, P, OBCD*>;
  hooks.invTCD = Widen<StatInvTCD, P, P, OBCD*>;
  hooks.fCD = Widen<StatFCD, P, P, P, P, OBCD*>;
  hooks.fPD = Widen<StatFPD, P, P, P, OBCD*>;
  hooks.invFCD = Widen<StatInvFCD, P, P, P, OBCD*>;
  hooks.chiCD = Widen<StatChiCD, P, P, P, OBCD*>;
  hooks.chiPD = Widen<StatChiPD, P, P, OBCD*>;
  hooks.invChiCD = Widen<StatInvChiCD, P, P, OBCD*>;
  hooks.binomialCD = Widen<StatBinomialCD, P, P, P, P, OBCD*>;
  hooks.binomialPD = Widen<StatBinomialPD, P, P, P, OBCD*>;
  hooks.invBinomialCD = Widen<StatInvBinomialCD, P, P, P, OBCD*>;
  hooks.poissonCD = Widen<StatPoissonCD, P, P, P, OBCD*>;
  hooks.poissonPD = Widen<StatPoissonPD, P, P, OBCD*>;
  hooks.invPoissonCD = Widen<StatInvPoissonCD, P, P, OBCD*>;
  hooks.geoCD = Widen<StatGeoCD, P, P, P, OBCD*>;
  hooks.geoPD = Widen<StatGeoPD, P, P, OBCD*>;
  hooks.invGeoCD = Widen<StatInvGeoCD, P, P, OBCD*>;
  hooks.hypergeoPD = Widen<StatHypergeoPD, P, P, P, P, OBCD*>;
  hooks.hypergeoCD = Widen<StatHypergeoCD, P, P, P, P, P, OBCD*>;
  hooks.invHypergeoCD = Widen<StatInvHypergeoCD, P, P, P, P, OBCD*>;
  SetStatisticsEngineHooks(&hooks);
}

#include "statistics/core/install_statistics_engine.h"

#include "algebra/core/runtime/statistics_engine.h"
#include "numbers/trigonometry.h"
#include "statistics/core/argument_checks.h"
#include "statistics/core/statistics_services.h"
#include "statistics/distributions/binomial_distribution.h"
#include "statistics/distributions/hypergeometric_distribution.h"
#include "statistics/distributions/normal_distribution.h"
#include "statistics/numeric/fraction_approx.h"

namespace {

// The kernel's entries over the engine's by-value kernels.
uint32_t NormCD(const OBCD* lower, const OBCD* upper, const OBCD* sigma, const OBCD* mu, OBCD* p, OBCD* zLow,
                OBCD* zUp) {
  return StatNormalCdfByValue(*lower, *upper, *sigma, *mu, p, zLow, zUp);
}

uint32_t NormPD(const OBCD* x, const OBCD* sigma, const OBCD* mu, OBCD* out) {
  return StatNormalPdfByValue(*x, *sigma, *mu, out);
}

uint32_t InvNormCD(int32_t tail, const OBCD* area, const OBCD* sigma, const OBCD* mu, OBCD* x1, OBCD* x2) {
  return StatInvNormalCdfByValue(tail, *area, *sigma, *mu, x1, x2);
}

// The distributions through the engine's service entries (the same ones the
// financial engine calls), widened to the kernel's status word.
template <auto F, typename... A>
uint32_t Widen(A... a) {
  return F(a...);
}

uint32_t BinomialPDList(const OBCD* n, const OBCD* p, OBCD* table) { return StatBinomialPdfList(*n, *p, table); }
uint32_t BinomialCDList(const OBCD* n, const OBCD* p, OBCD* table) { return StatBinomialCdfList(*n, *p, table); }

// ln C(n, k), the kernel's ncrln.
uint32_t LnBinomial(const OBCD* n, const OBCD* k, OBCD* out) {
  uint16_t error = 0;
  StatLnCombination(out, *n, *k, &error);
  return error;
}

uint32_t CheckIntegral(const OBCD* x) { return StatCheckInteger(x); }

uint32_t ToFraction(OBCD* x, OBCD* numerator, OBCD* denominator, uint32_t digits) {
  return StatFractionApprox(x, numerator, denominator, static_cast<uint16_t>(digits));
}

// The first number from radians into the unit, the second set to 0.
uint32_t AngleFromRadians(CBCD* pair, uint32_t unit) {
  uint16_t code = BcdRadiansToUnit(&pair->re, static_cast<uint16_t>(unit));
  pair->im = OBCD{};
  return code;
}

}  // namespace

void InstallStatisticsEngine() {
  StatisticsEngineHooks hooks{};
  hooks.angleFromRadians = AngleFromRadians;
  hooks.bcdToFraction = ToFraction;
  hooks.checkIntegral = CheckIntegral;
  hooks.normCD = NormCD;
  hooks.normPD = NormPD;
  hooks.invNormCD = InvNormCD;
  hooks.lnBinomial = LnBinomial;
  hooks.binomialPDList = BinomialPDList;
  hooks.binomialCDList = BinomialCDList;
  using P = const OBCD*;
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

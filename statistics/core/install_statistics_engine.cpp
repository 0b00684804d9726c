#include "statistics/core/install_statistics_engine.h"

#include "algebra/core/runtime/statistics_engine.h"
#include "numbers/trigonometry.h"
#include "statistics/core/argument_checks.h"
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
  SetStatisticsEngineHooks(&hooks);
}

// The kernel's random entries and binomial logarithm: the statistics
// engine's own once it is installed (algebra/core/runtime/statistics_engine.h).
// Until then (kernel-only programs and tests) their defaults are one
// seedable minimal-standard generator (multiplier 16807, modulus 2^31 - 1)
// on integers, with the normal draws and ln C(n, k) worked out in doubles and
// read back as 15-digit decimals.
#include "algebra/numbers/random/random_services.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "algebra/core/runtime/statistics_engine.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"

namespace {

constexpr uint64_t kModulus = 2147483647;
constexpr uint64_t kStartSeed = 12345;
uint64_t g_state = kStartSeed;

double ToDouble(const OBCD* x) {
  char text[40];
  BcdToText(x, text, sizeof text);
  return std::strtod(text, nullptr);
}

uint32_t FromDouble(double v, OBCD* out) {
  if (!std::isfinite(v)) return BcdSetError(14, out);
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", v);
  return BcdFromText(text, out) ? 0 : BcdSetError(14, out);
}

// True when the engine has installed that entry.
template <typename Fn>
bool Installed(Fn StatisticsEngineHooks::* entry) {
  return StatEngine().*entry != StatEngineDefaults().*entry;
}

}  // namespace

void StatRandomSeed(uint32_t seed) { g_state = seed % kModulus == 0 ? kStartSeed : seed % kModulus; }

uint32_t StatRandomNext(OBCD* out) {
  if (Installed(&StatisticsEngineHooks::randomNext)) return StatEngine().randomNext(out);
  g_state = g_state * 16807 % kModulus;
  return FromDouble(static_cast<double>(g_state) / static_cast<double>(kModulus), out);
}

uint32_t StatRandomUniform(uint32_t mode, const OBCD* a, const OBCD* b, OBCD* out) {
  if (Installed(&StatisticsEngineHooks::randomUniform)) return StatEngine().randomUniform(mode, a, b, out);
  return StatRandomNext(out);
}

uint32_t StatRandomNormal(int32_t mode, const OBCD* uniform, const OBCD* a, const OBCD* b, OBCD* out1, OBCD* out2) {
  if (Installed(&StatisticsEngineHooks::randomNormal))
    return StatEngine().randomNormal(mode, uniform, a, b, out1, out2);
  OBCD second;
  if (uint32_t status = StatRandomNext(&second)) return status;
  double radius = std::sqrt(-2.0 * std::log(ToDouble(uniform)));
  double angle = 2.0 * M_PI * ToDouble(&second);
  double sigma = ToDouble(a), mean = ToDouble(b);
  if (uint32_t status = FromDouble(mean + sigma * radius * std::cos(angle), out1)) return status;
  return FromDouble(mean + sigma * radius * std::sin(angle), out2);
}

uint32_t StatLnBinomial(const OBCD* n, const OBCD* k, OBCD* out) {
  if (Installed(&StatisticsEngineHooks::lnBinomial)) return StatEngine().lnBinomial(n, k, out);
  double nn = ToDouble(n), kk = ToDouble(k);
  if (!(kk >= 0 && nn >= kk)) return BcdSetError(16, out);
  return FromDouble(std::lgamma(nn + 1) - std::lgamma(kk + 1) - std::lgamma(nn - kk + 1), out);
}

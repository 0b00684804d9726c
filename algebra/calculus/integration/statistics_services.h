// The services of the statistics engine that the integration code calls,
// under the names it calls them by. The engine lies above the kernel and
// fills the kernel's table of its entries when the program starts
// (algebra/core/runtime/statistics_engine.h); before that, and in programs
// that never install it, NumIntegrate answers status 27 (no value), so that
// the integral stays unevaluated instead of failing.
#pragma once

#include <cstdint>

#include "algebra/core/runtime/statistics_engine.h"
#include "numbers/engine/bcd_records.h"

// Status of the numeric integration when the engine is not installed.
inline constexpr uint16_t kNumIntegrateUnavailable = 27;

// The default of the engine's numeric integration, the answer until the
// engine is installed.
inline uint16_t NumIntegrateDefault() { return kNumIntegrateUnavailable; }

// The integral of the image f in the image x over [a, b] to the tolerance:
// status 0 with the real and imaginary parts in result; 3, 18, 27, 29 no
// value; 4 memory exhausted; 14 undefined; any other value an error code.
// one is the angle unit (radians); domain 1 real, 2 principal; the
// trigonometric flag has no part in the engine's integration.
inline uint16_t NumIntegrate(const uint8_t* f, const uint8_t* x, const OBCD* a, const OBCD* b, const OBCD* tolerance,
                             uint32_t one, uint32_t domain, OBCD result[2], uint32_t trigonometric) {
  if (StatEngine().numIntegrate == StatEngineDefaults().numIntegrate) return NumIntegrateDefault();
  return static_cast<uint16_t>(StatEngine().numIntegrate(f, x, a, b, tolerance, one, domain, result, trigonometric));
}

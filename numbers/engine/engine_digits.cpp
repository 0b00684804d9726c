// The table of four-digit BCD words behind the engine's binary-to-BCD
// conversions, built at compile time.
#include "numbers/engine/engine_digits.h"

namespace {

constexpr std::array<uint16_t, 10000> MakeBcdOfValue() {
  std::array<uint16_t, 10000> t = {};
  for (unsigned v = 0; v < 10000; ++v) {
    t[v] = static_cast<uint16_t>(((v / 1000) << 12) | (((v / 100) % 10) << 8) |
                                 (((v / 10) % 10) << 4) | (v % 10));
  }
  return t;
}

}  // namespace

constinit const std::array<uint16_t, 10000> kBcdOfValue = MakeBcdOfValue();

// Random 15-digit operands for the benchmarks, as OBCD numbers and as the
// decimal text that the reference libraries read, so every library computes
// on the same values.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

namespace bench {

struct Operand {
  bool negative;
  uint64_t mantissa;  // 15 digits
  int exponent;       // of the first digit
};

OBCD ToObcd(const Operand& x);
// "-123456789012345E-14": the exact value.
std::string ToText(const Operand& x);

}  // namespace bench

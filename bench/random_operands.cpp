/*
 * Packs an operand's sign, exponent and digits into a BCD record, or prints them as text.
 */
#include "bench/random_operands.h"

#include "numbers/engine/engine_digits.h"

namespace bench {

OBCD ToObcd(const Operand& x) {
  OBCD r = {};
  BcdDigits d = 0;
  uint64_t m = x.mantissa;
  for (int p = 15; p >= 1; --p, m /= 10) d |= BcdDigitAt(static_cast<unsigned>(m % 10), p);
  BcdStoreDigits(&r, d);
  // Sign and exponent share one word: exponent 2 gives 1002, or 6002 when negative.
  BcdSetWordOf(&r, BcdWordOfValue(x.exponent + 1000 + (x.negative ? 5000 : 0)));
  return r;
}

std::string ToText(const Operand& x) {
  // The 15 digits print as an integer, so exponent 0 becomes E-14.
  return (x.negative ? "-" : "") + std::to_string(x.mantissa) + "E" + std::to_string(x.exponent - 14);
}

}  // namespace bench

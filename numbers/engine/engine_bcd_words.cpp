// Built-in conversions between a 16-bit binary integer and packed BCD, the
// coding of exponent words and digit counts.
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

uint32_t BcdBuiltinBinToBcd(uint16_t v) { return EngBinToBcd(v); }

uint32_t BcdBuiltinBcdToBin(uint16_t v) {
  // Nibbles weighted 1000, 100, 10 and 1 from the top; a nibble above 9
  // counts with its binary value.
  return ((v >> 12) & 0xF) * 1000u + ((v >> 8) & 0xF) * 100u + ((v >> 4) & 0xF) * 10u + (v & 0xFu);
}

/*
 * Builds log10 e as a work number; word 0999 is 1000 - 1, exponent -1.
 */
#include "numbers/engine/engine_log_table.h"

#include <cstring>

#include "numbers/engine/generated/log10_step_table.inc"

void BcdWorkSetLog10E(BcdWorkNumber* w) {
  std::memset(w->b, 0, 14);
  BcdStoreDigits(w, BcdFromDigitWords(kLog10EWords[0], kLog10EWords[1], kLog10EWords[2]));
  BcdSetWordOf(w, 0x0999);
}

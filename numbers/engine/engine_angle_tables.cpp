/*
 * Builds constants in place as 23-digit work numbers: packed digit words or a converted small
 * integer supply the digits, and a biased BCD exponent word sets the scale.
 */
#include "numbers/engine/engine_angle_tables.h"

#include <cstring>

#include "numbers/engine/engine_digits.h"
#include "numbers/engine/generated/atan_grad_table.inc"

namespace {

void SetWork(BcdWorkNumber* w, uint32_t w0, uint32_t w1, uint32_t w2, uint16_t word) {
  std::memset(w->b, 0, 14);
  BcdStoreDigits(w, BcdFromDigitWords(w0, w1, w2));
  BcdSetWordOf(w, word);
}

}  // namespace

void BcdWorkSetSmallInteger(BcdWorkNumber* w, int n) {
  std::memset(w->b, 0, 14);
  if (n == 0) return;
  int m = n < 0 ? -n : n;
  int digits = m >= 100 ? 3 : m >= 10 ? 2 : 1;
  // Moves the leading digit to position 1, just below the kind nibble: for n = -45, 0x45 shifts
  // left 21 nibbles and the word becomes 0x6001.
  BcdStoreDigits(w, static_cast<BcdDigits>(BcdWordOfValue(m)) << (4 * (23 - digits)));
  BcdSetWordOf(w, static_cast<uint16_t>((n < 0 ? 0x6000 : 0x1000) + digits - 1));
}

void BcdWorkSetGradsPerDegree(BcdWorkNumber* w) { SetWork(w, 0x01111111, 0x11111111, 0x11111111, 0x1000); }
void BcdWorkSetGradsPerRadian(BcdWorkNumber* w) { SetWork(w, 0x06366197, 0x72367579, 0x97290160, 0x1001); }
void BcdWorkSetRadiansPerGrad(BcdWorkNumber* w) { SetWork(w, 0x01570796, 0x32679490, 0, 0x0998); }
void BcdWorkSetRadiansPerDegree(BcdWorkNumber* w) { SetWork(w, 0x01745329, 0x25199433, 0, 0x0998); }

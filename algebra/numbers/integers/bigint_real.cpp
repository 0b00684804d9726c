#include "algebra/numbers/integers/bigint_real.h"

#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/numbers/integers/bigint_text.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "numbers/obcd.h"
#include "numbers/operation_steps.h"
#include "numbers/rounding.h"

OBCD* BigIntToReal(OBCD* out, BigInt* b, uint32_t* status) {
  bool negative = BigIntIsNegative(b);
  // On the built-in engine p × digit is exact (p = 100^i stays far inside the
  // exponent range for any big integer), so there the term is the digit
  // scaled by 10^(2i), the same bytes without the two products. The host
  // doubles of mode 0 round and overflow, so there the products stay.
  const bool exactProducts = bcd_steps::BuiltinFastPathOpen(false);
  if (exactProducts && !BigIntIsSpecial(b) && b->length <= 3) {
    // Below 2^24 every sum is exact: the integer's own decimal.
    const int32_t value = BigIntToInt32(b);
    BigIntFree(b);
    *status = 0;
    BcdFromInt32(value, out);
    return out;
  }
  CasCountedText* digits = BigIntToBase100(b);
  OBCD power, r, term, digit;
  CasRealOne(&power);
  CasRealZero(&r);
  *status = 0;
  for (uint32_t i = 0; i < digits->length && *status == 0; ++i) {
    BcdFromInt16(CasCountedBytes(digits)[i], &digit);
    if (exactProducts) {
      term = digit;
      BcdScalePow10(&term, static_cast<int16_t>(2 * i));
    } else {
      CasRealMultiplyChecked(&term, power, digit, status);
    }
    if (*status == 0) CasRealAddChecked(&r, r, term, status);
    if (!exactProducts && *status == 0 && i + 1 < digits->length) {
      OBCD hundred;
      BcdFromInt16(100, &hundred);
      CasRealMultiplyChecked(&power, power, hundred, status);
    }
  }
  CasFree(digits);
  if (*status == 0 && negative) CasRealNegate(&r, r);
  *out = r;
  return out;
}

BigInt* BigIntFromReal(const OBCD& x) {
  // The integer digits come straight from the decimal's digits and exponent,
  // so every integral value converts exactly.
  CasRealCheck(&x);
  int16_t sign = CasRealSignum(x);
  OBCD magnitude;
  CasRealAbs(&magnitude, x);
  int exponent = BcdGetExponent(&magnitude);
  if (sign == 0 || exponent < 0) return BigIntFromByte(0);
  // 15 digits: the low nibble of byte 0, then two a byte.
  char digits[16];
  digits[0] = static_cast<char>('0' + (magnitude.b[0] & 0x0F));
  for (int i = 1; i < 15; ++i) {
    uint8_t byte = magnitude.b[(i + 1) / 2];
    digits[i] = static_cast<char>('0' + (i % 2 == 1 ? byte >> 4 : byte & 0x0F));
  }
  uint32_t count = static_cast<uint32_t>(exponent) + 1;  // integer digits, at most 1000
  CasCountedText* t = CasNewCountedText(count);
  for (uint32_t i = 0; i < count; ++i) CasCountedBytes(t)[i] = static_cast<uint8_t>(i < 15 ? digits[i] : '0');
  BigInt* b = BigIntFromCountedDecimal(t);
  if (sign < 0) BigIntNegate(b);
  return b;
}

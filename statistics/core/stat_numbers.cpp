/*
 * Wraps decimal operations that work through pointers, so that callers can pass constants and keep
 * their operands unchanged.
 */
#include "statistics/core/stat_numbers.h"

#include "numbers/obcd_text.h"

OBCD StatDecimal(std::string_view text) {
  OBCD x{};
  BcdFromDecimalText(text, &x);
  return x;
}

OBCD StatDigit(uint16_t n) {
  OBCD x{};
  BcdFromDigit(n, &x);
  return x;
}

uint16_t StatCompare(const OBCD& a, const OBCD& b) {
  OBCD copy = a;
  return BcdCompare(&copy, &b);
}

uint16_t StatAdmit(const OBCD& x) {
  uint16_t kind = BcdClassify(&x);
  if (kind == kBcdClassFinite) return kStatOk;
  if (kind == kBcdClassError) return BcdErrorCode(&x);
  // Infinities, TRUE, FALSE and undefined all end here.
  return kStatIncorrectArgument;
}

OBCD StatAbsOf(OBCD x) {
  BcdAbs(&x);
  return x;
}

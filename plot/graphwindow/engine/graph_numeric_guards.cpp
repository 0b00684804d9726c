/*
 * Small checks and conversions around the BCD engine's in-place calls. Functions taking an OBCD by
 * value work on their own copy and return it; those taking a non-const reference change the
 * caller's value.
 */
#include "plot/graphwindow/engine/graph_numeric_guards.h"

#include <string>

#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"
#include "numbers/powers.h"

bool IsFiniteValue(const OBCD& value) { return BcdClassify(&value) == kBcdClassFinite; }

OBCD NormalisedBcd(OBCD value) {
  ObcdNormalize(value);
  return value;
}

uint32_t CheckViewValueExponent(const OBCD& value) { return BcdGetExponent(&value) >= 998 ? 84 : 0; }

void SnapToZeroRelative(OBCD& value, const OBCD& reference) {
  if (BcdClassify(&value) != kBcdClassFinite || BcdClassify(&reference) != kBcdClassFinite) return;
  // The comparison is strict: against a reference exponent of -1, a value with exponent -9 stays
  // and one with -10 becomes 0.
  if (BcdGetExponent(&value) < BcdGetExponent(&reference) - 8) BcdSetZero(&value);
}

void BooleanToNumber(OBCD& value) {
  switch (BcdClassify(&value)) {
    case kBcdClassTrue: BcdFromInt16(1, &value); break;
    case kBcdClassFalse: BcdSetZero(&value); break;
    default: break;
  }
}

OBCD NearZeroThreshold(const OBCD& dot) {
  // The class is tested first, so the exponent is read only from a finite, non-zero dot. Exponent
  // -2 gives 1E-10; the fallback gives 1E-8.
  const int exponent = IsFiniteValue(dot) && !ObcdIsZero(dot) ? BcdGetExponent(&dot) : 0;
  OBCD z{};
  BcdFromText("1E" + std::to_string(exponent - 8), &z);
  return z;
}

uint32_t AcceptUndefinedResult(uint32_t code, OBCD& value) {
  switch (code) {
    case 0: return 0;
    case 3: case 14: case 15: case 16: case 17: case 18: case 27: case 53:
      BcdSetUndefined(&value);
      return 0;
    default: return 1;
  }
}

OBCD ViewPow10(OBCD value) {
  BcdPow10(&value);
  return value;
}

OBCD ViewLog10(OBCD value) {
  BcdLog10(&value);
  return value;
}

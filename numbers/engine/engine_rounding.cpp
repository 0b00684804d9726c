// Built-in integer parts, roundings and scaling by powers of ten. Every
// rounding adds a 5 (or a 9) at one digit position of the magnitude, keeps
// the digits before it and normalises, so roundings are symmetric about zero.
#include <cstring>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

// Positions 0..n-1 kept; a count outside 0..23 keeps nothing.
BcdDigits KeepMask(int n) { return BcdShiftLeft(kBcdDigitsMask, 24 - n); }

uint32_t RoundAt(BcdWorkNumber* x, uint16_t n, unsigned added_digit) {
  if ((x->b[0] & 0xF0) != 0) return 0;  // only finite numbers are rounded
  BcdDigits add = (n >= 1 && n <= 23) ? BcdDigitAt(added_digit, n) : 0;
  BcdDigits d = BcdAddDigits(BcdLoadDigits(x), add) & KeepMask(n);
  BcdNormalizeInto(x, d, BcdWordValue(BcdWordOf(x)));
  return 0;
}

// The scaling of ScalePow10 on either record: zero writes the first two
// digit words and the exponent word, an infinity byte 0 and the word.
template <typename Record>
uint32_t Scale(Record* x, int16_t n) {
  int w = BcdWordValue(BcdWordOf(x));
  int m = n < 0 ? -static_cast<int>(n) : n;
  auto zero = [x] {
    std::memset(x->b, 0, 8);
    BcdSetWordOf(x, 0);
  };
  auto infinity = [x](uint16_t word) {
    x->b[0] = 0x40;
    BcdSetWordOf(x, word);
  };
  int s;
  if (n < 0) {
    if (w <= m) {
      zero();
      return 0;
    }
    s = w - m;
  } else {
    s = w + m;
  }
  if (w < 5000) {
    if (s >= 2000) {
      infinity(0x1000);
      return 0;
    }
  } else if (s >= 7000) {
    infinity(0x6000);
    return 0;
  } else if (s <= 5000) {
    zero();
    return 0;
  }
  BcdSetWordOf(x, BcdWordOfValue(s));
  return 0;
}

}  // namespace

uint32_t BcdBuiltinIntPart(BcdWorkNumber* x) {
  uint16_t word = BcdWordOf(x);
  BcdDigits d = BcdLoadDigits(x);
  int m = BcdWordValue(BcdStripSign(word));
  if (BcdIsZeroParts(word, d) || m < 1000) {
    BcdWorkZero(x);
    return 0;
  }
  if (m >= 1022) return 0;  // every digit is an integer digit
  // Keep positions 0..e+1: the e + 1 integer digits.
  BcdNormalizeInto(x, d & BcdShiftLeft(kBcdDigitsMask, 1022 - m), BcdWordValue(word));
  return 0;
}

uint32_t BcdBuiltinFracPart(BcdWorkNumber* x) {
  uint16_t word = BcdWordOf(x);
  BcdDigits d = BcdLoadDigits(x);
  if (BcdIsZeroParts(word, d)) {
    BcdWorkZero(x);
    return 0;
  }
  int w = BcdWordValue(word);
  bool negative = w >= 5000;
  int e = (negative ? w - 5000 : w) - 1000;
  if (e < 0) return 0;
  if (e >= 22) {
    BcdWorkZero(x);
    return 0;
  }
  // The integer digits leave past position 0; the first fraction digit
  // lands at position 1 with exponent -1.
  d = BcdShiftLeft(d, e + 1) & ~BcdDigitAt(0xF, 0);
  BcdNormalizeInto(x, d, negative ? 5999 : 999);
  return 0;
}

uint32_t BcdBuiltinIntg(BcdWorkNumber* x) {
  BcdWorkNumber before = *x;
  BcdEngineIntPart(x);
  if (BcdWordOf(&before) >= 0x5000 && BcdLoadDigits(&before) != BcdLoadDigits(x)) {
    BcdWorkNumber minus_one = {};
    minus_one.b[0] = 0x01;
    BcdSetWordOf(&minus_one, 0x6000);
    BcdEngineAdd(x, &minus_one);
  }
  return 0;
}

uint32_t BcdBuiltinRoundToInteger(BcdWorkNumber* x) {
  BcdWorkNumber half = {};
  half.b[0] = 0x05;
  BcdSetWordOf(&half, BcdWordOf(x) >= 0x5000 ? 0x5999 : 0x0999);
  BcdEngineAdd(x, &half);
  BcdEngineIntPart(x);
  return 0;
}

uint32_t BcdBuiltinRoundSignificant(BcdWorkNumber* x, uint16_t n) { return RoundAt(x, n, 5); }

uint32_t BcdBuiltinRoundDecimals(BcdWorkNumber* x, uint16_t n) { return RoundAt(x, n, 9); }

uint32_t BcdBuiltinRoundWork(BcdWorkNumber* x) {
  if (BcdEngineClassifyWork(x) != kBcdClassFinite) return 0;
  uint16_t word = BcdWordOf(x);
  BcdDigits d = BcdLoadDigits(x);
  if (BcdIsZeroParts(word, d)) {
    BcdWorkZero(x);
    return 0;
  }
  BcdNormalizeInto(x, BcdAddDigits(d, BcdDigitAt(5, 16)), BcdWordValue(word));
  std::memset(x->b + 8, 0, 4);  // digits 16..23
  return 0;
}

uint32_t BcdBuiltinScalePow10(OBCD* x, int16_t n) { return Scale(x, n); }

uint32_t BcdBuiltinScalePow10Work(BcdWorkNumber* x, int16_t n) { return Scale(x, n); }

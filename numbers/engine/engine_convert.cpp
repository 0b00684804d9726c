// Built-in routines that move numbers between OBCD and work numbers,
// classify and compare them, work on the sign in the exponent word, tidy the
// last digits of a stored number and convert to and from 16/32-bit integers.
#include <cstring>

#include "numbers/engine/engine_digits.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

// The error test must come first, because 0xF0 also has the 0x40 bit that marks an infinity. Only
// an infinity takes its sign from the word.
uint32_t ClassOf(uint8_t byte0, uint16_t word) {
  uint8_t k = byte0 & 0xF0;
  if (k == 0xF0) return kBcdClassError;
  if (k == 0) return kBcdClassFinite;
  if (k & 0x40) return word < 0x5000 ? kBcdClassPlusInfinity : kBcdClassMinusInfinity;
  if (k == 0xA0) return kBcdClassFalse;
  if (k == 0x90) return kBcdClassTrue;
  return kBcdClassUndefined;
}

uint32_t SignOf(uint16_t word) {
  if (word >= 0x5000) return kBcdRelLess;
  return word == 0 ? kBcdRelEqual : kBcdRelGreater;
}

// Digit words 0 and 1 of an OBCD (positions 0..15) as one 64-bit value.
uint64_t Digits64(const OBCD* x) {
  // On a little-endian host the swap puts byte 0 on top, so a plain unsigned comparison ranks the
  // digits from d1 down.
  uint64_t v;
  std::memcpy(&v, x->b, 8);
  return __builtin_bswap64(v);
}

void SetDigits64(OBCD* x, uint64_t v) {
  v = __builtin_bswap64(v);
  std::memcpy(x->b, &v, 8);
}

// The integer digits of an integral x (its exponent e gives e + 1 of them)
// moved to the low end of a 24-position value.
BcdDigits IntegerDigits(const OBCD* x) {
  // For 123, e is 2 and the shift of 20 places brings d1..d3 to positions 21..23; fraction digits
  // drop off the end.
  int e = BcdWordValue(BcdStripSign(BcdWordOf(x))) - 1000;
  return BcdShiftRight(BcdLoadDigits(x), 22 - e);
}

}  // namespace

uint32_t BcdBuiltinUnpack(const OBCD* x, BcdWorkNumber* w) {
  std::memcpy(w->b, x->b, 8);
  std::memset(w->b + 8, 0, 4);
  BcdSetWordOf(w, BcdWordOf(x));
  return 0;
}

// Digits d16..d23 are cut, not rounded, so a caller that wants rounding must do it before packing.
uint32_t BcdBuiltinPack(const BcdWorkNumber* w, OBCD* x) {
  std::memcpy(x->b, w->b, 8);
  x->b[8] = 0;
  x->b[9] = 0;
  BcdSetWordOf(x, BcdWordOf(w));
  return 0;
}

// Removes last-digit noise: 3.99999999999993 has the tail 9993 and becomes 4, while
// 2.00000000000007 loses its lone d15 and becomes 2. Tails outside these two cases stay as they
// are.
uint32_t BcdBuiltinNormalize(OBCD* x) {
  unsigned tail = (x->b[6] << 8) | x->b[7];  // d12..d15
  if (tail >= 0x9991) {
    // Clear d12..d15, add one unit at d11 and normalise a copy, so that a
    // carry through d1 raises the exponent (possibly into an infinity).
    BcdDigits d = BcdLoadDigits(x) & ~((static_cast<BcdDigits>(1) << 48) - 1);
    d = BcdAddDigits(d, BcdDigitAt(1, 11));
    BcdWorkNumber copy = {};
    BcdNormalizeInto(&copy, d, BcdWordValue(BcdWordOf(x)));
    std::memcpy(x->b, copy.b, 8);
    BcdSetWordOf(x, BcdWordOf(&copy));
  } else if ((tail & 0xFFF0) == 0) {
    x->b[7] &= 0xF0;
  }
  return 0;
}

uint32_t BcdBuiltinErrorCode(const OBCD* x) {
  return (x->b[0] & 0xF0) == 0xF0 ? BcdWordOf(x) : 0;
}

uint32_t BcdBuiltinErrorCodeWork(const BcdWorkNumber* w) {
  return (w->b[0] & 0xF0) == 0xF0 ? BcdWordOf(w) : 0;
}

uint32_t BcdBuiltinClassify(const OBCD* x) { return ClassOf(x->b[0], BcdWordOf(x)); }

uint32_t BcdBuiltinClassifyWork(const BcdWorkNumber* w) { return ClassOf(w->b[0], BcdWordOf(w)); }

uint32_t BcdBuiltinAbsExponentWord(uint16_t* word) {
  *word = BcdStripSign(*word);
  return *word;
}

// Rewriting byte 0 also replaces the kind, so an infinity with a non-zero word gives 1 or -1.
uint32_t BcdBuiltinSignum(OBCD* x) {
  uint16_t word = BcdWordOf(x);
  if (word == 0) return 0;
  SetDigits64(x, 0x0100000000000000ull);
  BcdSetWordOf(x, word >= 0x5000 ? 0x6000 : 0x1000);
  return 0;
}

uint32_t BcdBuiltinCompare(const OBCD* a, const OBCD* b) {
  bool a_negative = BcdWordOf(a) >= 0x5000;
  bool b_negative = BcdWordOf(b) >= 0x5000;
  if (a_negative && !b_negative) return kBcdRelLess;
  if (!a_negative && b_negative) return kBcdRelGreater;
  // Same sign: compare magnitudes, the roles exchanged when both are negative.
  const OBCD* first = a_negative ? b : a;
  const OBCD* second = a_negative ? a : b;
  uint16_t w1 = BcdWordOf(first);
  uint16_t w2 = BcdWordOf(second);
  // Words are packed BCD, so they order like their exponents; two negative words share the 5000
  // flag. For -3 against -2 the words tie, and the exchanged digits 2 and 3 give less.
  if (w1 != w2) return w1 > w2 ? kBcdRelGreater : kBcdRelLess;
  uint64_t d1 = Digits64(first);
  uint64_t d2 = Digits64(second);
  if (d1 == d2) return kBcdRelEqual;
  return d1 > d2 ? kBcdRelGreater : kBcdRelLess;
}

uint32_t BcdBuiltinSign(const OBCD* x) { return SignOf(BcdWordOf(x)); }

uint32_t BcdBuiltinSignWork(const BcdWorkNumber* w) { return SignOf(BcdWordOf(w)); }

uint32_t BcdBuiltinCompareEqual(const OBCD* a, const OBCD* b) {
  bool equal = BcdWordOf(a) == BcdWordOf(b) && Digits64(a) == Digits64(b);
  return equal ? kBcdRelEqual : kBcdRelNotEqual;
}

uint32_t BcdBuiltinTestZero(const OBCD* x) {
  return BcdWordOf(x) == 0 ? kBcdRelEqual : kBcdRelNotEqual;
}

// Unlike BcdBuiltinTestZero, this rejects a non-finite value whose word is 0.
uint32_t BcdBuiltinIsFiniteZero(const OBCD* x) {
  if (x->b[0] >= 0x11) return 2;
  return BcdWordOf(x) == 0 ? 1 : 2;
}

uint32_t BcdBuiltinNegateExponentWord(uint16_t* word) {
  // Zero keeps word 0; with the flag it would read as negative in SignOf. Otherwise 0x1002 and
  // 0x6002 swap.
  if (*word != 0) *word = *word < 0x5000 ? *word + 0x5000 : *word - 0x5000;
  return *word;
}

uint32_t BcdBuiltinExponentValue(const uint16_t* word) {
  int e = BcdWordValue(BcdStripSign(*word)) - 1000;
  // A negative exponent comes back modulo 2^32: word 0x0998 gives -2 as 0xFFFFFFFE.
  return static_cast<uint32_t>(e);
}

uint32_t BcdBuiltinExponentToNumber(OBCD* x) {
  BcdExponentNumber n = EngExponentToNumber(BcdWordOf(x));
  SetDigits64(x, static_cast<uint64_t>(n.digit_word0) << 32);
  BcdSetWordOf(x, n.exponent_word);
  return 0;
}

uint32_t BcdBuiltinFromInt16(int16_t n, OBCD* x) {
  if (n == 0) {
    SetDigits64(x, 0);
    BcdSetWordOf(x, 0);
    return 0;
  }
  uint32_t bcd = EngBinToBcd(static_cast<uint32_t>(n < 0 ? -n : n));
  int count = bcd < 0x10 ? 1 : bcd < 0x100 ? 2 : bcd < 0x1000 ? 3 : bcd < 0x10000 ? 4 : 5;
  // For -250, 0x250 with count 3 moves up 4 nibbles to 0x02500000, and the word is 0x6002.
  SetDigits64(x, static_cast<uint64_t>(bcd << (4 * (7 - count))) << 32);
  BcdSetWordOf(x, static_cast<uint16_t>((n < 0 ? 0x6000 : 0x1000) + (count - 1)));
  return 0;
}

uint32_t BcdBuiltinToInt16(const OBCD* x, int16_t* out) {
  // Five digits cover the 16-bit range. Larger values keep their low 16 bits, so 70000 gives 4464.
  uint32_t v = EngBcdToBin(static_cast<uint32_t>(IntegerDigits(x)) & 0xFFFFF);
  if (BcdWordOf(x) >= 0x5000) v = 0u - v;
  *out = static_cast<int16_t>(v);
  return 0;
}

uint32_t BcdBuiltinFromInt32(int32_t n, OBCD* x) {
  // The unsigned negation gives the lowest int32_t its magnitude 2147483648, which a signed one
  // cannot hold.
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  // Ten digits at positions 1..10, then normalised.
  uint32_t high = magnitude / 100000000u;
  uint32_t low = magnitude % 100000000u;
  BcdDigits d = ((static_cast<BcdDigits>(BcdWordFromBinary(high)) << 32) | BcdWordFromBinary(low))
                << (4 * 13);
  BcdWorkNumber w = {};
  // Exponent 9 belongs to a full ten-digit number; normalising lowers it for each leading zero
  // removed, so 1234 ends with exponent 3. 6009 adds the 5000 sign flag.
  BcdNormalizeInto(&w, d, n < 0 ? 6009 : 1009);
  std::memcpy(x->b, w.b, 8);
  BcdSetWordOf(x, BcdWordOf(&w));
  return 0;
}

uint32_t BcdBuiltinToInt32(const OBCD* x, int32_t* out) {
  BcdDigits d = IntegerDigits(x);
  uint64_t v = 0;
  uint64_t weight = 1;
  // Ten digits can reach 9999999999, hence the 64-bit sum; only its low 32 bits are kept.
  for (int i = 0; i < 10; ++i, weight *= 10, d >>= 4) v += static_cast<uint64_t>(d & 0xF) * weight;
  uint32_t u = static_cast<uint32_t>(v);
  if (BcdWordOf(x) >= 0x5000) u = 0u - u;
  *out = static_cast<int32_t>(u);
  return 0;
}

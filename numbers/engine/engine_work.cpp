// Primitives on work numbers and the exponent conversions.
#include "numbers/engine/engine_work.h"

#include "numbers/engine/engine_registers.h"

namespace {

// Two overloads exist because the digits do not fit in 32 bits. Callers cast exponent words to
// uint32_t, since a plain uint16_t matches neither overload exactly.
uint32_t Order3(uint32_t a, uint32_t b) { return a == b ? 0 : (a < b ? 2 : 1); }
uint32_t Order3(BcdDigits a, BcdDigits b) { return a == b ? 0 : (a < b ? 2 : 1); }

// Reads what EngCompareSigns last stored, so that call must come first and for the same pair of
// numbers.
bool SignsDiffer() { return BcdRegisters().DigitWord != 0; }

// Expects a to have the larger magnitude. With exponent words 0x1003 and 0x1001 the difference is
// 2 and b's digits move down two places.
BcdDigits AlignedSecond(const BcdWorkNumber* a, const BcdWorkNumber* b, bool* ignored) {
  uint32_t d = EngBcdToBin(EngExponentDifference(a, b));
  *ignored = d >= 23;
  return *ignored ? 0 : BcdShiftRight(BcdLoadDigits(b), static_cast<int>(d));
}

}  // namespace

bool EngIsNonZero(BcdWorkNumber* x) {
  if (!BcdIsZeroParts(BcdWordOf(x), BcdLoadDigits(x))) return true;
  // A zero word with leftover digits, or the word 0x5000, is rewritten here, so the caller need
  // not clear x itself.
  BcdWorkZero(x);
  return false;
}

void EngSetZeroWork(BcdWorkNumber* x) { BcdWorkZero(x); }
void EngSetPlusInfinityWork(BcdWorkNumber* x) { BcdWorkInfinity(x, false); }
void EngSetMinusInfinityWork(BcdWorkNumber* x) { BcdWorkInfinity(x, true); }

void EngNormalize(BcdWorkNumber* x) {
  // Digits and word are read before x is written, so this works in place: a first digit one place
  // too low with word 0x1002 moves up and the word becomes 0x1001.
  BcdNormalizeInto(x, BcdLoadDigits(x), BcdWordValue(BcdWordOf(x)));
}

void EngCompareSigns(const BcdWorkNumber* a, const BcdWorkNumber* b) {
  BcdRegisters().DigitWord = ((BcdWordOf(a) >= 0x5000) != (BcdWordOf(b) >= 0x5000)) ? 5 : 0;
}

uint32_t EngCompareExponents(const BcdWorkNumber* a, const BcdWorkNumber* b) {
  uint16_t wa = BcdWordOf(a);
  uint16_t wb = BcdWordOf(b);
  if (SignsDiffer()) {
    // When the signs differ, the larger word is the negative one, as only it reaches 0x5000. For
    // -20 and 3 the words 0x6001 and 0x1000 compare as 0x1001 and 0x1000. With equal signs the
    // 0x5000 is in both words or in neither.
    if (wa > wb) {
      wa = BcdStripSign(wa);
    } else {
      wb = BcdStripSign(wb);
    }
  }
  return Order3(static_cast<uint32_t>(wa), static_cast<uint32_t>(wb));
}

// The result orders magnitudes only when the exponents are equal. Packed decimal digits compare
// like plain integers.
uint32_t EngCompareMantissas(const BcdWorkNumber* a, const BcdWorkNumber* b) {
  return Order3(BcdLoadDigits(a), BcdLoadDigits(b));
}

void EngOrderByMagnitude(const BcdWorkNumber** a, const BcdWorkNumber** b) {
  uint32_t e = EngCompareExponents(*a, *b);
  // The mantissas decide only on an exponent tie. Just the callers' pointers are exchanged; the
  // numbers stay where they are.
  if (e == 2 || (e == 0 && EngCompareMantissas(*a, *b) == 2)) {
    const BcdWorkNumber* t = *a;
    *a = *b;
    *b = t;
  }
}

uint32_t EngExponentDifference(const BcdWorkNumber* a, const BcdWorkNumber* b) {
  uint16_t wa = BcdWordOf(a);
  uint16_t wb = BcdWordOf(b);
  if (SignsDiffer()) {
    if (wa > wb) {
      wa = BcdStripSign(wa);
    } else {
      wb = BcdStripSign(wb);
    }
  }
  // The larger magnitude must be a, or the difference wraps below zero. For -200 and 5 the
  // stripped words give 0x1002 - 0x1000 = 2.
  return EngChunkAddSub(wa, wb, 0);
}

void EngAddMagnitudes(const BcdWorkNumber* a, const BcdWorkNumber* b, BcdWorkNumber* out) {
  bool ignored;
  BcdDigits second = AlignedSecond(a, b, &ignored);
  // The word and both digit strings are read before out is written, so out may be a or b. A carry,
  // as in 9 + 5, lands in position 0 and waits for normalisation.
  uint16_t word = BcdWordOf(a);
  BcdStoreDigits(out, BcdAddDigits(BcdLoadDigits(a), second));
  BcdSetWordOf(out, word);
}

void EngSubtractMagnitudes(const BcdWorkNumber* a, const BcdWorkNumber* b, BcdWorkNumber* out) {
  bool ignored;
  BcdDigits second = AlignedSecond(a, b, &ignored);
  uint16_t word = BcdWordOf(a);
  // Needs a's magnitude to be at least b's, otherwise the subtraction borrows past the top digit.
  BcdStoreDigits(out, BcdSubDigits(BcdLoadDigits(a), second));
  BcdSetWordOf(out, word);
}

uint32_t EngCompareWork(const BcdWorkNumber* a, const BcdWorkNumber* b) {
  uint16_t wa = BcdWordOf(a);
  uint16_t wb = BcdWordOf(b);
  bool na = wa >= 0x5000;
  bool nb = wb >= 0x5000;
  // Different signs settle the order without looking at magnitudes.
  if (na != nb) return na ? 2 : 4;
  const BcdWorkNumber* first = na ? b : a;  // both negative: the larger magnitude is smaller
  const BcdWorkNumber* second = na ? a : b;
  uint16_t w1 = BcdWordOf(first);
  uint16_t w2 = BcdWordOf(second);
  uint32_t order = w1 != w2 ? Order3(static_cast<uint32_t>(w1), static_cast<uint32_t>(w2))
                            : Order3(BcdLoadDigits(first), BcdLoadDigits(second));
  // Maps the order codes to relation codes. For -3 and -5 the operands are exchanged, 5 is larger
  // than 3, and the result 4 says that -3 is greater.
  return order == 0 ? 1 : (order == 1 ? 4 : 2);
}

uint32_t EngBcd8ToBin(uint32_t w) { return BcdWordToBinary(w); }
uint32_t EngBinToBcd8(uint32_t n) { return BcdWordFromBinary(n); }

uint32_t EngBcdToBin(uint32_t w) {
  uint32_t n = 0;
  // Each loop peels off one decimal digit, so 0x123 becomes 100 + 10 + 10 + 3 = 123.
  for (; w >= 0x10000; w -= 0x10000) n += 10000;
  for (; w >= 0x1000; w -= 0x1000) n += 1000;
  for (; w >= 0x100; w -= 0x100) n += 100;
  for (; w >= 0x10; w -= 0x10) n += 10;
  return n + w;
}

uint32_t EngBinToBcd(uint32_t n) {
  uint32_t w = 0;
  for (; n >= 10000; n -= 10000) w += 0x10000;
  for (; n >= 1000; n -= 1000) w += 0x1000;
  for (; n >= 100; n -= 100) w += 0x100;
  for (; n >= 10; n -= 10) w += 0x10;
  return w + n;
}

uint32_t EngHalveBcd(uint32_t w, uint32_t* shifted_out) {
  // Halving goes through binary because a shift of the BCD word would carry bits between digits:
  // 0x25 becomes 25, then 12 with 1 shifted out, returned as 0x12.
  uint32_t n = EngBcdToBin(w);
  *shifted_out = n & 1;
  return EngBinToBcd(n >> 1);
}

BcdExponentNumber EngExponentToNumber(uint16_t word) {
  int w = BcdWordValue(BcdStripSign(word));
  bool negative = w < 1000;
  uint32_t m = EngBinToBcd(static_cast<uint32_t>(negative ? 1000 - w : w - 1000));
  // This early return is also what lets the loop below end, since shifting 0 never reaches 0x100.
  if (m == 0) return {0, 0};
  uint16_t exponent_word = negative ? 0x6002 : 0x1002;
  // Moves the first digit to the top and lowers the exponent to match. Word 0x1007 gives 7,
  // shifted twice to 0x700, with exponent word 0x1000; word 0x1123 needs no shift and keeps
  // 0x1002.
  while (m < 0x100) {
    m <<= 4;
    exponent_word -= 1;
  }
  return {m * 0x10000, exponent_word};
}

// The engine's register record and the accumulator primitives.
#include "numbers/engine/engine_registers.h"

#include "numbers/engine/engine_digits.h"

namespace {

BcdEngineRegisters g_registers = {};

BcdDigits Acc(const uint32_t (&acc)[3]) { return BcdFromDigitWords(acc[0], acc[1], acc[2]); }
void SetAcc(uint32_t (&acc)[3], BcdDigits d) {
  acc[0] = BcdDigitWord(d, 0);
  acc[1] = BcdDigitWord(d, 1);
  acc[2] = BcdDigitWord(d, 2);
}

// The 24-digit sums run word by word through EngChunkAddSub, low word first.
void AddInto(uint32_t (&dst)[3], const uint32_t (&src)[3]) {
  // Mode 1 starts without a carry; each mode 3 step takes in the Carry left by the step before it,
  // so the three lines cannot change places.
  dst[2] = EngChunkAddSub(dst[2], src[2], 1);
  dst[1] = EngChunkAddSub(dst[1], src[1], 3);
  dst[0] = EngChunkAddSub(dst[0], src[0], 3);
}
// Same chain with borrows. When src is larger than dst, the result wraps modulo 10^24 and Carry
// ends as 1.
void SubFrom(uint32_t (&dst)[3], const uint32_t (&src)[3]) {
  dst[2] = EngChunkAddSub(dst[2], src[2], 0);
  dst[1] = EngChunkAddSub(dst[1], src[1], 2);
  dst[0] = EngChunkAddSub(dst[0], src[0], 2);
}

BcdDigits Load(const uint8_t* words) { return BcdLoadDigits(words); }

}  // namespace

BcdEngineRegisters& BcdRegisters() { return g_registers; }

// Computes in binary on eight digits and leaves the carry or borrow for the next word: 99999999 +
// 1 returns 0 and 0 - 1 returns 99999999, both with Carry 1.
uint32_t EngChunkAddSub(uint32_t a, uint32_t b, uint32_t mode) {
  int64_t in = 0;
  if (mode & 4) {
    in = 1;
  } else if (mode & 2) {
    in = g_registers.Carry;
  }
  int64_t x = BcdWordToBinary(a);
  int64_t y = BcdWordToBinary(b);
  int64_t r;
  if (mode & 1) {
    r = x + y + in;
    g_registers.Carry = r > 99999999 ? 1 : 0;
    if (r > 99999999) r -= 100000000;
  } else {
    r = x - y - in;
    g_registers.Carry = r < 0 ? 1 : 0;
    if (r < 0) r += 100000000;
  }
  return BcdWordFromBinary(static_cast<uint32_t>(r));
}

void EngAddYToX() { AddInto(g_registers.AccX, g_registers.AccY); }
void EngAddXToY() { AddInto(g_registers.AccY, g_registers.AccX); }
void EngSubYFromX() { SubFrom(g_registers.AccX, g_registers.AccY); }
void EngSubXFromY() { SubFrom(g_registers.AccY, g_registers.AccX); }

// Packed BCD digits order the same way as plain integers, so no conversion is needed.
bool EngCompareYX() { return Acc(g_registers.AccY) <= Acc(g_registers.AccX); }

// AccY keeps the old AccX through both additions, so the first sum is twice the value and the
// second three times it.
void EngMakeMultiples() {
  BcdEngineRegisters& r = g_registers;
  for (int j = 0; j < 3; ++j) r.AccY[j] = r.AccX[j];
  EngAddYToX();
  EngStoreX(r.Twice);
  EngAddYToX();
  EngStoreX(r.Thrice);
}

void EngShiftLeft1() { SetAcc(g_registers.AccX, BcdShiftLeft(Acc(g_registers.AccX), 1)); }
void EngShiftRight1() { SetAcc(g_registers.AccX, BcdShiftRight(Acc(g_registers.AccX), 1)); }
void EngShiftLeft() {
  SetAcc(g_registers.AccX, BcdShiftLeft(Acc(g_registers.AccX), g_registers.DigitCount));
}
void EngShiftRight() {
  // A negative count is taken as unsigned and clears the accumulator.
  SetAcc(g_registers.AccX, BcdShiftRight(Acc(g_registers.AccX), g_registers.DigitCount));
}

void EngLoadX(const uint8_t* words) { SetAcc(g_registers.AccX, Load(words)); }
void EngLoadY(const uint8_t* words) { SetAcc(g_registers.AccY, Load(words)); }
void EngStoreX(uint8_t* words) { BcdStoreDigits(words, Acc(g_registers.AccX)); }
void EngStoreY(uint8_t* words) { BcdStoreDigits(words, Acc(g_registers.AccY)); }

// The loop ends once no non-zero digits remain, so leading zeros of DigitWord take no step, though
// a DigitWord of 0 still shifts AccX once. For 0x205 it takes 5, 0 and 2 in three steps, and
// DigitCount falls by 3.
void EngMultiplyDigits(const uint8_t* multiplicand) {
  BcdEngineRegisters& r = g_registers;
  do {
    r.DigitCount -= 1;
    EngShiftRight1();
    uint32_t d = r.DigitWord & 0xF;
    // At most four additions make up a digit: 8 is 3 + 3 + 2.
    for (; d >= 3; d -= 3) {
      EngLoadY(r.Thrice);
      EngAddYToX();
    }
    if (d == 2) {
      EngLoadY(r.Twice);
      EngAddYToX();
    } else if (d == 1) {
      EngLoadY(multiplicand);
      EngAddYToX();
    }
    r.DigitWord >>= 4;
  } while (r.DigitWord != 0);
}

void EngDivideDigits(const uint8_t* divisor) {
  BcdEngineRegisters& r = g_registers;
  while (r.DigitCount >= 1) {
    // Opens a zero digit at the low end; the subtractions below count it up, so 7 comes from 3 + 3
    // + 1.
    r.DigitWord <<= 4;
    for (EngLoadY(r.Thrice); EngCompareYX(); EngLoadY(r.Thrice)) {
      EngSubYFromX();
      r.DigitWord += 3;
    }
    for (EngLoadY(r.Twice); EngCompareYX(); EngLoadY(r.Twice)) {
      EngSubYFromX();
      r.DigitWord += 2;
    }
    EngLoadY(divisor);
    // The remainder is now below twice the divisor, so a single test is enough.
    if (EngCompareYX()) {
      EngSubYFromX();
      r.DigitWord += 1;
      // An exact division leaves only zero quotient digits, which one shift supplies: with
      // DigitCount 5, a collected 3 becomes 0x30000. From eight digits on, nothing would stay in
      // the 32-bit word, and a shift that wide is undefined in C++. DigitCount is not counted down
      // on this exit.
      if (Acc(r.AccX) == 0) {
        int rest = r.DigitCount - 1;
        r.DigitWord = rest >= 8 ? 0 : r.DigitWord << (4 * rest);
        return;
      }
    }
    EngShiftLeft1();
    r.DigitCount -= 1;
  }
}

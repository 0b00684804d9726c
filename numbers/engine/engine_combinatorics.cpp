// Built-in falling factorial x(x - 1)...(x - n + 1) and binomial coefficient
// C(x, k) on work numbers. Both count their steps with a 24-digit integer in
// the engine's CountDown register and reach the arithmetic through the
// dispatch functions, so everything that must survive those calls lives in
// the engine's registers and scratch numbers.
#include <cstring>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_registers.h"
#include "numbers/engine/engine_routines.h"
#include "numbers/engine/engine_work.h"

namespace {

// The integer part n of |k| as a 24-digit integer (0 when k has more than 23
// integer digits); n - 1 goes to CountDown and true is reported when n >= 2.
bool EngIntegerCount(const BcdWorkNumber* k) {
  BcdEngineRegisters& r = BcdRegisters();
  uint16_t word = BcdStripSign(BcdWordOf(k));
  BcdDigits n = 0;
  if (!BcdIsZeroParts(word, BcdLoadDigits(k))) {
    int shift = 22 - (BcdWordValue(word) - 1000);  // the units digit to position 23
    n = (shift >= 0 && shift <= 24) ? BcdShiftRight(BcdLoadDigits(k), shift) : 0;
  }
  if (n < 2) return false;
  BcdStoreDigits(r.CountDown, BcdSubDigits(n, 1));
  return true;
}

// CountDown := CountDown - 1; true while it is still at least 1.
bool CountDownStep() {
  BcdEngineRegisters& r = BcdRegisters();
  BcdDigits left = BcdSubDigits(BcdLoadDigits(r.CountDown), 1);
  BcdStoreDigits(r.CountDown, left);
  return left != 0;
}

void SetMinusOne(BcdWorkNumber* w) {
  std::memset(w->b, 0, 14);
  w->b[0] = 0x01;
  BcdSetWordOf(w, 0x6000);
}

// An infinity has no digits the arithmetic could go on with: once the
// product overflows, the loops stop and leave it.
bool Settled(const BcdWorkNumber* x) { return BcdKindOf(x) != kBcdKindFinite; }

}  // namespace

uint32_t BcdBuiltinFallingFactorial(BcdWorkNumber* x, BcdWorkNumber* y) {
  if (!EngIntegerCount(y)) return 0;
  BcdEngineRegisters& r = BcdRegisters();
  SetMinusOne(&r.ScratchA);
  std::memcpy(y->b, x->b, 14);  // digit words and exponent word
  bool more;
  do {
    more = CountDownStep();
    BcdEngineAdd(y, &r.ScratchA);
    BcdEngineMultiply(x, y);
  } while (more && !Settled(x));
  return 0;
}

uint32_t BcdBuiltinBinomial(BcdWorkNumber* x, BcdWorkNumber* y) {
  BcdEngineRegisters& r = BcdRegisters();
  r.ScratchA = *x;
  r.ScratchB = *y;
  BcdEngineSubtract(&r.ScratchA, &r.ScratchB);  // x - y
  // The smaller of x - y and y, compared as stored: exponent word first (a
  // negative word, flagged with 5000, counts as the larger), then the digit
  // words; y on equality.
  uint16_t wd = BcdWordOf(&r.ScratchA);
  uint16_t wy = BcdWordOf(y);
  bool difference_smaller =
      wd < wy || (wd == wy && BcdLoadDigits(&r.ScratchA) < BcdLoadDigits(y));
  BcdWorkNumber* k = y;
  if (difference_smaller) {
    r.ScratchC = r.ScratchA;
    k = &r.ScratchC;
  }
  if (!EngIntegerCount(k)) return 0;
  SetMinusOne(&r.ScratchD);
  r.ScratchB = *x;  // f
  BcdEngineDivide(x, k);
  bool more;
  do {
    more = CountDownStep();
    BcdEngineAdd(k, &r.ScratchD);
    BcdEngineAdd(&r.ScratchB, &r.ScratchD);
    BcdEngineMultiply(x, &r.ScratchB);
    BcdEngineDivide(x, k);
  } while (more && !Settled(x));
  return 0;
}

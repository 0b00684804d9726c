// Absolute value, negation, signum, integer parts, roundings and scaling.
#include "numbers/rounding.h"

#include <cstring>

#include "numbers/engine/engine_dispatch.h"
#include "numbers/obcd.h"
#include "numbers/operation_steps.h"

using namespace bcd_steps;

namespace {

// Runs slot on the exponent word of a finite x; the word is taken out of the
// record byte by byte and put back the same way.
void OnExponentWord(OBCD* x, uint32_t (*slot)(uint16_t* word)) {
  uint16_t word = BcdWordOf(x);
  slot(&word);
  BcdSetWordOf(x, word);
}

// The integer parts: finite x through the slot without rounding; any other
// value becomes undefined.
uint16_t IntegerPart(OBCD* x, uint32_t (*slot)(BcdWorkNumber*)) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  if (BcdEngineClassify(x) == kBcdClassFinite) {
    RunUnrounded(x, slot);
  } else {
    MakeUndefined(x);
  }
  return 0;
}

// The special values of the roundings and of scaling: an infinity becomes
// error 8, TRUE, FALSE and undefined become undefined. Returns true when x
// was special (or an error) and *status is the result.
bool RoundingSpecial(OBCD* x, uint16_t* status) {
  if (PropagateError(x, status)) return true;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) return false;
  if (IsInfinity(klass)) {
    *status = MakeError(x, kBcdErrInfinite);
  } else {
    MakeUndefined(x);
    *status = 0;
  }
  return true;
}

bool IsZero(const OBCD* x) { return BcdEngineTestZero(x) == kBcdRelEqual; }

uint16_t RoundToDigits(OBCD* x, uint16_t n, uint32_t (*slot)(BcdWorkNumber*, uint16_t)) {
  uint16_t status;
  if (RoundingSpecial(x, &status)) return status;
  if (IsZero(x)) return 0;
  if (n < 1 || n > 15) return MakeError(x, kBcdErrRange);
  RunUnrounded(x, n, slot);
  return 0;
}

}  // namespace

uint16_t BcdAbs(OBCD* x) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) {
    OnExponentWord(x, BcdEngineAbsExponentWord);
  } else if (IsInfinity(klass)) {
    MakeInfinity(x, false);
  } else {
    MakeUndefined(x);
  }
  return 0;
}

uint16_t BcdNegate(OBCD* x) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) {
    OnExponentWord(x, BcdEngineNegateExponentWord);
  } else if (IsInfinity(klass)) {
    MakeInfinity(x, !IsMinusInfinity(klass));
  } else {
    MakeUndefined(x);
  }
  return 0;
}

uint16_t BcdSignum(OBCD* x) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) {
    BcdEngineSignum(x);
  } else if (IsInfinity(klass)) {
    BcdFromDigit(1, x);
    if (IsMinusInfinity(klass)) BcdSetWordOf(x, 0x6000);
  } else {
    MakeUndefined(x);
  }
  return 0;
}

uint16_t BcdIntPart(OBCD* x) { return IntegerPart(x, BcdEngineIntPart); }
uint16_t BcdFracPart(OBCD* x) { return IntegerPart(x, BcdEngineFracPart); }
uint16_t BcdIntg(OBCD* x) { return IntegerPart(x, BcdEngineIntg); }

uint16_t BcdRoundToInteger(OBCD* x) {
  uint16_t status;
  if (RoundingSpecial(x, &status)) return status;
  if (IsZero(x)) return 0;
  RunUnrounded(x, BcdEngineRoundToInteger);
  return 0;
}

uint16_t BcdRoundSignificant(OBCD* x, uint16_t n) { return RoundToDigits(x, n, BcdEngineRoundSignificant); }

uint16_t BcdRoundDecimals(OBCD* x, uint16_t n) { return RoundToDigits(x, n, BcdEngineRoundDecimals); }

uint16_t BcdScalePow10(OBCD* x, int16_t n) {
  uint16_t status;
  if (RoundingSpecial(x, &status)) return status;
  if (IsZero(x)) return 0;
  if (n >= 1999) {
    MakeInfinity(x, BcdEngineSign(x) == kBcdRelLess);
  } else if (n <= -1999) {
    std::memset(x->b, 0, sizeof x->b);
  } else {
    return static_cast<uint16_t>(BcdEngineScalePow10(x, n));
  }
  return 0;
}

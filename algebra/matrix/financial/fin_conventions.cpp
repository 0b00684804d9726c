/*
 * Gives the engine's families one shared way to report statuses, compare values, raise 1 + rate to
 * a power and check integer settings. Most functions take their operands by value, so the decimal
 * library can work in place on the copies. FinEngineModeScope saves the library's mode when
 * constructed and puts it back once, either through Restore or on destruction.
 */
#include "algebra/matrix/financial/fin_conventions.h"

#include "algebra/matrix/financial/fin_codes.h"
#include "algebra/matrix/financial/fin_values.h"
#include "numbers/engine/engine_dispatch.h"

uint16_t FinSetStatusError(OBCD* out, uint16_t status) {
  uint16_t code = kFinErrMemory;
  if (status == kFinStatusBreak) {
    code = kFinErrBreak;
  } else if (status == kFinStatusNoSolution) {
    code = kFinErrCantSolve;
  } else if (status == kFinStatusBadArgument) {
    code = kFinErrIncorrectArgument;
  }
  BcdSetError(code, out);
  return code;
}

int FinBreakRequested() { return 0; }

uint16_t FinCompare(OBCD a, OBCD b) { return BcdCompare(&a, &b); }

int FinCompare3(OBCD a, OBCD b) {
  switch (BcdCompare(&a, &b)) {
    case kBcdRelLess:
      return -1;
    case kBcdRelGreater:
      return 1;
    default:
      return 0;
  }
}

uint16_t FinSign(OBCD x) { return BcdSign(&x); }

uint16_t FinPowOnePlus(OBCD x, OBCD y, OBCD* out) {
  // For x = 0.1 and y = 2 the steps give about 0.0414, 0.0828 and 1.21. Only the status of the
  // final normalisation is returned.
  BcdLog10OnePlus(&x);
  BcdMultiply(&x, &y);
  BcdPow10(&x);
  uint16_t status = BcdNormalize(&x);
  *out = x;
  return status;
}

int FinIsInt16Range(OBCD x) {
  const OBCD lo = fin::Int(-32768), hi = fin::Int(32767);
  return !fin::Less(x, lo) && !fin::Greater(x, hi) && BcdClassify(&x) == kBcdClassFinite ? 1 : 0;
}

uint16_t FinIntegerInRange(OBCD x, int32_t lo, int32_t hi, int32_t* out) {
  if (!FinIsInt16Range(x)) return kFinStatusNoSolution;
  int32_t value = 0;
  if (BcdToInt32(&x, &value) != 0) return kFinStatusNoSolution;
  *out = value;
  // The bounds apply to the truncated value, so 1.9 passes for 1..1. *out is already written when
  // this check fails.
  return value < lo || value > hi ? kFinStatusNoSolution : kFinOk;
}

void FinDayBase(OBCD* out, int32_t dayBase) { BcdFromInt32(dayBase == 1 ? 360 : 365, out); }

FinEngineModeScope::FinEngineModeScope() : previous_(BcdSetEngineMode(1)) {}

FinEngineModeScope::~FinEngineModeScope() { Restore(); }

void FinEngineModeScope::Restore() {
  // Without this flag the destructor would set the mode a second time after an early Restore.
  if (restored_) return;
  restored_ = true;
  BcdSetEngineMode(previous_);
}

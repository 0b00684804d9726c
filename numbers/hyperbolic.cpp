// The hyperbolic functions and their inverses in the number layer: domains,
// limits and infinite arguments are settled here; a finite argument goes to
// the closed form, or to the series form when |x| <= 1e-7, where the closed
// form would cancel.
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/function_steps.h"
#include "numbers/operation_steps.h"
#include "numbers/trigonometry.h"

using namespace bcd_steps;

namespace {

using Slot = uint32_t (*)(BcdWorkNumber*);

// |x| (or x itself) compared with a limit by slot 16.
uint16_t CompareWith(const OBCD* x, const OBCD* limit, bool magnitude) {
  OBCD a = *x;
  if (magnitude) {
    uint16_t word = BcdWordOf(&a);
    BcdEngineAbsExponentWord(&word);
    BcdSetWordOf(&a, word);
  }
  return static_cast<uint16_t>(BcdEngineCompare(&a, limit));
}

// The closed form above 1e-7 in magnitude, the series form at or below.
void RunBySize(OBCD* x, Slot closed, Slot series) {
  OBCD small;
  BcdSetTenToMinus7(&small);
  RunRounded(x, CompareWith(x, &small, true) == kBcdRelGreater ? closed : series);
}

// True (with *status) when x is an error value, or TRUE, FALSE or undefined
// (x made undefined); *klass receives the class otherwise.
bool Settled(OBCD* x, uint16_t* status, uint16_t* klass) {
  if (PropagateError(x, status)) return true;
  *klass = static_cast<uint16_t>(BcdEngineClassify(x));
  if (!IsLogicalOrUndefined(*klass)) return false;
  MakeUndefined(x);
  *status = 0;
  return true;
}

bool AtOrBeyondFiveE999(const OBCD* x, bool magnitude) {
  OBCD limit;
  BcdSetFiveE999(&limit);
  return CompareWith(x, &limit, magnitude) != kBcdRelLess;
}

}  // namespace

uint16_t BcdSinh(OBCD* x) {
  uint16_t status, klass;
  if (Settled(x, &status, &klass)) return status;
  if (klass == kBcdClassFinite) RunBySize(x, BcdEngineSinh, BcdEngineSinhAlt);
  return 0;  // an infinity stays
}

uint16_t BcdCosh(OBCD* x) {
  uint16_t status, klass;
  if (Settled(x, &status, &klass)) return status;
  if (klass == kBcdClassFinite) {
    RunRounded(x, BcdEngineCosh);
  } else {
    MakeInfinity(x, false);
  }
  return 0;
}

uint16_t BcdTanh(OBCD* x) {
  uint16_t status, klass;
  if (Settled(x, &status, &klass)) return status;
  if (klass == kBcdClassFinite) {
    RunBySize(x, BcdEngineTanh, BcdEngineTanhAlt);
  } else {
    MakeOne(x, IsMinusInfinity(klass));
  }
  return 0;
}

uint16_t BcdAsinh(OBCD* x) {
  uint16_t status, klass;
  if (Settled(x, &status, &klass)) return status;
  if (klass != kBcdClassFinite) return 0;  // an infinity stays
  if (AtOrBeyondFiveE999(x, true)) return MakeError(x, kBcdErrRange);
  RunBySize(x, BcdEngineAsinh, BcdEngineAsinhAlt);
  return 0;
}

uint16_t BcdAcosh(OBCD* x) {
  uint16_t status, klass;
  if (Settled(x, &status, &klass)) return status;
  if (klass == kBcdClassPlusInfinity) return 0;
  if (klass == kBcdClassMinusInfinity) return MakeError(x, kBcdErrDomain);
  if (AtOrBeyondFiveE999(x, false)) return MakeError(x, kBcdErrRange);
  if (CompareWithOne(x, false) == kBcdRelLess) return MakeError(x, kBcdErrDomain);
  RunRounded(x, BcdEngineAcosh);
  return 0;
}

uint16_t BcdAtanh(OBCD* x) {
  uint16_t status, klass;
  if (Settled(x, &status, &klass)) return status;
  if (klass != kBcdClassFinite) return MakeError(x, kBcdErrDomain);
  OBCD one;
  MakeOne(&one, false);
  uint16_t relation = CompareWith(x, &one, true);
  if (relation == kBcdRelGreater) return MakeError(x, kBcdErrDomain);
  if (relation == kBcdRelEqual) {
    MakeInfinity(x, IsNegative(x));
    return 0;
  }
  RunBySize(x, BcdEngineAtanh, BcdEngineAtanhAlt);
  return 0;
}

// Sine, cosine and tangent and their inverses in the number layer: argument
// limits per unit, domains and special values, then the engine slot.
#include "numbers/trigonometry.h"

#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/function_steps.h"
#include "numbers/operation_steps.h"

using namespace bcd_steps;

namespace {

using TrigSlot = uint32_t (*)(BcdWorkNumber*, uint16_t);

// |x| compared with the limit by slot 16 on a copy whose word lost its sign.
uint16_t CompareMagnitude(const OBCD* x, const OBCD* limit) {
  OBCD a = *x;
  uint16_t word = BcdWordOf(&a);
  BcdEngineAbsExponentWord(&word);
  BcdSetWordOf(&a, word);
  return static_cast<uint16_t>(BcdEngineCompare(&a, limit));
}

uint16_t Circular(OBCD* x, uint16_t unit, TrigSlot slot) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (IsInfinity(klass)) return MakeError(x, kBcdErrRange);
  if (klass != kBcdClassFinite) {
    MakeUndefined(x);
    return 0;
  }
  OBCD limit;
  if (unit == kBcdDegrees) {
    BcdSetDegreeLimit(&limit);
  } else if (unit == kBcdRadians) {
    BcdSetRadianLimit(&limit);
  } else if (unit == kBcdGrads) {
    BcdSetGradLimit(&limit);
  } else {
    MakeUndefined(x);
    return 0;
  }
  if (CompareMagnitude(x, &limit) != kBcdRelLess) return MakeError(x, kBcdErrRange);
  BcdWorkNumber w{};
  BcdEngineUnpack(x, &w);
  slot(&w, unit);
  if (BcdKindOf(&w) == kBcdKindFinite) BcdEngineRoundWork(&w);
  BcdEnginePack(&w, x);
  return 0;
}

// Arcsine and arccosine: |x| <= 1, the slot's grads scaled to the unit.
uint16_t InverseCircular(OBCD* x, uint16_t unit, uint32_t (*slot)(BcdWorkNumber*)) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (IsInfinity(klass)) return MakeError(x, kBcdErrDomain);
  if (klass != kBcdClassFinite) {
    MakeUndefined(x);
    return 0;
  }
  OBCD one;
  MakeOne(&one, false);
  if (CompareMagnitude(x, &one) == kBcdRelGreater) return MakeError(x, kBcdErrDomain);
  BcdWorkNumber w{};
  BcdEngineUnpack(x, &w);
  slot(&w);
  BcdWorkNumber factor;
  if (unit == kBcdDegrees) {
    BcdWorkSetNineTenths(&factor);
    BcdEngineMultiply(&w, &factor);
  } else if (unit == kBcdRadians) {
    BcdWorkSetPiOver200(&factor);
    BcdEngineMultiply(&w, &factor);
  }
  BcdEngineRoundWork(&w);
  BcdEnginePack(&w, x);
  return 0;
}

}  // namespace

uint16_t BcdSin(OBCD* x, uint16_t unit) { return Circular(x, unit, BcdEngineSin); }
uint16_t BcdCos(OBCD* x, uint16_t unit) { return Circular(x, unit, BcdEngineCos); }
uint16_t BcdTan(OBCD* x, uint16_t unit) { return Circular(x, unit, BcdEngineTan); }

uint16_t BcdAsin(OBCD* x, uint16_t unit) { return InverseCircular(x, unit, BcdEngineAsin); }
uint16_t BcdAcos(OBCD* x, uint16_t unit) { return InverseCircular(x, unit, BcdEngineAcos); }

uint16_t BcdAtan(OBCD* x, uint16_t unit) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (klass != kBcdClassFinite && !IsInfinity(klass)) {
    MakeUndefined(x);
    return 0;
  }
  // A finite x through slot 52 and the unit scaling; an infinity gives the
  // quarter turn of its sign (pi/2 to 14 digits, 90 or 100).
  BcdWorkNumber w{};
  BcdEngineUnpack(x, &w);
  BcdAtanInUnit(&w, unit);
  BcdEngineRoundWork(&w);
  BcdEnginePack(&w, x);
  return 0;
}

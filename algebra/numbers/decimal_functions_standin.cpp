// Stand-in: see decimal_functions_standin.h.
#include "algebra/numbers/decimal_functions_standin.h"

#include "numbers/engine/engine_dispatch.h"
#include "numbers/obcd.h"
#include "numbers/operation_steps.h"

namespace {

// Only an error value gives a nonzero code. An undefined result also returns 0, so a caller has to
// look at the number itself to notice it.
uint16_t Result(const OBCD* x) { return BcdClassify(x) == kBcdClassError ? BcdErrorCode(x) : 0; }

uint16_t Unary(OBCD* x, uint32_t (*slot)(BcdWorkNumber*)) {
  uint16_t status;
  // Errors must be handled before the finite test, because they are not finite either and would be
  // overwritten with undefined, losing their code.
  if (bcd_steps::PropagateError(x, &status)) return status;
  if (BcdClassify(x) != kBcdClassFinite) {
    bcd_steps::MakeUndefined(x);
    return 0;
  }
  bcd_steps::RunUnrounded(x, slot);
  return Result(x);
}

// Takes the same steps as Unary, but hands the angle unit on to the engine routine.
uint16_t UnaryUnit(OBCD* x, uint16_t unit, uint32_t (*slot)(BcdWorkNumber*, uint16_t)) {
  uint16_t status;
  if (bcd_steps::PropagateError(x, &status)) return status;
  if (BcdClassify(x) != kBcdClassFinite) {
    bcd_steps::MakeUndefined(x);
    return 0;
  }
  bcd_steps::RunUnrounded(x, unit, slot);
  return Result(x);
}

}  // namespace

uint16_t BcdSin(OBCD* x, uint16_t unit) { return UnaryUnit(x, unit, BcdEngineSin); }
uint16_t BcdCos(OBCD* x, uint16_t unit) { return UnaryUnit(x, unit, BcdEngineCos); }
uint16_t BcdTan(OBCD* x, uint16_t unit) { return UnaryUnit(x, unit, BcdEngineTan); }
// The unit is dropped for the three inverse functions, so a caller that wants another unit has to
// convert the radians itself.
uint16_t BcdAsin(OBCD* x, uint16_t) { return Unary(x, BcdEngineAsin); }
uint16_t BcdAcos(OBCD* x, uint16_t) { return Unary(x, BcdEngineAcos); }
uint16_t BcdAtan(OBCD* x, uint16_t) { return Unary(x, BcdEngineAtan); }
uint16_t BcdSinh(OBCD* x) { return Unary(x, BcdEngineSinh); }
uint16_t BcdCosh(OBCD* x) { return Unary(x, BcdEngineCosh); }
uint16_t BcdTanh(OBCD* x) { return Unary(x, BcdEngineTanh); }
uint16_t BcdAsinh(OBCD* x) { return Unary(x, BcdEngineAsinh); }
uint16_t BcdAcosh(OBCD* x) { return Unary(x, BcdEngineAcosh); }
uint16_t BcdAtanh(OBCD* x) { return Unary(x, BcdEngineAtanh); }

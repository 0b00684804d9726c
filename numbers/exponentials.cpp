// e^x, 10^x and 10^x - 1 in the number layer.
#include "numbers/engine/engine_dispatch.h"
#include "numbers/function_steps.h"
#include "numbers/obcd.h"
#include "numbers/operation_steps.h"
#include "numbers/powers.h"

using namespace bcd_steps;

namespace {

// e^x and 10^x: +inf stays, -inf gives 0, TRUE, FALSE and undefined give
// undefined.
uint16_t Exponential(OBCD* x, uint32_t (*slot)(BcdWorkNumber*)) {
  uint16_t status;
  // Error operands leave first with their own status, so the class tests below need not handle
  // them.
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) {
    RunRounded(x, slot);
  } else if (klass == kBcdClassMinusInfinity) {
    BcdSetZero(x);
  } else if (klass != kBcdClassPlusInfinity) {
    MakeUndefined(x);
  }
  // Plus infinity matches no branch and stays as it is. An undefined result is told by the record
  // alone, since the status is 0 for it too.
  return 0;
}

}  // namespace

uint16_t BcdExp(OBCD* x) { return Exponential(x, BcdEngineExp); }
uint16_t BcdPow10(OBCD* x) { return Exponential(x, BcdEnginePow10); }

uint16_t BcdPow10MinusOne(OBCD* x) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) {
    // Ten to the power 0 minus 1 is exactly 0, so zero is answered here without running the engine
    // routine.
    if (BcdEngineSign(x) == kBcdRelEqual) {
      BcdSetZero(x);
    } else {
      RunRounded(x, BcdEnginePow10MinusOne);
    }
  } else if (klass == kBcdClassMinusInfinity) {
    // The power vanishes at minus infinity, which leaves -1.
    MakeOne(x, true);
  } else if (klass != kBcdClassPlusInfinity) {
    MakeUndefined(x);
  }
  return 0;
}

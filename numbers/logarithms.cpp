// ln x, log10 x and log10(1 + x) in the number layer, with their domains.
#include "numbers/engine/engine_dispatch.h"
#include "numbers/function_steps.h"
#include "numbers/operation_steps.h"
#include "numbers/powers.h"

using namespace bcd_steps;

namespace {

// +inf stays, -inf is outside the domain, TRUE, FALSE and undefined give
// undefined. Returns true when x was one of these (or an error) and *status
// is the result.
bool LogarithmSpecial(OBCD* x, uint16_t* status) {
  if (PropagateError(x, status)) return true;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) return false;
  *status = 0;
  if (klass == kBcdClassMinusInfinity) {
    *status = MakeError(x, kBcdErrDomain);
  } else if (klass != kBcdClassPlusInfinity) {
    MakeUndefined(x);
  }
  return true;
}

// ln and log10: a negative x is outside the domain, 0 gives -inf.
uint16_t Logarithm(OBCD* x, uint32_t (*slot)(BcdWorkNumber*)) {
  uint16_t status;
  if (LogarithmSpecial(x, &status)) return status;
  uint16_t sign = static_cast<uint16_t>(BcdEngineSign(x));
  if (sign == kBcdRelLess) return MakeError(x, kBcdErrDomain);
  if (sign == kBcdRelEqual) {
    MakeInfinity(x, true);
    return 0;
  }
  RunRounded(x, slot);
  return 0;
}

}  // namespace

uint16_t BcdLn(OBCD* x) { return Logarithm(x, BcdEngineLn); }
uint16_t BcdLog10(OBCD* x) { return Logarithm(x, BcdEngineLog10); }

uint16_t BcdLog10OnePlus(OBCD* x) {
  uint16_t status;
  if (LogarithmSpecial(x, &status)) return status;
  // Below -1 is outside the domain; -1 itself reaches the slot, which gives -inf.
  if (CompareWithOne(x, true) == kBcdRelLess) return MakeError(x, kBcdErrDomain);
  RunRounded(x, BcdEngineLog10OnePlus);
  return 0;
}

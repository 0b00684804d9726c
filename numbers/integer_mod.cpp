// The integer remainder of two numbers, on 23-digit work values.
#include <cstring>

#include "numbers/complex_pair.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/obcd.h"
#include "numbers/operation_steps.h"
#include "numbers/rounding.h"
#include "numbers/work_values.h"

using namespace bcd_steps;

namespace {

// |x| >= 10^23 (1 scaled by 10^23).
bool TooLarge(const OBCD* x) {
  OBCD limit, a = *x;
  BcdFromDigit(1, &limit);
  // 10^23 has 24 integer digits, one more than a work value holds.
  BcdScalePow10(&limit, 23);
  BcdAbs(&a);
  return BcdEngineCompare(&a, &limit) != kBcdRelLess;
}

}  // namespace

// Computes x - trunc(x / y) * y, so the remainder takes the sign of x: for -7 and 3, q is -2 and
// -7 + 6 gives -1.
uint16_t BcdMod(OBCD* x, const OBCD* y) {
  uint16_t status;
  if (PropagateErrors(x, y, &status)) return status;
  if (BcdEngineClassify(x) != kBcdClassFinite || BcdEngineClassify(y) != kBcdClassFinite) {
    MakeUndefined(x);
    return 0;
  }
  if (BcdEngineTestZero(y) == kBcdRelEqual) {
    MakeUndefined(x);
    return 0;
  }
  // Comes after the test of y, so 0 with a zero y is undefined, not 0.
  if (BcdEngineTestZero(x) == kBcdRelEqual) return 0;
  if (BcdHasFraction(x) || BcdHasFraction(y)) return MakeError(x, kBcdErrRange);
  if (TooLarge(x) || TooLarge(y)) return MakeError(x, kBcdErrRange);
  BcdWorkNumber wx{}, wy{};
  BcdEngineUnpack(x, &wx);
  BcdEngineUnpack(y, &wy);
  // The division overwrites q; wx must keep x for the subtraction.
  BcdWorkNumber q = wx;
  BcdWorkDivide(&q, &wy);
  if (BcdKindOf(&q) != kBcdKindFinite) {
    BcdEnginePack(&q, x);
    return static_cast<uint16_t>(BcdEngineErrorCode(x));
  }
  BcdEngineIntPart(&q);
  BcdWorkMultiply(&q, &wy);
  BcdWorkSubtract(&wx, &q);
  // Rounding to 15 digits waits until here, so quotient and product keep their work digits.
  BcdEngineRoundWork(&wx);
  BcdEnginePack(&wx, x);
  return 0;
}

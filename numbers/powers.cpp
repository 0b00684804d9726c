// Square root, square, reciprocal and the general power x^y in the number
// layer, with their special values.
#include "numbers/powers.h"

#include "numbers/arithmetic.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/engine/engine_rounded_ops.h"
#include "numbers/function_steps.h"
#include "numbers/obcd.h"
#include "numbers/operation_steps.h"

using namespace bcd_steps;

uint16_t BcdSqrt(OBCD* x) {
  // A false result must leave x as it was, since the full path below starts from the same operand.
  if (BuiltinFastPathOpen(false) && BcdRoundedSqrt(x)) return 0;
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) {
    if (IsNegative(x)) return MakeError(x, kBcdErrDomain);
    RunRounded(x, BcdEngineSqrt);
  } else if (klass == kBcdClassMinusInfinity) {
    return MakeError(x, kBcdErrDomain);
  } else if (klass != kBcdClassPlusInfinity) {
    // Booleans and undefined end here; +infinity matches no branch and stays as it is.
    MakeUndefined(x);
  }
  return 0;
}

uint16_t BcdSquare(OBCD* x) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) {
    // BcdMultiply writes over its first operand, so the second factor has to be a separate copy.
    OBCD copy = *x;
    return BcdMultiply(x, &copy);
  }
  if (IsInfinity(klass)) {
    MakeInfinity(x, false);
  } else {
    MakeUndefined(x);
  }
  return 0;
}

uint16_t BcdReciprocal(OBCD* x) {
  uint16_t status;
  if (PropagateError(x, &status)) return status;
  uint16_t klass = BcdEngineClassify(x);
  if (klass == kBcdClassFinite) {
    // BcdDivide leaves the quotient in its dividend, so a local 1 is divided and then copied over
    // x.
    OBCD one;
    MakeOne(&one, false);
    status = BcdDivide(&one, x);  // a zero divisor gives undefined
    *x = one;
    return status;
  }
  if (IsInfinity(klass)) {
    BcdSetZero(x);
  } else {
    MakeUndefined(x);
  }
  return 0;
}

namespace {

// x^y for a finite x and an infinite y.
void FiniteToInfinity(OBCD* x, bool minus_infinity) {
  // Both comparisons are made with x before any branch overwrites it; the flag selects -1 in place
  // of 1. A base of exactly 1 gives 1 for either infinity.
  uint16_t to_one = CompareWithOne(x, false);
  if (to_one == kBcdRelEqual) {
    MakeOne(x, false);
    return;
  }
  uint16_t to_minus_one = CompareWithOne(x, true);
  if (!minus_infinity) {
    if (to_one == kBcdRelGreater) {
      MakeInfinity(x, false);
    } else if (to_minus_one == kBcdRelGreater) {  // -1 < x < 1
      BcdSetZero(x);
    } else {
      // x is -1 or less: the powers alternate in sign and have no limit.
      MakeUndefined(x);
    }
    return;
  }
  uint16_t sign = static_cast<uint16_t>(BcdEngineSign(x));
  // Outside -1 to 1 the size grows, so the power tends to 0: both 2 and -2 to the power -infinity
  // give 0.
  if (to_one == kBcdRelGreater || to_minus_one == kBcdRelLess) {
    BcdSetZero(x);
  } else if (sign == kBcdRelGreater) {  // 0 < x < 1
    MakeInfinity(x, false);
  } else {  // -1 <= x <= 0
    MakeUndefined(x);
  }
}

// x^y for finite x and y.
uint16_t FinitePower(OBCD* x, const OBCD* y) {
  uint16_t y_sign = static_cast<uint16_t>(BcdEngineSign(y));
  uint16_t x_sign = static_cast<uint16_t>(BcdEngineSign(x));
  // A zero base is settled before a zero exponent, so 0^0 is undefined and not 1; 0^2 is 0 and
  // 0^-1 is undefined.
  if (x_sign == kBcdRelEqual) {
    if (y_sign == kBcdRelGreater) {
      BcdSetZero(x);
    } else {
      MakeUndefined(x);
    }
    return 0;
  }
  if (y_sign == kBcdRelEqual) {
    MakeOne(x, false);
    return 0;
  }
  // A negative base needs a whole exponent: (-8)^0.5 becomes a range error.
  if (x_sign == kBcdRelLess && BcdHasFraction(y)) return MakeError(x, kBcdErrRange);
  RunRounded(x, y, BcdEnginePower);
  return 0;
}

// (-inf)^y for a positive finite y: the sign of (-1)^y.
uint16_t MinusInfinityToPositive(OBCD* x, const OBCD* y) {
  OBCD sign;
  MakeOne(&sign, true);
  // Both operands are finite here, so this call ends in FinitePower and does not come back. For y
  // = 3 the sign is -1 and the result -infinity, for y = 2 it is +infinity, and y = 0.5 passes on
  // the range error.
  uint16_t status = BcdPower(&sign, y);
  uint16_t klass = BcdEngineClassify(&sign);
  if (klass == kBcdClassError) {
    *x = sign;
    return status;
  }
  if (klass == kBcdClassFinite) {
    MakeInfinity(x, IsNegative(&sign));
  } else {
    MakeUndefined(x);
  }
  return 0;
}

}  // namespace

uint16_t BcdPower(OBCD* x, const OBCD* y) {
  uint16_t status;
  // Errors come before the undefined test below, which would otherwise overwrite their codes.
  if (PropagateErrors(x, y, &status)) return status;
  uint16_t cx = BcdEngineClassify(x);
  uint16_t cy = BcdEngineClassify(y);
  if (IsLogicalOrUndefined(cx) || IsLogicalOrUndefined(cy)) {
    MakeUndefined(x);
    return 0;
  }
  if (cx == kBcdClassFinite) {
    if (cy == kBcdClassFinite) return FinitePower(x, y);
    FiniteToInfinity(x, cy == kBcdClassMinusInfinity);
    return 0;
  }
  // x is infinite from here on. +infinity to itself stays +infinity, while -infinity would
  // alternate in sign and is undefined.
  if (cy == kBcdClassPlusInfinity) {
    if (cx == kBcdClassPlusInfinity) {
      MakeInfinity(x, false);
    } else {
      MakeUndefined(x);
    }
    return 0;
  }
  if (cy == kBcdClassMinusInfinity) {
    BcdSetZero(x);
    return 0;
  }
  // Only an infinite x with a finite y is left: a zero y gives 1, a negative y gives 0, and only
  // for a positive y does the sign of x matter.
  uint16_t y_sign = static_cast<uint16_t>(BcdEngineSign(y));
  if (y_sign == kBcdRelEqual) {
    MakeOne(x, false);
  } else if (y_sign == kBcdRelLess) {
    BcdSetZero(x);
  } else if (cx == kBcdClassPlusInfinity) {
    MakeInfinity(x, false);
  } else {
    return MinusInfinityToPositive(x, y);
  }
  return 0;
}

// The polar angle of a point and the conversion of angles between units.
#include <cstring>
#include <initializer_list>

#include "numbers/arithmetic.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/engine/engine_helpers.h"
#include "numbers/obcd.h"
#include "numbers/operation_steps.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"
#include "numbers/work_values.h"

using namespace bcd_steps;

namespace {

void SetObcd(OBCD* x, std::initializer_list<uint8_t> digits, uint16_t word) {
  std::memset(x->b, 0, sizeof x->b);
  std::memcpy(x->b, digits.begin(), digits.size());
  BcdSetWordOf(x, word);
}

// The half turn in the unit: 180, pi to 14 digits, or 200 for any other.
void HalfTurn(OBCD* h, uint16_t unit) {
  if (unit == kBcdDegrees) {
    SetObcd(h, {0x01, 0x80}, 0x1002);
  } else if (unit == kBcdRadians) {
    BcdSetPi(h);
  } else {
    SetObcd(h, {0x02}, 0x1002);
  }
}

// x := x * factor on work values (work multiplication), rounded and packed.
void MultiplyByFactor(OBCD* x, const BcdWorkNumber* factor) {
  BcdWorkNumber w{};
  BcdEngineUnpack(x, &w);
  BcdWorkMultiply(&w, factor);
  if (BcdKindOf(&w) == kBcdKindFinite) BcdEngineRoundWork(&w);
  BcdEnginePack(&w, x);
}

// x := x * numerator / denominator: the factor formed first on work values.
uint16_t Convert(OBCD* x, void (*numerator)(BcdWorkNumber*), void (*denominator)(BcdWorkNumber*)) {
  BcdWorkNumber f, d;
  numerator(&f);
  denominator(&d);
  BcdWorkDivide(&f, &d);
  MultiplyByFactor(x, &f);
  return 0;
}

void WorkTen(BcdWorkNumber* w) { BcdWorkFromDigit(10, w); }
void WorkNine(BcdWorkNumber* w) { BcdWorkFromDigit(9, w); }

// Errors propagate, TRUE, FALSE and undefined become undefined, an
// infinity stays; true when x is settled.
bool ConversionSettled(OBCD* x, uint16_t unit, uint16_t* status) {
  if (PropagateError(x, status)) return true;
  *status = 0;
  uint16_t klass = BcdEngineClassify(x);
  if (IsInfinity(klass)) return true;
  if (klass != kBcdClassFinite || unit > kBcdGrads) {
    MakeUndefined(x);
    return true;
  }
  return false;
}

}  // namespace

uint16_t BcdDegreesToUnit(OBCD* x, uint16_t unit) {
  uint16_t status;
  if (ConversionSettled(x, unit, &status)) return status;
  if (unit == kBcdRadians) return Convert(x, BcdWorkSetPi, BcdWorkSet180);
  if (unit == kBcdGrads) return Convert(x, WorkTen, WorkNine);
  return 0;
}

uint16_t BcdRadiansToUnit(OBCD* x, uint16_t unit) {
  uint16_t status;
  if (ConversionSettled(x, unit, &status)) return status;
  if (unit == kBcdDegrees) return Convert(x, BcdWorkSet180, BcdWorkSetPi);
  if (unit == kBcdGrads) return Convert(x, BcdWorkSet200, BcdWorkSetPi);
  return 0;
}

uint16_t BcdAngle(OBCD* x, OBCD* y, uint16_t unit) {
  uint16_t status;
  if (PropagateErrors(x, y, &status)) return status;
  uint16_t cx = BcdEngineClassify(x), cy = BcdEngineClassify(y);
  if (IsLogicalOrUndefined(cx) || IsLogicalOrUndefined(cy) || (IsInfinity(cx) && IsInfinity(cy))) {
    MakeUndefined(x);
    return 0;
  }
  bool x_zero = BcdEngineTestZero(x) == kBcdRelEqual;
  bool y_zero = BcdEngineTestZero(y) == kBcdRelEqual;
  if (x_zero && y_zero) {
    MakeUndefined(x);
    return 0;
  }
  OBCD h;
  HalfTurn(&h, unit);
  if (y_zero) {
    // On the axis: 0 to the right (+inf included), the half turn to the left.
    if (BcdEngineSign(x) == kBcdRelLess) {
      *x = h;
    } else {
      std::memset(x->b, 0, sizeof x->b);
    }
    return 0;
  }
  BcdWorkNumber q{}, two;
  BcdEngineUnpack(&h, &q);
  BcdWorkFromDigit(2, &two);
  BcdWorkDivide(&q, &two);  // the quarter turn
  if (x_zero) {
    BcdSignum(y);
    *x = *y;
    MultiplyByFactor(x, &q);
    return 0;
  }
  BcdWorkNumber w{}, wx{};
  BcdEngineUnpack(y, &w);
  BcdEngineUnpack(x, &wx);
  BcdWorkDivide(&w, &wx);
  if (BcdEngineClassifyWork(&w) == kBcdClassUndefined) {
    // The quotient has no value: the quarter turn with the signs of x and y.
    BcdSignum(x);
    BcdSignum(y);
    BcdWorkNumber sx{}, sy{};
    BcdEngineUnpack(x, &sx);
    BcdEngineUnpack(y, &sy);
    BcdWorkMultiply(&sx, &q);
    BcdWorkMultiply(&sx, &sy);
    if (BcdKindOf(&sx) == kBcdKindFinite) BcdEngineRoundWork(&sx);
    BcdEnginePack(&sx, x);
    return 0;
  }
  status = static_cast<uint16_t>(BcdAtanInUnit(&w, unit));
  if (BcdKindOf(&w) == kBcdKindFinite) BcdEngineRoundWork(&w);
  OBCD t;
  BcdEnginePack(&w, &t);
  if (unit == kBcdRadians) {
    // |y| = |x|: W is exactly 1 or -1, and T the 14-digit pi/4.
    OBCD ax = *x, ay = *y;
    BcdAbs(&ax);
    BcdAbs(&ay);
    if (BcdEngineCompareEqual(&ax, &ay) == kBcdRelEqual) {
      bool negative = BcdEngineSign(&t) == kBcdRelLess;
      SetObcd(&t, {0x07, 0x85, 0x39, 0x81, 0x63, 0x39, 0x74, 0x50}, negative ? 0x5999 : 0x0999);
    }
  }
  if (BcdEngineSign(x) != kBcdRelLess) {
    *x = t;
    return status;
  }
  // Left half-plane: signum(y) x H plus T.
  BcdSignum(y);
  BcdMultiply(y, &h);
  *x = *y;
  return BcdAdd(x, &t);
}

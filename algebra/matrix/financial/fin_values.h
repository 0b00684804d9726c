// Value-returning forms of the decimal operations, for the engine's
// formulas. An error operand carries through every operation as an error
// value, so the engine checks results where its algorithms say so.
#pragma once

#include <cstdint>

#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/powers.h"
#include "numbers/rounding.h"

namespace fin {

inline OBCD Int(int32_t n) {
  OBCD x;
  BcdFromInt32(n, &x);
  return x;
}
inline OBCD Add(OBCD a, const OBCD& b) {
  BcdAdd(&a, &b);
  return a;
}
inline OBCD Sub(OBCD a, const OBCD& b) {
  BcdSubtract(&a, &b);
  return a;
}
inline OBCD Mul(OBCD a, const OBCD& b) {
  BcdMultiply(&a, &b);
  return a;
}
inline OBCD Div(OBCD a, const OBCD& b) {
  BcdDivide(&a, &b);
  return a;
}
inline OBCD Neg(OBCD a) {
  BcdNegate(&a);
  return a;
}
inline OBCD Abs(OBCD a) {
  BcdAbs(&a);
  return a;
}
inline OBCD Scale(OBCD a, int16_t n) {
  BcdScalePow10(&a, n);
  return a;
}
inline OBCD IntPart(OBCD a) {
  BcdIntPart(&a);
  return a;
}
inline OBCD FracPart(OBCD a) {
  BcdFracPart(&a);
  return a;
}
inline bool IsZero(OBCD a) { return BcdTestZero(&a) == kBcdRelEqual; }
inline bool IsError(const OBCD& a) { return BcdClassify(&a) == kBcdClassError; }
inline bool Equal(OBCD a, const OBCD& b) { return BcdCompareEqual(&a, &b) == kBcdRelEqual; }
inline bool Less(OBCD a, const OBCD& b) { return BcdCompare(&a, &b) == kBcdRelLess; }
inline bool Greater(OBCD a, const OBCD& b) { return BcdCompare(&a, &b) == kBcdRelGreater; }
inline bool Negative(OBCD a) { return BcdSign(&a) == kBcdRelLess; }
inline bool Positive(OBCD a) { return BcdSign(&a) == kBcdRelGreater; }

}  // namespace fin

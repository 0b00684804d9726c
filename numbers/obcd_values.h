// Value operations on OBCD: the layer through which applications build,
// copy, combine, compare, clamp and print numbers. Operands are never
// changed; a new value is returned. Failures show only in the result (an
// error, undefined or infinite value), never as a code. On top of the number
// layer they add fixed rules for infinities and near-zero operands,
// saturating conversions to machine integers and display texts.
//
// OBCD stays a plain 12-byte record (the engine and the files rely on it),
// so the operations are free functions and free operators rather than
// members: ObcdFromClass for OBCD::FromClass, ObcdReciprocal for
// OBCD::Reciprocal, ObcdFormat for OBCD::Format and so on.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// ---- construction ------------------------------------------------------------

OBCD ObcdZero();
OBCD ObcdFromInt(int32_t n);
// 2 +infinity, 3 -infinity, 4 zero, anything else undefined.
OBCD ObcdFromClass(uint16_t code);

// ---- compound assignment (the left operand changes) -------------------------

OBCD& operator+=(OBCD& a, const OBCD& b);
OBCD& operator-=(OBCD& a, const OBCD& b);
OBCD& operator*=(OBCD& a, const OBCD& b);
OBCD& operator/=(OBCD& a, const OBCD& b);
OBCD& operator+=(OBCD& a, int32_t n);
OBCD& operator-=(OBCD& a, int32_t n);
OBCD& operator*=(OBCD& a, int32_t n);
OBCD& operator/=(OBCD& a, int32_t n);

// ---- value-returning arithmetic --------------------------------------------

OBCD ObcdPlus(OBCD a, const OBCD& b);
OBCD ObcdMinus(OBCD a, const OBCD& b);
OBCD ObcdMultiply(OBCD a, const OBCD& b);
// The product with the rules for infinities and near-zero factors.
OBCD ObcdTimes(OBCD a, OBCD b);
OBCD ObcdDivide(const OBCD& a, const OBCD& b);
// The sum with the rules for infinities, on the built-in engine.
OBCD ObcdPlusWithInfinity(OBCD a, OBCD b);
// a^b when both are finite, else a unchanged.
OBCD ObcdPow(OBCD a, const OBCD& b);
OBCD ObcdPowPlain(OBCD a, const OBCD& b);
OBCD ObcdNegate(OBCD a);
OBCD operator-(const OBCD& a);
OBCD ObcdAbs(OBCD a);
OBCD ObcdMax(const OBCD& a, const OBCD& b);
OBCD ObcdMin(const OBCD& a, const OBCD& b);
OBCD ObcdIntPlus(int32_t n, const OBCD& b);
OBCD ObcdPlusInt(OBCD a, int32_t n);
OBCD ObcdIntMinus(int32_t n, const OBCD& b);
OBCD ObcdIntTimes(int32_t n, const OBCD& b);
OBCD ObcdTimesInt(OBCD a, int32_t n);
OBCD ObcdIntDivide(int32_t n, const OBCD& b);
OBCD ObcdDivideByInt(OBCD a, int32_t n);

// ---- comparisons: non-zero for true ----------------------------------------
// An error or boolean operand makes every relation false except
// ObcdNotEqualOrError, which it makes true.

int ObcdEqual(OBCD a, const OBCD& b);
int ObcdNotEqual(OBCD a, const OBCD& b);
int ObcdNotEqualOrError(OBCD a, const OBCD& b);
int ObcdLess(OBCD a, const OBCD& b);
int ObcdGreater(OBCD a, const OBCD& b);
int ObcdLessOrEqual(OBCD a, const OBCD& b);
int ObcdGreaterOrEqual(OBCD a, const OBCD& b);
// With an integer on either side; the "not equal" forms follow
// ObcdNotEqualOrError.
int ObcdEqual(const OBCD& a, int32_t n);
int ObcdEqual(int32_t n, const OBCD& b);
int ObcdNotEqual(const OBCD& a, int32_t n);
int ObcdNotEqual(int32_t n, const OBCD& b);
int ObcdLess(const OBCD& a, int32_t n);
int ObcdLess(int32_t n, const OBCD& b);
int ObcdGreater(const OBCD& a, int32_t n);
int ObcdGreater(int32_t n, const OBCD& b);
int ObcdLessOrEqual(const OBCD& a, int32_t n);
int ObcdLessOrEqual(int32_t n, const OBCD& b);
int ObcdGreaterOrEqual(const OBCD& a, int32_t n);
int ObcdGreaterOrEqual(int32_t n, const OBCD& b);

// ---- predicates and queries --------------------------------------------------

bool ObcdIsNearlyZero(const OBCD& x);  // abs(x) < 1e-10
bool ObcdIsZero(const OBCD& x);
bool ObcdIsNegative(const OBCD& x);  // finite and negative, or -infinity
bool ObcdIsInfinite(const OBCD& x);
bool ObcdIsBooleanOrUndefined(const OBCD& x);  // TRUE, FALSE, undefined or error
bool ObcdIsFiniteBelow1e7(const OBCD& x);
uint16_t ObcdErrorCode(const OBCD& x);
// From the kind nibble alone: 4 finite, 2 +infinity, 3 -infinity, 5 other.
uint16_t ObcdKindClass(const OBCD& x);
int ObcdSignumInt(OBCD x);  // -1, 0 or 1

// ---- in-place adjustments of finite values -----------------------------------

void ObcdNormalize(OBCD& x);
void ObcdRoundSignificant(OBCD& x, uint16_t n);
void ObcdRoundForDisplayInPlace(OBCD& x, int32_t n);
// x rounded for display at n places (see obcd_values.cpp); a value that is
// not finite is returned unchanged.
OBCD ObcdRoundForDisplay(OBCD x, int32_t n);

// ---- machine integers (never fail: they clamp) -------------------------------

int32_t ObcdToIntClamped(const OBCD& x);
int16_t ObcdToInt16Clamped(const OBCD& x);
int32_t ObcdToIntSaturated(const OBCD& x);

// ---- functions ----------------------------------------------------------------

OBCD ObcdSqrt(OBCD x);
OBCD ObcdSqrtPlain(OBCD x);
OBCD ObcdSquare(OBCD x);
OBCD ObcdLog10(OBCD x);
OBCD ObcdSin(OBCD x);  // radians
OBCD ObcdCos(OBCD x);
OBCD ObcdTan(OBCD x);
OBCD ObcdSinDeg(OBCD x);
OBCD ObcdCosDeg(OBCD x);
OBCD ObcdAtan(OBCD x);
OBCD ObcdAcosTolerant(OBCD x);
OBCD ObcdSinh(OBCD x);
OBCD ObcdCosh(OBCD x);
OBCD ObcdAsinh(OBCD x);
OBCD ObcdAcosh(OBCD x);
OBCD ObcdFloorValue(OBCD x);
OBCD ObcdCeilValue(OBCD x);
OBCD ObcdReciprocal(OBCD x);
OBCD ObcdAtan2(OBCD y, OBCD x);
OBCD ObcdAtan2Degrees(OBCD y, OBCD x);
OBCD ObcdDegToRad(OBCD x);
OBCD ObcdRadToDeg(OBCD x);
OBCD ObcdGradToRad(OBCD x);
OBCD ObcdRadToGrad(OBCD x);

// The constants the operations use.
OBCD ObcdPiValue();      // 3.14159265358979
OBCD ObcdHalfPiValue();  // 1.5707963267949

// ---- scope guards ----------------------------------------------------------------

// Runs its lifetime on the built-in engine (mode 1) and restores the mode
// that was current, so nested scopes restore in reverse order.
class BcdEngineModeScope {
 public:
  BcdEngineModeScope();
  ~BcdEngineModeScope();
  BcdEngineModeScope(const BcdEngineModeScope&) = delete;
  BcdEngineModeScope& operator=(const BcdEngineModeScope&) = delete;

 private:
  uint32_t saved_;
};

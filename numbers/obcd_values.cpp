/*
 * Wraps the in-place Bcd routines as operations that return a value: an operand is copied, the
 * routine runs on the copy, its status is dropped, and the outcome is read from the record itself.
 * Small local helpers test the kind nibble first, so that infinities, undefined values and errors
 * can be settled by rule before a routine sees them. The binary operators rest on the compound
 * ones, and the relations on two comparison helpers whose result bits they mask. The engine mode
 * scope at the end is different, as it changes state that other engine calls share.
 */
#include "numbers/obcd_values.h"

#include <algorithm>

#include "numbers/arithmetic.h"
#include "numbers/comparisons.h"
#include "numbers/engine/engine_dispatch.h"
#include "numbers/obcd.h"
#include "numbers/obcd_text.h"
#include "numbers/powers.h"
#include "numbers/rounding.h"
#include "numbers/trigonometry.h"

namespace {

// Parses the text again on each call and ignores the status, so it is meant for literals that are
// known to parse.
OBCD Constant(const char* text) {
  OBCD x{};
  BcdFromDecimalText(text, &x);
  return x;
}

// The kind sits in the high nibble of byte 0, so 0x40 gives 4; the low nibble is masked out by the
// shift.
uint8_t Kind(const OBCD& x) { return static_cast<uint8_t>(x.b[0] >> 4); }
bool IsFinite(const OBCD& x) { return Kind(x) == kBcdKindFinite; }
// Wider than undefined alone: TRUE, FALSE and error values land here as well.
bool IsNaN(const OBCD& x) { return Kind(x) != kBcdKindFinite && Kind(x) != kBcdKindInfinity; }

OBCD Undefined() {
  OBCD x{};
  BcdSetUndefined(&x);
  return x;
}

OBCD NearZeroLimit() { return Constant("1E-10"); }

// Values that are not finite skip f and come back as they were, error codes included.
OBCD Finite(OBCD x, uint16_t (*f)(OBCD*)) {
  if (IsFinite(x)) f(&x);
  return x;
}

// A circular function in radians: infinities give undefined.
OBCD Circular(OBCD x, uint16_t (*f)(OBCD*, uint16_t), uint16_t unit) {
  // A circular function has no limit at infinity, so this is settled before f can run.
  if (Kind(x) == kBcdKindInfinity) return Undefined();
  if (IsFinite(x)) f(&x, unit);
  return x;
}

// The first operand is a copy, so nothing BcdCompare does to it can reach the caller's value.
uint16_t Compare(OBCD a, const OBCD& b) { return BcdCompare(&a, &b); }
uint16_t CompareEqual(OBCD a, const OBCD& b) { return BcdCompareEqual(&a, &b); }

}  // namespace

// ---- construction ------------------------------------------------------------

OBCD ObcdZero() { return OBCD{}; }

OBCD ObcdFromInt(int32_t n) {
  OBCD x{};
  BcdFromInt32(n, &x);
  return x;
}

OBCD ObcdFromClass(uint16_t code) {
  OBCD x{};
  // The finite code matches no branch and leaves the zero set above, so a finite class yields 0
  // and not some earlier value.
  if (code == kBcdClassPlusInfinity)
    BcdSetPlusInfinity(&x);
  else if (code == kBcdClassMinusInfinity)
    BcdSetMinusInfinity(&x);
  else if (code != kBcdClassFinite)
    BcdSetUndefined(&x);
  return x;
}

// ---- compound assignment -------------------------------------------------------

OBCD& operator+=(OBCD& a, const OBCD& b) { return BcdAdd(&a, &b), a; }
// The comma drops the status code; a failure shows only in what the routine left in a.
OBCD& operator-=(OBCD& a, const OBCD& b) { return BcdSubtract(&a, &b), a; }
OBCD& operator*=(OBCD& a, const OBCD& b) { return BcdMultiply(&a, &b), a; }
OBCD& operator/=(OBCD& a, const OBCD& b) { return BcdDivide(&a, &b), a; }
// The integer forms convert n first, so they follow exactly the rules of the OBCD forms.
OBCD& operator+=(OBCD& a, int32_t n) { return a += ObcdFromInt(n); }
OBCD& operator-=(OBCD& a, int32_t n) { return a -= ObcdFromInt(n); }
OBCD& operator*=(OBCD& a, int32_t n) { return a *= ObcdFromInt(n); }
OBCD& operator/=(OBCD& a, int32_t n) { return a /= ObcdFromInt(n); }

// ---- arithmetic ----------------------------------------------------------------

OBCD ObcdPlus(OBCD a, const OBCD& b) { return a += b; }
OBCD ObcdMinus(OBCD a, const OBCD& b) { return a -= b; }
OBCD ObcdMultiply(OBCD a, const OBCD& b) { return a *= b; }
OBCD ObcdDivide(const OBCD& a, const OBCD& b) {
  OBCD r = a;
  return r /= b;
}

// The order of the tests decides which operand wins. A boolean, undefined or error in a is
// returned as it is; the same in b is returned only when a is finite, while an infinite a turns it
// into plain undefined.
OBCD ObcdTimes(OBCD a, OBCD b) {
  if (IsNaN(a)) return a;
  if (Kind(a) == kBcdKindInfinity) {
    // Infinity times anything below 1e-10 in size is undefined, so a factor of 1E-11 counts as
    // zero here.
    if (IsNaN(b) || (IsFinite(b) && ObcdIsNearlyZero(b))) return Undefined();
    // A negative factor flips the infinity: -infinity times -3 gives +infinity.
    return ObcdIsNegative(b) ? ObcdNegate(a) : a;
  }
  // a is finite from here on, so with a finite b the ordinary product applies.
  if (IsFinite(b)) return a *= b;
  if (IsNaN(b)) return b;
  if (ObcdIsNearlyZero(a)) return Undefined();
  return ObcdIsNegative(a) ? ObcdNegate(b) : b;
}

// Opposite infinities have no sum. ObcdKindClass reports errors and booleans as undefined too, so
// an infinity plus an error gives undefined and the error code is lost.
OBCD ObcdPlusWithInfinity(OBCD a, OBCD b) {
  const uint16_t ca = ObcdKindClass(a), cb = ObcdKindClass(b);
  if (ca == kBcdClassPlusInfinity)
    return cb == kBcdClassMinusInfinity || cb == kBcdClassUndefined ? Undefined() : a;
  if (ca == kBcdClassMinusInfinity)
    return cb == kBcdClassPlusInfinity || cb == kBcdClassUndefined ? Undefined() : a;
  if (ca == kBcdClassFinite) {
    // A finite a cannot change an infinite, undefined or error b, so b is the sum.
    if (cb != kBcdClassFinite) return b;
    BcdAddBuiltin(&a, &b);
  }
  return a;
}

OBCD ObcdPow(OBCD a, const OBCD& b) {
  if (IsFinite(a) && IsFinite(b)) BcdPower(&a, &b);
  return a;
}

// Leaves the special values to BcdPower: 2 to the power +infinity gives +infinity here, while
// ObcdPow returns the 2 unchanged.
OBCD ObcdPowPlain(OBCD a, const OBCD& b) { return BcdPower(&a, &b), a; }
OBCD ObcdNegate(OBCD a) { return BcdNegate(&a), a; }
OBCD operator-(const OBCD& a) { return ObcdNegate(a); }
OBCD ObcdAbs(OBCD a) { return BcdAbs(&a), a; }
// a is returned whenever the relation is false, so also for equal values and when either operand
// is an error or boolean.
OBCD ObcdMax(const OBCD& a, const OBCD& b) { return ObcdLess(a, b) ? b : a; }
OBCD ObcdMin(const OBCD& a, const OBCD& b) { return ObcdGreater(a, b) ? b : a; }
OBCD ObcdIntPlus(int32_t n, const OBCD& b) { return ObcdPlus(ObcdFromInt(n), b); }
OBCD ObcdPlusInt(OBCD a, int32_t n) { return a += n; }
OBCD ObcdIntMinus(int32_t n, const OBCD& b) { return ObcdMinus(ObcdFromInt(n), b); }
OBCD ObcdIntTimes(int32_t n, const OBCD& b) { return ObcdMultiply(ObcdFromInt(n), b); }
OBCD ObcdTimesInt(OBCD a, int32_t n) { return a *= n; }
OBCD ObcdIntDivide(int32_t n, const OBCD& b) { return ObcdDivide(ObcdFromInt(n), b); }
OBCD ObcdDivideByInt(OBCD a, int32_t n) { return a /= n; }

// ---- comparisons -----------------------------------------------------------------

int ObcdEqual(OBCD a, const OBCD& b) { return CompareEqual(a, b) & kBcdRelEqual; }
// An unordered pair is tested before the mask, so ObcdEqual and ObcdNotEqual can both be false for
// the same operands; one is not the negation of the other.
int ObcdNotEqual(OBCD a, const OBCD& b) {
  const uint16_t r = CompareEqual(a, b);
  return r == kBcdRelNone ? 0 : r & kBcdRelNotEqual;
}
int ObcdNotEqualOrError(OBCD a, const OBCD& b) {
  const uint16_t r = CompareEqual(a, b);
  return r == kBcdRelNone ? 1 : r & kBcdRelNotEqual;
}
// The result is the relation bit itself, so test it against zero and do not compare it with 1.
int ObcdLess(OBCD a, const OBCD& b) { return Compare(a, b) & kBcdRelLess; }
int ObcdGreater(OBCD a, const OBCD& b) { return Compare(a, b) & kBcdRelGreater; }
int ObcdLessOrEqual(OBCD a, const OBCD& b) { return Compare(a, b) & (kBcdRelEqual | kBcdRelLess); }
int ObcdGreaterOrEqual(OBCD a, const OBCD& b) { return Compare(a, b) & (kBcdRelEqual | kBcdRelGreater); }

int ObcdEqual(const OBCD& a, int32_t n) { return ObcdEqual(a, ObcdFromInt(n)); }
int ObcdEqual(int32_t n, const OBCD& b) { return ObcdEqual(ObcdFromInt(n), b); }
// With an error in a, this form is true, while ObcdNotEqual (a, ObcdFromInt (n)) is false.
int ObcdNotEqual(const OBCD& a, int32_t n) { return ObcdNotEqualOrError(a, ObcdFromInt(n)); }
int ObcdNotEqual(int32_t n, const OBCD& b) { return ObcdNotEqualOrError(ObcdFromInt(n), b); }
int ObcdLess(const OBCD& a, int32_t n) { return ObcdLess(a, ObcdFromInt(n)); }
int ObcdLess(int32_t n, const OBCD& b) { return ObcdLess(ObcdFromInt(n), b); }
int ObcdGreater(const OBCD& a, int32_t n) { return ObcdGreater(a, ObcdFromInt(n)); }
int ObcdGreater(int32_t n, const OBCD& b) { return ObcdGreater(ObcdFromInt(n), b); }
int ObcdLessOrEqual(const OBCD& a, int32_t n) { return ObcdLessOrEqual(a, ObcdFromInt(n)); }
int ObcdLessOrEqual(int32_t n, const OBCD& b) { return ObcdLessOrEqual(ObcdFromInt(n), b); }
int ObcdGreaterOrEqual(const OBCD& a, int32_t n) { return ObcdGreaterOrEqual(a, ObcdFromInt(n)); }
int ObcdGreaterOrEqual(int32_t n, const OBCD& b) { return ObcdGreaterOrEqual(ObcdFromInt(n), b); }

// ---- predicates --------------------------------------------------------------------

bool ObcdIsNearlyZero(const OBCD& x) { return ObcdLess(ObcdAbs(x), NearZeroLimit()) != 0; }

// Asks BcdTestZero and does not use the 1e-10 limit of ObcdIsNearlyZero.
bool ObcdIsZero(const OBCD& x) {
  OBCD c = x;
  return BcdTestZero(&c) == kBcdRelEqual;
}

bool ObcdIsNegative(const OBCD& x) {
  if (IsFinite(x)) {
    OBCD c = x;
    return BcdSign(&c) == kBcdRelLess;
  }
  // An infinity keeps its sign in the word: bcd_steps::MakeInfinity writes 0x1000 for plus and
  // 0x6000 for minus, and 0x5000 separates the two.
  return Kind(x) == kBcdKindInfinity && BcdWordOf(&x) > 0x5000;
}

bool ObcdIsInfinite(const OBCD& x) { return Kind(x) == kBcdKindInfinity; }
bool ObcdIsBooleanOrUndefined(const OBCD& x) { return IsNaN(x); }
bool ObcdIsFiniteBelow1e7(const OBCD& x) { return IsFinite(x) && ObcdLess(ObcdAbs(x), Constant("1E7")); }
uint16_t ObcdErrorCode(const OBCD& x) { return BcdErrorCode(&x); }

uint16_t ObcdKindClass(const OBCD& x) {
  if (IsFinite(x)) return kBcdClassFinite;
  if (Kind(x) == kBcdKindInfinity)
    return BcdWordOf(&x) > 0x5000 ? kBcdClassMinusInfinity : kBcdClassPlusInfinity;
  // Errors and booleans fold into undefined here, whereas BcdEngineClassify has classes of their
  // own for them.
  return kBcdClassUndefined;
}

int ObcdSignumInt(OBCD x) {
  const uint16_t s = BcdSign(&x);
  return s == kBcdRelEqual ? 0 : s == kBcdRelLess ? -1 : 1;
}

// ---- in-place adjustments -----------------------------------------------------------

void ObcdNormalize(OBCD& x) {
  // Outside the finite kind the word holds an infinity's sign or an error code, so it must not be
  // adjusted like an exponent.
  if (IsFinite(x)) BcdNormalize(&x);
}

void ObcdRoundSignificant(OBCD& x, uint16_t n) {
  if (IsFinite(x)) BcdRoundSignificant(&x, n);
}

void ObcdRoundForDisplayInPlace(OBCD& x, int32_t n) { x = ObcdRoundForDisplay(x, n); }

// Rounds a value for display to n + 1 significant digits, the whole part
// kept as it is: a fraction is rounded, halves away from zero, at the last
// place those digits reach (n + 1 digits of a pure fraction, n - e decimals
// beside a whole part of exponent e, none once the whole part fills them).
// The rounding may carry into the whole part (5678.96 at 4 gives 5679).
OBCD ObcdRoundForDisplay(OBCD x, int32_t n) {
  if (!IsFinite(x)) return x;
  OBCD f = x, i = x;
  BcdFracPart(&f);
  BcdIntPart(&i);
  if (ObcdIsZero(f)) return i;
  const bool negative = ObcdIsNegative(f);
  // The fraction is rounded by size and its sign is put back at the end by subtracting it: -2.345
  // at 2 becomes -2 minus 0.35, which is -2.35.
  if (negative) BcdAbs(&f);
  if (ObcdIsZero(i)) {
    // The clamp has to come before the cast, as a negative count would wrap to a large one: n = -5
    // gives -3, which becomes 2.
    BcdRoundSignificant(&f, static_cast<uint16_t>(std::clamp(n + 2, 2, 15)));
  } else {
    // For 5678.96 at 4 the whole part has exponent 3, leaving 1 decimal: 0.96 is scaled to 9.6,
    // rounded to 10 and scaled back to 1, giving 5679. For 12345.6 at 2 the difference is -2,
    // clamped to 0, so 0.6 rounds to 1 and the result is 12346.
    const int32_t decimals = std::clamp(n - BcdGetExponent(&i), 0, 15);
    BcdScalePow10(&f, static_cast<int16_t>(decimals));
    BcdRoundToInteger(&f);
    BcdScalePow10(&f, static_cast<int16_t>(-decimals));
  }
  return negative ? ObcdMinus(i, f) : ObcdPlus(i, f);
}

// ---- machine integers ----------------------------------------------------------------

int32_t ObcdToIntClamped(const OBCD& x) {
  OBCD t = x;
  int32_t out = 0;
  // Cutting the fraction first makes 2.7 convert as 2.
  if (IsFinite(t)) BcdIntPart(&t);
  if (BcdToInt32(&t, &out) == kBcdOk) return out;
  // Reached when the conversion fails. -3E9 gives -2147483647, which is one above the smallest
  // int32_t; an error value makes the relation false and so takes the upper end.
  return ObcdLess(x, 2147483647) ? -2147483647 : 2147483647;
}

// Normalizes but does not cut the fraction, which is left to BcdToInt16. The lower end is the full
// -32768, unlike the 32-bit conversions.
int16_t ObcdToInt16Clamped(const OBCD& x) {
  OBCD t = x;
  BcdNormalize(&t);
  int16_t out = 0;
  if (BcdToInt16(&t, &out) == kBcdOk) return out;
  return ObcdLess(x, 32767) ? static_cast<int16_t>(-32768) : static_cast<int16_t>(32767);
}

int32_t ObcdToIntSaturated(const OBCD& x) {
  if (!IsFinite(x)) return 0;
  int32_t out = 0;
  const uint16_t status = BcdToInt32(&x, &out);
  // Only a range failure saturates, and the upper end is 2147483646, one less than in
  // ObcdToIntClamped. Infinities, undefined values and other failures give 0.
  if (status == kBcdErrRange) return ObcdIsNegative(x) ? -2147483647 : 2147483646;
  return status == kBcdOk ? out : 0;
}

// ---- functions --------------------------------------------------------------------------

OBCD ObcdPiValue() { return Constant("3.14159265358979"); }
// Fifteen digits of pi/2 and nothing past them, so that the limit of the
// arctangent at infinity is not below its values at large arguments.
OBCD ObcdHalfPiValue() { return Constant("1.5707963267949"); }

OBCD ObcdSqrt(OBCD x) {
  if (!IsFinite(x)) return x;
  // Tested before the sign, so that a tiny negative leftover such as -1E-16 gives 0 and not
  // undefined.
  if (ObcdLess(ObcdAbs(x), Constant("1E-15"))) return ObcdZero();
  // Undefined is chosen here; ObcdSqrtPlain lets BcdSqrt turn a negative operand into a domain
  // error value.
  if (ObcdIsNegative(x)) return Undefined();
  BcdSqrt(&x);
  return x;
}

OBCD ObcdSqrtPlain(OBCD x) { return BcdSqrt(&x), x; }
OBCD ObcdSquare(OBCD x) { return BcdSquare(&x), x; }
OBCD ObcdLog10(OBCD x) { return BcdLog10(&x), x; }
OBCD ObcdSin(OBCD x) { return Circular(x, BcdSin, kBcdRadians); }
OBCD ObcdCos(OBCD x) { return Circular(x, BcdCos, kBcdRadians); }
OBCD ObcdTan(OBCD x) { return Circular(x, BcdTan, kBcdRadians); }
// The degree forms do not pass through Circular, so BcdSin and BcdCos themselves decide what an
// infinity gives.
OBCD ObcdSinDeg(OBCD x) { return BcdSin(&x, kBcdDegrees), x; }
OBCD ObcdCosDeg(OBCD x) { return BcdCos(&x, kBcdDegrees), x; }

OBCD ObcdAtan(OBCD x) {
  if (Kind(x) == kBcdKindInfinity) return ObcdIsNegative(x) ? ObcdNegate(ObcdHalfPiValue()) : ObcdHalfPiValue();
  if (IsFinite(x)) BcdAtan(&x, kBcdRadians);
  return x;
}

OBCD ObcdAcosTolerant(OBCD x) {
  if (Kind(x) == kBcdKindInfinity) return Undefined();
  if (!IsFinite(x)) return x;
  const OBCD tolerance = NearZeroLimit();
  const OBCD one = ObcdFromInt(1);
  // Within 1e-10 of 1 on either side the angle is 0, so 1.00000000005 is accepted and 1.1 is
  // undefined.
  if (ObcdGreater(x, ObcdMinus(one, tolerance)))
    return ObcdLess(x, ObcdPlus(one, tolerance)) ? ObcdZero() : Undefined();
  if (ObcdGreaterOrEqual(x, ObcdPlus(ObcdFromInt(-1), tolerance))) {
    BcdAcos(&x, kBcdRadians);
    return x;
  }
  // The same band around -1 gives pi; anything lower is undefined.
  if (ObcdGreater(x, ObcdMinus(ObcdFromInt(-1), tolerance))) return ObcdPiValue();
  return Undefined();
}

OBCD ObcdSinh(OBCD x) { return Finite(x, BcdSinh); }
OBCD ObcdCosh(OBCD x) { return Finite(x, BcdCosh); }
OBCD ObcdAsinh(OBCD x) { return Finite(x, BcdAsinh); }
OBCD ObcdAcosh(OBCD x) { return Finite(x, BcdAcosh); }

OBCD ObcdFloorValue(OBCD x) {
  if (!IsFinite(x)) return x;
  OBCD i = x, f = x;
  BcdIntPart(&i);
  BcdFracPart(&f);
  // The whole part is cut toward zero, so only a negative value with a fraction steps down: -2.5
  // gives -2, then -3, while 2.5 stays at 2.
  return ObcdIsNegative(x) && !ObcdIsZero(f) ? ObcdPlusInt(i, -1) : i;
}

OBCD ObcdCeilValue(OBCD x) {
  if (!IsFinite(x)) return x;
  OBCD i = x, f = x;
  BcdIntPart(&i);
  BcdFracPart(&f);
  // The mirror case: 2.3 steps up to 3, while -2.3 is already right at -2.
  return !ObcdIsNegative(x) && !ObcdIsZero(x) && !ObcdIsZero(f) ? ObcdPlusInt(i, 1) : i;
}

OBCD ObcdReciprocal(OBCD x) {
  if (Kind(x) == kBcdKindInfinity) return ObcdZero();
  if (!IsFinite(x)) return x;
  // Settled before BcdReciprocal, which makes a zero divisor undefined: 0 and 1E-11 give
  // +infinity, -1E-11 gives -infinity.
  if (ObcdIsNearlyZero(x)) return ObcdFromClass(ObcdIsNegative(x) ? kBcdClassMinusInfinity : kBcdClassPlusInfinity);
  BcdReciprocal(&x);
  return x;
}

// BcdAngle takes x first and leaves the angle in it, so the arguments are swapped and the local
// copy of x is the result.
OBCD ObcdAtan2(OBCD y, OBCD x) { return BcdAngle(&x, &y, kBcdRadians), x; }
OBCD ObcdAtan2Degrees(OBCD y, OBCD x) { return BcdAngle(&x, &y, kBcdDegrees), x; }
// The product is formed before the quotient; the other order can round differently in the last
// digit.
OBCD ObcdDegToRad(OBCD x) { return ObcdDivide(ObcdMultiply(x, ObcdPiValue()), ObcdFromInt(180)); }
OBCD ObcdRadToDeg(OBCD x) { return ObcdDivide(ObcdMultiply(x, ObcdFromInt(180)), ObcdPiValue()); }
OBCD ObcdGradToRad(OBCD x) { return ObcdDivide(ObcdMultiply(x, ObcdPiValue()), ObcdFromInt(200)); }
OBCD ObcdRadToGrad(OBCD x) { return ObcdDivide(ObcdMultiply(x, ObcdFromInt(200)), ObcdPiValue()); }

// ---- scope guards ------------------------------------------------------------------------

BcdEngineModeScope::BcdEngineModeScope() : saved_(BcdGetEngineMode()) { BcdSetEngineMode(1); }
// saved_ is read in the initializer list, before the constructor body sets mode 1; read later, it
// would hold 1 and the earlier mode would be lost.
BcdEngineModeScope::~BcdEngineModeScope() { BcdSetEngineMode(saved_); }

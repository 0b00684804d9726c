/*
 * Complex operations that work in place on a number's two parts and answer a status code.
 * Exponential, negation and square first pass a common entry check, which settles error and
 * undefined operands before any arithmetic. Failures are reported through the real part, so a
 * caller finds the error value there whichever part caused it.
 */
#include "statistics/numeric/complex_operations.h"

#include "numbers/trigonometry.h"
#include "statistics/core/decimal_names.h"
#include "statistics/core/stat_numbers.h"

namespace {

constexpr uint16_t kRadian = 1;

bool NotANumber(const OBCD& x) {
  uint16_t kind = BcdClassify(&x);
  return kind == kBcdClassTrue || kind == kBcdClassFalse || kind == kBcdClassUndefined;
}

// The common entry rule; true when the operation proper may run, else
// *status holds the answer.
bool Enter(CBCD* z, uint16_t* status) {
  // The real part is checked first, so its error wins when both parts hold one.
  if (StatIsError(z->re)) {
    z->im = StatDigit(0);
    *status = BcdErrorCode(&z->re);
    return false;
  }
  if (StatIsError(z->im)) {
    z->re = z->im;
    z->im = StatDigit(0);
    *status = BcdErrorCode(&z->re);
    return false;
  }
  // A truth value or undefined part makes the result undefined with status 0, so the status alone
  // does not show that the operation was skipped.
  if (NotANumber(z->re) || NotANumber(z->im)) {
    BcdSetUndefined(&z->re);
    z->im = StatDigit(0);
    *status = 0;
    return false;
  }
  return true;
}

// A failure of the imaginary part moves its error value into the real part.
uint16_t ImaginaryFailed(CBCD* z, uint16_t code) {
  if (code != 0) z->re = z->im;
  return code;
}

}  // namespace

// Works on copies, so a and b keep their values unless the comparison fails; then a receives the
// error.
uint16_t StatComplexCompareAbs(CBCD* a, const CBCD* b) {
  CBCD ma = *a, mb = *b;
  BcdComplexAbs(&ma);
  BcdComplexAbs(&mb);
  uint16_t relation = BcdCompare(&ma.re, &mb.re);
  if (relation == 240) {
    *a = ma;
    return 240;
  }
  return relation;
}

// Answers 1 when both parts are zero and 6 when either is not; an error in the imaginary part is
// moved to the real part first.
uint16_t StatComplexIsZero(CBCD* z) {
  uint16_t re = BcdTestZero(&z->re);
  if (re == 240) return BcdErrorCode(&z->re);
  uint16_t im = BcdTestZero(&z->im);
  if (im == 240) {
    z->re = z->im;
    return BcdErrorCode(&z->re);
  }
  return re == 1 && im == 1 ? 1 : 6;
}

// Uses e^(a+bi) = e^a (cos b + i sin b), with b in radians whatever the angle setting. Real input
// is accepted even when complexAllowed is not 1.
uint16_t StatComplexExp(CBCD* z, uint16_t complexAllowed) {
  uint16_t status = 0;
  if (!Enter(z, &status)) return status;
  if (BcdComplexIsReal(z) == 1) return BcdExp(&z->re);
  if (complexAllowed != 1) return static_cast<uint16_t>(BcdSetError(kStatDomain, &z->re));
  OBCD t = z->re;
  BcdExp(&t);
  // Both functions overwrite their argument, so each needs its own copy of the imaginary part,
  // taken before z is changed.
  OBCD c = z->im, s = z->im;
  BcdCos(&c, kRadian);
  BcdSin(&s, kRadian);
  z->re = t;
  if (uint16_t code = BcdMultiply(&z->re, &c)) return code;
  z->im = t;
  return ImaginaryFailed(z, BcdMultiply(&z->im, &s));
}

uint16_t StatComplexNegate(CBCD* z) {
  uint16_t status = 0;
  if (!Enter(z, &status)) return status;
  if (uint16_t code = BcdNegate(&z->re)) return code;
  return ImaginaryFailed(z, BcdNegate(&z->im));
}

uint16_t StatComplexSquare(CBCD* z) {
  uint16_t status = 0;
  if (!Enter(z, &status)) return status;
  if (BcdComplexIsReal(z) == 1) return BcdSquare(&z->re);
  // The product is written into z, so the second factor must be a separate copy.
  CBCD copy = *z;
  return BcdComplexMultiply(z, &copy);
}

uint16_t StatComplexArgument(CBCD* z, uint16_t unit) {
  uint16_t status = BcdComplexArgument(&z->re, &z->im, unit);
  // The angle is now in the real part; the imaginary part is cleared even when the call failed.
  z->im = StatDigit(0);
  return status;
}

void StatCopyNumber(const OBCD* source, OBCD* target) { *target = *source; }

/*
 * Does arithmetic on real and complex quantities that stay integer fractions while they can and
 * fall back to rounded decimals otherwise. Each binary operation on reals takes the exact path
 * only when both operands are exact; its result then goes through Exact and StatFracReduce, which
 * may still turn it into a decimal. The complex operations are built from the real ones and gather
 * the two parts' codes in CarryError. The flag sits inside the numerator's own bytes, so a
 * numerator that may be decimal is cleaned before it enters BCD arithmetic.
 */
#include "statistics/regression/exact_fractions.h"

#include "statistics/core/stat_numbers.h"
#include "statistics/numeric/fraction_approx.h"

namespace {

// CroutDecompose compares StatCFracIsZero's answer with a literal 6, so this value cannot change
// here alone.
constexpr uint16_t kNonZero = 6;
constexpr uint16_t kError = 240;
constexpr int kExactDigits = 14;  // integers of an exact fraction stay below 1E14

bool IsExact(const StatFraction& f) { return f.num.b[9] == 0; }

// Clears the flag byte, leaving a plain number that the BCD routines can take.
OBCD Clean(OBCD x) {
  x.b[9] = 0;
  return x;
}

// The value as a decimal with denominator 1.
StatFraction Decimal(const OBCD& value) {
  StatFraction f{Clean(value), StatDigit(1)};
  f.num.b[9] = 1;
  return f;
}

// The one place where an exact fraction is divided out and so rounded; a decimal comes back as it
// was, less its flag.
OBCD ValueOf(const StatFraction& f) {
  if (!IsExact(f)) return Clean(f.num);
  return StatQuotient(f.num, f.den);
}

// True when |x| is below 1E14: exponent 13 passes, 14 does not. Zero is answered before the
// exponent is looked at.
bool Small(const OBCD& x) {
  OBCD copy = x;
  if (BcdTestZero(&copy) == 1) return true;
  return BcdGetExponent(&x) < kExactDigits;
}

uint16_t Code(const OBCD& x) { return StatIsError(x) ? BcdErrorCode(&x) : uint16_t{kStatOk}; }

// An exact result num/den, reduced.
uint16_t Exact(StatFraction* f, const OBCD& num, const OBCD& den) {
  f->num = Clean(num);
  f->den = den;
  // Errors are caught before reduction, since the gcd needs proper integers. If both parts are
  // errors, the numerator's is kept.
  if (StatIsError(f->num) || StatIsError(f->den)) {
    *f = Decimal(StatIsError(f->num) ? f->num : f->den);
    return Code(f->num);
  }
  uint16_t code = StatFracReduce(f);
  // 18 only says that the value is no exact fraction, which is not a failure of the operation, so
  // it is answered as 0.
  return code == kStatNoSolution ? uint16_t{kStatOk} : code;
}

// The decimal result of an operation on two values.
uint16_t Decimals(StatFraction* a, const OBCD& value) {
  *a = Decimal(value);
  return Code(value);
}

// An error arising in the imaginary part moves into the real part.
uint16_t CarryError(StatComplexFraction* z, uint16_t re, uint16_t im) {
  // Callers can then find the error by looking at the real part alone. When both parts fail, the
  // real part's value and code win.
  if (re == 0 && im != 0 && StatIsError(Clean(z->im.num))) z->re = Decimal(Clean(z->im.num));
  return re != 0 ? re : im;
}

StatFraction Zero() { return StatFraction{StatDigit(0), StatDigit(1)}; }

}  // namespace

uint16_t StatGcd(OBCD* a, const OBCD& b) {
  OBCD x = *a, y = b;
  for (int guard = 0; guard < 1000; ++guard) {
    // Each pass replaces (x, y) by (y, x mod y), with the remainder formed as x - int(x/y)·y. For
    // 12 and 18 the pairs are (18, 12), (12, 6), (6, 0), and x = 6 is the answer. A zero b makes
    // the quotient an error, which is stored in *a and its code returned.
    OBCD q = StatQuotient(x, y);
    BcdIntg(&q);
    OBCD r = StatDifference(x, StatProduct(q, y));
    if (StatIsError(r)) return *a = r, BcdErrorCode(&r);
    x = y;
    y = r;
    OBCD probe = r;
    if (BcdSign(&probe) != 4) break;
  }
  *a = x;
  return kStatOk;
}

uint16_t StatFracReduce(StatFraction* f) {
  if (!IsExact(*f)) return kStatNoSolution;
  OBCD num = f->num, den = f->den;
  // Zero has the single form 0/1. This test precedes the one on the denominator, so a zero
  // numerator gives 0/1 whatever stands below it.
  if (BcdTestZero(&num) == 1) return *f = Zero(), kStatOk;
  // The undefined value is stored as a decimal while the code is 0, so a caller has to look at the
  // value to notice it.
  if (BcdTestZero(&den) == 1) {
    OBCD undefined{};
    BcdSetUndefined(&undefined);
    *f = Decimal(undefined);
    return kStatOk;
  }
  // A part of 1E14 or more ends exactness: the quotient is rounded and kept as a decimal.
  if (!Small(f->num) || !Small(f->den)) {
    *f = Decimal(StatQuotient(f->num, f->den));
    return Code(f->num);
  }
  OBCD sn = f->num, sd = f->den;
  BcdSignum(&sn);
  BcdSignum(&sd);
  OBCD an = StatAbsOf(f->num), ad = StatAbsOf(f->den);
  OBCD g = ad;
  if (uint16_t code = StatGcd(&g, an)) return *f = Decimal(g), code;
  // The gcd is taken of the absolute values, and both signs are gathered in the numerator. For
  // 6/-4, g is 2 and the sign product -1, giving -3/2.
  f->num = StatQuotient(StatProduct(an, StatProduct(sn, sd)), g);
  f->den = StatQuotient(ad, g);
  return kStatOk;
}

uint16_t StatFracFromDecimal(const OBCD& x, StatFraction* out) {
  *out = Decimal(x);
  // *out already holds x as a decimal, so the early exits with 18 still leave a usable value.
  if (!StatIsFinite(x)) return kStatNoSolution;
  OBCD copy = x;
  if (BcdTestZero(&copy) == 1) return *out = Zero(), kStatOk;
  int16_t e = BcdGetExponent(&x);
  if (e < -13 || e > 12) return kStatNoSolution;
  OBCD i = Clean(x), p{}, q{};
  if (StatFractionApprox15(&i, &p, &q) != 0) return kStatNoSolution;
  // The integer part goes back over the denominator: 2.75 split into 2 and 3/4 gives 2·4 + 3 = 11,
  // hence 11/4.
  OBCD num = StatSum(StatProduct(i, q), p);
  if (StatIsError(num)) return BcdErrorCode(&num);
  if (!Small(num)) return kStatNoSolution;
  out->num = num;
  out->den = q;
  // StatFracReduce can answer 0 and yet leave a decimal, for instance when q is too large, so the
  // flag is tested as well as the code.
  return StatFracReduce(out) == 0 && IsExact(*out) ? uint16_t{kStatOk} : uint16_t{kStatNoSolution};
}

uint16_t StatFracExactify(StatFraction* f) {
  if (IsExact(*f)) return kStatOk;
  StatFraction exact{};
  uint16_t code = StatFracFromDecimal(Clean(f->num), &exact);
  if (code == 0) *f = exact;
  return code;
}

uint16_t StatFracToDecimal(const StatFraction& f, OBCD* out) {
  *out = ValueOf(f);
  return Code(*out);
}

uint16_t StatFracAdd(StatFraction* a, const StatFraction& b) {
  // Exact numerators have a zero flag byte and can be multiplied directly. 1/6 + 1/3 becomes (1·3
  // + 1·6)/(6·3) = 9/18, which Exact reduces to 1/2.
  if (IsExact(*a) && IsExact(b))
    return Exact(a, StatSum(StatProduct(a->num, b.den), StatProduct(b.num, a->den)), StatProduct(a->den, b.den));
  return Decimals(a, StatSum(ValueOf(*a), ValueOf(b)));
}

uint16_t StatFracSubtract(StatFraction* a, const StatFraction& b) {
  if (IsExact(*a) && IsExact(b))
    return Exact(a, StatDifference(StatProduct(a->num, b.den), StatProduct(b.num, a->den)),
                 StatProduct(a->den, b.den));
  return Decimals(a, StatDifference(ValueOf(*a), ValueOf(b)));
}

uint16_t StatFracMultiply(StatFraction* a, const StatFraction& b) {
  if (IsExact(*a) && IsExact(b)) return Exact(a, StatProduct(a->num, b.num), StatProduct(a->den, b.den));
  return Decimals(a, StatProduct(ValueOf(*a), ValueOf(b)));
}

uint16_t StatFracDivide(StatFraction* a, const StatFraction& b) {
  if (IsExact(*a) && IsExact(b)) return Exact(a, StatProduct(a->num, b.den), StatProduct(a->den, b.num));
  return Decimals(a, StatQuotient(ValueOf(*a), ValueOf(b)));
}

uint16_t StatFracNegate(StatFraction* f) {
  // The flag is set aside during the negation and put back, so an exact fraction stays exact and a
  // decimal stays decimal.
  uint8_t flag = f->num.b[9];
  f->num = StatNegated(Clean(f->num));
  f->num.b[9] = flag;
  return Code(Clean(f->num));
}

uint16_t StatFracTestZero(const StatFraction& f) {
  OBCD num = Clean(f.num);
  if (StatIsError(num)) return kError;
  return BcdTestZero(&num) == 1 ? 1 : kNonZero;
}

uint16_t StatCFracFromComplex(const CBCD& z, StatComplexFraction* out) {
  // Both parts are converted before any code is looked at, so *out is complete even when 18 is
  // returned.
  uint16_t re = StatFracFromDecimal(z.re, &out->re);
  uint16_t im = StatFracFromDecimal(z.im, &out->im);
  return re != 0 ? re : im;
}

uint16_t StatCFracToComplex(const StatComplexFraction& z, CBCD* out) {
  StatFracToDecimal(z.re, &out->re);
  return StatFracToDecimal(z.im, &out->im);
}

uint16_t StatCFracExactify(StatComplexFraction* z) {
  // The codes are dropped on purpose: a part that cannot be made exact keeps its decimal value and
  // remains usable.
  StatFracExactify(&z->re);
  StatFracExactify(&z->im);
  return kStatOk;
}

uint16_t StatCFracSubtract(StatComplexFraction* a, const StatComplexFraction& b) {
  uint16_t re = StatFracSubtract(&a->re, b.re);
  uint16_t im = StatFracSubtract(&a->im, b.im);
  return CarryError(a, re, im);
}

uint16_t StatCFracMultiply(StatComplexFraction* a, const StatComplexFraction& b) {
  // Each of the four products works on its own copy, as both parts of a are needed twice. a is
  // written only after the last read of b.
  StatFraction rr = a->re, ii = a->im, ri = a->re, ir = a->im;
  StatFracMultiply(&rr, b.re);
  StatFracMultiply(&ii, b.im);
  StatFracMultiply(&ri, b.im);
  StatFracMultiply(&ir, b.re);
  uint16_t re = StatFracSubtract(&rr, ii);
  uint16_t im = StatFracAdd(&ri, ir);
  a->re = rr;
  a->im = ri;
  return CarryError(a, re, im);
}

uint16_t StatCFracDivide(StatComplexFraction* a, const StatComplexFraction& b) {
  if (StatFracTestZero(b.im) == 1) {
    uint16_t re = StatFracDivide(&a->re, b.re);
    uint16_t im = StatFracDivide(&a->im, b.re);
    return CarryError(a, re, im);
  }
  if (StatFracTestZero(b.re) == 1) {
    // Dividing by i·d swaps the parts and negates the new imaginary one: (3 + 4i)/(2i) gives 4/2 =
    // 2 and -(3/2).
    StatFraction re = a->im, im = a->re;
    uint16_t cr = StatFracDivide(&re, b.im);
    uint16_t ci = StatFracDivide(&im, b.im);
    if (ci == 0) ci = StatFracNegate(&im);
    a->re = re;
    a->im = im;
    return CarryError(a, cr, ci);
  }
  if (IsExact(a->re) && IsExact(a->im) && IsExact(b.re) && IsExact(b.im)) {
    // Dividend and divisor are both multiplied by the least common multiple l of the divisor's
    // denominators, which leaves the quotient unchanged and makes the divisor's parts integers.
    // For b = 1/2 + i/3, g = 1 and l = 6, so p = 3 and r = 2.
    OBCD g = b.im.den;
    StatGcd(&g, b.re.den);
    OBCD l = StatQuotient(StatProduct(b.re.den, b.im.den), g);
    BcdIntg(&l);
    StatFraction lf{l, StatDigit(1)};
    StatFraction p = b.re, r = b.im, ar = a->re, bi = a->im;
    StatFracMultiply(&p, lf);
    StatFracMultiply(&r, lf);
    StatFracMultiply(&ar, lf);
    StatFracMultiply(&bi, lf);
    if (StatIsFinite(ValueOf(ar)) && StatIsFinite(ValueOf(bi))) {
      // With integers p and r, d = p² + r² (13 in that example), and the quotient is ((ar·p +
      // bi·r) + i(bi·p - ar·r))/d.
      StatFraction d = p, rr = r;
      StatFracMultiply(&d, p);
      StatFracMultiply(&rr, r);
      StatFracAdd(&d, rr);
      StatFraction re = ar, t = bi;
      StatFracMultiply(&re, p);
      StatFracMultiply(&t, r);
      StatFracAdd(&re, t);
      StatFraction im = bi, u = ar;
      StatFracMultiply(&im, p);
      StatFracMultiply(&u, r);
      StatFracSubtract(&im, u);
      uint16_t cr = StatFracDivide(&re, d);
      uint16_t ci = StatFracDivide(&im, d);
      a->re = re;
      a->im = im;
      return CarryError(a, cr, ci);
    }
  }
  // Reached when one of the four parts is decimal or the scaling gave a non-finite value. Both
  // result parts are then flagged decimal, even if they happen to be whole numbers.
  CBCD x{}, y{};
  StatCFracToComplex(*a, &x);
  StatCFracToComplex(b, &y);
  CbcdDivide(&x, &y);
  a->re = Decimal(x.re);
  a->im = Decimal(x.im);
  return CarryError(a, Code(x.re), Code(x.im));
}

uint16_t StatCFracNegate(StatComplexFraction* z) {
  uint16_t re = StatFracNegate(&z->re);
  uint16_t im = StatFracNegate(&z->im);
  return CarryError(z, re, im);
}

uint16_t StatCFracIsZero(const StatComplexFraction& z) {
  uint16_t re = StatFracTestZero(z.re), im = StatFracTestZero(z.im);
  if (re == kError) return Code(Clean(z.re.num));
  if (im == kError) return Code(Clean(z.im.num));
  return re == 1 && im == 1 ? 1 : kNonZero;
}

uint16_t StatCFracAbs(StatComplexFraction* z) {
  CBCD value{};
  StatCFracToComplex(*z, &value);
  uint16_t code = CbcdAbs(&value);
  z->re = Decimal(value.re);
  z->im = Zero();
  // A failure reported by CbcdAbs itself takes precedence over an error value found in its result.
  return code != 0 ? code : Code(value.re);
}

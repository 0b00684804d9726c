// Numeric powers and roots: one number raised to another, exact wherever it
// can be. Integer powers use square-and-multiply and go to decimals when the
// big integer would overflow; rational powers of integers take every perfect
// power out of the radical; (-1)^(p/q) has exact values for q = 2, 3, 4, 6
// and 12; a complex number has an exact square root when one exists.
// Decimal exponents are computed in decimal.
#include "algebra/numbers/exact/numeric_powers.h"

#include <initializer_list>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/exact/make_rational.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Raises one number node to another and hands back a new tree. CasPowerNumbers chooses a routine
// by the kind of the exponent and then of the base, and several routines call it again for smaller
// powers, such as the magnitude of an imaginary number. The public power functions take over the
// non-const trees given to them, so a caller must copy what it still needs. Decimal steps collect
// a status that ends as a result word, and later steps test for that word before going on.
// CasInAppEvaluation() makes several routines skip the exact attempt, and the kernel complex flag
// decides between real and complex roots of negative bases.
CasNode* SecondArg(const CasNode* n) { return CasCellItem(CasRestCells(n)); }

// A null pointer and a result word pass through unchanged, so callers can wrap a result without
// testing it first.
CasNode* MarkConstant(CasNode* n) {
  if (n != nullptr && n->opcode != kOpResultWord) n->flags |= kCasConstant;
  return n;
}

CasNode* Word(uint32_t status) { return CasNewResultWord(static_cast<uint16_t>(status)); }

// The two integers of a fraction or integer node (not consumed).
void Parts(const CasNode* x, BigInt** p, BigInt** q) { CasSplitFractionValues(CasCopyTree(x), p, q); }

// cos(πy) + i·sin(πy) times m: the factor that e^(y·ln(-1)) gives a
// negative base's magnitude power m.
CasNode* TimesMinusOnePower(const OBCD& m, const OBCD& y) {
  // One status is threaded through every step and tested once at the end, so c and s must not be
  // used before that test.
  uint32_t status = 0;
  OBCD pi;
  OBCD angle;
  OBCD c;
  OBCD s;
  CasRealMultiplyChecked(&angle, *CasRealPi(&pi), y, &status);
  CasRealCosChecked(&c, angle, &status);
  CasRealSinChecked(&s, angle, &status);
  CasRealMultiplyChecked(&c, c, m, &status);
  CasRealMultiplyChecked(&s, s, m, &status);
  if (status != 0) return Word(status);
  return CasEvalComplex(CasNewComplexReal(c, s));
}

// Halving leaves a fraction exactly when an integral y is odd: 7 gives 3.5, 8 gives 4. Call it
// only for integral y, since 2.5 gives 1.25 and would also answer yes.
int IsOddIntegral(const OBCD& y) {
  OBCD half;
  OBCD h;
  uint32_t status = 0;
  CasRealMultiplyChecked(&h, y, *CasRealHalf(&half), &status);
  return status == 0 && !CasRealIsIntegral(h);
}

// |x|^y on two decimals; answers the status.
uint32_t MagnitudePower(OBCD* out, const OBCD& x, const OBCD& y) {
  uint32_t status = 0;
  OBCD ax;
  CasRealPowerChecked(out, *CasRealAbs(&ax, x), y, &status);
  return status;
}

// A big integer as a decimal node, or the result word 15.
CasNode* BigToRealNode(const BigInt* b) {
  uint32_t status = 0;
  OBCD x;
  BigIntToReal(&x, BigIntCopy(b), &status);
  return status != 0 ? Word(kCasErrOverflow) : CasNewReal(x);
}

// |base|^e exactly (e >= 0), or the overflow state. A base of magnitude 2
// or more with an exponent beyond 16 bits cannot fit the big integer, so it
// overflows at once instead of squaring towards it.
BigInt* ExactPower(const BigInt* base, const BigInt* e) {
  if (BigIntCompareMagnitudeU8(base, 1) == 1 && e->length > 2) {
    // The value 1 is only a carrier for the overflow state. Bases 0, 1 and -1 don't come here,
    // because their powers stay small for any exponent.
    BigInt* overflow = BigIntFromByte(1);
    BigIntSetOverflow(overflow);
    return overflow;
  }
  return BigIntPower(BigIntCopy(base), BigIntCopy(e));
}

// The product a·b evaluated (either may be any tree).
CasNode* Times(CasNode* a, CasNode* b) { return CasMul(a, b); }

// Both parts are narrowed to 16 bits, so callers must keep them within the signed 16-bit range.
CasNode* Radical(CasNode* base, int32_t numerator, int32_t denominator) {
  return CasMakePower(base, CasNewRational(static_cast<int16_t>(numerator), static_cast<int16_t>(denominator)));
}

// √n / 2 for the table of (-1)^(p/q).
CasNode* HalfRoot(uint8_t n) { return Times(CasHalf(), Radical(CasIntSmall(n), 1, 2)); }

CasNode* PlusI(CasNode* re, CasNode* im) { return CasAdd(re, Times(im, CasImaginaryUnit())); }

CasNode* Neg(CasNode* x) { return CasNegateNumber(x); }

}  // namespace

// Builds the bare power node without evaluating it; the other routines return it when no simpler
// form is found.
CasNode* CasMakePower(CasNode* base, CasNode* exponent) { return CasNewBinary(kOpPower, base, exponent); }

// Computes |x|^y first and then restores the sign or phase. Unlike CasRealPowerNumber it ignores
// the kernel complex flag, so a negative x with a non-integral y gives a complex number.
CasNode* CasRealPowerSigned(const OBCD& x, const OBCD& y) {
  OBCD m;
  uint32_t status = MagnitudePower(&m, x, y);
  if (status != 0) return Word(status);
  if (!CasRealLess(x, OBCD{}) || CasRealIsZero(x)) return CasNewReal(m);
  if (CasRealIsIntegral(y)) {
    if (IsOddIntegral(y)) CasRealNegate(&m, m);
    return CasNewReal(m);
  }
  return TimesMinusOnePower(m, y);
}

// Works from |x|^y as well, but for a negative x the outcome depends on the complex flag: a
// complex value when it is set, otherwise a real root if y has an odd denominator, otherwise an
// error word.
CasNode* CasRealPowerNumber(CasNode* xNode, CasNode* yNode) {
  OBCD x = CasRealValue(xNode);
  OBCD y = CasRealValue(yNode);
  CasFreeTree(xNode);
  CasFreeTree(yNode);
  OBCD m;
  uint32_t status = MagnitudePower(&m, x, y);
  if (status != 0) return Word(status);
  OBCD zero;
  if (!CasRealLess(x, *CasRealZero(&zero))) return CasNewReal(m);
  if (CasRealIsIntegral(y)) {
    if (IsOddIntegral(y)) CasRealNegate(&m, m);
    return CasNewReal(m);
  }
  if (CasGetKernelComplexFlag()) {
    OBCD half;
    // For a square root the real part is set to exactly zero; the cosine of a rounded π/2 could
    // leave a tiny remainder there.
    if (CasRealEqual(y, *CasRealHalf(&half))) return CasEvalComplex(CasNewComplexReal(*CasRealZero(&zero), m));
    return TimesMinusOnePower(m, y);
  }
  OBCD pi;
  OBCD e;
  // Ruled out before the conversion below, which could otherwise find a nearby fraction for these
  // irrational exponents and take its denominator as meaningful.
  if (CasRealEqual(y, *CasRealPi(&pi)) || CasRealEqual(y, *CasRealEuler(&e))) return Word(kCasErrNonRealInCalc);
  CasNode* f = CasRealToFraction(CasNewReal(y));
  if (Op(f) == kOpFraction) {
    const BigInt* q = CasIntegerValue(SecondArg(f));
    const BigInt* p = CasIntegerValue(CasFirstArg(f));
    // An odd q means a real q-th root exists, and the sign follows p: (-8.)^(1/3) has magnitude 2
    // and becomes -2, while (-8.)^(2/3) stays 4.
    if (BigIntTestBit(q, 0) != 0) {
      if (BigIntTestBit(p, 0) != 0) CasRealNegate(&m, m);
      CasFreeTree(f);
      return CasNewReal(m);
    }
  }
  CasFreeTree(f);
  return Word(kCasErrNonRealInCalc);
}

namespace {

// The decimal parts of a decimal or of a complex number of decimals.
bool DecimalParts(const CasNode* x, OBCD* re, OBCD* im) {
  if (Op(x) == kOpReal) {
    *re = CasRealValue(x);
    CasRealZero(im);
    return true;
  }
  if (Op(x) != kOpComplex || Op(CasFirstArg(x)) != kOpReal || Op(SecondArg(x)) != kOpReal) return false;
  *re = CasRealValue(CasFirstArg(x));
  *im = CasRealValue(SecondArg(x));
  return true;
}

// The principal argument of a + bi (a and b not both 0), in radians.
OBCD ArgumentOf(const OBCD& a, const OBCD& b, uint32_t* status) {
  OBCD pi;
  CasRealPi(&pi);
  OBCD t;
  // A zero real part would make the division below fail, so the angle is set to π/2 or -π/2 from
  // the sign of b.
  if (CasRealIsZero(a)) {
    OBCD half;
    CasRealMultiplyChecked(&t, pi, *CasRealHalf(&half), status);
    return CasRealSignum(b) < 0 ? *CasRealNegate(&t, t) : t;
  }
  CasRealDivideChecked(&t, b, a, status);
  CasRealAtanChecked(&t, t, status);
  // The arctangent covers only the right half plane, so a negative a needs a shift by π. For -1 -
  // i, atan(1) = π/4 becomes -3π/4. With b = 0 the shift is upward, which gives π and keeps the
  // range at (-π, π].
  if (CasRealSignum(a) > 0) return t;
  if (CasRealSignum(b) < 0) return *CasRealSubtractChecked(&t, t, pi, status);
  return *CasRealAddChecked(&t, t, pi, status);
}

}  // namespace

// Handles every mix of real and complex operands by approximating both first, so even exact inputs
// give a decimal answer.
CasNode* CasComplexPowerByLog(CasNode* z, CasNode* w) {
  z = CasApproximateTree(z);
  w = CasApproximateTree(w);
  OBCD a, b, c, d;
  // Parts that stay symbolic after approximation can't be computed here, so the approximated
  // operands go into a plain power node.
  if (!DecimalParts(z, &a, &b) || !DecimalParts(w, &c, &d)) return CasMakePower(z, w);
  CasFreeTree(z);
  CasFreeTree(w);
  // ln 0 doesn't exist, so a zero base leaves before the logarithm. Only the real part of the
  // exponent is passed on.
  if (CasRealIsZero(a) && CasRealIsZero(b)) return CasPow(CasNewReal(a), CasNewReal(c));
  // z^w = e^(w·ln z), ln z = ln|z| + i·arg z.
  uint32_t status = 0;
  OBCD m, t, lnm, theta;
  CasRealMultiplyChecked(&m, a, a, &status);
  CasRealMultiplyChecked(&t, b, b, &status);
  CasRealAddChecked(&m, m, t, &status);
  CasRealSqrtChecked(&m, m, &status);
  CasRealLnChecked(&lnm, m, &status);
  theta = ArgumentOf(a, b, &status);
  OBCD u, v;
  // With w = c + di and θ = arg z, u = c·ln|z| - d·θ is the log of the magnitude and v = c·θ +
  // d·ln|z| is the angle. For i^i, ln|z| = 0 and θ = π/2, so u = -π/2, v = 0 and the result is
  // about 0.2079.
  CasRealMultiplyChecked(&u, c, lnm, &status);
  CasRealMultiplyChecked(&t, d, theta, &status);
  CasRealSubtractChecked(&u, u, t, &status);
  CasRealMultiplyChecked(&v, c, theta, &status);
  CasRealMultiplyChecked(&t, d, lnm, &status);
  CasRealAddChecked(&v, v, t, &status);
  OBCD scale, re, im;
  CasRealExpChecked(&scale, u, &status);
  CasRealCosChecked(&re, v, &status);
  CasRealSinChecked(&im, v, &status);
  CasRealMultiplyChecked(&re, re, scale, &status);
  CasRealMultiplyChecked(&im, im, scale, &status);
  if (status != 0) return Word(status);
  return CasEvalComplex(CasNewComplexReal(re, im));
}

// Here k = 0 gives the integer 1 for any base, zero included, and k = 1 returns the node itself,
// without a decimal conversion in either evaluation mode.
CasNode* CasIntegerPowerSmall(CasNode* a, uint8_t k) {
  if (k == 1) return a;
  if (k == 0) {
    CasFreeTree(a);
    return CasIntOne();
  }
  if (!CasInAppEvaluation()) {
    BigInt* r = BigIntPowerByte(BigIntCopy(CasIntegerValue(a)), k);
    // A special value marks a power too big for the big integer. The node a is still intact at
    // this point, so the decimal route can start again from it.
    if (!BigIntIsSpecial(r)) {
      CasFreeTree(a);
      return CasNewIntegerNode(r);
    }
    BigIntFree(r);
  }
  uint32_t status = 0;
  OBCD x;
  BigIntToReal(&x, BigIntCopy(CasIntegerValue(a)), &status);
  CasFreeTree(a);
  if (status != 0) return Word(status);
  OBCD out;
  CasRealPowerByte(&out, x, k);
  // CasRealPowerByte takes no status argument, so its failure has to be read out of the result
  // itself.
  status = CasRealStatusToError(&out);
  return status != 0 ? Word(status) : CasNewReal(out);
}

// Works on |b| and takes the reciprocal at the end, so 2^(-3) is computed as 8 and then inverted
// to 1/8.
CasNode* CasIntegerPowerInteger(CasNode* a, CasNode* b) {
  bool negative = BigIntIsNegative(CasIntegerValue(b));
  BigInt* e = BigIntAbs(BigIntCopy(CasIntegerValue(b)));
  CasNode* result = nullptr;
  if (BigIntCompareMagnitudeU8(e, 255) != 1) {
    result = CasIntegerPowerSmall(a, static_cast<uint8_t>(BigIntMag(e)[0]));
    // The call above has consumed a; clearing the pointer keeps the shared cleanup below from
    // freeing it twice.
    a = nullptr;
  } else {
    bool overflow = CasInAppEvaluation() != 0;
    if (!overflow) {
      BigInt* r = ExactPower(CasIntegerValue(a), e);
      if (BigIntIsSpecial(r)) {
        BigIntFree(r);
        overflow = true;
      } else {
        // ExactPower yields a magnitude, so the sign of a negative base with an odd exponent is
        // put back here.
        if (BigIntIsNegative(CasIntegerValue(a)) && BigIntTestBit(e, 0) != 0) r = BigIntNegate(r);
        result = CasNewIntegerNode(r);
      }
    }
    if (overflow) {
      CasNode* x = BigToRealNode(CasIntegerValue(a));
      CasNode* y = BigToRealNode(e);
      if (Op(x) == kOpResultWord || Op(y) == kOpResultWord) {
        CasFreeTree(x);
        CasFreeTree(y);
        result = Word(kCasErrOverflow);
      } else {
        OBCD yv = CasRealValue(y);
        // The negative exponent goes straight into the decimal power, so the huge positive power
        // is not formed just to be inverted. Clearing the flag stops the final reciprocal from
        // inverting a second time.
        if (negative && !CasInAppEvaluation()) {
          CasRealNegate(&yv, yv);
          negative = false;
        }
        result = CasRealPowerSigned(CasRealValue(x), yv);
        CasFreeTree(x);
        CasFreeTree(y);
      }
    }
  }
  BigIntFree(e);
  CasFreeTree(a);
  CasFreeTree(b);
  if (negative && Op(result) != kOpResultWord) return CasReciprocalNumber(result);
  return result;
}

// Serves bases that are neither integers nor plain fractions, such as decimals and complex
// numbers, using only number multiplication. An exponent of zero gives the integer 1 whatever the
// base.
CasNode* CasPowerBySquaring(CasNode* x, CasNode* n) {
  bool negative = BigIntIsNegative(CasIntegerValue(n));
  BigInt* e = BigIntAbs(BigIntCopy(CasIntegerValue(n)));
  if (BigIntIsZero(e)) {
    BigIntFree(e);
    CasFreeTree(x);
    CasFreeTree(n);
    return CasIntOne();
  }
  // Starts at the highest bit the stored bytes could hold; the scan then drops to the highest set
  // bit, which the initial copy of x accounts for.
  int top = static_cast<int>(e->length) * 8 - 1;
  while (top > 0 && BigIntTestBit(e, static_cast<uint32_t>(top)) == 0) --top;
  CasNode* r = CasCopyTree(x);
  // Each remaining bit squares r, and a set bit also multiplies by x. For n = 13, binary 1101, r
  // runs through x, x^2, x^3, x^6, x^12 and x^13. A result word ends the loop early.
  for (int bit = top - 1; bit >= 0 && Op(r) != kOpResultWord; --bit) {
    CasBreakCheck();
    r = CasMultiplyNumbers(r, CasCopyTree(r));
    if (BigIntTestBit(e, static_cast<uint32_t>(bit)) != 0 && Op(r) != kOpResultWord)
      r = CasMultiplyNumbers(r, CasCopyTree(x));
  }
  BigIntFree(e);
  // The positive power may fail although its reciprocal is a small representable number, so a
  // negative exponent gets a second try by a direct decimal power.
  if (Op(r) == kOpResultWord && negative) {
    CasFreeTree(r);
    CasNode* y = CasNumberToReal(n);
    if (Op(y) == kOpResultWord) {
      CasFreeTree(x);
      return y;
    }
    if (Op(x) == kOpComplex) return CasComplexPowerByLog(x, y);
    return CasRealPowerNumber(CasNumberToReal(x), y);
  }
  CasFreeTree(x);
  CasFreeTree(n);
  return negative && Op(r) != kOpResultWord ? CasReciprocalNumber(r) : r;
}

CasNode* CasFractionPowerInteger(CasNode* f, CasNode* n) {
  bool negative = BigIntIsNegative(CasIntegerValue(n));
  BigInt* e = BigIntAbs(BigIntCopy(CasIntegerValue(n)));
  BigInt* p;
  BigInt* q;
  Parts(f, &p, &q);
  CasFreeTree(f);
  CasFreeTree(n);
  CasNode* result = nullptr;
  if (!CasInAppEvaluation()) {
    // The sign has to be recorded now, because the next line reduces p to its magnitude.
    bool odd = BigIntIsNegative(p) && BigIntTestBit(e, 0) != 0;
    BigInt* pp = ExactPower(BigIntAbs(p), e);
    BigInt* pq = ExactPower(q, e);
    // Numerator and denominator must both fit; if either overflows, the whole fraction goes to
    // decimals.
    if (!BigIntIsSpecial(pp) && !BigIntIsSpecial(pq)) {
      if (odd) pp = BigIntNegate(pp);
      result = negative ? CasMakeRational(pq, pp) : CasMakeRational(pp, pq);
    } else {
      BigIntFree(pp);
      BigIntFree(pq);
    }
    // Puts the sign back for the decimal route. After an even exponent p can stay positive, since
    // the result is positive anyway.
    if (odd && result == nullptr) p = BigIntNegate(p);
  }
  if (result == nullptr) {
    uint32_t status = 0;
    OBCD rp;
    OBCD rq;
    OBCD re;
    BigIntToReal(&rp, BigIntCopy(p), &status);
    BigIntToReal(&rq, BigIntCopy(q), &status);
    BigIntToReal(&re, BigIntCopy(e), &status);
    if (status != 0) {
      result = Word(kCasErrOverflow);
    } else {
      // The ratio is inverted before it is raised, so a negative exponent needs only its magnitude
      // re: (2/3)^(-2) becomes (3/2)^2.
      OBCD ratio;
      if (negative)
        CasRealDivideChecked(&ratio, rq, rp, &status);
      else
        CasRealDivideChecked(&ratio, rp, rq, &status);
      result = status != 0 ? Word(status) : CasRealPowerSigned(ratio, re);
    }
  }
  BigIntFree(p);
  BigIntFree(q);
  BigIntFree(e);
  return result;
}

// Splits one prime^e raised to p/q into a whole power and a leftover root, and multiplies them
// into the two accumulators. exponentSign affects only the root; the caller must invert
// integerPart itself. q must fit in a byte because of the gcd below.
void CasExtractRootFactor(const CasNode* pair, uint32_t p, uint32_t q, int exponentSign, CasNode** integerPart,
                          CasNode** radicals) {
  const CasNode* prime = CasFirstArg(pair);
  uint32_t e = static_cast<uint32_t>(BigIntToInt32(CasIntegerValue(SecondArg(pair))));
  // The product is formed in 64 bits so that a large prime exponent times p can't wrap.
  uint64_t ep = static_cast<uint64_t>(e) * p;
  uint64_t t = ep / q;
  uint32_t u = static_cast<uint32_t>(ep % q);
  if (u != 0) {
    // Dividing by the gcd lowers the root index: for 4^(1/4) the pair is 2^2, so ep = 2, u = 2, g
    // = 2, and the factor is 2^(1/2).
    uint32_t g = ByteGcd(static_cast<uint8_t>(q), static_cast<uint8_t>(u));
    CasNode* base = CasPowerNumbers(CasCopyTree(prime), CasNewIntegerFromInt32(static_cast<int32_t>(u / g)));
    int32_t index = static_cast<int32_t>(q / g);
    CasNode* factor = MarkConstant(Radical(base, exponentSign < 0 ? -1 : 1, index));
    *radicals = Times(*radicals, factor);
  }
  // The whole part leaves the root: for 72^(1/2), 2^3 gives t = 1 and u = 1, 3^2 gives t = 1 and u
  // = 0, so the result is 6·√2.
  if (t != 0) {
    CasNode* power = CasPowerNumbers(CasCopyTree(prime), CasNewIntegerFromInt32(static_cast<int32_t>(t)));
    *integerPart = CasMultiplyNumbers(*integerPart, power);
  }
}

CasNode* CasMinusOnePower(CasNode* exponent) {
  BigInt* pb;
  BigInt* qb;
  Parts(exponent, &pb, &qb);
  int32_t q = BigIntToInt32(qb);
  // Larger parts would not survive the 16-bit casts below, so such an exponent is left in a plain
  // power node.
  bool small = BigIntCompareMagnitudeU16(pb, 32767) != 1 && BigIntCompareMagnitudeU16(qb, 32767) != 1;
  int32_t p = small ? BigIntToInt32(pb) : 0;
  BigIntFree(pb);
  BigIntFree(qb);
  if (!small || (q != 2 && q != 3 && q != 4 && q != 6 && q != 12)) {
    if (!small) return CasMakePower(CasIntMinusOne(), exponent);
    // Reduce the numerator below the denominator; an odd quotient flips the sign.
    if (p > q || p < 0) {
      // The remainder is made non-negative so that d is an exact quotient. For 7/5, r = 2 and d =
      // 1 give -(-1)^(2/5); for -2/5, r = 3 and d = -1 give -(-1)^(3/5).
      int32_t r = ((p % q) + q) % q;
      int32_t d = (p - r) / q;
      CasFreeTree(exponent);
      CasNode* power = MarkConstant(CasMakePower(CasIntMinusOne(), CasNewRational(static_cast<int16_t>(r), static_cast<int16_t>(q))));
      return (d % 2 != 0) ? Times(CasIntMinusOne(), power) : power;
    }
    return MarkConstant(CasMakePower(CasIntMinusOne(), exponent));
  }
  CasFreeTree(exponent);
  // The value repeats when p grows by 2q, so r counts steps of π/q around the full circle. For p =
  // -1 and q = 3, r = 5, which is 300 degrees.
  int32_t r = ((p % (2 * q)) + 2 * q) % (2 * q);
  switch (q) {
    // The cases below list only residues that share no factor with q, so they rely on the exponent
    // being in lowest terms.
    case 2:
      return r == 1 ? CasImaginaryUnit() : CasMinusImaginaryUnit();
    case 3: {
      CasNode* re = CasHalf();
      CasNode* im = HalfRoot(3);
      // The first-quadrant value is mirrored: the real part is negative for 120 and 240 degrees,
      // the imaginary part for 240 and 300. The cases for 4 and 6 work the same way.
      if (r == 2 || r == 4) re = Neg(re);
      if (r == 4 || r == 5) im = Neg(im);
      return PlusI(re, im);
    }
    case 4: {
      CasNode* re = HalfRoot(2);
      CasNode* im = HalfRoot(2);
      if (r == 3 || r == 5) re = Neg(re);
      if (r == 5 || r == 7) im = Neg(im);
      return PlusI(re, im);
    }
    case 6: {
      CasNode* re = HalfRoot(3);
      CasNode* im = CasHalf();
      if (r == 5 || r == 7) re = Neg(re);
      if (r == 7 || r == 11) im = Neg(im);
      return PlusI(re, im);
    }
    default: {
      // c = (√6+√2)/4 and s = (√6-√2)/4.
      auto c = [] { return Times(CasNewRational(1, 4), CasAdd(Radical(CasIntSmall(6), 1, 2), Radical(CasIntTwo(), 1, 2))); };
      auto s = [] {
        return Times(CasNewRational(1, 4), CasAdd(Radical(CasIntSmall(6), 1, 2), Neg(Radical(CasIntTwo(), 1, 2))));
      };
      // One step is 15 degrees, with c and s the cosine and sine of the first. At r = 5, or 75
      // degrees, they swap places; the other residues change signs.
      switch (r) {
        case 1: return PlusI(c(), s());
        case 5: return PlusI(s(), c());
        case 7: return PlusI(Neg(s()), c());
        case 11: return PlusI(Neg(c()), s());
        case 13: return PlusI(Neg(c()), Neg(s()));
        case 17: return PlusI(Neg(s()), Neg(c()));
        case 19: return PlusI(s(), Neg(c()));
        default: return PlusI(c(), Neg(s()));
      }
    }
  }
}

// Factors the integer and sorts each prime power into a whole part and a radical part. For
// (-12)^(1/2) these are 2 and √3, and the negative base adds the factor i.
CasNode* CasIntegerPowerRational(CasNode* a, CasNode* exponent) {
  if (CasIsOne(a) || CasIsZero(a)) {
    CasFreeTree(exponent);
    return a;
  }
  BigInt* pb;
  BigInt* qb;
  Parts(exponent, &pb, &qb);
  bool negativeExponent = BigIntIsNegative(pb);
  // Moves the root out of the denominator: 2^(-3/2) becomes 2^(-2)·2^(1/2) = √2/4. The second
  // factor has a positive exponent, so this branch isn't entered again for it.
  if (negativeExponent && BigIntCompareMagnitudeU8(qb, 2) == 0) {
    // a^(p/2) = a^((p-1)/2) · a^(1/2).
    BigInt* whole = BigIntHalve(BigIntSubtractByte(pb, 1));
    BigIntFree(qb);
    CasFreeTree(exponent);
    CasNode* intPart = CasPowerNumbers(CasCopyTree(a), CasNewIntegerNode(whole));
    return Times(intPart, CasPowerNumbers(a, CasHalf()));
  }
  BigInt* absP = BigIntAbs(BigIntCopy(pb));
  // The byte limit on q is what CasExtractRootFactor needs for its gcd; bigger exponents stay
  // symbolic.
  bool fits = BigIntCompareMagnitudeU8(absP, 255) != 1 && BigIntCompareMagnitudeU8(qb, 255) != 1;
  uint32_t p = fits ? static_cast<uint32_t>(BigIntToInt32(absP)) : 0;
  uint32_t q = fits ? static_cast<uint32_t>(BigIntToInt32(qb)) : 0;
  BigIntFree(absP);
  BigIntFree(pb);
  BigIntFree(qb);
  if (!fits) return MarkConstant(CasMakePower(a, exponent));
  bool negativeBase = BigIntIsNegative(CasIntegerValue(a));
  CasNode* factors = CasFactorInteger(CasIntegerValue(a));
  CasNode* integerPart = CasIntOne();
  CasNode* radicals = CasIntOne();
  if (CasFirstArg(factors) != nullptr)
    CasExtractRootFactor(CasFirstArg(factors), p, q, negativeExponent ? -1 : 1, &integerPart, &radicals);
  for (const CasArgCell* c = CasRestCells(factors); c != nullptr; c = CasCellNext(c))
    CasExtractRootFactor(CasCellItem(c), p, q, negativeExponent ? -1 : 1, &integerPart, &radicals);
  CasFreeTree(factors);
  // The whole parts were gathered with a positive exponent, while the radicals already carry the
  // minus sign, so only this part is inverted.
  if (negativeExponent) integerPart = CasReciprocalNumber(integerPart);
  CasNode* result = Times(integerPart, radicals);
  // Exactly one of the two branches uses up the exponent, so it must not be touched afterwards.
  if (negativeBase) result = Times(result, CasMinusOnePower(exponent));
  else CasFreeTree(exponent);
  CasFreeTree(a);
  return MarkConstant(result);
}

CasNode* CasFractionPowerFraction(CasNode* f, CasNode* e) {
  if (!CasInAppEvaluation()) {
    BigInt* p;
    BigInt* q;
    Parts(f, &p, &q);
    CasNode* top = CasIntegerPowerRational(CasNewIntegerNode(p), CasCopyTree(e));
    // The denominator is raised to -e, so the two parts combine by multiplication: (2/3)^(1/2) is
    // 2^(1/2) times 3^(-1/2).
    CasNode* bottom = CasIntegerPowerRational(CasNewIntegerNode(q), CasNegateNumber(CasCopyTree(e)));
    CasNode* product = Times(top, bottom);
    if (Op(product) != kOpResultWord) {
      CasFreeTree(f);
      CasFreeTree(e);
      return MarkConstant(product);
    }
    // Only the product is dropped: both calls above worked on copies, so f and e are still
    // available for the decimal attempt.
    CasFreeTree(product);
  }
  CasNode* x = CasNumberToReal(f);
  CasNode* y = CasNumberToReal(e);
  if (Op(x) != kOpReal || Op(y) != kOpReal) {
    CasFreeTree(x);
    CasFreeTree(y);
    return Word(kCasErrOverflow);
  }
  CasNode* r = CasRealPowerSigned(CasRealValue(x), CasRealValue(y));
  CasFreeTree(x);
  CasFreeTree(y);
  return r;
}

CasNode* CasComplexPowerFraction(CasNode* z, CasNode* e) {
  CasNode* a = CasFirstArg(z);
  CasNode* b = SecondArg(z);
  // A decimal real part rules out an exact answer, so the logarithm route takes over.
  if (Op(a) == kOpReal) return CasComplexPowerByLog(z, CasApproximateTree(e));
  if (CasIsZero(a)) {
    bool negative = CasIsNegativeNumber(b);
    CasNode* magnitude = CasPowerNumbers(negative ? CasNegateNumber(CasCopyTree(b)) : CasCopyTree(b), CasCopyTree(e));
    // i^e is written as (-1)^(e/2), and a negative b uses the conjugate. For (-4i)^(1/2) the
    // magnitude is 2 and the conjugate of (-1)^(1/4) is √2/2 - i·√2/2, so the result is √2 - √2·i.
    CasNode* unit = CasPowerNumbers(CasIntMinusOne(), CasMultiplyNumbers(e, CasHalf()));
    if (negative) unit = CasEvaluate(CasNewUnary(kOpConjg, unit));
    CasFreeTree(z);
    if (CasIsOne(magnitude)) {
      CasFreeTree(magnitude);
      return unit;
    }
    return Times(magnitude, unit);
  }
  CasNode* half = CasHalf();
  bool isHalf = CasCompareNumbers(e, half) == 0;
  CasFreeTree(half);
  if (isHalf) {
    // For x + iy squared to equal a + bi, y^2 = (r - a)/2 with r = |z|, and x = b/(2y). For 3 +
    // 4i, r = 5, y = 1 and x = 2. The later steps need r to be an exact number, so 1 + i with r =
    // √2 stays symbolic.
    CasNode* r = CasPowerNumbers(CasAddNumbers(CasMultiplyNumbers(CasCopyTree(a), CasCopyTree(a)),
                                               CasMultiplyNumbers(CasCopyTree(b), CasCopyTree(b))),
                                 CasHalf());
    CasNode* found = nullptr;
    int count = 0;
    if (CasIsNumber(r)) {
      CasNode* s1 = CasPowerNumbers(
          CasMultiplyNumbers(CasAddNumbers(CasCopyTree(r), CasNegateNumber(CasCopyTree(a))), CasHalf()), CasHalf());
      CasNode* s2 = CasPowerNumbers(
          CasMultiplyNumbers(CasAddNumbers(CasNegateNumber(CasCopyTree(r)), CasNegateNumber(CasCopyTree(a))), CasHalf()),
          CasHalf());
      // Both signs of r are tried, and the root is accepted only if exactly one gives a real
      // number. The loop keeps a copy of the first real one, because both candidates are freed.
      for (CasNode* s : {s1, s2}) {
        if (CasIsRealNumber(s) && count == 0) found = CasCopyTree(s);
        if (CasIsRealNumber(s)) ++count;
        CasFreeTree(s);
      }
    }
    CasFreeTree(r);
    if (count == 1) {
      // Giving y the sign of b makes x = b/(2y) positive, which selects the principal root: 3 - 4i
      // gives 2 - i.
      CasNode* y = CasIsNegativeNumber(b) ? CasNegateNumber(found) : found;
      CasNode* x = CasMultiplyNumbers(CasCopyTree(b), CasReciprocalNumber(CasMultiplyNumbers(CasIntTwo(), CasCopyTree(y))));
      if (CasIsNumber(x) && CasIsNumber(y)) {
        CasFreeTree(z);
        CasFreeTree(e);
        return CasEvalComplex(CasNewBinary(kOpComplex, x, y));
      }
      CasFreeTree(x);
      CasFreeTree(y);
    } else if (found != nullptr) {
      CasFreeTree(found);
    }
  }
  return CasMakePower(z, e);
}

// Checks come before the dispatch, in order: result words, operands that aren't numbers, then zero
// to a negative power. Zero to the power zero passes them and gives 1 with an integer exponent.
CasNode* CasPowerNumbers(CasNode* base, CasNode* exponent) {
  if (Op(base) == kOpResultWord) return CasAbsorbIntoResultWord(exponent, base);
  if (Op(exponent) == kOpResultWord) return CasAbsorbIntoResultWord(base, exponent);
  if (!CasIsNumber(base) || !CasIsNumber(exponent)) return CasMakePower(base, exponent);
  if (CasIsZero(base) && CasIsRealNumber(exponent) && CasNumberSign(exponent) < 0) {
    CasFreeTree(base);
    CasFreeTree(exponent);
    return CasUnsignedInfinity();
  }
  switch (Op(exponent)) {
    case kOpInteger:
      if (Op(base) == kOpInteger) return CasIntegerPowerInteger(base, exponent);
      if (Op(base) == kOpFraction) return CasFractionPowerInteger(base, exponent);
      return CasPowerBySquaring(base, exponent);
    case kOpFraction: {
      bool flip = false;
      // With the complex flag clear, an odd denominator selects the real root. The base is made
      // positive and the sign returns only for an odd numerator: (-8)^(1/3) is -2, but (-8)^(2/3)
      // is 4.
      if (!CasGetKernelComplexFlag() && CasIsRealNumber(base) && CasIsNegativeNumber(base) &&
          BigIntTestBit(CasIntegerValue(SecondArg(exponent)), 0) != 0) {
        base = CasNegateNumber(base);
        flip = BigIntTestBit(CasIntegerValue(CasFirstArg(exponent)), 0) != 0;
      }
      CasNode* r;
      if (Op(base) == kOpInteger)
        r = CasIntegerPowerRational(base, exponent);
      else if (Op(base) == kOpReal)
        r = CasRealPowerNumber(base, CasNumberToReal(exponent));
      else if (Op(base) == kOpFraction)
        r = CasFractionPowerFraction(base, exponent);
      else
        r = CasComplexPowerFraction(base, exponent);
      return flip ? Times(CasIntMinusOne(), r) : r;
    }
    case kOpReal:
      if (Op(base) == kOpComplex) return CasComplexPowerByLog(CasApproximateTree(base), exponent);
      // A decimal exponent makes the whole power decimal, so even an exact integer base is
      // converted first.
      base = CasNumberToReal(base);
      if (Op(base) == kOpResultWord) return CasAbsorbIntoResultWord(exponent, base);
      return CasRealPowerNumber(base, exponent);
    default:
      // A decimal base, or a decimal real part in the exponent, leads to a numeric result;
      // otherwise the power is left unevaluated.
      if (Op(base) == kOpReal) return CasComplexPowerByLog(base, CasApproximateTree(exponent));
      if (Op(CasFirstArg(exponent)) == kOpReal) return CasComplexPowerByLog(CasApproximateTree(base), exponent);
      return CasMakePower(base, exponent);
  }
}

// Returns a list starting with 1. With realOnly it adds -1 for an even n and nothing else, since
// no other real roots exist.
CasNode* CasRootsOfUnity(const BigInt* n, uint32_t realOnly) {
  int32_t count = BigIntToInt16(n);  // beyond 16 bits: "Insufficient Memory"
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, CasIntOne());
  if (realOnly) {
    if (count % 2 == 0) CasAppendArg(list, CasIntMinusOne());
    return list;
  }
  for (int32_t k = 1; k < count; ++k) {
    CasBreakCheck();
    // The k-th root lies at angle 2πk/n. For n = 4 the angles π/2, π and 3π/2 give i, -1 and -i
    // after the leading 1.
    CasNode* theta = Times(CasMakeRational(BigIntFromInt32(2 * k), BigIntFromInt32(count)), CasPi());
    // The cosine takes its copy of theta before the sine consumes theta.
    CasNode* cosine = CasEvaluate(CasNewUnary(kOpCos, CasCopyTree(theta)));
    CasNode* root = CasAdd(cosine, Times(CasImaginaryUnit(), CasEvaluate(CasNewUnary(kOpSin, theta))));
    CasAppendArg(list, root);
  }
  return list;
}

// Gives 0 for anything but an integer of magnitude above 1; the sign is ignored. For 72 = 2^3·3^2
// the answer is 2.
int CasSmallestPrimeExponent(const CasNode* n) {
  if (Op(n) != kOpInteger || BigIntCompareMagnitudeU8(CasIntegerValue(n), 1) != 1) return 0;
  BigInt* cofactor = nullptr;
  CasNode* factors = CasTrialDivideTable(CasIntegerValue(n), &cofactor);
  // What the prime table leaves over counts as exponent 1 and isn't factored further. Zero means
  // no exponent has been seen yet, so the first pair replaces it.
  int smallest = BigIntCompareMagnitudeU8(cofactor, 1) == 1 ? 1 : 0;
  BigIntFree(cofactor);
  auto consider = [&smallest](const CasNode* pair) {
    int e = BigIntToInt32(CasIntegerValue(SecondArg(pair)));
    if (smallest == 0 || e < smallest) smallest = e;
  };
  if (CasFirstArg(factors) != nullptr) consider(CasFirstArg(factors));
  for (const CasArgCell* c = CasRestCells(factors); c != nullptr; c = CasCellNext(c)) consider(CasCellItem(c));
  CasFreeTree(factors);
  return smallest;
}

/*
 * Does arithmetic on fractions held as separate big integer numerators and denominators. Addition
 * and multiplication build an unreduced result and pass it to CasRatNormalize, except where a
 * denominator of 1 makes reduction unnecessary. Operands are consumed, so a value needed twice is
 * copied before its last use; only the comparison leaves its operands alone.
 */
#include "algebra/polynomial/terms/exact_fraction.h"

#include "algebra/numbers/integers/bigint_real.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/polynomial/terms/integer_gcd.h"

namespace {

bool IsOne(const BigInt* b) { return !BigIntIsNegative(b) && BigIntCompareMagnitudeU8(b, 1) == 0; }
bool Overflowed(const BigInt* b) { return BigIntState(b) == 4; }

BigInt* Product(const BigInt* x, const BigInt* y) { return BigIntMultiply(BigIntCopy(x), BigIntCopy(y)); }

}  // namespace

void CasRatNormalize(BigInt* n, BigInt* d, BigInt** outN, BigInt** outD) {
  if (BigIntIsZero(n) && !Overflowed(n)) {
    if (BigIntIsZero(d)) {
      *outN = n;
      *outD = d;
      return;
    }
    BigIntFree(d);
    *outN = n;
    *outD = BigIntFromByte(1);
    return;
  }
  if (Overflowed(n) || Overflowed(d)) {
    *outN = n;
    *outD = d;
    return;
  }
  BigInt* g = BigIntGcd(BigIntCopy(n), BigIntCopy(d));
  // The sign moves before the division: 6/−4 has gcd 2, becomes −6/4 and then −3/2.
  if (BigIntIsNegative(d)) {
    n = BigIntNegate(n);
    d = BigIntNegate(d);
  }
  BigInt* remainder = nullptr;
  // The first division gets a copy of g because the second one consumes g itself.
  n = BigIntDivMod(n, BigIntCopy(g), &remainder);
  BigIntFree(remainder);
  d = BigIntDivMod(d, g, &remainder);
  BigIntFree(remainder);
  *outN = n;
  *outD = d;
}

// Adding a multiple of b to a leaves their gcd unchanged, so a reduced a/b gives a reduced result.
void CasRatMulAdd(BigInt* a, BigInt* b, BigInt* c, BigInt** outN, BigInt** outD) {
  *outN = BigIntAdd(a, BigIntMultiply(c, BigIntCopy(b)));
  *outD = b;
}

void CasRatAdd(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** outN, BigInt** outD) {
  // A whole number plus a fraction swaps roles: 2/1 + 3/4 becomes (3 + 2·4)/4 = 11/4.
  if (IsOne(b)) {
    BigIntFree(b);
    CasRatMulAdd(c, d, a, outN, outD);
    return;
  }
  if (IsOne(d)) {
    BigIntFree(d);
    CasRatMulAdd(a, b, c, outN, outD);
    return;
  }
  if (BigIntCompare(b, d) != 0) {
    BigInt* n = BigIntAdd(BigIntMultiply(a, BigIntCopy(d)), BigIntMultiply(c, BigIntCopy(b)));
    CasRatNormalize(n, BigIntMultiply(b, d), outN, outD);
    return;
  }
  // Equal denominators need only the numerators added, but still a reduction: 1/6 + 1/6 = 2/6 =
  // 1/3.
  BigIntFree(d);
  CasRatNormalize(BigIntAdd(a, c), b, outN, outD);
}

void CasRatMultiply(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** outN, BigInt** outD) {
  CasRatNormalize(BigIntMultiply(a, c), BigIntMultiply(b, d), outN, outD);
}

int CasRatCompare(const BigInt* a, const BigInt* b, const BigInt* c, const BigInt* d) {
  BigInt* left = Product(a, d);
  BigInt* right = Product(c, b);
  int r = BigIntCompare(left, right);
  BigIntFree(left);
  BigIntFree(right);
  return r;
}

OBCD* CasRatToReal(OBCD* out, BigInt* n, BigInt* d, uint32_t* status) {
  OBCD x;
  BigIntToReal(&x, n, status);
  if (*status != 0) {
    BigIntFree(d);
    *out = x;
    return out;
  }
  OBCD y;
  uint32_t denominatorStatus = 0;
  BigIntToReal(&y, d, &denominatorStatus);
  if (denominatorStatus == 0) return CasRealDivideChecked(out, x, y, status);
  OBCD magnitude;
  OBCD ten;
  // When only the denominator fails to convert, a numerator below 10 in magnitude gives 0 with
  // status 0; otherwise the denominator's value and code are the result.
  if (CasRealLess(*CasRealAbs(&magnitude, x), *CasRealTen(&ten))) {
    *status = 0;
    return CasRealZero(out);
  }
  *status = denominatorStatus;
  *out = y;
  return out;
}

OBCD RationalToReal(BigInt* n, BigInt* d, uint32_t* status) {
  OBCD out;
  CasRatToReal(&out, n, d, status);
  return out;
}

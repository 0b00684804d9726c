// Residues of big integers modulo m.
#include "algebra/numbers/modular/modular_arithmetic.h"

#include "algebra/polynomial/terms/integer_gcd.h"

// Residues are built on one truncating division, and the sum, difference and product are formed in
// full before BigIntMod reduces them. Arguments are consumed, so m is copied whenever it is needed
// again.
BigInt* BigIntMod(BigInt* a, BigInt* m) {
  BigInt* remainder = nullptr;
  BigIntFree(BigIntDivMod(a, BigIntCopy(m), &remainder));
  if (BigIntIsNegative(remainder)) return BigIntAdd(m, remainder);
  BigIntFree(m);
  return remainder;
}

BigInt* BigIntModSymmetric(BigInt* a, BigInt* m) {
  BigInt* half = BigIntHalve(BigIntCopy(m));
  // With m = 7 the half is 3, so 4 becomes -3; with m = 6, 3 stays 3.
  bool above = BigIntCompare(a, half) == 1;
  BigIntFree(half);
  if (above) return BigIntSubtract(a, m);
  BigIntFree(m);
  return a;
}

BigInt* BigIntModAdd(BigInt* a, BigInt* b, BigInt* m) { return BigIntMod(BigIntAdd(a, b), m); }
BigInt* BigIntModSub(BigInt* a, BigInt* b, BigInt* m) { return BigIntMod(BigIntSubtract(a, b), m); }
BigInt* BigIntModMul(BigInt* a, BigInt* b, BigInt* m) { return BigIntMod(BigIntMultiply(a, b), m); }

BigInt* BigIntModInverse(BigInt* a, BigInt* m) {
  if (BigIntIsZero(a)) {
    BigIntFree(m);
    return a;
  }
  if (BigIntIsNegative(a)) a = BigIntAdd(BigIntCopy(m), a);
  BigInt* u = nullptr;
  BigInt* v = nullptr;
  BigIntFree(BigIntExtendedGcd(a, BigIntCopy(m), &u, &v));
  BigIntFree(v);
  // The coefficient u can be negative: for 3 modulo 7 it may be -2, which becomes 5.
  return BigIntMod(u, m);
}

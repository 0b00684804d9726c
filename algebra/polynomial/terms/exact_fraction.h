// Exact fractions held as two big integers (numerator n, denominator d). A
// normalised fraction has gcd(|n|, |d|) = 1 and d > 0; the value 0 is 0/1.
// Results come out through two out places; the big integers passed in are
// consumed unless stated.
#pragma once

#include <cstdint>

#include "algebra/numbers/integers/bigint.h"
#include "numbers/engine/bcd_records.h"

// Divides both by their gcd and moves the sign to the numerator. 0/d gives
// 0/1 (0/0 stays); values in the overflow state are handed out unchanged.
void CasRatNormalize(BigInt* n, BigInt* d, BigInt** outN, BigInt** outD);
// a/b + c/d (both normalised), normalised.
void CasRatAdd(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** outN, BigInt** outD);
// a/b + c as (a + c·b)/b, not normalised again.
void CasRatMulAdd(BigInt* a, BigInt* b, BigInt* c, BigInt** outN, BigInt** outD);
// (a·c)/(b·d), normalised.
void CasRatMultiply(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** outN, BigInt** outD);
// 0, 1 or 2 as a·d compares with c·b (the order of a/b and c/d for positive
// denominators); nothing is consumed.
int CasRatCompare(const BigInt* a, const BigInt* b, const BigInt* c, const BigInt* d);
// n/d as a decimal into *out; *status 0 or the kernel code of a part that
// did not convert.
OBCD* CasRatToReal(OBCD* out, BigInt* n, BigInt* d, uint32_t* status);

// The names under which the number code calls the same operations.
inline void RationalReduce(BigInt* n, BigInt* d, BigInt** outN, BigInt** outD) { CasRatNormalize(n, d, outN, outD); }
inline void RationalAdd(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** outN, BigInt** outD) {
  CasRatAdd(a, b, c, d, outN, outD);
}
inline void RationalMultiply(BigInt* a, BigInt* b, BigInt* c, BigInt* d, BigInt** outN, BigInt** outD) {
  CasRatMultiply(a, b, c, d, outN, outD);
}
inline int RationalCompare(const BigInt* a, const BigInt* b, const BigInt* c, const BigInt* d) {
  return CasRatCompare(a, b, c, d);
}
OBCD RationalToReal(BigInt* n, BigInt* d, uint32_t* status);

// Integer factorisation by trial division over the table of the 3512 primes
// below 32768, continued past the table for the prime test. A factor list is
// a list node of [prime, exponent] pairs (each a list of two integers) in
// increasing order of the prime; a cofactor left over is appended as
// [cofactor, 1] whether or not it is prime. Big integers passed in are not
// consumed unless stated.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

inline constexpr uint32_t kCasPrimeCount = 3512;
// Past the table, candidate divisors stop below this bound: beyond it the
// rest is appended unsplit (a product of two large primes would otherwise
// keep the search running for hours).
inline constexpr uint32_t kCasFactorSearchLimit = 10000000;

// The prime at index (0 is 2, 3511 is 32749); 0 above 3511.
uint32_t CasPrimeAt(uint32_t index);
// n (consumed) with every factor d removed; *pair receives [d, count], or
// nullptr when d does not divide n. The loop also ends once n is below d.
BigInt* CasDivideOut(BigInt* n, uint32_t d, CasNode** pair);
// The factor list of |n| over 2 and the primes 3 to 251; *cofactor receives
// what is left (1 when fully factored).
CasNode* CasTrialDivideSmall(const BigInt* n, BigInt** cofactor);
// CasTrialDivideSmall with a cofactor above 1 appended as [cofactor, 1].
CasNode* CasFactorSmallPrimes(const BigInt* n);
// The factor list of |n| over the whole prime table; *cofactor receives what
// is left (1 when fully factored).
CasNode* CasTrialDivideTable(const BigInt* n, BigInt** cofactor);
// CasTrialDivideTable with a cofactor above 1 appended as [cofactor, 1].
CasNode* CasFactorInteger(const BigInt* n);
// The factor list continued past the table with odd candidates that no prime
// up to 19 divides, up to the square root of what is left (and below
// kCasFactorSearchLimit), checking Break on every step. With the quick-test
// flag set the search ends at the first factor found past the table; the
// flag is read and cleared at the start.
CasNode* CasFactorBeyondTable(const BigInt* n);
void CasSetQuickFactorTest(uint32_t on);
uint32_t CasQuickFactorTest();
// floor(sqrt(c)) for c >= 0, through the decimal square root and then made
// exact; *status is non-zero (and the answer a copy of c) when c cannot be
// taken as a decimal.
BigInt* CasIntegerSqrtFloor(const BigInt* c, uint32_t* status);
// -1, 0 or 1 as n is below, equal to or above v.
int CasCompareBigWithInt16(const BigInt* n, int16_t v);

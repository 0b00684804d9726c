// Integer factorisation by trial division over the table of the 3512 primes
// below 32768. A factor list is a list node of [prime, exponent] pairs (each
// a list of two integers) in increasing order of the prime.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/bigint.h"

inline constexpr uint32_t kCasPrimeCount = 3512;

// The prime at index (0 is 2, 3511 is 32749); 0 above 3511.
uint32_t CasPrimeAt(uint32_t index);
// The factor list of |n| over the whole prime table; *cofactor receives what
// is left (1 when fully factored). n is not consumed.
CasNode* CasTrialDivideTable(const BigInt* n, BigInt** cofactor);
// CasTrialDivideTable with a cofactor above 1 appended as [cofactor, 1].
CasNode* CasFactorInteger(const BigInt* n);

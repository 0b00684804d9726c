// Numeric powers and roots: the power node builder and powers of two numbers.
#pragma once

#include "algebra/core/tree/node.h"

// The unevaluated power node base^exponent; consumes both.
CasNode* CasMakePower(CasNode* base, CasNode* exponent);
// base^exponent for two numbers; an exact root that does not come out
// stays an unevaluated power. Consumes both.
CasNode* CasPowerNumbers(CasNode* base, CasNode* exponent);
// The smallest exponent in the prime factorisation of |n| (n an integer
// above 1); 0 when n is not fully factored by the small primes.
int CasSmallestPrimeExponent(const CasNode* n);

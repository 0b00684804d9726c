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

#include "algebra/numbers/integers/bigint.h"
#include "numbers/obcd.h"

// Each operation below consumes its node operands.
CasNode* CasIntegerPowerInteger(CasNode* a, CasNode* b);
CasNode* CasIntegerPowerSmall(CasNode* a, uint8_t k);  // k 0..255; 0^0 is 1
CasNode* CasIntegerPowerRational(CasNode* a, CasNode* exponent);
// Takes one [prime, exponent] pair's share of a^(p/q) into the integer part
// and the radical product (both replaced).
void CasExtractRootFactor(const CasNode* pair, uint32_t p, uint32_t q, int exponentSign, CasNode** integerPart,
                          CasNode** radicals);
CasNode* CasMinusOnePower(CasNode* exponent);  // (-1)^(p/q), exponent a fraction
CasNode* CasFractionPowerInteger(CasNode* f, CasNode* n);
CasNode* CasFractionPowerFraction(CasNode* f, CasNode* e);
CasNode* CasComplexPowerFraction(CasNode* z, CasNode* e);
CasNode* CasPowerBySquaring(CasNode* x, CasNode* n);  // decimal or complex x
CasNode* CasRealPowerNumber(CasNode* x, CasNode* y);  // two decimal nodes
CasNode* CasRealPowerSigned(const OBCD& x, const OBCD& y);
// z^w = e^(w·ln z) in decimal, for numbers z and w (a complex result when
// the power leaves the reals); a zero z gives the plain power.
CasNode* CasComplexPowerByLog(CasNode* z, CasNode* w);
// The list of the n-th roots of unity (1 and, with realOnly, -1 for even n);
// n beyond 16 bits raises "Insufficient Memory". n is not consumed.
CasNode* CasRootsOfUnity(const BigInt* n, uint32_t realOnly);

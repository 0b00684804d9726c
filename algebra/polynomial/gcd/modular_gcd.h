// The gcd of two integer polynomials by their gcds modulo primes below
// 32768, joined by the Chinese remainder theorem and proved by exact
// division. The subresultant sequence of two polynomials of high degree (a
// squarefree test of degree 89 whose gcd is x^30 + x + 1) forms integers
// past the big integer's length on its way, where its remainders would
// turn to decimals; the gcd itself has small coefficients.
#pragma once

#include "algebra/core/tree/node.h"

// True when a and b, term lists of integers (only read) of degree ≥ 1, are
// shown to have no common factor of degree ≥ 1: their gcd modulo a prime
// that divides neither leading coefficient is 1. A common factor keeps its
// degree modulo such a prime (Gauss's lemma); false proves nothing.
bool CasIntTermsProvedCoprime(const CasNode* a, const CasNode* b);
// The primitive gcd of the primitive integer term lists a and b (only
// read; degree ≥ 1), with a positive leading coefficient, as a new term
// list; null when it is not found within the big integer's length.
CasNode* CasIntTermsModularGcd(const CasNode* a, const CasNode* b);

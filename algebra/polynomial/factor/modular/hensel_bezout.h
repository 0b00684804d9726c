// Lifting a Bézout relation and a univariate diophantine equation from a
// prime p to its power p^k, for the Hensel steps of factorisation. Term
// lists and the big-integer prime are consumed.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// s and t with s·a + t·b ≡ 1 (mod p^k) and deg s < deg b, starting from the
// extended gcd of a and b modulo p (assumed to be 1).
void CasHenselLiftBezout(CasNode* a, CasNode* b, BigInt* p, int16_t k, CasNode** s, CasNode** t);
// σ and τ with σ·B + τ·A ≡ x^m (mod p^k) and deg σ < deg A.
void CasUnivariateDiophantine(CasNode* A, CasNode* B, int16_t m, BigInt* p, int16_t k, CasNode** sigma,
                              CasNode** tau);

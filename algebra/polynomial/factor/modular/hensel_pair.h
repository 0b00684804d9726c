// Linear Hensel lifting of a modular factorisation f ≡ g·h (mod p) to a
// factorisation over the integers, with the leading-coefficient trick, and
// the recombination of modular factors whose products are lifted.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// g (consumed) times l·inverse(lc g) modulo m, in symmetric residues; l and
// m only read.
CasNode* CasModMatchLeadingCoefficient(CasNode* g, const BigInt* l, const BigInt* m);
// 1 when g0·h0 ≡ f (mod p) lifts to f = G·H over the integers, every
// coefficient below the bound B; G is primitive. f, B and p only read; g0
// and h0 consumed. On 0 the outputs are null.
int CasHenselLiftPair(const CasNode* f, CasNode* g0, CasNode* h0, const BigInt* bound, const BigInt* p, CasNode** G,
                      CasNode** H);
// Tries the subsets of the modular factors (at most 15, only read) whose
// degrees add up to target, masks in increasing order; 1 on the first pair
// that lifts, with G, H and its mask. With more than 15 factors only a
// linear target is tried, one modular factor at a time.
int CasRecombineFactors(const CasNode* f, const CasNode* factors, int16_t target, const BigInt* bound, const BigInt* p,
                        CasNode** G, CasNode** H, uint32_t* mask);

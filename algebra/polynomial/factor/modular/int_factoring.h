// Factorisation of univariate integer polynomials over the integers by the
// modular method: −1 and powers of x taken out, the substitution y = x^k,
// and the search for a factor of smallest degree by Berlekamp's method
// modulo a small prime, subset recombination and linear Hensel lifting up
// to the coefficient bound. The exact engine behind factor for one variable.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// A list of term lists whose product is f (consumed): −1 first for a
// negative leading coefficient, then x for each power of x, then the
// factors. *changed is left as the last work item set it.
CasNode* CasFactorIntTerms(CasNode* f, uint32_t substitute, uint32_t* changed);
// The degree of a factor g of f (only read) of smallest degree, not below
// minimum, with its cofactor h; 0 (and null outputs) when none was found.
int16_t CasFindSmallestFactor(const CasNode* f, int16_t minimum, CasNode** g, CasNode** h);
// The factors found by position over the candidate degrees, then the
// remaining cofactor; the result word 15 when the bound cannot be computed.
// *prime and *exponent receive p and the lifting exponent for 2·B·d. f
// consumed, d only read.
CasNode* CasFactorIntTermsModular(CasNode* f, BigInt** prime, int16_t* exponent, const BigInt* d);
// The prime (from 3 up, skipping those dividing d and bad ones) with the
// fewest modular factors among the few examined, its factor list (the first
// member times lc f) and the running set of subset degree sums; 0 and an
// empty list when no prime was good. f and d only read.
int32_t CasChoosePrime(const CasNode* f, CasNode** factors, std::vector<int16_t>* degrees, const BigInt* d);
// 1 when p divides lc f or f is not square-free modulo p (f, p only read).
int CasIsBadPrime(const CasNode* f, const BigInt* p);
int CasModIsNotSquareFree(const CasNode* f, const BigInt* p);

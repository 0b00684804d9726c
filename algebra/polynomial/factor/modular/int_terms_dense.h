// Dense working forms of integer term lists inside the factoring engine: the
// coefficients as an array indexed by degree, either big integers (any
// modulus, the integers) or 16-bit residues modulo a prime below 32768. The
// term-list functions convert at their boundary and do their loops here.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// Entry d holds the coefficient of x^d (owned; nullptr means 0). Kept trimmed
// by the functions below: no zero or null entry at the top.
using CasBigPoly = std::vector<BigInt*>;
// Entry d holds the residue (0..p-1) of x^d; trimmed the same way.
using CasResiduePoly = std::vector<int16_t>;

// Copies of the list's coefficients; raises 15 for a pair that is not
// integer/integer and 4 for a degree beyond 32767 or below 0. Only reads list.
CasBigPoly CasBigPolyFromTerms(const CasNode* list);
// A new term list of the non-zero entries; the entries are consumed and the
// array left empty.
CasNode* CasBigPolyToTerms(CasBigPoly& poly);
void CasBigPolyFree(CasBigPoly& poly);
void CasBigPolyTrim(CasBigPoly& poly);
// The degree of a trimmed array (-1 for 0).
inline int32_t CasBigPolyDegree(const CasBigPoly& poly) { return static_cast<int32_t>(poly.size()) - 1; }

// The residue 0..p-1 of an integer modulo p (1 < p < 32768; only read).
int16_t CasResidueOf(const BigInt* value, int16_t p);
// Residues modulo p of the list's coefficients (list only read).
CasResiduePoly CasResiduesFromTerms(const CasNode* list, int16_t p);
CasNode* CasResiduesToTerms(const CasResiduePoly& poly);
void CasResiduesTrim(CasResiduePoly& poly);
inline int32_t CasResiduesDegree(const CasResiduePoly& poly) { return static_cast<int32_t>(poly.size()) - 1; }
// a·b over Z/p, trimmed.
CasResiduePoly CasResiduesMultiply(const CasResiduePoly& a, const CasResiduePoly& b, int16_t p);
// a mod b over Z/p (b non-empty, its leading residue invertible): a becomes
// the remainder, the quotient is answered.
CasResiduePoly CasResiduesDivide(CasResiduePoly& a, const CasResiduePoly& b, int16_t p);
// The polynomial times the inverse of its leading residue, in place.
void CasResiduesMonic(CasResiduePoly& poly, int16_t p);
// The monic gcd over Z/p (1 for two coprime polynomials, 0 for two zeros).
CasResiduePoly CasResiduesGcd(CasResiduePoly a, CasResiduePoly b, int16_t p);

// The prime p as a 16-bit value when 1 < p <= 32767, else 0 (p only read).
int16_t CasSmallModulus(const BigInt* p);

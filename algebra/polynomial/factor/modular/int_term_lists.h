// Integer term lists: polynomial term lists (term_lists.h) whose degrees and
// coefficients are all integer nodes, the arithmetic of factorisation over
// the integers. Their accessors, ring operations and reduction of the
// coefficients modulo m. Lists are consumed unless a comment says otherwise;
// big-integer degrees are borrowed; a modulus passed as a big integer is
// consumed. A pair that is not integer/integer raises 15 ("Overflow"); a
// degree beyond 32767 raises 4 ("Insufficient Memory").
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "algebra/numbers/integers/bigint.h"

// [[0, 1]].
CasNode* CasIntTermsOne();
// The first pair's coefficient and degree (borrowed) and the cell after it;
// the list is non-empty and only read.
CasArgCell* CasIntTermsFirst(const CasNode* list, BigInt** coefficient, BigInt** degree);
// The same for the pair of cell; 0 when given 0.
CasArgCell* CasIntTermsNext(const CasArgCell* cell, BigInt** coefficient, BigInt** degree);
// The 16-bit degree (0 for the empty list); list only read.
int16_t CasIntTermsDegree(const CasNode* list);
// A copy of the leading coefficient, 0 for the empty list; list only read.
BigInt* CasIntTermsLeadingCoefficient(const CasNode* list);
// The leading coefficient replaced (c freed for the empty list).
CasNode* CasIntTermsSetLeadingCoefficient(CasNode* list, BigInt* c);
// Copies of the coefficient at a degree (0 when absent); list only read.
BigInt* CasIntTermsCoefficient(const CasNode* list, int16_t degree);
BigInt* CasIntTermsCoefficientBig(const CasNode* list, const BigInt* degree);
// The coefficient at a degree set by the setting rules (a zero removes the
// pair); the list is changed in place and c consumed.
void CasIntTermsSetCoefficient(CasNode* list, int16_t degree, BigInt* c);
void CasIntTermsSetCoefficientBig(CasNode* list, const BigInt* degree, BigInt* c);
// A non-zero value added to the coefficient at degree; a zero value is freed.
void CasIntTermsAddToCoefficient(CasNode* list, const BigInt* degree, BigInt* value);

// b + a (a empty: b; b empty: a).
CasNode* CasIntTermsAdd(CasNode* a, CasNode* b);
// a + b·c and a − b·c; an empty b or c leaves a.
CasNode* CasIntTermsAddProduct(CasNode* a, CasNode* b, CasNode* c);
CasNode* CasIntTermsSubtractProduct(CasNode* a, CasNode* b, CasNode* c);
// a·b; an empty factor is the product.
CasNode* CasIntTermsMultiply(CasNode* a, CasNode* b);
// a·b with every product of two coefficients reduced modulo m; the sum of
// such products at one degree is not reduced again.
CasNode* CasIntTermsMultiplyMod(CasNode* a, CasNode* b, BigInt* m);
// Every coefficient multiplied by the integer q, or divided by it with the
// quotient truncated (exact where it is used); q only read.
CasNode* CasIntTermsScaleBig(CasNode* list, const BigInt* q);
CasNode* CasIntTermsDivideBig(CasNode* list, const BigInt* q);
// Every coefficient replaced by its residue in 0..m-1 (zeros drop out).
CasNode* CasIntTermsReduceMod(CasNode* list, BigInt* m);
// Every coefficient c (in 0..m-1) above floor(m/2) replaced by c − m.
CasNode* CasIntTermsSymmetricMod(CasNode* list, BigInt* m);
// Every coefficient c replaced by (c·factor) modulo m, for numeric
// coefficients; factor and the integer node modulus are consumed.
CasNode* CasTermsScaleMod(CasNode* list, CasNode* factor, CasNode* modulus);
// Entries 0..d−1 set to 0 (d the degree), then each coefficient, as 16 bits,
// at its degree; list only read, out has room for d + 1 entries.
void CasIntTermsToVector(const CasNode* list, int16_t* out);

// In place: every coefficient negated; 1 when the leading one is negative.
CasNode* CasIntTermsNegate(CasNode* list);
int CasIntTermsLeadingNegative(const CasNode* list);
// In place: every degree multiplied by k, divided by k, lowered by k.
CasNode* CasIntTermsScaleDegrees(CasNode* list, int16_t k);
CasNode* CasIntTermsDivideDegrees(CasNode* list, int16_t k);
CasNode* CasIntTermsShiftDegrees(CasNode* list, int16_t k);

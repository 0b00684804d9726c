// Second-order recurrences of rSolve in the letter a, with the values A1 at
// n₀ and A2 at n₀ + 1 (n₀ = 0 for startsAtZero 1, else 1); an unspecified
// value is the initial name itself. Form 6: aₙ₊₂ + P·aₙ₊₁ + Q·aₙ + R = 0
// with constant P, Q, R; form 10: aₙ₊₂ = c·aₙ₊₁^e1·aₙ^e0. Arguments are
// consumed unless const.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The form of the right side s of aₙ₊₂ (only read): 6 (P, Q, R), 10 (e1,
// e0, c) or 0.
int CasRSolveClassifySecondOrder(const CasNode* s, CasNode** out1, CasNode** out2, CasNode** out3);
// {aₙ = …} for form 6, every case of the characteristic roots.
CasNode* CasRSolveLinearSecond(CasNode* p, CasNode* q, CasNode* r, CasNode* a1, CasNode* a2, uint32_t startsAtZero);
// {aₙ = …} for form 10 through logarithms, or the empty list.
CasNode* CasRSolveProductSecond(CasNode* e1, CasNode* e0, CasNode* c, CasNode* a1, CasNode* a2,
                                uint32_t startsAtZero);
// A relation (difference, consumed) holding only aₙ, aₙ₊₁ or aₙ₊₂ (which
// 0, 1, 2): {aₙ = …} in the caller's letter, or a result word (16 when a
// given value disagrees with the formula).
CasNode* CasRSolveExplicitSecond(CasNode* r, const CasNode* a1, const CasNode* a2, int lowIndex, int hasValue1,
                                 int hasValue2, int which, int letter);
// 1 when the two values satisfy the first-order relation r (only read).
int CasRSolveCheckTwoValues(const CasNode* r, const CasNode* a1, const CasNode* a2, uint32_t startsAtZero);

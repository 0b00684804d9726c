// First-order recurrences aₙ₊₁ = s of rSolve: the classifiers of the right
// side s and the closed forms of each form, from the initial value A given
// at n = 0 (startsAtZero 1) or n = 1 (startsAtZero 0). The relation is in
// the letter a. Forms: 1 aₙ + q(n); 2 p(n)·aₙ; 3 p·aₙ + c; 4 p·aₙ + e·Bⁿ;
// 5 p·aₙ + l·n + c; 8 (α·aₙ + β)/(γ·aₙ + δ); 9 c·aₙᵏ; 0 not recognised.
// Every method answers {aₙ = …} or the empty list; arguments are consumed
// unless const, outputs are new trees (null when not set).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The first power (c·aₙ)ᵏ (or of aₙ₊₁) with c positive and not 1, as the
// unevaluated product aₙᵏ·cᵏ.
CasNode* CasRSolveSplitScaledPower(CasNode* expression);

int CasRSolveClassifySum(const CasNode* sum, CasNode** out1, CasNode** out2, CasNode** out3);
int CasRSolveClassifyProduct(const CasNode* product, CasNode** out1, CasNode** out2, CasNode** out3, CasNode** out4);
int CasRSolveClassifyPower(const CasNode* power, CasNode** out1, CasNode** out2);
// 1 when x is p·aₙ + q with p and q free of aₙ.
int CasRSolveSplitLinear(const CasNode* x, CasNode** p, CasNode** q);
// 1 when the product term is c·Bⁿ⁺ᵏ (added to *e, Bⁿ recorded in *g).
int CasRSolveMatchExponential(const CasNode* term, CasNode** e, CasNode** g);

CasNode* CasRSolveSummation(CasNode* q, CasNode* a, uint32_t startsAtZero);
CasNode* CasRSolveTelescopeProduct(CasNode* p, CasNode* a, uint32_t startsAtZero);
CasNode* CasRSolveAffine(CasNode* p, CasNode* c, CasNode* a, uint32_t startsAtZero);
CasNode* CasRSolveAffineExponential(CasNode* p, CasNode* e, CasNode* base, CasNode* a, uint32_t startsAtZero);
CasNode* CasRSolveAffineLinear(CasNode* p, CasNode* l, CasNode* c, CasNode* a, uint32_t startsAtZero);
CasNode* CasRSolveMobius(CasNode* alpha, CasNode* beta, CasNode* gamma, CasNode* delta, CasNode* a,
                         uint32_t startsAtZero);
CasNode* CasRSolvePowerMap(CasNode* k, CasNode* c, CasNode* a, uint32_t startsAtZero);

// A relation r (difference, consumed) holding only aₙ₊₁ (which 1) or only aₙ
// (which 0): {aₙ = …} in the caller's letter (0 a, 1 b, 2 c), or a result
// word (16 when the given value disagrees).
CasNode* CasRSolveExplicitFirst(CasNode* r, const CasNode* value, int index, int hasValue, int which, int letter);

// The index variable of a Σ or Π over q (only read).
CasNode* CasRSolvePickIndexName(const CasNode* q);
CasNode* CasRSolveSeparatePowers(CasNode* expression);
CasNode* CasRSolveMergePower(CasNode* expression, CasNode* power);
int CasRSolveClearBaseDenominators(CasNode** slot);

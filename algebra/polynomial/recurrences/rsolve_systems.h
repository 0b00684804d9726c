// Coupled systems of two first-order recurrences aₙ₊₁ = α1·aₙ + β1·bₙ + γ1,
// bₙ₊₁ = α2·aₙ + β2·bₙ + γ2 with constant coefficients and the values A, B
// at n₀ (0 for startsAtZero 1, else 1): {aₙ = …, bₙ = …} or the empty list.
// Arguments are consumed unless const.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 7 (γ = 0), 11 (γ ≠ 0) or 0 when the right side (only read) is not linear.
int CasRSolveClassifySystemSide(const CasNode* s, CasNode** alpha, CasNode** beta, CasNode** gamma);
CasNode* CasRSolveSystemHomogeneous(CasNode* alpha1, CasNode* beta1, CasNode* alpha2, CasNode* beta2, CasNode* a,
                                    CasNode* b, uint32_t startsAtZero);
CasNode* CasRSolveSystemAffine(CasNode* alpha1, CasNode* beta1, CasNode* alpha2, CasNode* beta2, CasNode* gamma1,
                               CasNode* gamma2, CasNode* a, CasNode* b, uint32_t startsAtZero);

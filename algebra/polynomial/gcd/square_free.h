// Degree, square-free decomposition (Yun's method over exact polynomial
// gcds), content and primitive part of multivariate polynomials, and the
// quotient normal form. Trees are consumed unless stated.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

inline constexpr int32_t kCasDegreeOfZero = -32767;
inline constexpr int32_t kCasDegreeCap = 32767;

// The degree of e in x (neither consumed); -32767 for 0, capped at 32767.
int32_t CasDegree(const CasNode* e, const CasNode* x);
// The kernel of e of lowest degree (first in canonical order on a tie), a
// new tree; null when e has no kernel. e is only read.
CasNode* CasMainKernel(const CasNode* e);
CasNode* CasSquareFreeFactor(CasNode* p, CasNode* x);
CasNode* CasSquareFreeExpression(CasNode* e);
CasNode* CasPrimitivePartIn(CasNode* e, const CasNode* x, CasNode** content, uint32_t noExpand);
CasNode* CasContentAndPrimitive(CasNode* e, CasNode** content, uint32_t noExpand);
CasNode* CasSquareFreeNormalize(CasNode* e);

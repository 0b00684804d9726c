// The equation manipulation commands (exchange 46, getLeft 47, getRight 48,
// absExpand 49, andConnect 50, arrange 51, replace 52, rewrite 53,
// eliminate 54, invert 114) and the substitution of a list of equations.
// Handlers consume their node; failures are result words.
#pragma once

#include "algebra/core/tree/node.h"

CasNode* CasEvalExchange(CasNode* node);
CasNode* CasEvalGetLeft(CasNode* node);
CasNode* CasEvalGetRight(CasNode* node);
CasNode* CasEvalAbsExpand(CasNode* node);
CasNode* CasEvalAndConnect(CasNode* node);
CasNode* CasEvalArrange(CasNode* node);
CasNode* CasEvalReplace(CasNode* node);
CasNode* CasEvalRewrite(CasNode* node);
CasNode* CasEvalEliminate(CasNode* node);
CasNode* CasEvalInvert(CasNode* node);

// expr (consumed) with every equation var = value of the list (or single
// equation, only read) applied in order.
CasNode* CasSubstituteEquations(CasNode* expr, const CasNode* equations);
// Every variable replaced by its stored value for as long as that changes it.
CasNode* CasSubstituteStoredValues(CasNode* x);
// The modulus relation r (consumed) split into its two cases.
CasNode* CasAbsExpand(CasNode* r);
// 1 for abs(u) and for u^(1/2) with a non-constant base.
int CasIsAbsLike(const CasNode* node);
// CasSign of an evaluated copy.
int CasEvaluatedSign(const CasNode* node);

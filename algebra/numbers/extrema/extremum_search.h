// Folder algebra/numbers/extrema: fMin and fMax — candidates (poles,
// breakpoints, critical points, interval ends), their exact values and
// comparison, and the numeric search of the statistics engine where the
// analysis cannot decide. Like every kernel folder it may call any other
// folder of the kernel (its libraries call each other both ways) and the
// number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
// fMin and fMax: the minimum or maximum of an expression in one variable
// over an interval, with the locations where it is reached. The search is
// analytic (poles, breakpoints, critical points, the interval ends, compared
// exactly) and hands every step it cannot decide to the numeric search of
// the statistics engine. isMin is 1 for fMin, 0 for fMax.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Handlers of fMin (opcode 199) and fMax (opcode 200).
CasNode* CasEvalFMin(CasNode* node);
CasNode* CasEvalFMax(CasNode* node);
// The engine: {MinValue = v, var = location, ...}, {expr} or a result word.
// Consumes node.
CasNode* CasExtremum(CasNode* node, int isMin);
// expr | cond turned into the bounds of the node (arguments 3 and 4).
CasNode* CasApplyExtremumCondition(CasNode* node);
// The bounds tightened by the conditions var < c, c < var, ... joined by
// and; other conditions are ignored. Consumes cond and the replaced bounds.
void CasBoundsFromCondition(CasNode* cond, const CasNode* var, CasNode** lower, CasNode** upper);
// The expressions whose zeros are breakpoints of expr (powers, logarithms,
// inverse functions) appended to *list. 0, or 1 when the expression cannot
// be examined (the search then goes numeric).
int32_t CasCollectBreakpoints(const CasNode* expr, const CasNode* var, const CasNode* lower, uint32_t complexFlag,
                              CasNode** list);
// The numeric search with precision n (1 to 9); nothing is consumed.
CasNode* CasExtremumNumeric(const CasNode* expr, const CasNode* var, const CasNode* lower, const CasNode* upper,
                            int32_t n, int isMin);
// The variable node "MinValue" (isMin 1) or "MaxValue".
CasNode* CasExtremumValueName(int isMin);

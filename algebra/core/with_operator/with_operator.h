// Folder algebra/core/with_operator: the with-operator | — an expression
// evaluated under conditions, the conditions' checks and the rewrites it
// applies. Like every kernel folder it may call any other folder of the
// kernel (its libraries call each other both ways) and the number, storage
// and platform layers; it reaches the layers above the kernel only through
// hooks.
//
// The with-operator | (opcode 79): an expression evaluated under
// conditions. Equations substitute; inequalities let the kernel use the
// sign of a variable, first as sign attributes set before the expression is
// evaluated (CasPrepareWith, declared with the variable services), then by
// rewriting abs, signum, arg, powers and logarithms whose sign is provable.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handler, arguments evaluated; consumes the node.
CasNode* CasEvalWith(CasNode* with);
// expr (consumed) with the equation v = w (only read) applied.
CasNode* CasWithEquation(CasNode* expr, const CasNode* equation);
// expr (consumed) rewritten under one inequality or ≠ condition (only read).
CasNode* CasWithCondition(CasNode* expr, const CasNode* relation);
// 1 when x op 0 (op one of <, >, ≤, ≥) is shown to hold under the condition.
int CasProvableUnder(const CasNode* x, const CasNode* condition, uint8_t op);
int CasIsRealUnder(const CasNode* x, const CasNode* condition);
int CasMayBeNonRealUnder(const CasNode* x, const CasNode* condition);
// A new list of the conditions in lists and and nodes, each relation turned
// so that a variable stands on the left where it stood on the right.
CasNode* CasCollectConditions(const CasNode* condition);
// Sign attributes on the variables of e from the inequality.
void CasApplyAssumption(CasNode* e, const CasNode* inequality);
// (l - r) op 0, with < and ≤ turned into (r - l) > 0 and (r - l) ≥ 0.
CasNode* CasConditionToZeroForm(const CasNode* relation);
int CasSameCondition(const CasNode* a, const CasNode* b);

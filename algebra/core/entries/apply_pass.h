// The apply command (179) and the apply pass: an expression holding apply is
// prepared instead of evaluated — the answer put in, nested applies made
// flat, every apply evaluated fully from the outside in, hold and release
// scopes run and the parser's raw operators brought into normal form; the
// rest keeps the form it was typed in.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// Consumes tree; *isCondition (when given) is 1 when the result is a
// relation or a logical expression.
CasNode* CasApplyPass(CasNode* tree, uint8_t* isCondition = nullptr);
// The handler of an apply node: error 45 unless it has one argument.
CasNode* CasEvalApply(CasNode* apply);
// The full evaluation of an apply argument (consumed).
CasNode* CasApplyEvaluate(CasNode* tree);
// The first apply node in pre-order, or nullptr; held values, user-function
// calls and nodes below opcode 12 other than lists are not entered.
CasNode* CasFindApply(CasNode* tree);
// Every subtree equal to old replaced by a copy of replacement (not searched
// again); 1 when something was replaced. Only reads old and replacement.
uint32_t CasReplaceEqualSubtrees(CasNode** tree, const CasNode* old, const CasNode* replacement);
// Runs hold, apply and release nodes bottom-up.
CasNode* CasApplyPassWalk(CasNode* node);
// Square roots, negative-denominator fractions, subtractions and relations
// inside sums brought into the kernel's normal form, bottom-up.
CasNode* CasNormalizeRawOperators(CasNode* node);

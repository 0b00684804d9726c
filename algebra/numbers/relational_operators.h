// The handlers of the relational operators (=, <, >, <=, >=, not equal). A
// relation that holds or cannot be decided stays a relation; one proven
// false becomes "No Solution". Relations between strings are decided to
// true or "No Solution".
#pragma once

#include "algebra/core/tree/node.h"

// 0 when the two sides may be compared, else the error word 43 (new node).
CasNode* CasCheckComparableOperands(const CasNode* a, const CasNode* b);
// 0 equal, 1 a greater, 2 a less, 3 undecided.
int CasCompareForRelation(const CasNode* a, const CasNode* b);

CasNode* CasEvalEquation(CasNode* node);
CasNode* CasEvalInequality(CasNode* node);
CasNode* CasEvalNotEqual(CasNode* node);

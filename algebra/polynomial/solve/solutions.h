// Candidate solutions of solve: checked against the equation (numerically
// and exactly, with the denominator test and the conditions), periodic
// families merged, ordered and their integer constants renumbered from 1.
// Arguments are consumed unless a comment says otherwise; variables are read.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The candidates that satisfy expression = 0 and the conditions, or a
// result word carrying an error met on the way. check 0 runs only the
// Real-mode and condition tests.
CasNode* CasCheckSolutions(CasNode* expression, const CasNode* variable, CasNode* candidates, CasNode* conditions,
                           uint32_t check);
// The list merged, ordered and renumbered; a non-list is returned.
CasNode* CasTidySolutions(CasNode* list);
// The list with its integer constants renumbered from 1; with halfperiod
// one constant stands for all and families half a period apart merge.
CasNode* CasRenumberConstn(CasNode* list, uint32_t halfperiod);
// 1 when the new periodic solution *s was merged into *list (the list
// replaced, or *s freed), else 0.
int CasMergeFamily(CasNode** list, CasNode** s);
// The tree with the integer constant c (read) given the counter's value as
// its index when the tree holds it; the counter is left alone.
CasNode* CasRenameConstn(CasNode* tree, const CasNode* c);
// Reals below 1E-5 in magnitude replaced by 0, recursively.
CasNode* CasFlushTinyReals(CasNode* tree);
// The tree (by address) sampled at constn = 0..100: 0 when every sample
// vanishes, 1 when a real sample does not, else unchanged. condition (read)
// may be null.
void CasSampleIntegerParameter(CasNode** tree, const CasNode* condition, uint32_t inner);
// The product of the denominators of the terms of the expanded expression
// (only read); 1 when it is not a sum.
CasNode* CasDenominatorProduct(const CasNode* expression);

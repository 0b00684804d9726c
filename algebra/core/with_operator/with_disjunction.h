// A condition after | that is not one relation or a conjunction of them:
// an or, a not, an xor, anywhere in its and/list structure. It is brought
// to a disjunction of conjunctions of relations; the expression is taken
// under each conjunction as under an and, and what the conjunctions leave
// is joined again.
#pragma once

#include "algebra/core/tree/node.h"

// 1 when the condition holds an or, not or xor node in its and/list
// structure (relations are not entered).
int CasIsCompoundCondition(const CasNode* condition);
// e (consumed) under the compound condition (only read); under(e, c)
// applies one conjunction c (consumed) to e (consumed) as the handler of |
// does. The answer is the solutions of e that some conjunction keeps, No
// Solution when none does, one answer all conjunctions agree on, or else
// e | condition kept whole, so that a condition the kernel cannot apply is
// still shown.
CasNode* CasWithCompoundCondition(CasNode* e, const CasNode* condition, CasNode* (*under)(CasNode* e, CasNode* c));

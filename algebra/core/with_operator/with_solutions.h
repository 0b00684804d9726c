// Solutions under a condition after |: solutions x = c under an equation
// x = a are kept or dropped (not rewritten into c = a), and solution
// ranges of x under an inequality in x become their intersection with it.
#pragma once

#include "algebra/core/tree/node.h"

// 1 for a solution x = c whose value holds no variable, const, constn or
// relation: a condition in x can be judged at it.
int CasIsValueSolution(const CasNode* s);
// 1 when e is value solutions of the variable v: v = c, a point of a
// system {x = a, y = b} naming v, or a non-empty list of either.
int CasIsValueSolutionsOf(const CasNode* e, const CasNode* v);
// The value solutions e (consumed) that the equation v = w (only read)
// keeps: each judged by c = w, c its value of v; No Solution when none is
// kept. nullptr (e untouched) when e is not value solutions of v or a
// judgement is undecided.
CasNode* CasSolutionsUnderEquation(CasNode* e, const CasNode* equation);
// A solution range e (a relation between the variable of r and a number,
// or an and of such; consumed) under the inequality r (only read): their
// conjunction, No Solution when it is false, written as solve writes
// ranges (a < x, not x > a) when e was. nullptr (e untouched) when e is no
// such range.
CasNode* CasRangeUnderInequality(CasNode* e, const CasNode* r);

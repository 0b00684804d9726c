// The solution sets of the solver as the integration code uses them: the
// real solve of a relation, the complement of a solution set and the test of
// a solution together with a range. Each consumes its tree arguments.
#pragma once

#include "algebra/core/tree/node.h"

// The solutions of the equation or inequality in var with complex results
// off, as solve's list (relations in var; constn for periodic families);
// null when solve gives no list (No Solution, an error word or the
// unevaluated command).
CasNode* CasSolveReal(CasNode* relation, const CasNode* var);
// The complement of a solution list: the list of one element, the negation
// of the elements joined by or; null for anything but a non-empty list.
CasNode* CasSolutionComplement(CasNode* solutions);
// The solution and the range joined by and and evaluated: the result word
// false (297) when they cannot hold together, else the combined condition.
CasNode* CasSolutionAndRange(CasNode* solution, CasNode* range);

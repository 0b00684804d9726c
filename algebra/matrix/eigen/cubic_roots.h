// The roots of a cubic as the solver returns them, completed: a double root
// put last, Cardano's formula when the solver left the cubic unsolved, and
// the cleaning of numerical roots. Root lists hold equations x = r.
#pragma once

#include "algebra/core/tree/node.h"

// The root list s from CasSolve completed for the cubic p in x (s and p
// consumed, x only read); nullptr for an empty or missing list.
CasNode* CasCompleteCubicRoots(CasNode* s, CasNode* p, const CasNode* x);
// The roots of the cubic whose Cardano term u vanished: t = -a/3, s the
// first solution of 8X^3 - t^3 - c = 0; t - 2s and t + s ∓ s·i·√3,
// approximated. a and c consumed. A result word or empty list from the
// solver is answered as it is.
CasNode* CasCubicTripleCase(CasNode* a, CasNode* c, const CasNode* x);
// Real and imaginary parts below 1e-10 set to zero where p (consumed) still
// vanishes within 1e-10 at the cleaned root; consumes and answers s.
CasNode* CasCleanRoots(CasNode* s, CasNode* p, const CasNode* x);

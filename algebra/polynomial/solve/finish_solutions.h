// The finisher of solution lists that solve and dSolve share.
#pragma once

#include "algebra/core/tree/node.h"
#include "algebra/polynomial/solve/solutions.h"

// Result words carrying error 17 dropped, families with integer constants
// merged, the rest in solve's canonical order and renumbered (a non-list is
// returned unchanged): solve's tidying of its candidate list. Consumes the
// list.
inline CasNode* CasFinishSolutions(CasNode* list) { return CasTidySolutions(list); }

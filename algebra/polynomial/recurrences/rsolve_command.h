// The rSolve command (opcode 197): closed forms of sequences aₙ, bₙ, cₙ in
// the index n from a first-order recurrence with one initial condition, a
// second-order recurrence with two, or a system of two first-order
// recurrences with one condition each. Unsolvable recurrences come back as
// {the recurrence}; wrong arguments as the result words 43 and 45.
#pragma once

#include "algebra/core/tree/node.h"

// The handler: consumes the node.
CasNode* CasRSolve(CasNode* node);

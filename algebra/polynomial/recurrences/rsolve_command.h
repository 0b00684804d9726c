// Folder algebra/polynomial/recurrences: rSolve — closed forms of first- and
// second-order recurrences and of systems of two, with the sequence names
// and their relabelling. Like every kernel folder it may call any other
// folder of the kernel (its libraries call each other both ways) and the
// number, storage and platform layers; it reaches the layers above the
// kernel only through hooks.
//
// The rSolve command (opcode 197): closed forms of sequences aₙ, bₙ, cₙ in
// the index n from a first-order recurrence with one initial condition, a
// second-order recurrence with two, or a system of two first-order
// recurrences with one condition each. Unsolvable recurrences come back as
// {the recurrence}; wrong arguments as the result words 43 and 45.
#pragma once

#include "algebra/core/tree/node.h"

// The handler: consumes the node.
CasNode* CasRSolve(CasNode* node);

// The solve command (opcode 66) and its worker.
#pragma once

#include "algebra/core/tree/node.h"

// The handler of opcode 66; consumes the node.
CasNode* CasEvalSolve(CasNode* node);
// Completes and checks the arguments of a solve node (consumed) and solves
// it. *mode is 1 for the command and the systems code, 0 for judge; on
// return it is 1 when some part of the problem was left unsolved.
CasNode* CasSolveCommand(CasNode* node, int* mode);
// One equation, inequality, not-equal or and / or combination of a solve
// node (consumed): the candidate solutions; lists go to the systems code.
CasNode* CasSolveDispatch(CasNode* node, int* cannotSolve);

// Completing and checking the arguments of a command node when it is
// parsed: how many each command accepts, which must be variables, which
// defaults are appended, and which variables are bound so that they stay
// symbolic while the command is evaluated (scoped, as 117(C', V) with the
// first argument wrapped in 116(A, V), or global, in the bound-names table).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// args (an argument-list node, consumed) becomes the node of op with its
// arguments checked and completed; a wrong count gives result word 45, an
// argument of the wrong kind 43.
CasNode* ExprBuildCommand(uint8_t op, CasNode* args, uint8_t checkCount);
// Appends the variable x to the node's arguments.
CasNode* ExprAppendX(CasNode* list);
// The scope form 117(cmd with first argument 116(A, vars), copy of vars) in
// parse mode 0 (vars, a variable or a list of them, marked final); in parse
// modes 1 and 2 cmd unchanged (vars freed).
CasNode* ExprBindWithVariables(CasNode* cmd, CasNode* vars);
// A dSolve node of a two-equation system: its conditions brought into two
// pairs of one condition on x and one function value (seven arguments), a
// result word, or the node unchanged.
CasNode* ExprOrderSystemConditions(CasNode* cmd);

// Folder algebra/calculus/derivatives: the symbolic derivative (diff and the
// derivative routines every calculus command calls, with the chain rule and
// the derivative marks), the common-denominator rewrite of derivatives and
// the factorial n!. Like every kernel folder it may call any other folder of
// the kernel (its libraries call each other both ways) and the number,
// storage and platform layers; it reaches the layers above the kernel only
// through hooks.
//
// The symbolic derivative: the handler of diff (opcode 34) and the
// derivative routines every calculus command uses. The routines consume the
// tree they are given; the variable is only read.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The handler of diff: CasDiffNode of the node.
CasNode* CasDiffCommand(CasNode* node);
// The whole diff evaluation: list and one-row matrix mapping, order and point
// checks, then CasDiffApply. Consumes node.
CasNode* CasDiffNode(CasNode* node);
// The node's expression differentiated order times with respect to its
// variable and evaluated at the point (when not null); the node and its
// other arguments are freed.
CasNode* CasDiffApply(CasNode* node, const CasNode* point, int16_t order);
// d tree / d x.
CasNode* CasDerivative(CasNode* tree, const CasNode* x);
// CasDerivative with the limit mark set for the call.
CasNode* CasDerivativeForLimit(CasNode* tree, const CasNode* x);
// The restricted derivative of polynomial work: no chain rule and no held
// derivatives; functions, relations and commands count as constants.
CasNode* CasPolyDerivative(CasNode* tree, const CasNode* x);
// CasPolyDerivative applied n times; n below 1 returns the tree unchanged.
CasNode* CasPolyDerivativeN(CasNode* tree, const CasNode* x, int32_t n);

// Folder algebra/calculus/limits: lim and the internal limit entry — series,
// the quotient rule, structure, special functions, sums, products and powers
// at a point, one-sided domains, and the singular points the graph windows
// ask for. Like every kernel folder it may call any other folder of the
// kernel (its libraries call each other both ways) and the number, storage
// and platform layers; it reaches the layers above the kernel only through
// hooks.
//
// The limit services the kernel's point evaluation asks of the calculus
// layer: the value of a lim node, and which side of a point the expression
// is defined on.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The node lim(expression, variable, point [, direction]), the direction
// left out when it is 0; the expression is consumed, the rest copied.
CasNode* CasNewLimNode(CasNode* expression, const CasNode* variable, const CasNode* point, int32_t direction);
// The value of lim(expression, variable, value [, direction]) (consumed):
// the limit, an error word, or the lim node left unevaluated.
CasNode* CasLimitValue(CasNode* limit);
// Non-zero when the expression leaves its domain on the given side (0 or 1,
// an integer node) of the value. The nodes are only read.
uint32_t CasOneSidedDomainTest(const CasNode* expression, const CasNode* variable, const CasNode* value,
                               const CasNode* side);

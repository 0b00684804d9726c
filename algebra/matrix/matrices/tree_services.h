// Services of the matrix and list layer that the kernel's elementary
// functions, simplifier and solver call on single trees: the approximation
// of numeric trees, zero tests within a tolerance and argument slots by
// index. Trees are consumed unless a comment says otherwise.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 1 when x (only read) is a numeric tree of fewer than 201 nodes whose
// approximation is a real or differs from x, or else whose evaluation
// differs from x; *out then holds that form (the caller frees it). 0 and
// *out null otherwise.
int CasApproximateIfNumeric(const CasNode* x, CasNode** out);
// Mode 1: the integer 0 or a real below 1e-6 in magnitude; mode 2 the same
// below 1e-10; other modes CasIsZero. A complex number is zero when both
// parts are. Only read.
int CasIsNumericallyZero(const CasNode* node, uint32_t mode);
// A copy of argument index (0 first) of the node (only read).
CasNode* CasCopyArg(const CasNode* node, uint32_t index);
// The node with argument index freed and unlinked.
CasNode* CasRemoveArgAt(CasNode* node, uint32_t index);
// The node with item inserted before argument index (at the end when index
// is the count).
CasNode* CasInsertArgAt(CasNode* node, CasNode* item, uint32_t index);

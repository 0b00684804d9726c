// The element access command: element i of a list or of a chain of
// and/or/xor, element (i, j) of a matrix, or a variable's matrix with
// element (i, j) replaced. Errors are result words: 43 Wrong Argument Type,
// 45 Incorrect Number of Arguments, 16 Domain.
#pragma once

#include "algebra/core/tree/node.h"

// Handler of kOpElement (consumes the node).
CasNode* CasEvalElement(CasNode* node);

// The link to argument index (0 = first) of a node (a list entry, a matrix
// row or a row's element), or null outside its arguments.
CasRef* CasArgumentSlot(CasNode* node, uint32_t index);

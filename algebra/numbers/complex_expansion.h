// What the complex-number share tells the rest of the kernel: the complex
// status of a tree and the complex expansion (cExpand).
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 0 real, 1 non-real, 2 undecided; mode 0 answers from the structure only.
int CasComplexStatus(const CasNode* tree, uint32_t mode);
// The tree rewritten as real part + imaginary part · i; consumes it.
CasNode* CasComplexExpand(CasNode* tree);

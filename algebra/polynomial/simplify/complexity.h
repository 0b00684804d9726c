// The size measure by which the simplifier chooses between two equivalent
// forms of an expression: the smaller measure wins.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The measure of a tree (only read): a missing node 0, a leaf 1, an error
// word 2147483647; any other node 1 plus its arguments' measures, with
// allowances for negated products, sums, powers of -1, imaginary numbers and
// the constants pi and e. Sums that pass 2147483647 stay there.
int32_t CasComplexity(const CasNode* tree);

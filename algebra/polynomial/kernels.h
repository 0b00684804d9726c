// The kernels of an expression: the sub-terms that the polynomial view
// treats as variables (anything but numbers, sums, products and powers with
// a non-negative integer exponent).
#pragma once

#include "algebra/core/tree/node.h"

// A new list node of copies of the kernels, without duplicates, in the
// canonical order; the expression is only read.
CasNode* CasCollectKernels(const CasNode* expression);

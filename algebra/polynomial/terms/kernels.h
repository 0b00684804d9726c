// The kernels of an expression: the sub-terms that the polynomial view
// treats as variables (anything but numbers, sums, products and powers with
// a non-negative integer exponent; a held node is one opaque kernel).
#pragma once

#include "algebra/core/tree/node.h"

// A new list node of copies of the kernels, without duplicates, in the
// canonical order; the expression is only read.
CasNode* CasCollectKernels(const CasNode* expression);
// The kernels inserted into list in the canonical order (duplicates dropped).
CasNode* CasCollectKernelsInto(const CasNode* expression, CasNode* list);
// The kernels in order of appearance, duplicates kept.
CasNode* CasListKernels(const CasNode* expression);
CasNode* CasListKernelsInto(const CasNode* expression, CasNode* list);

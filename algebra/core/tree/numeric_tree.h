// Numeric trees: trees built of numbers only, and their decimal value.
// Nodes are only read.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"
#include "numbers/engine/bcd_records.h"

// 1 for integers, decimals and fractions, pi and e, the factorial of a
// non-negative integer, and operator nodes with arguments that are all
// numeric; 0 for variables, strings, the imaginary unit, infinities, result
// words, const, constn, max, min, mod and dms nodes and nodes without
// arguments. While the strict-numeric switch is set only numbers and
// matrices of numbers count.
int CasIsNumericTree(const CasNode* node);
// The decimal value of a numeric node (a copy approximated); 1 with *out
// set, 0 when the value is no finite decimal.
int CasNodeToObcd(const CasNode* node, OBCD* out);

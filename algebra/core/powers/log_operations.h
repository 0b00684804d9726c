// The logarithm rewrites that full expansion uses.
#pragma once

#include "algebra/core/tree/node.h"

// ln(n) (or log) of an integer n above 1 as the sum of the logarithms of its
// prime factors; consumes the node.
CasNode* CasLogOfInteger(CasNode* logNode);
// The logarithm rules for expansion: products into sums of logarithms,
// powers into multiples; consumes the node.
CasNode* CasExpandLogOfNumber(CasNode* logNode);

// Expansion: distributing products over sums and multiplying out integer
// powers of sums, by the expand command (61), by the kernel's passes that
// want an expanded polynomial and by handlers that need one product
// distributed. The expansion mode (CasGetExpansionMode: 0 none, 1 full, 2
// products and non-negative integer powers only) tells the evaluators how
// far a pass goes. Every operation consumes its operands.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// The product a·b with sums distributed (recursively over either sum).
CasNode* CasExpandProduct(CasNode* a, CasNode* b);
// The product of the items of the chain, distributed step by step from 1;
// stops (freeing the rest) when the partial product is 0.
CasNode* CasExpandFactorChain(CasArgCell* cells);
// x^n multiplied out: a sum with n below 256 by the binomial rule (two
// terms) or repeated distribution, a product factor by factor; otherwise
// the power evaluated.
CasNode* CasPowerExpand(CasNode* x, CasNode* n);
// x expanded according to the expansion mode.
CasNode* CasExpandTree(CasNode* x);
// x evaluated, then expanded with the mode 2 (1) for the duration.
CasNode* CasEvaluateExpanded(CasNode* x);
CasNode* CasExpandFully(CasNode* x);
// Every product holding a sum distributed (mode 1 for the duration); with
// keepSmaller a distributed form replaces a product only when it has no
// more nodes.
CasNode* CasExpandProductsOfSums(CasNode* x, uint32_t keepSmaller);
// The terms of a sum that are products or powers holding a sum expanded;
// lists element by element, equations side by side.
CasNode* CasExpandSumTerms(CasNode* x);
// 1 for a power of a sum with a non-negative integer exponent n: 2 terms and
// n < 15, 3 terms and n < 5, 4 or 5 terms and n < 3. Nodes are only read.
int CasIsSmallSumPower(const CasNode* power);
int CasHasSmallSumPower(const CasNode* tree);
// Every xor, innermost first, as (not a and b) or (a and not b); evaluated.
CasNode* CasExpandXor(CasNode* tree);
// The handler of expand (61).
CasNode* CasEvalExpand(CasNode* node);

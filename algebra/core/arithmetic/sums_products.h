// Folder algebra/core/arithmetic: the evaluated arithmetic of sums and
// products — the shared term and factor work, the merge of like factors, and
// the handlers of the sum and product nodes. Like every kernel folder it may
// call any other folder of the kernel (its libraries call each other both
// ways) and the number, storage and platform layers; it reaches the layers
// above the kernel only through hooks.
//
// Sums (13) and products (12): the evaluated arithmetic of expression trees.
// Every operation consumes its operands and returns a new or reused tree.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

CasNode* CasAdd(CasNode* a, CasNode* b);
CasNode* CasSub(CasNode* a, CasNode* b);  // a + (-1)·b
CasNode* CasMul(CasNode* a, CasNode* b);
CasNode* CasDiv(CasNode* a, CasNode* b);  // a·b^(-1)
// The handlers of sums (13) and products (12); other nodes are returned.
CasNode* CasEvalSum(CasNode* sum);
CasNode* CasEvalProduct(CasNode* product);
// How deep the product evaluator's restarts of one product nest now.
int CasProductRestartDepth();
// A product of decimals, written before evaluation, in which a decimal is
// divided by one beyond 1E999 (whose reciprocal underflows to 0): each such
// quotient is taken directly (9E999/3E999 is 3, not 9E999 times 0). Other
// products are returned as they are.
CasNode* CasFoldUnderflowingQuotients(CasNode* product);
// No arguments: 0; one argument: that argument; otherwise evaluated.
CasNode* CasNormalizeSum(CasNode* node);
CasNode* CasNormalizeProduct(CasNode* node);
// An unevaluated node of that opcode with a and b flattened into it and its
// arguments in term order.
CasNode* CasNewSortedBinary(CasNode* a, CasNode* b, uint8_t opcode);
// Held products (91) become products and grouping nodes (90) give way to
// their argument throughout the tree, without evaluation; the second form
// evaluates each released product and unwrapped argument.
CasNode* CasReleaseHeldOperators(CasNode* tree);
CasNode* CasEvaluateHeldOperators(CasNode* tree);
// Reals below 1E-10 in magnitude become 0 (tiny imaginary parts vanish);
// changed sums and products are evaluated again and *changed set to 1.
CasNode* CasZeroTinyParts(CasNode* node, uint32_t* changed);
// The leading numeric factor of a product x, removed from x (x may then
// give way to its single remaining factor); 1 for anything else.
CasNode* CasSplitCoefficient(CasNode** x);
// One-level flattening of nested sums, or products; the product form also
// pulls leading minus signs of sums out into a factor -1.
CasNode* CasFlattenSum(CasNode* sum);
CasNode* CasFlattenProduct(CasNode* product);
// -1 after replacing a sum with a leading minus by its distributed negation, else 1.
int CasNegateLeadingMinusSum(CasNode** x);

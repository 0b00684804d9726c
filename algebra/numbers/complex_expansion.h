// The complex-number layer: the complex status of a tree, the rewrite into
// real part + imaginary part · i (cExpand), and re and im.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

// 0 real, 1 non-real, 2 undecided; mode 0 answers from the structure only,
// another mode also uses sign knowledge.
int CasComplexStatus(const CasNode* tree, uint32_t mode);
// 1 when the rewrite must leave the tree alone (a missing node, a deferring
// operator, max, min, int, gamma, the transforms ...).
int CasContainsSpecialFunction(const CasNode* tree);
// The tree rewritten as real part + imaginary part · i; consumes it.
CasNode* CasComplexExpand(CasNode* tree);
// The complex conjugate of the expanded tree (a − b·i); consumes it.
CasNode* CasConjugateExpression(CasNode* tree);
// The real and imaginary part of a tree (equations side by side; lists,
// matrices, other relations and truth words give "Wrong Argument Type").
CasNode* CasRealPartOf(CasNode* tree);
CasNode* CasImagPartOf(CasNode* tree);
// The handlers of cExpand, re and im (their argument already evaluated).
CasNode* CasCExpandCommand(CasNode* node);
CasNode* CasReCommand(CasNode* node);
CasNode* CasImCommand(CasNode* node);

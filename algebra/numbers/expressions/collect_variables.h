// Two small tree walks: the variables of an expression, and the integer
// constant (constn) of a solution family with the lowest index.
#pragma once

#include "algebra/core/tree/node.h"

// A new list of copies of the tree's variables, in the canonical order, each
// name once; the tree is only read.
CasNode* CasCollectVariables(const CasNode* tree);
// The list (consumed) with the tree's variables inserted.
CasNode* CasCollectVariablesInto(const CasNode* tree, CasNode* list);
// The constn node with the lowest index inside the tree (a pointer into the
// tree), or null.
const CasNode* CasLowestConstn(const CasNode* tree);

// Approximation of expression trees: numbers and constants become decimals.
#pragma once

#include "algebra/core/tree/node.h"

// Consumes tree; answers its approximated form.
CasNode* CasApproximateTree(CasNode* tree);
// The decimals of tree made exact; consumes tree.
CasNode* CasRealsToFractions(CasNode* tree);

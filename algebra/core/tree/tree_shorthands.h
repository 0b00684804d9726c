// Short names for the node operations nearly every kernel file uses: the
// opcode of a node (0 for no node), a copy of a tree, a new empty list.
#pragma once

#include <cstdint>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"

inline uint8_t Op(const CasNode* n) { return n != nullptr ? n->opcode : 0; }
inline CasNode* Copy(const CasNode* n) { return CasCopyTree(n); }
inline CasNode* NewList() { return CasNewNode(kOpList, 0); }

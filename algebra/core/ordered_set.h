// Ordered sets: argument lists kept in the canonical order.
#pragma once

#include "algebra/core/node.h"

// Inserts item (consumed) into node's arguments at its place in the order of
// CasCompareTrees; an item equal to one present is freed. Returns node.
CasNode* CasInsertOrdered(CasNode* node, CasNode* item);

// An expression image of a copy of a tree in a buffer of its own, for the
// kernel code that hands expressions to the statistics engine.
#pragma once

#include <cstdint>
#include <vector>

#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/node.h"
#include "algebra/core/variables/expr_image.h"

// false (buffer untouched) when the tree is too large for an image.
inline bool ExprEncodeCopy(const CasNode* tree, std::vector<uint8_t>* buffer) {
  CasNode* copy = CasCopyTree(tree);
  const uint32_t size = ExprImageSize(copy);
  if (size == 0) {
    CasFreeTree(copy);
    return false;
  }
  buffer->assign(size, 0);
  ExprEncodeImage(&copy, buffer->data(), static_cast<uint16_t>(size));
  CasFreeTree(copy);
  return true;
}

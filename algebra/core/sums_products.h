// Sums and products: the evaluated arithmetic of expression trees. Every
// operation consumes its operands.
#pragma once

#include "algebra/core/node.h"

inline constexpr uint8_t kOpSum = 13;

CasNode* CasAdd(CasNode* a, CasNode* b);
CasNode* CasSub(CasNode* a, CasNode* b);  // a + (-1)·b
CasNode* CasMul(CasNode* a, CasNode* b);
CasNode* CasDiv(CasNode* a, CasNode* b);  // a·b^(-1)
// The handlers of sums (13) and products (12).
CasNode* CasEvalSum(CasNode* sum);
CasNode* CasEvalProduct(CasNode* product);

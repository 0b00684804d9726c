// The light rules of Assistant mode that the evaluation's opcode table
// calls: arithmetic on sums, products and powers (with lists and relations
// as operands), negation, subtraction, division and expansion, and the
// element-wise helpers they share. Each consumes the node it is given.
#pragma once

#include <cstdint>

#include "algebra/core/tree/node.h"

CasNode* CasAssistSum(CasNode* sum);
CasNode* CasAssistProduct(CasNode* product);
// mode 1 also makes a power with exponent 1 its base.
CasNode* CasAssistPower(CasNode* power, uint32_t mode);
CasNode* CasAssistNegation(CasNode* negation);
CasNode* CasAssistSubtract(CasNode* subtraction);
CasNode* CasAssistDivide(CasNode* division);
// The expand command in Assistant mode, and the light expand of a tree.
CasNode* CasAssistExpandRule(CasNode* expand);
CasNode* CasAssistExpand(CasNode* node);
// The unevaluated power base^exponent with its constant flag.
CasNode* CasMakePowerRaw(CasNode* base, CasNode* exponent);
// a·b with sums multiplied out term by term.
CasNode* CasAssistDistributeProduct(CasNode* a, CasNode* b);

// f(C): C with f applied lightly to each argument; error 43 when C has none.
CasNode* CasAssistMapUnary(CasNode* node);
// op(a, b) with containers of opcode k, element by element (errors raised).
CasNode* CasAssistMapBinary(CasNode* node, uint8_t k);
// op(a1, ..., an) over its container arguments of opcode k.
CasNode* CasAssistDistribute(CasNode* node, uint8_t k);

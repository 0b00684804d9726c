// Stand-in for the kernel core's element-wise application of commands over
// their list arguments (CasMapOverListArgs), until the element-wise
// application of the kernel core arrives: for each element position a copy
// of the command takes that element of every list argument (the other
// arguments copied) and is applied; the results form the list.
#include <vector>

#include "algebra/core/tree/opcodes.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"

CasNode* CasMapOverListArgs(CasNode* node, uint8_t k) {
  int32_t length = -1;
  for (uint32_t i = 0; i < node->count; ++i) {
    const CasNode* a = CasGetArg(node, i);
    if (a->opcode != k) continue;
    if (length >= 0 && a->count != length) return CasFailWith(node, 9);
    length = a->count;
  }
  if (length < 0) return node;
  if (length == 0) return CasFailWith(node, 43);
  CasNode* result = CasNewNode(k, 0);
  for (int32_t j = 0; j < length; ++j) {
    CasBreakCheck();
    CasNode* one = CasNewNode(node->opcode, 0);
    one->flags = static_cast<uint8_t>(node->flags & ~kCasFinal);
    for (uint32_t i = 0; i < node->count; ++i) {
      CasNode* a = CasGetArg(node, i);
      CasAppendArg(one, CasCopyTree(a->opcode == k ? CasGetArg(a, static_cast<uint32_t>(j)) : a));
    }
    CasNode* value = CasApplyOperator(CasUpdateConstantFlag(one));
    CasAppendArg(result, value);
  }
  CasFreeTree(node);
  return CasUpdateConstantFlag(result);
}

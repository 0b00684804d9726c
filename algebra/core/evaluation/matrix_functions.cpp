// Functions of square numeric matrices, f(M): the shape and value checks,
// and the diagonal case, where f acts on the diagonal entries alone.
#include "algebra/core/evaluation/matrix_arithmetic.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/approximation.h"

namespace {

// The row'th row and column'th entry, counting from 0 (nullptr past the end).
const CasNode* ArgAt(const CasNode* n, uint32_t index) {
  if (!CasHasArgs(n)) return nullptr;
  if (index == 0) return CasFirstArg(n);
  uint32_t i = 1;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c), ++i)
    if (i == index) return CasCellItem(c);
  return nullptr;
}

bool IsNumericEntry(const CasNode* x) {
  return CasIsNumber(x) || x->opcode == kOpPi || x->opcode == kOpEuler ||
         ((x->flags & kCasConstant) != 0 && x->opcode != kOpResultWord && x->opcode != kOpMatrix &&
          x->opcode != kOpList);
}

// 43 empty, 9 not square, 16 not numeric, 0 fit; *diagonal is set when
// every entry off the diagonal is 0.
uint16_t Check(const CasNode* m, bool* diagonal) {
  *diagonal = true;
  if (!CasHasArgs(m)) return kCasErrWrongArgumentType;
  const uint32_t n = m->count;
  for (uint32_t i = 0; i < n; ++i) {
    const CasNode* row = ArgAt(m, i);
    if (row == nullptr || row->opcode != kOpMatrix || row->count != n) return kCasErrInvalidDimension;
  }
  for (uint32_t i = 0; i < n; ++i) {
    CasBreakCheck();
    const CasNode* row = ArgAt(m, i);
    for (uint32_t j = 0; j < n; ++j) {
      const CasNode* x = ArgAt(row, j);
      if (!IsNumericEntry(x)) return kCasErrDomain;
      if (i != j && !CasIsZero(x)) *diagonal = false;
    }
  }
  return 0;
}

}  // namespace

CasNode* CasMatrixFunction(CasNode* node) {
  if (node == nullptr || node->count != 1 || CasFirstArg(node)->opcode != kOpMatrix) return node;
  const CasNode* m = CasFirstArg(node);
  bool diagonal = true;
  if (uint16_t code = Check(m, &diagonal)) return CasFreeAndResultWord(node, code);
  if (!diagonal) return CasMatrixFunctionByEigen(node);
  const uint32_t n = m->count;
  CasNode* result = CasNewNode(kOpMatrix, 0);
  for (uint32_t i = 0; i < n; ++i) {
    CasBreakCheck();
    const CasNode* row = ArgAt(m, i);
    CasNode* out = CasNewNode(kOpMatrix, 0);
    for (uint32_t j = 0; j < n; ++j) {
      const CasNode* x = ArgAt(row, j);
      CasAppendArg(out, i == j ? CasApplyUnary(node->opcode, CasCopyTree(x)) : CasCopyTree(x));
    }
    CasAppendArg(result, CasUpdateConstantFlag(out));
  }
  CasFreeTree(node);
  return CasApproximateTree(CasUpdateConstantFlag(result));
}

// Functions of square numeric matrices, f(M): the shape and value checks,
// and the diagonal case, where f acts on the diagonal entries alone.
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/matrices/matrix_kinds.h"
#include "algebra/matrix/matrices/determinant.h"
#include "algebra/matrix/matrices/matrix_elements.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"

namespace {

// 43 empty, 9 not square, 16 not numeric, 0 fit.
uint16_t Check(const CasNode* m) {
  // Tested on its own and first, because CasIsRectangularMatrix also refuses an empty matrix and
  // would turn its code into 9 instead of 43.
  if (!CasHasArgs(m)) return kCasErrWrongArgumentType;
  const uint32_t n = m->count;
  // The rectangular test comes first: only then is the first argument known to be a row whose
  // count is the number of columns. Two rows of three entries give n = 2 against 3, hence 9.
  if (!CasIsRectangularMatrix(m) || CasFirstArg(m)->count != n) return kCasErrInvalidDimension;
  return CasIsNumericMatrix(m) ? 0 : kCasErrDomain;
}

}  // namespace

CasNode* CasMatrixFunction(CasNode* node) {
  if (node == nullptr || node->count != 1 || CasFirstArg(node)->opcode != kOpMatrix) return node;
  // m points into node, so node may be freed only after the loop has read its last entry.
  const CasNode* m = CasFirstArg(node);
  if (uint16_t code = Check(m)) return CasFreeAndResultWord(node, code);
  if (!CasIsDiagonalMatrix(m)) return CasMatrixFunctionByEigen(node);
  const uint32_t n = m->count;
  CasNode* result = CasNewNode(kOpMatrix, 0);
  for (uint32_t i = 1; i <= n; ++i) {
    CasBreakCheck();
    CasNode* out = CasNewNode(kOpMatrix, 0);
    for (uint32_t j = 1; j <= n; ++j) {
      CasNode* x = CasGetMatrixElement(m, i, j);
      // Entries off the diagonal are passed on as the zeros they are, not as f(0). The cosine of
      // diag(0, π) has 1 and -1 on the diagonal and 0 elsewhere, although cos(0) is 1.
      CasAppendArg(out, i == j ? CasApplyUnary(node->opcode, x) : x);
    }
    CasAppendArg(result, CasUpdateConstantFlag(out));
  }
  CasFreeTree(node);
  return CasApproximateTree(CasUpdateConstantFlag(result));
}

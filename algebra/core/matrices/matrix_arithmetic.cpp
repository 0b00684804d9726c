// Matrix arithmetic: sums of matrices row by row, products with a scalar
// entry by entry, products of two matrices row by column, integer powers of
// square matrices, and non-integer powers (matrix to a numeric power, a
// number to a matrix power) of square numeric matrices. Shapes that do not
// fit and operands of the wrong kind give result words: 43 for a matrix
// plus a scalar, a matrix power of a matrix, empty matrices and relations;
// 9 for shapes; 16 for non-numeric operands of non-integer powers; 251 for
// a singular matrix to the power 0 and a matrix that cannot be
// diagonalised.
#include "algebra/core/matrices/matrix_arithmetic.h"

#include <cstdlib>
#include <vector>

#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/matrices/matrix_kinds.h"
#include "algebra/matrix/matrices/determinant.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/complex/complex_expansion.h"

using namespace cas_arith;

namespace {

// A tree holding polar-form entries in rectangular form.
CasNode* Rectangular(CasNode* m) {
  if (Op(m) != kOpMatrix || !CasTreeHasOpcode(m, kOpPolar)) return m;
  return CasApplyUnary(kOpToRect, m);
}

CasNode* Apply(uint8_t op, CasNode* a, CasNode* b) { return CasApplyOperator(CasNewBinary(op, a, b)); }

// Every argument of container replaced by f(argument); returns container.
template <class F>
CasNode* EachArg(CasNode* container, F f) {
  CasBreakCheck();
  container->first = CasRefOf(f(CasFirstArg(container)));
  for (CasArgCell* c = CasRestCells(container); c != nullptr; c = CasCellNext(c)) {
    CasBreakCheck();
    c->item = CasRefOf(f(CasCellItem(c)));
  }
  return CasUpdateConstantFlag(container);
}

bool IsSquare(const CasNode* m) { return CasIsRectangularMatrix(m) && CasFirstArg(m)->count == m->count; }

bool IsNumericOperand(const CasNode* x) {
  if (Op(x) == kOpMatrix) return CasIsNumericMatrix(x) != 0;
  return (CasIsNumber(x) || CasIsNumericTree(x)) && !CasContainsSpecialFunction(x);
}

// The row-by-column product of two rectangular matrices; consumes both.
CasNode* Product(CasNode* a, CasNode* b) {
  if (!CasIsRectangularMatrix(a) || !CasIsRectangularMatrix(b))
    return CasFreeTwoAndResultWord(a, b, kCasErrWrongArgumentType);
  const uint32_t rows = a->count;
  const uint32_t inner = CasFirstArg(a)->count;
  const uint32_t columns = CasFirstArg(b)->count;
  if (inner != b->count) return CasFreeTwoAndResultWord(a, b, kCasErrInvalidDimension);
  CasNode* result = CasNewNode(kOpMatrix, 0);
  CasNode* word = nullptr;
  for (uint32_t i = 1; i <= rows && word == nullptr; ++i) {
    CasNode* row = CasNewNode(kOpMatrix, 0);
    for (uint32_t j = 1; j <= columns; ++j) {
      CasBreakCheck();
      CasNode* sum = nullptr;
      for (uint32_t k = 1; k <= inner; ++k) {
        CasNode* term = Apply(kOpProduct, CasGetMatrixElement(a, i, k), CasGetMatrixElement(b, k, j));
        sum = sum == nullptr ? term : Apply(kOpSum, sum, term);
      }
      if (IsWord(sum) && word == nullptr) word = CasCopyTree(sum);
      CasAppendArg(row, sum);
    }
    CasAppendArg(result, CasUpdateConstantFlag(row));
  }
  CasFreeTree(a);
  CasFreeTree(b);
  if (word != nullptr) {
    CasFreeTree(result);
    return word;
  }
  return CasUpdateConstantFlag(result);
}

// m^n for a square matrix m and an integer n ≠ 0 by squaring and
// multiplying over the bits of |n| (the same result as |n| − 1 products for
// exact entries): the work follows the exponent's bit count, so that
// [[1,1][0,1]]^100000 takes 17 squarings; consumes m.
CasNode* IntegerPower(CasNode* m, const BigInt* n) {
  CasNode* result = nullptr;
  CasNode* base = m;
  const uint8_t* bytes = BigIntMag(n);
  int32_t top = n->length - 1;
  while (top > 0 && bytes[top] == 0) --top;
  for (int32_t i = 0; i <= top; ++i) {
    for (int32_t bit = 0; bit < 8; ++bit) {
      CasBreakCheck();
      if ((bytes[i] >> bit) & 1) result = result == nullptr ? CasCopyTree(base) : Product(result, CasCopyTree(base));
      if (IsWord(result)) break;
      const bool more = i < top || (bytes[i] >> (bit + 1)) != 0;
      if (!more) break;
      base = Product(base, CasCopyTree(base));
      if (IsWord(base)) {
        CasFreeTree(result);
        return base;
      }
    }
    if (IsWord(result)) break;
  }
  CasFreeTree(base);
  if (BigIntIsNegative(n) && !IsWord(result)) result = CasMatrixInverse(result);
  return result;
}

// The diagonal matrix whose entry i is g(entry i of the diagonal of m),
// approximated; consumes m.
template <class G>
CasNode* DiagonalPower(CasNode* m, G g) {
  uint32_t i = 0;
  EachArg(m, [&](CasNode* row) {
    uint32_t j = 0;
    EachArg(row, [&](CasNode* e) { return j++ == i ? CasEvaluate(g(e)) : e; });
    ++i;
    return row;
  });
  return CasApproximateTree(m);
}

// a (a matrix) op b (not a matrix).
CasNode* MatrixFirst(uint8_t op, CasNode* a, CasNode* b) {
  if (!CasHasArgs(a) || op == kOpSum || CasIsRelation(b)) return CasFreeTwoAndResultWord(a, b, kCasErrWrongArgumentType);
  if (op == kOpProduct) {
    EachArg(a, [&](CasNode* row) { return Apply(kOpProduct, row, CasCopyTree(b)); });
    CasFreeTree(b);
    return a;
  }
  if (op != kOpPower) return CasFreeTwoAndResultWord(a, b, kCasErrWrongArgumentType);
  if (!IsSquare(a)) return CasFreeTwoAndResultWord(a, b, kCasErrInvalidDimension);
  if (Op(b) == kOpInteger) {
    if (!BigIntIsZero(CasIntegerValue(b))) {
      CasNode* result = IntegerPower(a, CasIntegerValue(b));
      CasFreeTree(b);
      return result;
    }
    CasFreeTree(b);
    CasNode* det = CasEvaluateExpanded(CasDeterminant(CasCopyTree(a)));
    const uint32_t size = a->count;
    CasFreeTree(a);
    if (IsWord(det)) return det;
    const bool zero = CasIsZero(det) != 0;
    CasFreeTree(det);
    return zero ? CasNewResultWord(kCasResultUndefined) : CasScalarMatrix(CasIntOne(), size);
  }
  if (!IsNumericOperand(a) || !IsNumericOperand(b)) return CasFreeTwoAndResultWord(a, b, kCasErrDomain);
  if (CasIsDiagonalMatrix(a)) {
    CasNode* result = DiagonalPower(a, [&](CasNode* d) { return CasNewBinary(kOpPower, d, CasCopyTree(b)); });
    CasFreeTree(b);
    return result;
  }
  return CasMatrixPowerByEigen(CasNewBinary(kOpPower, a, b));
}

// a (not a matrix) op b (a matrix).
CasNode* MatrixSecond(uint8_t op, CasNode* a, CasNode* b) {
  if ((op != kOpProduct && op != kOpPower) || !CasHasArgs(b) || CasIsRelation(a))
    return CasFreeTwoAndResultWord(a, b, kCasErrWrongArgumentType);
  if (op == kOpProduct) {
    EachArg(b, [&](CasNode* row) { return Apply(kOpProduct, CasCopyTree(a), row); });
    CasFreeTree(a);
    return b;
  }
  if (!IsSquare(b)) return CasFreeTwoAndResultWord(a, b, kCasErrInvalidDimension);
  if (!IsNumericOperand(a) || !IsNumericOperand(b)) return CasFreeTwoAndResultWord(a, b, kCasErrDomain);
  if (CasIsDiagonalMatrix(b)) {
    CasNode* result = DiagonalPower(b, [&](CasNode* d) { return CasNewBinary(kOpPower, CasCopyTree(a), d); });
    CasFreeTree(a);
    return result;
  }
  return CasMatrixPowerByEigen(CasNewBinary(kOpPower, a, b));
}

// Both operands matrices.
CasNode* BothMatrices(uint8_t op, CasNode* a, CasNode* b) {
  if (!CasHasArgs(a) || !CasHasArgs(b)) return CasFreeTwoAndResultWord(a, b, kCasErrWrongArgumentType);
  if (op == kOpSum) {
    if (a->count != b->count) return CasFreeTwoAndResultWord(a, b, kCasErrInvalidDimension);
    EachArg(a, [&](CasNode* row) { return Apply(kOpSum, row, CasPopFirstArg(b)); });
    CasFreeTree(b);
    CasNode* word = nullptr;
    for (uint32_t i = 0; i < a->count && word == nullptr; ++i)
      if (IsWord(CasGetArg(a, i))) word = CasCopyTree(CasGetArg(a, i));
    if (word != nullptr) {
      CasFreeTree(a);
      return word;
    }
    return a;
  }
  if (op == kOpProduct) return Product(a, b);
  return CasFreeTwoAndResultWord(a, b, kCasErrWrongArgumentType);
}

CasNode* MatrixBinaryStep(CasNode* node, uint8_t) { return CasMatrixBinary(node); }

}  // namespace

CasNode* CasMatrixBinary(CasNode* node) {
  if (node == nullptr || node->count != 2) return node;
  const uint8_t op = node->opcode;
  CasNode* a;
  CasNode* b;
  CasSplitBinary(node, &a, &b);
  a = Rectangular(a);
  b = Rectangular(b);
  if (IsWord(a)) return MergeWords(a, b);
  if (IsWord(b)) return MergeWords(b, a);
  const bool am = Op(a) == kOpMatrix;
  const bool bm = Op(b) == kOpMatrix;
  if (am && bm) return BothMatrices(op, a, b);
  if (am) return MatrixFirst(op, a, b);
  if (bm) return MatrixSecond(op, a, b);
  return CasApplyOperator(CasNewBinary(op, a, b));
}

CasNode* CasDistributeOverMatrices(CasNode* node) {
  return CasDistributeOverContainersWith(node, kOpMatrix, MatrixBinaryStep, CasMapUnaryOverMatrix);
}

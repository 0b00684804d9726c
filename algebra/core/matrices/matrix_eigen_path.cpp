// Functions and non-integer powers of square numeric matrices that are not
// diagonal, through the eigen decomposition M = V·Λ·V^-1: the rule g is
// applied to each eigenvalue and the result is V·g(Λ)·V^-1. A matrix whose
// eigenvalues cannot all be had, or whose eigenvectors do not make an
// invertible V (it cannot be diagonalised), gives Undefined.
#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/matrix/matrices/determinant.h"
#include "algebra/matrix/eigen/eigen_values.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/matrix/matrices/zero_tests.h"

namespace {

// 1 when the determinant of m (only read) vanishes within 1e-10.
bool IsSingular(const CasNode* m) {
  CasNode* d = CasEvaluateExpanded(CasDeterminant(CasCopyTree(m)));
  const bool singular = d->opcode == kOpResultWord || CasIsZeroWithin(d, 2) != 0;
  CasFreeTree(d);
  return singular;
}

CasNode* Product(CasNode* a, CasNode* b) { return CasMatrixBinary(CasNewBinary(kOpProduct, a, b)); }

// V·diag(g(λ1), ..., g(λn))·V^-1 for the matrix a (consumed); g consumes
// its eigenvalue. A result word from the eigenvalues is answered when
// pass_words is set, Undefined otherwise.
template <class Rule>
CasNode* EigenPath(CasNode* a, Rule g, bool pass_words) {
  const int32_t n = CasMatrixRows(a);
  CasNode* values = CasEvaluateExpanded(CasEigenvalues(CasCopyTree(a), n));
  if (values->opcode != kOpList || static_cast<int32_t>(values->count) != n) {
    CasFreeTree(a);
    if (pass_words && values->opcode == kOpResultWord) return values;
    return CasFreeAndResultWord(values, kCasResultUndefined);
  }
  CasNode* v = CasEvaluateExpanded(CasEigenvectorMatrix(a, CasCopyTree(values), 1));
  if (v->opcode != kOpMatrix || IsSingular(v)) {
    CasFreeTree(values);
    return CasFreeAndResultWord(v, kCasResultUndefined);
  }
  CasNode* d = CasScalarMatrix(CasIntZero(), n);
  std::vector<CasNode*> items = CasTakeCommandArgs(values);
  for (int32_t i = 0; i < n; ++i) d = CasSetMatrixElement(d, CasEvaluate(g(items[static_cast<size_t>(i)])), i + 1, i + 1);
  CasNode* inverse = CasInverseMatrix(CasCopyTree(v));
  return Product(Product(v, d), inverse);
}

}  // namespace

CasNode* CasMatrixFunctionByEigen(CasNode* node) {
  const uint8_t op = node->opcode;
  std::vector<CasNode*> args = CasTakeCommandArgs(node);
  for (size_t i = 1; i < args.size(); ++i) CasFreeTree(args[i]);
  return EigenPath(args[0], [op](CasNode* l) { return CasNewUnary(op, l); }, true);
}

CasNode* CasMatrixPowerByEigen(CasNode* power) {
  std::vector<CasNode*> args = CasTakeCommandArgs(power);
  CasNode* base = args[0];
  CasNode* exponent = args[1];
  if (base->opcode == kOpMatrix) {
    CasNode* result = EigenPath(base, [exponent](CasNode* l) { return CasPow(l, CasCopyTree(exponent)); }, false);
    CasFreeTree(exponent);
    return result;
  }
  CasNode* result = EigenPath(exponent, [base](CasNode* l) { return CasPow(CasCopyTree(base), l); }, false);
  CasFreeTree(base);
  return result;
}

// Kinds of matrices the arithmetic tells apart, and the inverse as the
// power operator sees it.
#include "algebra/core/matrices/matrix_kinds.h"

#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/matrices/determinant.h"
#include "algebra/matrix/matrices/matrix_elements.h"

using namespace cas_arith;

namespace {

bool IsSquare(const CasNode* m) { return CasIsRectangularMatrix(m) && CasFirstArg(m)->count == m->count; }

template <class F>
void EachArg(const CasNode* n, F f) {
  // The first argument is kept apart from the cell list of the others, so a node without arguments
  // has to be left before f is called on it.
  if (n->count == 0) return;
  f(CasFirstArg(n));
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) f(CasCellItem(c));
}

}  // namespace

int CasIsRectangularMatrix(const CasNode* m) {
  if (Op(m) != kOpMatrix || !CasHasArgs(m) || Op(CasFirstArg(m)) != kOpMatrix) return 0;
  // The first row sets the width for the whole matrix; a later row that is no matrix node or has
  // another count makes the answer 0.
  const uint16_t columns = CasFirstArg(m)->count;
  if (columns == 0) return 0;
  for (const CasArgCell* c = CasRestCells(m); c != nullptr; c = CasCellNext(c))
    if (Op(CasCellItem(c)) != kOpMatrix || CasCellItem(c)->count != columns) return 0;
  return 1;
}

int CasIsNumericMatrix(const CasNode* m) {
  // Once this has passed, every row is a matrix node with entries, which the nested walk below
  // relies on.
  if (!CasIsRectangularMatrix(m)) return 0;
  bool numeric = true;
  EachArg(m, [&](const CasNode* row) {
    CasBreakCheck();
    EachArg(row, [&](const CasNode* x) {
      // The constant flag alone is not enough, since result words, nested matrices and lists are
      // refused even when they carry it. EachArg cannot stop early; after the first failure the
      // remaining entries are visited but no longer tested.
      numeric = numeric && (CasIsNumber(x) || x->opcode == kOpPi || x->opcode == kOpEuler ||
                            ((x->flags & kCasConstant) != 0 && x->opcode != kOpResultWord && x->opcode != kOpMatrix &&
                             x->opcode != kOpList));
    });
  });
  return numeric ? 1 : 0;
}

CasNode* CasMatrixInverse(CasNode* matrix) {
  // The matrix is consumed on this path too, so the caller must not touch it after the call
  // whatever comes back.
  if (!IsSquare(matrix)) return CasFreeAndResultWord(matrix, kCasErrInvalidDimension);
  CasNode* inverse = CasInverseMatrix(matrix);
  if (Op(inverse) == kOpUndefined) return CasFreeAndResultWord(inverse, kCasResultUndefined);
  return inverse;
}

int CasIsDiagonalMatrix(const CasNode* node) {
  if (!IsSquare(node)) return 0;
  bool diagonal = true;
  int32_t i = 0;
  EachArg(node, [&](const CasNode* row) {
    int32_t j = 0;
    // j++ is skipped once diagonal is false, which does no harm because the answer is settled by
    // then. Until then j counts every entry: in row 1 of a 2 × 2 matrix, entry 0 must be zero and
    // entry 1 may be anything.
    EachArg(row, [&](const CasNode* x) { diagonal = diagonal && (i == j++ || CasIsZero(x)); });
    ++i;
  });
  return diagonal ? 1 : 0;
}

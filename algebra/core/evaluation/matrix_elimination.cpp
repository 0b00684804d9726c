// Determinant and inverse of square matrices over exact entries. The
// determinant uses fraction-free elimination: every step cross-multiplies
// two rows and divides exactly by the previous pivot, so integer matrices
// stay integers throughout. The inverse uses Gauss–Jordan elimination on the
// matrix beside the identity. Every product, sum and quotient goes through
// the evaluator with expansion, so symbolic entries simplify as they go;
// small and symbolic matrices are inverted as adjugate over determinant.
#include "algebra/core/evaluation/matrix_elimination.h"

#include <utility>
#include <vector>

#include "algebra/core/evaluation/arith_common.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"

using namespace cas_arith;

namespace {

using Grid = std::vector<std::vector<CasNode*>>;

// The index counts from 0. The first argument sits in the node itself and the others in a linked
// list, so a lookup takes time proportional to index.
const CasNode* ArgAt(const CasNode* n, uint32_t index) {
  if (!CasHasArgs(n)) return nullptr;
  if (index == 0) return CasFirstArg(n);
  uint32_t i = 1;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c), ++i)
    if (i == index) return CasCellItem(c);
  return nullptr;
}

// Copies of the entries, row by row.
Grid CopyEntries(const CasNode* m) {
  // The grid owns deep copies, so the matrix still has to be freed on its own. Rows are read
  // without a null check, which is why callers test the shape first.
  Grid g;
  for (uint32_t i = 0; i < m->count; ++i) {
    const CasNode* row = ArgAt(m, i);
    std::vector<CasNode*> r;
    for (uint32_t j = 0; j < row->count; ++j) r.push_back(CasCopyTree(ArgAt(row, j)));
    g.push_back(std::move(r));
  }
  return g;
}

void FreeGrid(Grid& g) {
  for (auto& r : g)
    for (CasNode*& e : r) {
      CasFreeTree(e);
      // A null slot means that the entry is gone or was handed to someone else. Code that moves an
      // entry out of a grid must clear its slot, or it would be freed twice here.
      e = nullptr;
    }
}

CasNode* BuildMatrix(Grid& g) {
  CasNode* m = CasNewNode(kOpMatrix, 0);
  for (auto& r : g) {
    CasNode* row = CasNewNode(kOpMatrix, 0);
    for (CasNode*& e : r) {
      // The entry moves into the new tree without a copy, so the grid gives up its pointer.
      CasAppendArg(row, e);
      e = nullptr;
    }
    CasAppendArg(m, CasUpdateConstantFlag(row));
  }
  return CasUpdateConstantFlag(m);
}

// Entries are reduced after each step so that terms which cancel, as in x·(x+1) − x² − x, can do
// so before a pivot is tested for zero.
CasNode* Simplified(CasNode* x) { return CasEvaluateExpanded(x); }

// a·d − b·c, simplified; consumes all four.
CasNode* Cross(CasNode* a, CasNode* d, CasNode* b, CasNode* c) {
  return Simplified(CasSub(CasMul(a, d), CasMul(b, c)));
}

// The shape test has to come first, since it ensures that there is a first row whose count can be
// read.
bool IsSquare(const CasNode* m) { return CasIsRectangularMatrix(m) && CasFirstArg(m)->count == m->count; }

}  // namespace

int CasIsRectangularMatrix(const CasNode* m) {
  if (Op(m) != kOpMatrix || !CasHasArgs(m) || Op(CasFirstArg(m)) != kOpMatrix) return 0;
  const uint16_t columns = CasFirstArg(m)->count;
  if (columns == 0) return 0;
  for (const CasArgCell* c = CasRestCells(m); c != nullptr; c = CasCellNext(c))
    if (Op(CasCellItem(c)) != kOpMatrix || CasCellItem(c)->count != columns) return 0;
  return 1;
}

int CasIsNumericMatrix(const CasNode* m) {
  if (!CasIsRectangularMatrix(m)) return 0;
  for (uint32_t i = 0; i < m->count; ++i) {
    CasBreakCheck();
    const CasNode* row = ArgAt(m, i);
    for (uint32_t j = 0; j < row->count; ++j) {
      const CasNode* x = ArgAt(row, j);
      // The constant flag admits expressions without variables, but a result word, matrix or list
      // may carry it too and is no scalar entry, so these are ruled out by opcode.
      const bool numeric = CasIsNumber(x) || x->opcode == kOpPi || x->opcode == kOpEuler ||
                           ((x->flags & kCasConstant) != 0 && x->opcode != kOpResultWord &&
                            x->opcode != kOpMatrix && x->opcode != kOpList);
      if (!numeric) return 0;
    }
  }
  return 1;
}

CasNode* CasMatrixEntry(const CasNode* matrix, uint32_t row, uint32_t column) {
  // Positions are unsigned, so 0 must be refused before 1 is subtracted; otherwise it would wrap
  // to 4294967295.
  if (row == 0 || column == 0) return nullptr;
  const CasNode* r = ArgAt(matrix, row - 1);
  const CasNode* e = r != nullptr ? ArgAt(r, column - 1) : nullptr;
  return e != nullptr ? CasCopyTree(e) : nullptr;
}

CasNode* CasScalarMatrix(CasNode* value, uint32_t n) {
  CasNode* m = CasNewNode(kOpMatrix, 0);
  for (uint32_t i = 0; i < n; ++i) {
    CasBreakCheck();
    CasNode* row = CasNewNode(kOpMatrix, 0);
    for (uint32_t j = 0; j < n; ++j) CasAppendArg(row, i == j ? CasCopyTree(value) : CasIntZero());
    CasAppendArg(m, CasUpdateConstantFlag(row));
  }
  // The diagonal holds copies, so the original is released here, even when n is 0 and no copy was
  // made.
  CasFreeTree(value);
  return CasUpdateConstantFlag(m);
}

CasNode* CasMatrixDeterminant(CasNode* matrix) {
  if (!IsSquare(matrix)) return CasFreeAndResultWord(matrix, kCasErrInvalidDimension);
  Grid a = CopyEntries(matrix);
  CasFreeTree(matrix);
  const size_t n = a.size();
  bool negate = false;
  CasNode* previous = nullptr;  // the pivot of the step before (divides exactly)
  // The loop stops one short of n because the last corner is then the determinant; a 1 × 1 matrix
  // skips it entirely. For rows (2,1,1), (1,3,2), (1,0,0), step 0 leaves (5,3) and (−1,−1), and
  // step 1 gives (5·(−1) − (−1)·3)/2 = −1.
  for (size_t k = 0; k + 1 < n; ++k) {
    CasBreakCheck();
    size_t p = k;
    while (p < n && CasIsZero(a[p][k])) ++p;
    // With no non-zero entry at or below the diagonal in this column, the determinant is 0.
    if (p == n) {
      FreeGrid(a);
      CasFreeTree(previous);
      return CasIntZero();
    }
    if (p != k) {
      std::swap(a[p], a[k]);
      // Each exchange of two rows changes the sign of the determinant, so the parity is kept for
      // the end.
      negate = !negate;
    }
    for (size_t i = k + 1; i < n; ++i) {
      CasBreakCheck();
      for (size_t j = k + 1; j < n; ++j) {
        // Only a[i][j] is passed without a copy, because its slot is overwritten next. The pivot
        // and the entries a[i][k] and a[k][j] are still needed for later cells.
        CasNode* v = Cross(CasCopyTree(a[k][k]), a[i][j], CasCopyTree(a[i][k]), CasCopyTree(a[k][j]));
        // The first step has no earlier pivot and so nothing to divide by.
        if (previous != nullptr) v = Simplified(CasDiv(v, CasCopyTree(previous)));
        a[i][j] = v;
        if (IsWord(v)) {
          // The word is returned to the caller, so it must leave the grid before the grid is
          // freed.
          a[i][j] = nullptr;
          FreeGrid(a);
          CasFreeTree(previous);
          return v;
        }
      }
      // a[i][k] is a factor for the whole row and may be cleared only after the inner loop.
      CasFreeTree(a[i][k]);
      a[i][k] = CasIntZero();
    }
    CasFreeTree(previous);
    previous = CasCopyTree(a[k][k]);
  }
  CasFreeTree(previous);
  CasNode* det = a[n - 1][n - 1];
  a[n - 1][n - 1] = nullptr;
  FreeGrid(a);
  return negate ? Simplified(CasMul(CasIntMinusOne(), det)) : det;
}

namespace {

// The matrix without row r and column c (counted from 0).
CasNode* Minor(const Grid& a, size_t r, size_t c) {
  Grid m;
  for (size_t i = 0; i < a.size(); ++i) {
    if (i == r) continue;
    std::vector<CasNode*> row;
    for (size_t j = 0; j < a.size(); ++j)
      if (j != c) row.push_back(CasCopyTree(a[i][j]));
    m.push_back(std::move(row));
  }
  return BuildMatrix(m);
}

// The inverse of a small or symbolic matrix as its adjugate over its
// determinant, so that symbolic entries come out over one denominator.
CasNode* AdjugateInverse(CasNode* matrix) {
  // The determinant consumes its argument, so it works on a copy; the entries are needed again for
  // the cofactors.
  CasNode* det = Simplified(CasMatrixDeterminant(CasCopyTree(matrix)));
  if (IsWord(det) || CasIsZero(det) || CasTreeHasOpcode(det, kOpInfinity)) {
    CasFreeTree(matrix);
    if (IsWord(det)) return det;
    CasFreeTree(det);
    return CasNewResultWord(kCasResultUndefined);
  }
  Grid a = CopyEntries(matrix);
  CasFreeTree(matrix);
  const size_t n = a.size();
  Grid out(n, std::vector<CasNode*>(n, nullptr));
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      CasBreakCheck();
      // The adjugate is the transposed cofactor matrix, hence row j and column i are struck out.
      // For rows (1,2), (3,4), out[0][1] keeps the 2, gets a minus sign and is divided by −2,
      // giving 1. A 1 × 1 matrix has no minor, so its cofactor is 1.
      CasNode* cofactor = n == 1 ? CasIntOne() : CasMatrixDeterminant(Minor(a, j, i));
      if ((i + j) % 2 == 1) cofactor = CasMul(CasIntMinusOne(), cofactor);
      out[i][j] = Simplified(CasDiv(cofactor, CasCopyTree(det)));
    }
  FreeGrid(a);
  CasFreeTree(det);
  return BuildMatrix(out);
}

}  // namespace

CasNode* CasMatrixInverse(CasNode* matrix) {
  if (!IsSquare(matrix)) return CasFreeAndResultWord(matrix, kCasErrInvalidDimension);
  if (matrix->count <= 2 || !CasIsNumericMatrix(matrix)) return AdjugateInverse(matrix);
  Grid a = CopyEntries(matrix);
  CasFreeTree(matrix);
  const size_t n = a.size();
  // Each row grows to 2n entries: the matrix on the left and the identity on the right, which
  // collects the row operations and ends up as the inverse.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) a[i].push_back(i == j ? CasIntOne() : CasIntZero());
  for (size_t k = 0; k < n; ++k) {
    CasBreakCheck();
    size_t p = k;
    while (p < n && CasIsZero(a[p][k])) ++p;
    if (p == n) {
      FreeGrid(a);
      return CasNewResultWord(kCasResultUndefined);
    }
    // Unlike in the determinant, no sign is tracked: the exchange moves the right half as well,
    // which accounts for it.
    std::swap(a[p], a[k]);
    CasNode* pivot = a[k][k];
    a[k][k] = CasIntOne();
    // Columns before k are already 0 in this row, so the division starts after the pivot, whose
    // own slot was set to 1 above.
    for (size_t j = k + 1; j < 2 * n; ++j) a[k][j] = Simplified(CasDiv(a[k][j], CasCopyTree(pivot)));
    CasFreeTree(pivot);
    for (size_t i = 0; i < n; ++i) {
      // Rows above the pivot are cleared as well as those below, so no back substitution follows.
      // A row that already has 0 here needs no work.
      if (i == k || CasIsZero(a[i][k])) continue;
      CasBreakCheck();
      CasNode* q = a[i][k];
      a[i][k] = CasIntZero();
      for (size_t j = k + 1; j < 2 * n; ++j)
        a[i][j] = Simplified(CasSub(a[i][j], CasMul(CasCopyTree(q), CasCopyTree(a[k][j]))));
      CasFreeTree(q);
    }
  }
  for (auto& r : a)
    for (CasNode* x : r)
      if (IsWord(x)) {
        // The word is copied because freeing the grid also frees the original.
        CasNode* word = CasCopyTree(x);
        FreeGrid(a);
        return word;
      }
  for (auto& r : a) {
    // Erasing drops only the pointers, so the nodes of the left half are freed first.
    for (size_t j = 0; j < n; ++j) CasFreeTree(r[j]);
    r.erase(r.begin(), r.begin() + static_cast<long>(n));
  }
  return BuildMatrix(a);
}

int CasIsDiagonalMatrix(const CasNode* node) {
  if (!IsSquare(node)) return 0;
  for (uint32_t i = 0; i < node->count; ++i) {
    const CasNode* row = ArgAt(node, i);
    for (uint32_t j = 0; j < row->count; ++j)
      if (i != j && !CasIsZero(ArgAt(row, j))) return 0;
  }
  return 1;
}

int CasIsSingularMatrix(const CasNode* node) {
  // A matrix that is not square counts as singular too, so a result of 0 also tells the caller
  // that the node is square.
  if (!IsSquare(node)) return 1;
  CasNode* det = CasMatrixDeterminant(CasCopyTree(node));
  const int singular = CasIsZero(det) ? 1 : 0;
  CasFreeTree(det);
  return singular;
}

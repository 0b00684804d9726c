// LU and QR. Both work on grids of element trees with the kernel's exact
// arithmetic (CasAdd, CasSub, CasMul, CasDiv), so exact and symbolic
// entries stay exact; zero tests are exact.
#include "algebra/matrix/matrices/lu_qr.h"

#include <algorithm>
#include <vector>

#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/lists/conjugate.h"
#include "algebra/matrix/matrices/determinant.h"
#include "algebra/matrix/matrices/echelon_form.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/matrix/matrices/matrix_grid.h"
#include "algebra/matrix/matrices/zero_tests.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

bool IsZero(const CasNode* x) { return CasIsZeroWithin(x, 0) != 0; }


CasGrid ZeroGrid(int32_t rows, int32_t columns) {
  CasGrid g(static_cast<size_t>(rows));
  for (auto& row : g)
    for (int32_t j = 0; j < columns; ++j) row.push_back(CasIntZero());
  return g;
}

void Set(CasGrid& g, int32_t i, int32_t j, CasNode* x) {
  CasFreeTree(g[i][j]);
  g[i][j] = x;
}

// M[i][j] − Σ_{k<limit} L[i][k]·U[k][j].
CasNode* Reduced(const CasGrid& m, const CasGrid& l, const CasGrid& u, int32_t i, int32_t j, int32_t limit) {
  CasNode* s = Copy(m[i][j]);
  for (int32_t k = 0; k < limit; ++k) s = CasSub(s, CasMul(Copy(l[i][k]), Copy(u[k][j])));
  return s;
}

// The checks LU and QR share: two variables (43), a matrix (43), no result
// variable inside it (46). 0 when they pass.
uint16_t DecompositionArguments(const std::vector<CasNode*>& a) {
  if (a.size() != 3) return kCasErrArgumentCount;
  if (a[1]->opcode != kOpVariable || a[2]->opcode != kOpVariable) return kCasErrWrongArgumentType;
  if (!CasIsMatrixArgument(a[0])) return kCasErrWrongArgumentType;
  if (CasTreeContains(a[1], a[0]) || CasTreeContains(a[2], a[0])) return kCasErrDependentValue;
  return 0;
}

// The two factors stored into the variables, each variable unbound after
// its store; done, or the error word of a store that failed.
CasNode* StoreFactors(std::vector<CasNode*>& a, CasNode* first, CasNode* second) {
  uint32_t code = CasStoreTreeAsVariable(first, a[1]);
  CasUnbindVariable(a[1]);
  if (code != 0) {
    CasFreeTree(second);
    return CasFailArgs(a, static_cast<uint16_t>(code));
  }
  code = CasStoreTreeAsVariable(second, a[2]);
  CasUnbindVariable(a[2]);
  if (code != 0) return CasFailArgs(a, static_cast<uint16_t>(code));
  CasFailArgs(a, 0);
  return CasNewNode(kOpDone, 0);
}

}  // namespace

CasNode* CasLUDecompose(CasNode* matrix, CasNode** l_out, int32_t n, int32_t m) {
  CasGrid M = CasGridOf(matrix);
  CasFreeTree(matrix);
  for (int32_t restarts = 0;; ++restarts) {
    CasBreakCheck();
    CasGrid L = ZeroGrid(n, m);
    CasGrid U = ZeroGrid(n, m);
    Set(L, 0, 0, CasIntOne());
    const bool a_zero = IsZero(M[0][0]);
    for (int32_t r = 1; r < n; ++r)
      if (!a_zero) Set(L, r, 0, CasDiv(Copy(M[r][0]), Copy(M[0][0])));
    for (int32_t j = 0; j < m; ++j) Set(U, 0, j, Copy(M[0][j]));
    int32_t swap_i = -1, swap_j = -1;
    for (int32_t i = 1; i < n && swap_i < 0; ++i) {
      CasBreakCheck();
      for (int32_t j = 1; j < m && swap_i < 0; ++j) {
        if (i <= j) {
          Set(L, i, j, i == j ? CasIntOne() : CasIntZero());
          Set(U, i, j, Reduced(M, L, U, i, j, i));
          continue;
        }
        if (!IsZero(U[j][j])) {
          CasNode* s = Reduced(M, L, U, i, j, j);
          Set(L, i, j, CasDiv(s, Copy(U[j][j])));
          continue;
        }
        if (a_zero) continue;
        CasNode* s = IsZero(M[i][0]) ? Copy(M[i][j]) : Reduced(M, L, U, i, j, j);
        // Each exchange fixes the pivot of column j; more than n of them
        // cannot happen, and the bound keeps it so.
        if (!IsZero(s) && restarts < n) {
          swap_i = i;
          swap_j = j;
        }
        CasFreeTree(s);
      }
    }
    if (swap_i < 0) {
      CasFreeGrid(M);
      *l_out = CasMatrixOfGrid(L);
      return CasMatrixOfGrid(U);
    }
    std::swap(M[swap_i], M[swap_j]);
    CasFreeGrid(L);
    CasFreeGrid(U);
  }
}

CasNode* CasLU(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (const uint16_t code = DecompositionArguments(a)) return CasFailArgs(a, code);
  const int32_t n = CasMatrixRows(a[0]), m = CasMatrixColumns(a[0]);
  if (n != m) return CasFailArgs(a, kCasErrInvalidDimension);
  if (CasMatrixHasInfiniteOrUndefined(a[0])) return CasFailArgs(a, kCasErrDomain);
  CasNode* l = nullptr;
  CasNode* u = CasLUDecompose(CasMatrixOrderRows(a[0]), &l, n, m);
  a[0] = CasIntZero();
  if (u->opcode == kOpResultWord) {
    CasFreeTree(l);
    CasFailArgs(a, 0);
    return u;
  }
  return StoreFactors(a, l, u);
}

namespace {

// |x|² as re(x)² + im(x)².
CasNode* SquaredModulus(const CasNode* x) {
  CasNode* re = CasRealPartOf(Copy(x));
  CasNode* im = CasImagPartOf(Copy(x));
  return CasAdd(CasPow(re, CasIntTwo()), CasPow(im, CasIntTwo()));
}

CasNode* SquareRoot(CasNode* x) { return CasPow(x, CasHalf()); }

// Column j (0-based) of Q completed by cofactors: the conjugated earlier
// columns, column j and the identity's later columns make a square block;
// entry i of the new column is the (i, j) cofactor of that block, which is
// orthogonal to every other column of it. The column is then normalised.
void CompleteByCofactors(CasGrid& q, int32_t n, int32_t j) {
  CasGrid block(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i)
    for (int32_t k = 0; k <= j; ++k) block[i].push_back(k < j ? CasConjugateExpr(Copy(q[i][k])) : CasIntZero());
  for (int32_t i = 0; i < n; ++i)
    for (int32_t k = j + 1; k < n; ++k) block[i].push_back(i == k ? CasIntOne() : CasIntZero());
  CasNode* square = CasMatrixOfGrid(block);
  std::vector<CasNode*> column;
  for (int32_t i = 0; i < n; ++i) {
    CasBreakCheck();
    CasNode* minor = CasMatrixMinor(square, i + 1, j + 1);
    CasNode* d = CasEvaluateExpanded(CasDeterminant(minor));
    column.push_back(i % 2 == 0 ? d : CasMul(CasIntMinusOne(), d));
  }
  CasFreeTree(square);
  CasNode* norm2 = CasIntZero();
  for (CasNode* c : column) norm2 = CasAdd(norm2, SquaredModulus(c));
  CasNode* norm = SquareRoot(CasSimplify(norm2));
  for (int32_t i = 0; i < n; ++i) {
    CasNode* e = IsZero(norm) ? Copy(column[i]) : CasSimplifyEntry(CasDiv(Copy(column[i]), Copy(norm)));
    Set(q, i, j, e);
    CasFreeTree(column[i]);
  }
  CasFreeTree(norm);
}

}  // namespace

CasNode* CasQRDecompose(const CasNode* a, CasNode** q_out, int32_t n, int32_t m) {
  CasGrid A = CasGridOf(a);
  if (n == 1) {
    CasNode* r = SquareRoot(SquaredModulus(A[0][0]));
    const bool zero = IsZero(r);
    CasGrid Q = ZeroGrid(1, 1);
    if (!zero) Set(Q, 0, 0, CasDiv(Copy(A[0][0]), Copy(r)));
    CasNode* factor = zero ? CasIntZero() : CasDiv(CasConjugateExpr(Copy(A[0][0])), Copy(r));
    for (int32_t j = 1; j < m; ++j) A[0][j] = CasMul(A[0][j], Copy(factor));
    CasFreeTree(factor);
    Set(A, 0, 0, r);
    *q_out = CasMatrixOfGrid(Q);
    return CasMatrixOfGrid(A);
  }
  const int32_t width = std::max(m, n);
  // Fewer columns than rows: the last columns of the identity are added so
  // that the loop builds every column of Q.
  for (int32_t i = 0; i < n; ++i)
    for (int32_t k = m; k < width; ++k) A[i].push_back(i == k ? CasIntOne() : CasIntZero());
  CasGrid Q = ZeroGrid(n, n);
  for (int32_t i = 0; i < n; ++i) Set(Q, i, i, CasIntOne());
  CasGrid R = ZeroGrid(n, width);
  for (int32_t j = 0; j < width; ++j) {
    CasBreakCheck();
    std::vector<CasNode*> v;
    for (int32_t i = 0; i < n; ++i) v.push_back(Copy(A[i][j]));
    for (int32_t k = 0; k < std::min(j, n); ++k) {
      CasNode* s = CasIntZero();
      for (int32_t i = 0; i < n; ++i) s = CasAdd(s, CasMul(Copy(v[i]), CasConjugateExpr(Copy(Q[i][k]))));
      s = CasSimplifyEntry(s);
      for (int32_t i = 0; i < n; ++i) v[i] = CasSimplifyEntry(CasSub(v[i], CasMul(Copy(Q[i][k]), Copy(s))));
      Set(R, k, j, s);
    }
    if (j < n) {
      CasNode* sum = CasIntZero();
      for (CasNode* e : v) sum = CasAdd(sum, SquaredModulus(e));
      CasNode* rho = SquareRoot(CasSimplify(sum));
      if (!IsZero(rho)) {
        for (int32_t i = 0; i < n; ++i) Set(Q, i, j, CasDiv(Copy(v[i]), Copy(rho)));
      } else if (j > 0) {
        CompleteByCofactors(Q, n, j);
      }
      Set(R, j, j, rho);
    }
    for (CasNode* e : v) CasFreeTree(e);
  }
  CasFreeGrid(A);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < std::min(i, width); ++j) Set(R, i, j, CasIntZero());
  for (auto& row : R) {
    while (static_cast<int32_t>(row.size()) > m) {
      CasFreeTree(row.back());
      row.pop_back();
    }
  }
  *q_out = CasMatrixOfGrid(Q);
  if (CasGridResultWord(R) != nullptr || CasTreeHasOpcode(*q_out, kOpResultWord)) {
    CasFreeGrid(R);
    CasNode* word = CasNewResultWord(CasFirstErrorCode(*q_out) != 0 ? CasFirstErrorCode(*q_out) : kCasErrCantSolve);
    return word;
  }
  return CasMatrixOfGrid(R);
}

namespace {

// The sum of squares x² (not |x|²) of column j, simplified, is not zero.
bool ColumnCounts(const CasNode* m, int32_t j) {
  CasNode* sum = CasIntZero();
  for (int32_t i = 1; i <= CasMatrixRows(m); ++i) sum = CasAdd(sum, CasPow(CasGetMatrixElement(m, i, j), CasIntTwo()));
  sum = CasSimplify(sum);
  const bool counts = !IsZero(sum);
  CasFreeTree(sum);
  return counts;
}

}  // namespace

CasNode* CasQR(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (const uint16_t code = DecompositionArguments(a)) return CasFailArgs(a, code);
  if (CasMatrixHasInfiniteOrUndefined(a[0])) return CasFailArgs(a, kCasErrDomain);
  const int32_t n = CasMatrixRows(a[0]), m = CasMatrixColumns(a[0]);
  if (CasMatrixIsZero(a[0], n, m)) {
    CasNode* r = a[0];
    a[0] = CasIntZero();
    return StoreFactors(a, CasScalarMatrix(CasIntOne(), n), r);
  }
  int32_t k = 0;
  while (k < m && !ColumnCounts(a[0], k + 1)) ++k;
  if (k == m) k = 0;
  if (k != 0) a[0] = CasMatrixExchangeColumns(a[0], 1, k + 1);
  CasNode* q = nullptr;
  CasNode* r = CasQRDecompose(a[0], &q, n, m);
  if (r->opcode == kOpResultWord) {
    CasFreeTree(q);
    CasFailArgs(a, 0);
    return r;
  }
  if (k != 0) {
    // Columns 1 and k+1 exchanged back over the rows 1..min(n, m).
    for (int32_t i = 1; i <= std::min(n, m); ++i) {
      CasNode* x = CasGetMatrixElement(r, i, 1);
      CasNode* y = CasGetMatrixElement(r, i, k + 1);
      r = CasSetMatrixElement(r, y, i, 1);
      r = CasSetMatrixElement(r, x, i, k + 1);
    }
  }
  return StoreFactors(a, q, r);
}

// The echelon engine and the ref, rref and rank commands.
#include "algebra/matrix/matrices/echelon_form.h"

#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/matrix/matrices/matrix_grid.h"
#include "algebra/matrix/matrices/zero_tests.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/simplify/simplify.h"

namespace {

// Forward elimination switches from exact rows to rows scaled as they are
// made above this many rows.
constexpr int32_t kExactRowsUpTo = 10;

bool IsWord(const CasNode* n) { return n != nullptr && n->opcode == kOpResultWord; }

// Only an integer node counts here, so a zero held in some other form, such as a real, does not
// match and NormalizeRow replaces it.
bool IsIntegerZero(const CasNode* n) { return n->opcode == kOpInteger && CasIsZero(n); }

// Row r of g divided by its leading entry (see CasNormalizeRows).
void NormalizeRow(std::vector<CasNode*>& row, uint8_t mode) {
  // Entries zero by the mode are cleaned to the integer 0 until the first other entry, the pivot,
  // is found. Only the entries after it are divided, so the row 0, 2, 4, 6 becomes 0, 1, 2, 3. A
  // row without a pivot ends the loop as zeros.
  for (size_t j = 0; j < row.size(); ++j) {
    CasBreakCheck();
    if (CasIsZeroWithin(row[j], mode)) {
      if (!IsIntegerZero(row[j])) {
        CasFreeTree(row[j]);
        row[j] = CasIntZero();
      }
      continue;
    }
    // The pivot leaves the row before the divisions, because each of them needs its own copy; the
    // original is freed once the row is done.
    CasNode* pivot = row[j];
    row[j] = CasIntOne();
    for (size_t k = j + 1; k < row.size(); ++k) {
      CasNode* v = CasSimplify(CasDiv(row[k], CasCopyTree(pivot)));
      if (CasTreeHasOpcode(v, kOpLn) || CasTreeHasOpcode(v, kOpLog)) v = CasSimplifyEntry(CasEvaluateExpanded(v));
      // A quotient that is zero by the mode is stored as the integer 0, so that later exact zero
      // tests see a plain zero.
      if (CasIsZeroWithin(v, mode) && !IsIntegerZero(v)) {
        CasFreeTree(v);
        v = CasIntZero();
      }
      row[k] = v;
    }
    CasFreeTree(pivot);
    return;
  }
}

bool RowHasOpcode(const std::vector<CasNode*>& row, uint8_t op) {
  for (CasNode* e : row)
    if (CasTreeHasOpcode(e, op)) return true;
  return false;
}

// A column of n rows: 1 on top when the first entry is non-zero, zeros below.
CasNode* LeadingColumn(CasNode* m, int32_t n) {
  // The top entry has to be read before the matrix is freed. With ordered rows it decides the
  // whole column: a zero on top means zeros below, and a non-zero top entry eliminates everything
  // under it.
  CasNode* first = CasGetMatrixElement(m, 1, 1);
  const bool zero = CasIsZero(first) != 0;
  CasFreeTree(first);
  CasFreeTree(m);
  CasGrid g(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) g[static_cast<size_t>(i)].push_back(i == 0 && !zero ? CasIntOne() : CasIntZero());
  return CasMatrixOfGrid(g);
}

// k zero columns put in front of every row of g.
void PrependZeros(CasGrid& g, int32_t k) {
  for (auto& row : g)
    for (int32_t j = 0; j < k; ++j) row.insert(row.begin(), CasIntZero());
}

// The sub-block step: rows 1..k kept; the block of rows k..n, columns k..m
// eliminated on its own and put back below them.
CasNode* EliminateSubBlock(CasNode* m, int32_t n, int32_t columns, int32_t k) {
  // This function and CasForwardEliminate call each other, once for each pivot missing from the
  // diagonal, so the nesting is guarded.
  CasDepthGuard guard;
  CasNode* block = CasCopyTree(m);
  // Each pass drops the first row and the first column. For k = 3 a 5 × 6 matrix loses two of each
  // and leaves a 3 × 4 block whose first row is row k of m.
  for (int32_t i = 1; i < k; ++i) {
    CasNode* smaller = CasMatrixMinor(block, 1, 1);
    CasFreeTree(block);
    block = smaller;
  }
  block = CasForwardEliminate(block, n - k + 1, columns - k + 1);
  if (IsWord(block)) {
    CasFreeTree(m);
    return block;
  }
  CasGrid kept = CasGridOf(m);
  CasFreeTree(m);
  // The rows from k+1 on are replaced by the eliminated block. Their trees are freed by hand
  // because shrinking the grid drops only the pointers.
  for (size_t i = static_cast<size_t>(k); i < kept.size(); ++i)
    for (CasNode*& e : kept[i]) {
      CasFreeTree(e);
      e = nullptr;
    }
  kept.resize(static_cast<size_t>(k));
  CasGrid lower = CasGridOf(block);
  CasFreeTree(block);
  PrependZeros(lower, k - 1);
  // Row 0 of the block is row k again, which is already among the kept rows, so copying starts at
  // 1 and the duplicate is freed below.
  for (size_t i = 1; i < lower.size(); ++i) kept.push_back(std::move(lower[i]));
  for (CasNode*& e : lower[0]) {
    CasFreeTree(e);
    e = nullptr;
  }
  return CasMatrixOfGrid(kept);
}

// The row echelon form with leading 1s: the common part of ref and rank.
CasNode* EchelonForm(CasNode* m, int32_t rows, int32_t columns, uint8_t last_mode) {
  // Ordering has to come first: CasForwardEliminate looks only at the top left entry to decide
  // whether the first column is zero. Each step hands a result word through unchanged, so no check
  // is needed between them.
  m = CasNormalizeRows(CasMatrixOrderRows(m), rows, columns, 0);
  m = CasForwardEliminate(m, rows, columns);
  return CasNormalizeRows(m, rows, columns, last_mode);
}

// The rank of an echelon form: the number of the lowest row that holds an
// entry not exactly zero.
int32_t RankOf(const CasNode* m) {
  CasGrid g = CasGridOf(m);
  int32_t rank = 0;
  // In an echelon form the zero rows lie at the bottom, so the first non-zero row met from below
  // gives the count. With rows 3 and 4 of four zero, the answer is 2; a zero matrix gives 0.
  for (size_t i = g.size(); i > 0 && rank == 0; --i)
    for (CasNode* e : g[i - 1])
      if (!CasIsZero(e)) {
        rank = static_cast<int32_t>(i);
        break;
      }
  CasFreeGrid(g);
  return rank;
}

// The one argument of a ref or rref node as a checked matrix; nullptr with
// *word set when it is not one.
CasNode* LiteralArgument(CasNode* node, CasNode** word) {
  // On failure the command node is consumed here as well, so the caller only has to return the
  // word.
  CasNode* m = CasPopFirstArg(node);
  if (m != nullptr && m->opcode == kOpResultWord) {
    CasFreeTree(node);
    *word = m;
    return nullptr;
  }
  const uint16_t code = m == nullptr || !CasIsMatrixArgument(m) ? kCasErrWrongArgumentType : 0;
  if (code != 0) {
    *word = m != nullptr ? CasFreeTwoAndResultWord(node, m, code) : CasFreeAndResultWord(node, code);
    return nullptr;
  }
  CasFreeTree(node);
  return CasRectangularEntries(m);
}

}  // namespace

CasNode* CasMatrixOrderRows(CasNode* m) {
  if (IsWord(m) || m->count <= 1) return m;
  const int32_t rows = CasMatrixRows(m);
  const int32_t columns = CasMatrixColumns(m);
  CasGrid g = CasGridOf(m);
  CasFreeTree(m);
  for (int32_t t = 0; t + 1 < rows; ++t) {
    CasBreakCheck();
    int32_t found = -1;
    // The column loop is the outer one, so a column further left wins over a row higher up. For
    // the rows (0 0 5), (0 2 1), (3 0 0) the first pass finds row 3 through column 1 and swaps it
    // with row 1, which already gives the final order.
    for (int32_t j = 0; j < columns && found < 0; ++j)
      for (int32_t p = t; p < rows; ++p)
        if (!CasIsZero(g[static_cast<size_t>(p)][static_cast<size_t>(j)])) {
          found = p;
          break;
        }
    // When the remaining rows are all zero, found stays -1 and nothing moves.
    if (found > t) std::swap(g[static_cast<size_t>(t)], g[static_cast<size_t>(found)]);
  }
  return CasMatrixOfGrid(g);
}

CasNode* CasNormalizeRows(CasNode* m, int32_t rows, int32_t, uint8_t mode) {
  if (IsWord(m)) return m;
  CasGrid g = CasGridOf(m);
  CasFreeTree(m);
  for (int32_t i = 0; i < rows && i < static_cast<int32_t>(g.size()); ++i) NormalizeRow(g[static_cast<size_t>(i)], mode);
  // The word found belongs to the grid, so it is copied before the grid is freed.
  if (CasNode* word = CasGridResultWord(g)) {
    CasNode* copy = CasCopyTree(word);
    CasFreeGrid(g);
    return copy;
  }
  return CasMatrixOfGrid(g);
}

CasNode* CasEliminateAfterZeroColumn(CasNode* m, int32_t rows, int32_t columns) {
  // Every leading zero column is dropped in one loop (not one recursion
  // each), so that wide matrices do not nest deeply.
  int32_t dropped = 0;
  // The caller has already found the first column to be zero, so the first pass drops it without a
  // test.
  bool zero = true;
  // One column is always left. A first entry that is still zero then means a single column, which
  // CasForwardEliminate settles through LeadingColumn instead of coming back here.
  while (zero && columns - dropped > 1) {
    CasBreakCheck();
    CasNode* rest = CasMatrixDropFirst(m, 0);
    CasFreeTree(m);
    m = rest;
    ++dropped;
    CasNode* first = CasGetMatrixElement(m, 1, 1);
    zero = CasIsZero(first) != 0;
    CasFreeTree(first);
  }
  m = CasForwardEliminate(m, rows, columns - dropped);
  if (IsWord(m)) return m;
  CasGrid g = CasGridOf(m);
  CasFreeTree(m);
  PrependZeros(g, dropped);
  return CasMatrixOfGrid(g);
}

// The rows must come in ordered. Step k clears column k below row k, and the rows are ordered
// again before the next step so that the next pivot is in place.
CasNode* CasForwardEliminate(CasNode* m, int32_t n, int32_t columns) {
  if (IsWord(m)) return m;
  if (columns == 1) return LeadingColumn(m, n);
  {
    CasNode* first = CasGetMatrixElement(m, 1, 1);
    const bool zero = CasIsZero(first) != 0;
    CasFreeTree(first);
    if (zero) return CasEliminateAfterZeroColumn(m, n, columns);
  }
  // A single row is returned unscaled; CasNormalizeRows makes its leading 1 later.
  if (n == 1) return m;
  // With more rows than columns the steps end at the last column, where the rows below become
  // entirely zero.
  for (int32_t k = 1; k < n && k <= columns; ++k) {
    CasBreakCheck();
    CasGrid g = CasGridOf(m);
    const size_t kk = static_cast<size_t>(k - 1);
    // With ordered rows a zero on the diagonal means that column k is zero from row k down, so the
    // pivot lies further right and the rest is handled as a block of its own. With just one column
    // left after k no block is needed: for the rows (0 0 a) and (0 0 b) the cross products at k =
    // 2 are all zero, which already clears the lower row.
    if (k >= 2 && CasIsZero(g[kk][kk]) && columns - k >= 2 && n - k >= 1) {
      CasFreeGrid(g);
      return EliminateSubBlock(m, n, columns, k);
    }
    CasFreeTree(m);
    // The first k rows are shared by pointer between g and next and belong to next from here on.
    // Hence only the rows of g from index k are freed below; freeing all of g would free the
    // shared trees twice.
    CasGrid next(g.begin(), g.begin() + k);
    for (int32_t i = k + 1; i <= n; ++i) {
      CasBreakCheck();
      const size_t ii = static_cast<size_t>(i - 1);
      std::vector<CasNode*> row;
      // The columns up to k are known to cancel, so zeros are written instead of relying on the
      // simplifier to find them.
      for (int32_t j = 1; j <= k && j <= columns; ++j) row.push_back(CasIntZero());
      for (int32_t j = k + 1; j <= columns; ++j) {
        const size_t jj = static_cast<size_t>(j - 1);
        // Pivot times entry minus pivot row entry times the entry under the pivot. For the rows (2
        // 3) and (4 5) this is 2·5 − 3·4 = −2, giving (0 −2) without a fraction.
        CasNode* cross = CasSub(CasMul(CasCopyTree(g[kk][kk]), CasCopyTree(g[ii][jj])),
                                CasMul(CasCopyTree(g[kk][jj]), CasCopyTree(g[ii][kk])));
        row.push_back(CasSimplifyEntry(cross));
      }
      // Here n is the row count of the current block, so a sub-block of ten rows or fewer inside a
      // larger matrix goes back to unscaled rows.
      if (n > kExactRowsUpTo) {
        NormalizeRow(row, 2);
        for (CasNode*& e : row) e = CasSimplifyEntry(e);
      } else if (RowHasOpcode(row, kOpReal)) {
        NormalizeRow(row, 2);
        for (CasNode*& e : row) e = CasApproximateTree(CasSimplifyEntry(e));
      }
      next.push_back(std::move(row));
      if (CasNode* word = CasGridResultWord(next)) {
        CasNode* copy = CasCopyTree(word);
        for (size_t r = static_cast<size_t>(k); r < g.size(); ++r)
          for (CasNode*& e : g[r]) CasFreeTree(e);
        CasFreeGrid(next);
        return copy;
      }
    }
    for (size_t r = static_cast<size_t>(k); r < g.size(); ++r)
      for (CasNode*& e : g[r]) CasFreeTree(e);
    m = CasMatrixOfGrid(next);
    // After the last step only the bottom row is left below the pivots, so there is nothing to
    // order.
    if (k < n - 1) m = CasMatrixOrderRows(m);
  }
  return m;
}

CasNode* CasBackEliminate(CasNode* m, int32_t n, int32_t columns) {
  if (IsWord(m) || n == 1 || columns == 1) return m;
  CasGrid g = CasGridOf(m);
  CasFreeTree(m);
  // Row i clears its pivot column in all the rows above it. Going down is sound because a row is
  // zero to the left of its pivot and so cannot disturb columns cleared before. From (1 2 3) and
  // (0 1 4) the first row becomes (1 0 −5), as 3 − 2·4 = −5.
  for (int32_t i = 2; i <= n; ++i) {
    CasBreakCheck();
    const size_t ii = static_cast<size_t>(i - 1);
    int32_t pivot = 0;
    // The pivot of row i in an echelon form is never left of column i, so the search starts there.
    // It must be 1, since the multiples below are taken without dividing by it.
    for (int32_t j = i; j <= columns && pivot == 0; ++j)
      if (!CasIsZero(g[ii][static_cast<size_t>(j - 1)])) pivot = j;
    if (pivot == 0) continue;
    const size_t jj = static_cast<size_t>(pivot - 1);
    for (size_t k = 0; k < ii; ++k) {
      if (CasIsZero(g[k][jj])) continue;
      // The factor is needed for every column to the right, so its slot is overwritten with 0 only
      // after the loop.
      CasNode* q = g[k][jj];
      for (size_t c = jj + 1; c < static_cast<size_t>(columns); ++c)
        g[k][c] = CasSimplifyEntry(CasSub(g[k][c], CasMul(CasCopyTree(q), CasCopyTree(g[ii][c]))));
      CasFreeTree(q);
      g[k][jj] = CasIntZero();
    }
  }
  if (CasNode* word = CasGridResultWord(g)) {
    CasNode* copy = CasCopyTree(word);
    CasFreeGrid(g);
    return copy;
  }
  return CasMatrixOfGrid(g);
}

CasNode* CasRefCommand(CasNode* node) {
  CasNode* word = nullptr;
  CasNode* m = LiteralArgument(node, &word);
  if (m == nullptr) return word;
  return EchelonForm(m, CasMatrixRows(m), CasMatrixColumns(m), 2);
}

CasNode* CasRref(CasNode* node) {
  CasNode* word = nullptr;
  CasNode* m = LiteralArgument(node, &word);
  if (m == nullptr) return word;
  // The size is read first because EchelonForm consumes m, and the order in which call arguments
  // are evaluated is not fixed.
  const int32_t rows = CasMatrixRows(m);
  const int32_t columns = CasMatrixColumns(m);
  return CasBackEliminate(EchelonForm(m, rows, columns, 2), rows, columns);
}

CasNode* CasRank(CasNode* node) {
  CasNode* m = CasPopFirstArg(node);
  if (m == nullptr) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (m->opcode == kOpResultWord) {
    CasFreeTree(node);
    return m;
  }
  const uint16_t code = CasTakeMatrix(&m, kMatrixExpression | kMatrixNonReal);
  // For this code the matrix goes back into the command node, so that the failure is reported with
  // the whole command; other codes free both.
  if (code == kCasErrNonRealInCalc) return CasFailWith(CasAppendArg(node, m), code);
  if (code != 0) return CasFreeTwoAndResultWord(node, m, code);
  CasFreeTree(node);
  // Unlike ref and rref, rank converts its reals first and then uses mode 0 for both scalings.
  m = CasRealsToFractions(m);
  if (IsWord(m)) return m;
  m = EchelonForm(m, CasMatrixRows(m), CasMatrixColumns(m), 0);
  if (IsWord(m)) return m;
  const int32_t rank = RankOf(m);
  CasFreeTree(m);
  return CasNewIntegerFromInt32(rank);
}

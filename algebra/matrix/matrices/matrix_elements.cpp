// Element access and the structural operations on matrix trees. Elements
// are reached by walking the argument chains; every index is checked
// against the counts, so a position outside the node reads nothing.
#include "algebra/matrix/matrices/matrix_elements.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"

namespace {

// Argument index (0 = first) of n, or nullptr outside its arguments.
CasNode* ArgAt(const CasNode* n, int32_t index) {
  // A null n is accepted so that calls can be nested: a missing row makes the element lookup
  // answer nullptr as well.
  if (n == nullptr || index < 0 || index >= n->count) return nullptr;
  if (index == 0) return CasFirstArg(n);
  // The first argument is reached directly and the others through a chain that begins with
  // argument 1. Index 2 therefore takes one step, and the cost grows with the index.
  const CasArgCell* c = CasRestCells(n);
  for (int32_t i = 1; i < index && c != nullptr; ++i) c = CasCellNext(c);
  return c != nullptr ? CasCellItem(c) : nullptr;
}

bool IsMatrix(const CasNode* m) {
  return m != nullptr && m->opcode == kOpMatrix && m->count > 0 && CasFirstArg(m)->opcode == kOpMatrix;
}

CasNode* NewRow() { return CasNewNode(kOpMatrix, 0); }

// A new matrix of copies of the elements (i, j) with rows r1..r2 and
// columns c1..c2, skipping row skip_r and column skip_c (0: none).
CasNode* CopyBlock(const CasNode* m, int32_t r1, int32_t r2, int32_t c1, int32_t c2, int32_t skip_r, int32_t skip_c) {
  CasNode* out = NewRow();
  for (int32_t i = r1; i <= r2; ++i) {
    // Rows and columns count from 1, so a skip value of 0 matches none. On a 3 × 3 block, skipping
    // row 2 and column 0 leaves rows 1 and 3 in full.
    if (i == skip_r) continue;
    CasBreakCheck();
    const CasNode* row = ArgAt(m, i - 1);
    CasNode* copy = NewRow();
    for (int32_t j = c1; j <= c2; ++j)
      if (j != skip_c) CasAppendArg(copy, CasCopyTree(ArgAt(row, j - 1)));
    CasAppendArg(out, CasUpdateConstantFlag(copy));
  }
  return CasUpdateConstantFlag(out);
}

}  // namespace

int16_t CasMatrixRows(const CasNode* m) { return IsMatrix(m) ? static_cast<int16_t>(m->count) : 0; }

int16_t CasMatrixColumns(const CasNode* m) { return IsMatrix(m) ? static_cast<int16_t>(CasFirstArg(m)->count) : 0; }

CasNode* CasGetMatrixElement(const CasNode* m, int32_t row, int32_t column) {
  // The result is always a tree the caller owns, either the copy or the error word, and never
  // nullptr.
  const CasNode* e = ArgAt(ArgAt(m, row - 1), column - 1);
  return e != nullptr ? CasCopyTree(e) : CasNewResultWord(kCasErrDomain);
}

CasNode* CasGetArgument(const CasNode* node, int32_t index) {
  const CasNode* e = ArgAt(node, index);
  return e != nullptr ? CasCopyTree(e) : CasNewResultWord(kCasErrDomain);
}

CasNode* CasSetMatrixElement(CasNode* m, CasNode* element, int32_t row, int32_t column) {
  CasNode* r = ArgAt(m, row - 1);
  // The position is tested before anything is freed, so a miss leaves m as it was. The element is
  // freed even then, because the caller has given it up.
  if (ArgAt(r, column - 1) == nullptr) {
    CasFreeTree(element);
    return m;
  }
  // The old element goes before the new one is stored, so element must be a separate tree and not
  // a part of the one it replaces.
  CasFreeTree(CasGetArg(r, static_cast<uint32_t>(column - 1)));
  CasSetArg(r, static_cast<uint32_t>(column - 1), element);
  // The row's flag is updated before that of the matrix around it.
  CasUpdateConstantFlag(r);
  return CasUpdateConstantFlag(m);
}

CasNode* CasMatrixColumnsBefore(CasNode* m, int32_t c) {
  if (c < 2) return CasFreeAndResultWord(m, kCasErrDomain);
  // With 4 columns, c = 3 keeps columns 1 and 2, and c = 5 gives back m itself without a copy. The
  // caller must go on with the returned pointer in either case.
  if (CasMatrixColumns(m) < c) return m;
  CasNode* out = CopyBlock(m, 1, m->count, 1, c - 1, 0, 0);
  CasFreeTree(m);
  return out;
}

CasNode* CasMatrixRowsBefore(CasNode* m, int32_t r) {
  if (r < 2) return CasFreeAndResultWord(m, kCasErrDomain);
  if (CasMatrixRows(m) < r) return m;
  // With r = 3 rows 1 and 2 are kept, at full width.
  CasNode* out = CopyBlock(m, 1, r - 1, 1, CasMatrixColumns(m), 0, 0);
  CasFreeTree(m);
  return out;
}

CasNode* CasSwapArguments(CasNode* node, int32_t i, int32_t j) {
  CasNode* out = NewRow();
  for (int32_t k = 1; k <= node->count; ++k) {
    // Position k is filled from the other index when it is i or j and from itself otherwise: i =
    // 1, j = 3 on (a,b,c) gives (c,b,a). Applied to a matrix this moves whole rows.
    const int32_t from = k == i ? j : k == j ? i : k;
    CasAppendArg(out, CasCopyTree(ArgAt(node, from - 1)));
  }
  CasFreeTree(node);
  return CasUpdateConstantFlag(out);
}

CasNode* CasMatrixMinor(const CasNode* m, int32_t r, int32_t c) {
  return CopyBlock(m, 1, CasMatrixRows(m), 1, CasMatrixColumns(m), r, c);
}

CasNode* CasMatrixDropFirst(const CasNode* m, int first_row) {
  // The 0 passed for the other index means that nothing is skipped in that direction.
  return CasMatrixMinor(m, first_row != 0 ? 1 : 0, first_row != 0 ? 0 : 1);
}

CasNode* CasMatrixRowCopy(const CasNode* m, int32_t r) {
  const CasNode* row = ArgAt(m, r - 1);
  // A row outside the matrix gives an empty row, not the error word the element accessors answer.
  return row != nullptr ? CasCopyTree(row) : NewRow();
}

CasNode* CasMatrixColumnAsRow(const CasNode* m, int32_t c) {
  CasNode* row = NewRow();
  for (int32_t i = 1; i <= CasMatrixRows(m); ++i) CasAppendArg(row, CasGetMatrixElement(m, i, c));
  CasNode* out = NewRow();
  // The second matrix node makes this a 1 × n matrix, so CasMatrixRows gives 1 rather than 0 when
  // the column has elements.
  CasAppendArg(out, CasUpdateConstantFlag(row));
  return CasUpdateConstantFlag(out);
}

CasNode* CasMatrixColumnToList(const CasNode* m, int32_t c) {
  // Tested up front, since otherwise each entry of the list would be an error word of its own.
  if (c < 1 || c > CasMatrixColumns(m)) return CasNewResultWord(kCasErrDomain);
  CasNode* list = CasNewNode(kOpList, 0);
  for (int32_t i = 1; i <= CasMatrixRows(m); ++i) CasAppendArg(list, CasGetMatrixElement(m, i, c));
  return CasUpdateConstantFlag(list);
}

CasNode* CasSubMatrix(CasNode* m, int32_t r1, int32_t r2, int32_t c1, int32_t c2) {
  // All four bounds are checked before copying, so CopyBlock finds the rows it is asked for. On
  // failure m is freed too, and the caller never has to.
  if (r1 < 1 || r1 > r2 || r2 > CasMatrixRows(m) || c1 < 1 || c1 > c2 || c2 > CasMatrixColumns(m))
    return CasFreeAndResultWord(m, kCasErrDomain);
  CasNode* out = CopyBlock(m, r1, r2, c1, c2, 0, 0);
  CasFreeTree(m);
  return out;
}

CasNode* CasScalarMatrix(CasNode* x, int32_t n) {
  CasNode* m = NewRow();
  for (int32_t i = 0; i < n; ++i) {
    CasBreakCheck();
    CasNode* row = NewRow();
    // The diagonal takes copies, which is why x is freed only after the loop. An n of 0 gives a
    // matrix node without rows.
    for (int32_t j = 0; j < n; ++j) CasAppendArg(row, i == j ? CasCopyTree(x) : CasIntZero());
    CasAppendArg(m, CasUpdateConstantFlag(row));
  }
  CasFreeTree(x);
  return CasUpdateConstantFlag(m);
}

CasNode* CasMatrixAppendZeroColumn(CasNode* m) {
  // ArgAt counts from 0, so i is used as it is, unlike in the loops over CasGetMatrixElement.
  for (int32_t i = 0; i < m->count; ++i) CasAppendArg(ArgAt(m, i), CasIntZero());
  return m;
}

CasNode* CasMatrixExchangeColumns(CasNode* m, int32_t a, int32_t b) {
  if (a == b) return m;
  for (int32_t i = 1; i <= CasMatrixRows(m); ++i) {
    // Both copies are taken before either is stored, because storing frees the element that was
    // there. Columns a and b must both exist: for one outside, the copy is an error word that
    // would be stored in the other column.
    CasNode* x = CasGetMatrixElement(m, i, a);
    CasNode* y = CasGetMatrixElement(m, i, b);
    CasSetMatrixElement(m, y, i, a);
    CasSetMatrixElement(m, x, i, b);
  }
  return m;
}

// Works like the exchange of columns, with the same need for two copies and for valid indices, but
// walks along the columns of two rows.
CasNode* CasMatrixExchangeRows(CasNode* m, int32_t a, int32_t b) {
  if (a == b) return m;
  for (int32_t j = 1; j <= CasMatrixColumns(m); ++j) {
    CasNode* x = CasGetMatrixElement(m, a, j);
    CasNode* y = CasGetMatrixElement(m, b, j);
    CasSetMatrixElement(m, y, a, j);
    CasSetMatrixElement(m, x, b, j);
  }
  return m;
}

CasNode* CasTransposeMatrix(CasNode* m) {
  CasNode* out = NewRow();
  // Column j of m becomes row j of the result, so a 2 × 3 matrix gives a 3 × 2 one. A node that is
  // not a matrix counts as having no columns and gives an empty matrix node.
  for (int32_t j = 1; j <= CasMatrixColumns(m); ++j) {
    CasBreakCheck();
    CasNode* row = NewRow();
    for (int32_t i = 1; i <= CasMatrixRows(m); ++i) CasAppendArg(row, CasGetMatrixElement(m, i, j));
    CasAppendArg(out, CasUpdateConstantFlag(row));
  }
  CasFreeTree(m);
  return CasUpdateConstantFlag(out);
}

CasNode* CasMatrixConjugate(const CasNode* m) {
  CasNode* real = CasCopyTree(m);
  CasNode* imaginary = CasCopyTree(m);
  // m is read while the two copies are overwritten, one with re(x) and the other with i·im(x).
  // Their difference turns 2 + 3i into 2 − 3i.
  for (int32_t i = 1; i <= CasMatrixRows(m); ++i)
    for (int32_t j = 1; j <= CasMatrixColumns(m); ++j) {
      CasBreakCheck();
      CasSetMatrixElement(real, CasRealPart(CasGetMatrixElement(m, i, j)), i, j);
      CasSetMatrixElement(imaginary, CasMul(CasImaginaryUnit(), CasImagPart(CasGetMatrixElement(m, i, j))), i, j);
    }
  return CasEvaluate(CasSub(real, imaginary));
}

int CasMatrixIsZero(const CasNode* m, int32_t rows, int32_t columns) {
  for (int32_t i = 1; i <= rows; ++i)
    for (int32_t j = 1; j <= columns; ++j) {
      const CasNode* e = ArgAt(ArgAt(m, i - 1), j - 1);
      // A position outside the matrix counts as not zero, so asking for more rows or columns than
      // m has answers 0.
      if (e == nullptr || !CasIsZero(e)) return 0;
    }
  return 1;
}

// The row commands swap, mRow, mRowAdd and rowAdd.
#include <vector>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_commands.h"
#include "algebra/matrix/matrices/matrix_elements.h"

namespace {

// The matrix argument at index m of a row command (matrix test on a
// literal) and the row arguments from index first on; 0 when they fit.
uint16_t CheckRowCommand(std::vector<CasNode*>& a, size_t m, size_t first, int16_t* rows) {
  if (!CasIsMatrixArgument(a[m])) return kCasErrWrongArgumentType;
  // The result goes back into the slot so that the caller's cleanup through a frees the current
  // tree. The opcode is tested again because the conversion may return something other than a
  // matrix.
  a[m] = CasRectangularEntries(a[m]);
  if (a[m]->opcode != kOpMatrix) return kCasErrWrongArgumentType;
  // Row numbers are stored from rows[0] on, so the caller's array needs a.size() - first places:
  // mRowAdd has 4 arguments with first 2, hence 2 places. The first bad one ends the check with
  // its code.
  for (size_t i = first; i < a.size(); ++i)
    if (const uint16_t code = CasIndexArgument(a[i], CasMatrixRows(a[m]), &rows[i - first])) return code;
  return 0;
}

// Row target becomes k·(row source) + (row target), or k·(row target) when
// source is 0 (k nullptr: factor 1); in place, element by element.
CasNode* CombineRows(CasNode* m, const CasNode* k, int32_t source, int32_t target) {
  // Both elements of a column are read before the target is written, so source and target may be
  // the same row. With k = 3, source row [1,2] and target row [4,5], the target becomes [7,11].
  for (int32_t j = 1; j <= CasMatrixColumns(m); ++j) {
    CasBreakCheck();
    CasNode* value;
    if (source == 0) {
      // Here k must not be null; only the branch with a source row allows for a missing factor. It
      // is copied for each column and stays with the caller.
      value = CasMatrixCombine(kOpProduct, CasCopyTree(k), CasGetMatrixElement(m, target, j));
    } else {
      CasNode* add = CasGetMatrixElement(m, source, j);
      if (k != nullptr) add = CasMatrixCombine(kOpProduct, CasCopyTree(k), add);
      value = CasMatrixCombine(kOpSum, add, CasGetMatrixElement(m, target, j));
    }
    CasSetMatrixElement(m, value, target, j);
  }
  m = CasMatrixFinishAssistant(m);
  // Finishing may return something other than a matrix, so the scan for error codes is made only
  // on a matrix. One failed element replaces the whole result by its error word.
  const uint16_t code = m->opcode == kOpMatrix ? CasFirstErrorCode(m) : 0;
  return code != 0 ? CasFreeAndResultWord(m, code) : m;
}

// The matrix of a, taken out; the rest freed.
CasNode* TakeMatrix(std::vector<CasNode*>& a, size_t m) {
  CasNode* matrix = a[m];
  // Emptying the slot keeps the matrix alive through the release of the remaining arguments.
  a[m] = nullptr;
  CasFailArgs(a, 0);
  return matrix;
}

}  // namespace

CasNode* CasSwapRows(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 3) return CasFailArgs(a, kCasErrArgumentCount);
  if (const uint16_t code = CasTakeMatrix(&a[0], kMatrixExpression | kMatrixNonReal)) return CasFailArgs(a, code);
  int16_t rows[2] = {0, 0};
  for (size_t i = 1; i < 3; ++i)
    if (const uint16_t code = CasIndexArgument(a[i], CasMatrixRows(a[0]), &rows[i - 1])) return CasFailArgs(a, code);
  CasNode* m = TakeMatrix(a, 0);
  // Swapping a row with itself returns the matrix unchanged.
  if (rows[0] == rows[1]) return m;
  // The smaller row number is passed first, whatever order was given: rows 3 and 1 are passed as 1
  // and 3.
  return CasSwapArguments(m, rows[0] < rows[1] ? rows[0] : rows[1], rows[0] < rows[1] ? rows[1] : rows[0]);
}

CasNode* CasMRow(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 3) return CasFailArgs(a, kCasErrArgumentCount);
  int16_t rows[1] = {0};
  if (const uint16_t code = CheckRowCommand(a, 1, 2, rows)) return CasFailArgs(a, code);
  // The factor is tested after the matrix and the row number, so their errors take precedence over
  // a non-scalar factor.
  if (CasIsNonScalarArgument(a[0])) return CasFailArgs(a, kCasErrWrongArgumentType);
  // k is detached before TakeMatrix releases the other arguments. CombineRows only copies it, so
  // it is freed here afterwards.
  CasNode* k = a[0];
  a[0] = nullptr;
  CasNode* m = CombineRows(TakeMatrix(a, 1), k, 0, rows[0]);
  CasFreeTree(k);
  return m;
}

CasNode* CasMRowAdd(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 4) return CasFailArgs(a, kCasErrArgumentCount);
  int16_t rows[2] = {0, 0};
  // The arguments are factor, matrix, source row and target row; rows[0] is therefore the source
  // and rows[1], the row that changes, the target.
  if (const uint16_t code = CheckRowCommand(a, 1, 2, rows)) return CasFailArgs(a, code);
  if (CasIsNonScalarArgument(a[0])) return CasFailArgs(a, kCasErrWrongArgumentType);
  CasNode* k = a[0];
  a[0] = nullptr;
  CasNode* m = CombineRows(TakeMatrix(a, 1), k, rows[0], rows[1]);
  CasFreeTree(k);
  return m;
}

CasNode* CasRowAdd(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 3) return CasFailArgs(a, kCasErrArgumentCount);
  int16_t rows[2] = {0, 0};
  if (const uint16_t code = CheckRowCommand(a, 0, 1, rows)) return CasFailArgs(a, code);
  // Without a factor the source row is added as it stands, and no product is formed.
  return CombineRows(TakeMatrix(a, 0), nullptr, rows[0], rows[1]);
}

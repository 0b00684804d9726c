// crossP and dotP. Both arguments are matrices (polar entries made
// rectangular); a one-column matrix is a column vector, a one-row matrix a
// row vector. Two columns give a column, any other pairing of one length a
// row.
#include "algebra/matrix/matrices/vector_products.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/matrix/lists/conjugate.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/numbers/complex/complex_expansion.h"

namespace {

void FreeAll(std::vector<CasNode*>& v) {
  for (CasNode*& e : v) CasFreeTree(e);
  v.clear();
}

// The elements of a vector argument (kept): a column's top to bottom when
// the matrix has one column, else the first row's.
std::vector<CasNode*> VectorElements(const CasNode* m) {
  CasNode* items = CasMatrixColumns(m) == 1 ? CasMatrixColumnToList(m, 1) : CasMatrixRowCopy(m, 1);
  return CasTakeCommandArgs(items);
}

// Checks both arguments and reads their elements; *column tells whether
// the result is a column. 0 when they fit, else the error code (the
// arguments freed either way).
uint16_t TakeVectors(CasNode* node, bool cross, std::vector<CasNode*>* a, std::vector<CasNode*>* b, bool* column) {
  std::vector<CasNode*> args = CasTakeCommandArgs(node);
  if (args.size() != 2) {
    CasFailArgs(args, 0);
    return kCasErrArgumentCount;
  }
  for (CasNode*& arg : args)
    if (const uint16_t code = CasTakeMatrix(&arg, 0)) {
      CasFailArgs(args, 0);
      return code;
    }
  const int16_t r0 = CasMatrixRows(args[0]), c0 = CasMatrixColumns(args[0]);
  const int16_t r1 = CasMatrixRows(args[1]), c1 = CasMatrixColumns(args[1]);
  uint16_t code = 0;
  *column = false;
  if (c0 == 1 && c1 == 1 && r0 == r1 && (!cross || r0 <= 3)) {
    *column = true;
  } else {
    const int16_t n0 = r0 == 1 ? c0 : c0 == 1 ? r0 : -1;
    const int16_t n1 = r1 == 1 ? c1 : c1 == 1 ? r1 : -1;
    if (n0 < 0 || n0 != n1) code = kCasErrInvalidDimension;
  }
  if (code == 0) {
    *a = VectorElements(args[0]);
    *b = VectorElements(args[1]);
  }
  CasFailArgs(args, 0);
  return code;
}

CasNode* Times(CasNode* a, CasNode* b) { return CasMatrixCombine(kOpProduct, a, b); }

CasNode* Minus(CasNode* a, CasNode* b) { return CasMatrixCombine(kOpSubtraction, a, b); }

}  // namespace

std::vector<CasNode*> CasCrossProduct(std::vector<CasNode*>& a, std::vector<CasNode*>& b) {
  std::vector<CasNode*> out;
  if (a.size() != b.size() || (a.size() != 2 && a.size() != 3)) {
    FreeAll(a);
    FreeAll(b);
    out.push_back(CasNewResultWord(kCasErrInvalidDimension));
    return out;
  }
  auto c = [](const CasNode* x) { return CasCopyTree(x); };
  if (a.size() == 2) {
    out.push_back(CasIntZero());
    out.push_back(CasIntZero());
    out.push_back(Minus(Times(c(a[0]), c(b[1])), Times(c(a[1]), c(b[0]))));
  } else {
    out.push_back(Minus(Times(c(a[1]), c(b[2])), Times(c(a[2]), c(b[1]))));
    out.push_back(Minus(Times(c(a[2]), c(b[0])), Times(c(a[0]), c(b[2]))));
    out.push_back(Minus(Times(c(a[0]), c(b[1])), Times(c(a[1]), c(b[0]))));
  }
  FreeAll(a);
  FreeAll(b);
  return out;
}

CasNode* CasDotProduct(std::vector<CasNode*>& a, std::vector<CasNode*>& b) {
  CasNode* total = nullptr;
  for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
    CasBreakCheck();
    CasNode* term = Times(a[k], CasConjugateExpr(b[k]));
    a[k] = b[k] = nullptr;
    total = total == nullptr ? term : CasMatrixCombine(kOpSum, total, term);
  }
  FreeAll(a);
  FreeAll(b);
  return total == nullptr ? CasIntZero() : CasMatrixFinishAssistant(total);
}

CasNode* CasCrossPCommand(CasNode* node) {
  std::vector<CasNode*> a, b;
  bool column = false;
  if (const uint16_t code = TakeVectors(node, true, &a, &b, &column)) return CasNewResultWord(code);
  std::vector<CasNode*> p = CasCrossProduct(a, b);
  if (p.size() == 1) return p[0];
  CasNode* m = CasNewNode(kOpMatrix, 0);
  if (column) {
    for (CasNode* e : p) CasAppendArg(m, CasUpdateConstantFlag(CasAppendArg(CasNewNode(kOpMatrix, 0), e)));
  } else {
    CasNode* row = CasNewNode(kOpMatrix, 0);
    for (CasNode* e : p) CasAppendArg(row, e);
    CasAppendArg(m, CasUpdateConstantFlag(row));
  }
  return CasMatrixFinishAssistant(CasUpdateConstantFlag(m));
}

CasNode* CasDotPCommand(CasNode* node) {
  std::vector<CasNode*> a, b;
  bool column = false;
  if (const uint16_t code = TakeVectors(node, false, &a, &b, &column)) return CasNewResultWord(code);
  return CasDotProduct(a, b);
}

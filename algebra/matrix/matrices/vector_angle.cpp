// angle and unitV: the angle between two vectors in the current angle unit
// and the unit vector. A nested aggregate among the arguments raises 43
// (inside list mapping this differs from the error words of the other
// vector commands).
#include <vector>

#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/lists/conjugate.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_commands.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/matrix/matrices/vector_products.h"
#include "algebra/matrix/matrices/zero_tests.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/simplify/simplify.h"

namespace {

// Frees the elements and empties the vector, so that no freed pointers stay behind in it.
void FreeAll(std::vector<CasNode*>& v) {
  for (CasNode*& e : v) CasFreeTree(e);
  v.clear();
}

// A bare row (a matrix node of elements) holding copies of the items.
CasNode* RowOf(const std::vector<CasNode*>& items) {
  // The items are copied, so the caller still owns its vector. The row is not wrapped in an outer
  // matrix; CasMatrixNorm accepts this form as a single row.
  CasNode* row = CasNewNode(kOpMatrix, 0);
  for (const CasNode* e : items) CasAppendArg(row, CasCopyTree(e));
  return CasUpdateConstantFlag(row);
}

// The elements of a vector argument (the matrix kept): a one-row matrix's
// row, else the column of a matrix whose first row has one element. false
// for other shapes.
bool VectorOf(const CasNode* m, std::vector<CasNode*>* items, bool* column) {
  if (m->opcode != kOpMatrix) return false;
  CasNode* list = nullptr;
  *column = false;
  // The row test comes first, so a matrix of one element counts as a row and *column stays false.
  if (CasMatrixRows(m) == 1) {
    list = CasMatrixRowCopy(m, 1);
  } else if (CasMatrixColumns(m) == 1) {
    list = CasMatrixColumnToList(m, 1);
    *column = true;
  } else {
    return false;
  }
  *items = CasTakeCommandArgs(list);
  return true;
}

// Norms that cannot serve as a divisor: any of the infinities, an error word or undefined.
bool IsInfiniteOrWord(const CasNode* x) {
  return CasIsPlusInfinity(x) || CasIsMinusInfinity(x) || CasIsUnsignedInfinity(x) || x->opcode == kOpResultWord ||
         x->opcode == kOpUndefined;
}

CasNode* Undefined() { return CasNewResultWord(kCasResultUndefined); }

// A half turn in the angle unit.
CasNode* HalfTurn() {
  // Unit 0 gives 180 and unit 2 gives 200; every other value, unit 1 included, gives π.
  switch (CasGetAngleUnit()) {
    case 0: return CasIntOneEighty();
    case 2: return CasNewIntegerFromInt32(200);
    default: return CasPi();
  }
}

}  // namespace

CasNode* CasAngleCommand(CasNode* node) {
  // Tested while the node is still whole, because CasFailWith takes the node itself and not a list
  // of arguments.
  if (const uint16_t code = CasNonRealCode(node)) return CasFailWith(node, code);
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 2) return CasFailArgs(a, kCasErrArgumentCount);
  for (CasNode* arg : a)
    if (CasIsNestedAggregate(arg) != 0) {
      // The arguments are freed before the raise, since the cleanup further down is not reached
      // from here.
      CasFailArgs(a, 0);
      CasRaiseError(kCasErrWrongArgumentType);
    }
  std::vector<CasNode*> u, v;
  bool column = false;
  for (CasNode*& arg : a) arg = CasRectangularEntries(arg);
  if (!VectorOf(a[0], &u, &column) || !VectorOf(a[1], &v, &column)) {
    // When only the second argument fails, u is already filled; when the first fails, u is empty
    // and this does nothing.
    FreeAll(u);
    return CasFailArgs(a, kCasErrWrongArgumentType);
  }
  // u and v hold their own elements by now, so the argument matrices can go.
  CasFailArgs(a, 0);
  if (u.size() != v.size()) {
    FreeAll(u);
    FreeAll(v);
    return CasNewResultWord(kCasErrInvalidDimension);
  }
  CasNode* ru = RowOf(u);
  CasNode* rv = RowOf(v);
  CasNode* result = nullptr;
  // Equal vectors are answered without arccos: the angle is 0 when the norm is neither zero nor an
  // error word. A zero vector against itself is undefined, as is a vector holding an unsigned
  // infinity.
  if (CasTreesEqual(ru, rv)) {
    CasNode* norm = CasMatrixNorm(ru);
    if (CasTreeHasOpcode(ru, kOpInfinity) && CasTreeAny(ru, CasIsUnsignedInfinity)) result = Undefined();
    else if (!CasIsZeroWithin(norm, 0) && norm->opcode != kOpResultWord) result = CasIntZero();
    else result = Undefined();
    CasFreeTree(norm);
  } else {
    std::vector<CasNode*> sum;
    // Opposite vectors are found by their sum: [1,2] and [-1,-2] add up to [0,0], whose norm is
    // zero, so the answer is a half turn with no arccos evaluated.
    for (size_t k = 0; k < u.size(); ++k) sum.push_back(CasAdd(CasCopyTree(u[k]), CasCopyTree(v[k])));
    CasNode* rs = RowOf(sum);
    FreeAll(sum);
    CasNode* norm_sum = CasMatrixNorm(rs);
    CasFreeTree(rs);
    if (CasIsZeroWithin(norm_sum, 0)) {
      result = HalfTurn();
    } else {
      // CasDotProduct consumes the vectors it is given, so it gets copies; u and v are freed at
      // the common end.
      std::vector<CasNode*> cu, cv;
      for (CasNode* e : u) cu.push_back(CasCopyTree(e));
      for (CasNode* e : v) cv.push_back(CasCopyTree(e));
      CasNode* dot = CasDotProduct(cu, cv);
      // The cosine is the dot product over the product of the norms. For [1,0] and [1,1] it is
      // 1/√2, whose arccos is π/4; in unit 0 the conversion below gives π/4·180/π = 45.
      CasNode* cosine = CasDiv(dot, CasMul(CasMatrixNorm(ru), CasMatrixNorm(rv)));
      // arccos answers in radians here; a half turn over π converts.
      result = CasEvaluate(CasNewUnary(kOpArcCos, cosine));
      if (CasGetAngleUnit() != 1) result = CasDiv(CasMul(result, HalfTurn()), CasPi());
    }
    CasFreeTree(norm_sum);
  }
  CasFreeTree(ru);
  CasFreeTree(rv);
  FreeAll(u);
  FreeAll(v);
  return result;
}

CasNode* CasUnitVCommand(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.size() != 1) return CasFailArgs(a, kCasErrArgumentCount);
  // With the approximation flag set, the argument is approximated first, so the norm and the
  // quotients are computed from approximated elements.
  if (CasGetApproxFlag() != 0) a[0] = CasApproximateTree(a[0]);
  if (a[0]->opcode != kOpMatrix) return CasFailArgs(a, kCasErrWrongArgumentType);
  a[0] = CasRectangularEntries(a[0]);
  if (CasIsNestedAggregate(a[0]) != 0) {
    CasFailArgs(a, 0);
    CasRaiseError(kCasErrWrongArgumentType);
  }
  std::vector<CasNode*> v;
  bool column = false;
  if (!VectorOf(a[0], &v, &column)) return CasFailArgs(a, kCasErrWrongArgumentType);
  CasFailArgs(a, 0);
  // The norm is taken of a row of copies, even for a column, as the arrangement does not affect
  // it. The elements in v stay available for the division.
  CasNode* row = RowOf(v);
  CasNode* n = CasMatrixNorm(row);
  CasFreeTree(row);
  // There is no direction to scale when the norm is zero, infinite or an error. Each element then
  // becomes undefined while the shape is kept: [0,0] gives a row of two undefined elements.
  const bool degenerate = CasIsZeroWithin(n, 0) || IsInfiniteOrWord(n);
  for (CasNode*& e : v) {
    CasBreakCheck();
    // Either branch consumes the old element, so its slot is overwritten at once. For [3,4] the
    // norm is 5 and the elements become 3/5 and 4/5.
    e = degenerate ? (CasFreeTree(e), Undefined()) : CasMatrixCombine(kOpDivision, e, CasCopyTree(n));
  }
  CasFreeTree(n);
  CasNode* m = CasNewNode(kOpMatrix, 0);
  // The result is first built as one row; a column argument is transposed back on return. RowOf
  // copies, so v is freed separately.
  CasAppendArg(m, RowOf(v));
  FreeAll(v);
  m = CasUpdateConstantFlag(m);
  // The undefined elements are returned directly, without a further evaluation.
  if (degenerate) return column ? CasTransposeMatrix(m) : m;
  if (CasGetAssistantMode() != 0) return CasEvaluateAssistant(column ? CasTransposeMatrix(m) : m);
  if (!column) return CasEvaluateExpanded(m);
  return CasSimplify(CasEvaluate(CasTransposeMatrix(m)));
}

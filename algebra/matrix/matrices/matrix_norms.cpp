// The norms of a matrix (norm, colNorm, rowNorm) and the variance and
// standard deviation of a list.
#include <vector>

#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/matrix/matrices/matrix_commands.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/matrix/matrices/matrix_grid.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"

namespace {

// A fresh quotient of 1 and 2 on every call, because the power it goes into takes the tree over.
// As an exponent it gives the square root.
CasNode* Half() { return CasDiv(CasIntOne(), CasNewInteger(2)); }

// Assistant mode only builds the abs node and leaves it unapplied; otherwise abs is applied at
// once. Either way x is taken over, so callers pass a copy of anything they still need.
CasNode* AbsOf(CasNode* x) { return CasGetAssistantMode() != 0 ? CasNewUnary(kOpAbs, x) : CasApplyUnary(kOpAbs, x); }

// The one literal matrix argument of a norm command; nullptr with *code.
CasNode* NormArgument(CasNode* node, uint16_t* code) {
  // a[0] is looked at only once the count is known to be 1, so an empty argument list gives the
  // count error.
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  *code = a.size() != 1 ? kCasErrArgumentCount : !CasIsMatrixArgument(a[0]) ? kCasErrWrongArgumentType : 0;
  // A matrix without columns is refused here because LargestAbsSum reads g[0].size() with no check
  // of its own.
  if (*code == 0 && CasMatrixColumns(a[0]) == 0) *code = kCasErrWrongArgumentType;
  if (*code != 0) {
    // Code 0 makes CasFailArgs a plain release of the arguments; its return value is ignored, as
    // the caller builds the error word from *code.
    CasFailArgs(a, 0);
    return nullptr;
  }
  return CasRectangularEntries(a[0]);
}

// The largest sum of abs values over the columns (by_column) or the rows.
CasNode* LargestAbsSum(CasNode* node, bool by_column) {
  uint16_t code = 0;
  CasNode* m = NormArgument(node, &code);
  if (m == nullptr) return CasNewResultWord(code);
  // The grid holds copies, so the matrix can be freed at once and only the grid needs releasing on
  // the later exits.
  CasGrid g = CasGridOf(m);
  CasFreeTree(m);
  // All elements are tested before the first sum, since the largest sum can only be picked when
  // the sums can be ordered. One symbolic element fails the whole command.
  for (const auto& row : g)
    for (CasNode* e : row)
      if (!CasIsNumericTree(e)) {
        CasFreeGrid(g);
        return CasNewResultWord(kCasErrWrongArgumentType);
      }
  // For a matrix of 2 rows and 3 columns, by_column gives outer 3 and inner 2, and the element is
  // then read as g[j][i]. For [[1,-4],[3,2]] the column sums are 4 and 6, so the result is 6; both
  // row sums are 5.
  const size_t outer = by_column ? g[0].size() : g.size();
  const size_t inner = by_column ? g.size() : g[0].size();
  CasNode* best = nullptr;
  for (size_t i = 0; i < outer; ++i) {
    CasBreakCheck();
    CasNode* sum = CasIntZero();
    for (size_t j = 0; j < inner; ++j) sum = CasAdd(sum, AbsOf(CasCopyTree(by_column ? g[j][i] : g[i][j])));
    if (best == nullptr) {
      best = sum;
      continue;
    }
    // Order 3 is taken as no usable order and ends in the type error, after both sums and the grid
    // are freed. Order 2 means that sum is the larger: the swap moves it into best, so the tree
    // freed below is the one no longer needed.
    const int order = CasCompareExpressions(best, sum);
    if (order == 3) {
      CasFreeTree(best);
      CasFreeTree(sum);
      CasFreeGrid(g);
      return CasNewResultWord(kCasErrWrongArgumentType);
    }
    if (order == 2) std::swap(best, sum);
    CasFreeTree(sum);
  }
  CasFreeGrid(g);
  return best;
}

}  // namespace

// The square root of the sum of the squared absolute values over all elements; m is only read. For
// [3,4] the sum is 9 + 16 = 25 and the norm 5.
CasNode* CasMatrixNorm(const CasNode* m) {
  CasNode* sum = nullptr;
  auto add = [&](const CasNode* e) {
    // The abs comes before the square so that a complex element adds its squared modulus: 3 + 4i
    // adds 25, where its plain square would be complex.
    CasNode* square = CasMatrixCombine(kOpPower, AbsOf(CasCopyTree(e)), CasNewInteger(2));
    sum = sum == nullptr ? square : CasMatrixCombine(kOpSum, sum, square);
  };
  // A matrix node whose first argument is not itself a matrix is a single row of elements, the
  // form the vector commands pass in. The loop then runs once and copies m whole instead of asking
  // for row i.
  const bool bare = m->count > 0 && CasFirstArg(m)->opcode != kOpMatrix;
  for (int32_t i = 1; i <= (bare ? 1 : CasMatrixRows(m)); ++i) {
    CasBreakCheck();
    CasNode* row = bare ? CasCopyTree(m) : CasMatrixRowCopy(m, i);
    for (uint32_t j = 0; j < row->count; ++j) add(CasGetArgument(row, static_cast<int32_t>(j)));
    CasFreeTree(row);
  }
  // A matrix without elements leaves sum null; its norm is 0.
  if (sum == nullptr) sum = CasIntZero();
  // Assistant mode evaluates an unevaluated power node. Otherwise the sum is first expanded and
  // brought to a common denominator, so the root is taken of one combined expression.
  if (CasGetAssistantMode() != 0) return CasEvaluateAssistant(CasNewBinaryRaw(kOpPower, sum, Half()));
  return CasPow(CasToCommonDenominator(CasEvaluateExpanded(sum)), Half());
}

CasNode* CasNorm(CasNode* node) {
  uint16_t code = 0;
  CasNode* m = NormArgument(node, &code);
  if (m == nullptr) return CasNewResultWord(code);
  CasNode* norm = CasMatrixNorm(m);
  CasFreeTree(m);
  return norm;
}

CasNode* CasColNorm(CasNode* node) { return LargestAbsSum(node, true); }

CasNode* CasRowNorm(CasNode* node) { return LargestAbsSum(node, false); }

// The sum of the squared deviations from the mean, divided by n - 1, or by n when the second
// argument is 1. For {1,2,3,4} the mean is 5/2 and the squares add up to 5, giving 5/3, or 5/4
// with the flag.
CasNode* CasVariance(CasNode* node) {
  std::vector<CasNode*> a = CasTakeCommandArgs(node);
  if (a.empty() || a.size() > 2) return CasFailArgs(a, kCasErrArgumentCount);
  bool population = false;
  if (a.size() == 2) {
    int16_t flag = 0;
    if (CasIsIntegral(a[1]) == 0) return CasFailArgs(a, kCasErrWrongArgumentType);
    CasIndexArgument(a[1], -1, &flag);
    // Only a flag of exactly 1 selects the divisor n; any other value read keeps n - 1.
    population = flag == 1;
  }
  CasNode* l = a[0];
  if (l->opcode != kOpList || l->count == 0 || CasIsNestedAggregate(l) || CasHasAggregateElement(l))
    return CasFailArgs(a, kCasErrWrongArgumentType);
  // Needed because n - 1 would be 0 for one element. The test applies to the population form too.
  if (l->count < 2) return CasFailArgs(a, kCasErrInvalidDimension);
  for (uint32_t i = 0; i < l->count; ++i) {
    const CasNode* x = CasGetArgument(l, static_cast<int32_t>(i));
    const bool bad = CasIsRelationOrTruthWord(x) || x->opcode == kOpList;
    CasFreeTree(const_cast<CasNode*>(x));
    if (bad) return CasFailArgs(a, kCasErrWrongArgumentType);
  }
  const int32_t n = l->count;
  CasNode* total = nullptr;
  for (int32_t i = 0; i < n; ++i) {
    CasNode* x = CasGetArgument(l, i);
    total = total == nullptr ? x : CasMatrixCombine(kOpSum, total, x);
  }
  CasNode* mean = CasMatrixCombine(kOpDivision, total, CasNewIntegerFromInt32(n));
  CasNode* squares = nullptr;
  for (int32_t i = 0; i < n; ++i) {
    CasBreakCheck();
    // The mean is copied for each deviation because the combine takes its operands over; the
    // original is freed after the loop.
    CasNode* d = CasMatrixCombine(kOpSubtraction, CasGetArgument(l, i), CasCopyTree(mean));
    CasNode* square = CasMatrixCombine(kOpPower, d, CasNewInteger(2));
    squares = squares == nullptr ? square : CasMatrixCombine(kOpSum, squares, square);
  }
  CasFreeTree(mean);
  // The list is released here, so l must not be used below. The divisor relies on n, which was
  // saved earlier.
  CasFailArgs(a, 0);
  CasNode* divisor = CasNewIntegerFromInt32(population ? n : n - 1);
  // In assistant mode the squares are evaluated but the final division stays an unevaluated node.
  if (CasGetAssistantMode() != 0) return CasNewBinaryRaw(kOpDivision, CasEvaluateAssistant(squares), divisor);
  return CasEvaluateExpanded(CasDiv(squares, divisor));
}

CasNode* CasStdDev(CasNode* node) {
  // The node is turned into a variance node and handed on, so both commands share one set of
  // argument checks. An error word comes back as it is, without a root taken of it.
  node->opcode = kOpVariance;
  CasNode* variance = CasVariance(node);
  if (variance->opcode == kOpResultWord) return variance;
  return CasPow(variance, Half());
}

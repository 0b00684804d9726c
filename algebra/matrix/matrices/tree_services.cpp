// The single-tree services of the matrix and list layer.
#include "algebra/matrix/matrices/tree_services.h"

#include <vector>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "numbers/rounding.h"

namespace {

// Trees of this many nodes or more are turned down before any approximation is tried.
constexpr int32_t kApproximationNodeLimit = 201;

// |x| < 10^exponent for the real node n.
bool RealBelow(const CasNode* n, int16_t exponent) {
  // The limit is 1 scaled by the power of ten, so exponent -6 gives 0.000001. The comparison is
  // strict: a magnitude of exactly that size is not below it.
  OBCD magnitude;
  OBCD limit;
  CasRealAbs(&magnitude, CasRealValue(n));
  CasRealFromInt16(1, &limit);
  BcdScalePow10(&limit, exponent);
  return CasRealLess(magnitude, limit) != 0;
}

}  // namespace

int CasApproximateIfNumeric(const CasNode* x, CasNode** out) {
  *out = nullptr;
  if (!CasIsNumericTree(x) || CasTreeSize(x) >= kApproximationNodeLimit) return 0;
  CasNode* approximation = CasApproximateTree(CasCopyTree(x));
  // A real counts as success even when it equals x, so an x that is already a real still returns
  // 1.
  if (approximation->opcode == kOpReal || !CasTreesEqual(approximation, x)) {
    *out = approximation;
    return 1;
  }
  CasFreeTree(approximation);
  // The second attempt evaluates a new copy of x, the approximation having been freed as no
  // different from it.
  CasNode* evaluated = CasEvaluate(CasCopyTree(x));
  if (!CasTreesEqual(evaluated, x)) {
    *out = evaluated;
    return 1;
  }
  CasFreeTree(evaluated);
  return 0;
}

int CasIsNumericallyZero(const CasNode* node, uint32_t mode) {
  if (node->opcode == kOpComplex && node->count == 2)
    return CasIsNumericallyZero(CasFirstArg(node), mode) && CasIsNumericallyZero(CasCellItem(CasRestCells(node)), mode);
  // Modes other than 1 and 2 use no tolerance. Within those two, a node that is neither an integer
  // nor a real is reported as not zero, without being evaluated.
  if (mode != 1 && mode != 2) return CasIsZero(node);
  if (node->opcode == kOpInteger) return CasIsZero(node);
  if (node->opcode != kOpReal) return 0;
  return RealBelow(node, mode == 1 ? -6 : -10) ? 1 : 0;
}

CasNode* CasCopyArg(const CasNode* node, uint32_t index) {
  // An index past the end gives nullptr, which the caller has to expect.
  std::vector<CasNode*> args = CasArgVector(node);
  return index < args.size() ? CasCopyTree(args[index]) : nullptr;
}

CasNode* CasRemoveArgAt(CasNode* node, uint32_t index) {
  if (index >= node->count) return node;
  // The first argument is not part of the rest cells, so it is popped separately. For index 3 the
  // walk starts at the cell of argument 1 and takes two steps.
  if (index == 0) {
    CasFreeTree(CasPopFirstArg(node));
    return node;
  }
  CasArgCell* cell = CasRestCells(node);
  for (uint32_t i = 1; i < index; ++i) cell = CasCellNext(cell);
  CasRemoveCell(node, cell);
  return node;
}

CasNode* CasInsertArgAt(CasNode* node, CasNode* item, uint32_t index) {
  if (index == 0) return CasPrependArg(node, item);
  if (index >= node->count) return CasAppendArg(node, item);
  // after trails one cell behind. For index 1 it stays null, which places the item directly behind
  // the first argument; for index 3 it ends on the cell of argument 2.
  CasArgCell* after = nullptr;
  CasArgCell* cell = CasRestCells(node);
  for (uint32_t i = 1; i < index; ++i) {
    after = cell;
    cell = CasCellNext(cell);
  }
  CasInsertArgAfter(node, after, item);
  return node;
}

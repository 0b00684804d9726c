// Zero tests with a tolerance and the trial approximation of numeric trees.
#include "algebra/matrix/matrices/zero_tests.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "numbers/comparisons.h"
#include "numbers/obcd.h"
#include "numbers/rounding.h"

namespace {

// Trees with this many nodes or more are refused without an attempt.
constexpr int32_t kApproximateNodes = 201;

// |decimal| below 10^-digits.
bool BelowTolerance(const CasNode* decimal, int16_t digits) {
  OBCD value = CasRealValue(decimal);
  BcdAbs(&value);
  OBCD bound;
  BcdFromDigit(1, &bound);
  BcdScalePow10(&bound, static_cast<int16_t>(-digits));
  // Bit 2 of the comparison stands for less than, so the bound itself is outside: with 6 digits
  // 0.0000005 passes and 0.000001 does not.
  return (BcdCompare(&value, &bound) & 2) != 0;
}

}  // namespace

int CasIsZeroWithin(const CasNode* x, uint8_t mode) {
  if (x->opcode == kOpComplex && x->count == 2) {
    // The cast only satisfies CasGetArg; the tree is not changed.
    CasNode* c = const_cast<CasNode*>(x);
    return CasIsZeroWithin(CasGetArg(c, 0), mode) && CasIsZeroWithin(CasGetArg(c, 1), mode) ? 1 : 0;
  }
  if (mode == 1 || mode == 2) {
    if (x->opcode == kOpInteger) return CasIsIntegerEqual(x, 0);
    if (x->opcode == kOpReal) return BelowTolerance(x, mode == 1 ? 6 : 10) ? 1 : 0;
    // With a tolerance, only integers and decimals can count as zero; other forms are not
    // evaluated to find out.
    return 0;
  }
  return CasIsZero(x);
}

// Numeric trees only, and *approximation is written just before each return of 1. The caller then
// owns that tree.
int CasTryApproximate(const CasNode* tree, CasNode** approximation) {
  if (!CasIsNumericTree(tree) || CasTreeSize(tree) >= kApproximateNodes) return 0;
  CasNode* approx = CasApproximateTree(CasCopyTree(tree));
  if (approx->opcode == kOpReal || !CasTreesEqual(approx, tree)) {
    *approximation = approx;
    return 1;
  }
  // The approximation equals the tree at this point and is itself evaluated, so one pointer covers
  // both attempts and a single free is enough on failure.
  approx = CasEvaluate(approx);
  if (!CasTreesEqual(approx, tree)) {
    *approximation = approx;
    return 1;
  }
  CasFreeTree(approx);
  return 0;
}

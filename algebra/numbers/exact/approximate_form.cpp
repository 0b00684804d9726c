/*
 * Derives a decimal tree from an exact one by copying it and sending the copy through two passes
 * in turn; the caller's tree is only the source of the copy.
 */
#include "algebra/numbers/exact/approximate_form.h"

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/numbers/exact/approximation.h"
#include "numbers/obcd_values.h"

namespace {

CasNode* Approximate(CasNode* node) { return CasApproximateTree(node); }

}  // namespace

CasAppNode* ExprApproximateForm(const CasAppNode* tree) {
  if (tree == nullptr) return nullptr;
  CasAppNode* copy = CopyExprTreeWith(tree, CasAppHeapAlloc);
  if (copy == nullptr) return nullptr;
  CasAppNode* reals = EvaluateExprTree(copy, CasFractionsToReals);
  if (reals == nullptr) return nullptr;
  // Declared after the first pass, so the engine mode covers only the second one.
  BcdEngineModeScope builtin;
  return EvaluateExprTree(reals, Approximate);
}

// The apply command and the apply pass.
#include "algebra/core/entries/apply_pass.h"

#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/assistant/assistant_evaluation.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/held_values.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/display_form.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/numbers/trigonometry/angle_commands.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/polynomial/rearranging/term_selection.h"

namespace {

bool IsOperator(const CasNode* n) { return n != nullptr && !CasIsLeafOpcode(n->opcode) && n->opcode >= kOpFraction; }

bool IsRawSumTerm(const CasNode* n) {
  return CasIsRelation(n) || n->opcode == kOpAnd || n->opcode == kOpOr || n->opcode == kOpXor || n->opcode == kOpWith;
}

// Hold and release scopes and apply nodes run on their own.
CasNode* RunScopeOrApply(CasNode* n) {
  switch (n->opcode) {
    case kOpApply: return CasEvalApply(n);
    case kOpBindScope: return CasHoldVariables(n);
    case kOpReleaseScope: return CasReleaseVariables(n);
    default: return n;
  }
}

// One node of the raw-operator normalisation; its arguments are done.
CasNode* NormalizeRawNode(CasNode* n) {
  // Brings operators to fewer forms: a square root becomes a power with exponent 1/2, and a - b
  // becomes a + (-b).
  if (n->opcode == kOpSquareRoot && n->count == 1) {
    CasNode* base = CasPopFirstArg(n);
    CasFreeTree(n);
    return CasMakePower(base, CasHalf());
  }
  if (n->opcode == kOpFraction && n->count == 2 && CasSign(CasGetArg(n, 1)) == 2) n->opcode = kOpDivision;
  if (n->opcode == kOpSubtraction && n->count == 2) {
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    CasSplitBinary(n, &a, &b);
    return CasNewBinaryRaw(kOpSum, a, CasNewUnary(kOpNegation, b));
  }
  if (n->opcode == kOpSum) {
    for (uint32_t i = 0; i < n->count; ++i) {
      CasNode* term = CasGetArg(n, i);
      // A relation or logic term is wrapped, so that it stays one closed term of the sum.
      if (IsRawSumTerm(term)) CasSetArg(n, i, CasNewUnary(kOpDisplayGrouping, term));
    }
  }
  return n;
}

// The apply nodes below a (not a itself) give way to their first argument.
void FlattenInnerApplies(CasNode* a) {
  // Each round removes one inner apply together with its equal copies, until none is left:
  // apply(apply(x) + 1) becomes apply(x + 1). The search starts at the arguments, so a itself is
  // not found.
  for (;;) {
    CasNode* inner = nullptr;
    for (uint32_t i = 0; i < a->count && inner == nullptr; ++i) inner = CasFindApply(CasGetArg(a, i));
    if (inner == nullptr) return;
    if (inner->count == 0) CasRaiseError(kCasErrArgumentCount);
    // Both must be copies, because inner lies in the tree being changed and is freed at the first
    // match.
    CasNode* pattern = CasCopyTree(inner);
    CasNode* replacement = CasCopyTree(CasFirstArg(inner));
    for (uint32_t i = 0; i < a->count; ++i) {
      CasNode* arg = CasGetArg(a, i);
      CasReplaceEqualSubtrees(&arg, pattern, replacement);
      CasSetArg(a, i, arg);
    }
    CasFreeTree(pattern);
    CasFreeTree(replacement);
  }
}

}  // namespace

CasNode* CasFindApply(CasNode* n) {
  if (n == nullptr) return nullptr;
  if (n->opcode == kOpApply) return n;
  // Held nodes are not entered. CasApplyPass relies on this: an apply it has wrapped is no longer
  // found, which ends its search loop.
  if (CasIsLeafOpcode(n->opcode) || n->count == 0 || n->opcode == kOpHeld || n->opcode == kOpUserFunction) return nullptr;
  if (n->opcode < kOpProduct && n->opcode != kOpList) return nullptr;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < n->count; ++i)
    if (CasNode* found = CasFindApply(CasGetArg(n, i))) return found;
  return nullptr;
}

// Answers 1 when at least one subtree was replaced. A match is freed, so old must not point into
// the tree itself.
uint32_t CasReplaceEqualSubtrees(CasNode** slot, const CasNode* old, const CasNode* replacement) {
  CasNode* n = *slot;
  if (n == nullptr) return 0;
  if (CasTreesEqual(n, old)) {
    CasFreeTree(n);
    *slot = CasCopyTree(replacement);
    // The inserted copy is not searched, so a replacement may contain the pattern, as when an
    // apply is replaced by a held copy of itself.
    return 1;
  }
  if (CasIsLeafOpcode(n->opcode) || n->count == 0) return 0;
  CasDepthGuard guard;
  uint32_t replaced = 0;
  for (uint32_t i = 0; i < n->count; ++i) {
    CasNode* arg = CasGetArg(n, i);
    if (CasReplaceEqualSubtrees(&arg, old, replacement) != 0) {
      CasSetArg(n, i, arg);
      replaced = 1;
    }
  }
  return replaced;
}

CasNode* CasEvalApply(CasNode* apply) {
  // Cleared for each apply; CasApplyEvaluate sets it again outside Assistant mode, except for a
  // collect at the top, whose result is then shown without the display sort.
  CasState().fullFinishing = 0;
  if (apply->count != 1) CasRaiseError(kCasErrArgumentCount);
  CasNode* arg = CasUnwrapFirstArg(apply);
  if (arg->opcode == kOpMove) return CasMove(arg);
  return CasApplyEvaluate(arg);
}

CasNode* CasApplyEvaluate(CasNode* tree) {
  // These two commands are accepted only as the outermost operation; anywhere deeper they are a
  // syntax error.
  if (tree->opcode != kOpLU && tree->opcode != kOpQR && CasTreeHasOpcode2(tree, kOpLU, kOpQR))
    CasRaiseError(kCasErrInvalidSyntax);
  bool assistant = CasGetAssistantMode() != 0;
  if (!assistant) {
    if (tree->opcode == kOpCollect)
      tree->opcode = kOpCollectForm2;
    else
      CasState().fullFinishing = 1;
  }
  bool standard = CasGetDecimalMode() == 0;
  bool approxRequested = false;
  uint32_t approximate = 0;
  // The first match decides: a conversion to a fraction stays exact even in decimal mode, then
  // decimal mode or an eigenvalue command asks for approximation, then an approx command anywhere
  // in the tree.
  if (tree->opcode == kOpToFrac) {
    approximate = 0;
  } else if (!standard || CasTreeHasOpcode2(tree, kOpEigVl, kOpEigVc)) {
    approximate = 1;
  } else if (CasTreeHasOpcode(tree, kOpApprox)) {
    approximate = 1;
    approxRequested = true;
  }
  if (tree->opcode == kOpLU || tree->opcode == kOpQR) approximate = 0;
  CasSetApproxFlag(approximate);
  tree = CasExactifyInput(tree);
  bool radians = CasGetAngleUnit() != 1;
  // Angles are converted before the evaluation and back after it; both steps hang on the same
  // flag, so they must stay paired.
  if (radians) tree = CasTreeToRadian(tree);
  if (!assistant) {
    if (CasHasDummyVariableOperator(tree)) CasSetPiecewiseHold(1);
    tree = CasEvaluate(tree);
  } else {
    if (CasTreeHasOpcode(tree, kOpDiff) && CasTreeHasOpcode(tree, kOpIntegral)) {
      // The cancelling is tried before the light evaluation; a null answer leaves the tree as it
      // was.
      if (CasNode* cancelled = CasCancelDiffOfIntegral(tree)) tree = cancelled;
    }
    tree = CasEvaluateAssistant(tree);
  }
  if (CasState().polarFormFlag != 0) tree = CasComplexToPolarForm(tree);
  // An approx command inside the tree does not cause the whole result to be approximated here;
  // decimal mode and the eigenvalue commands do.
  if (!approxRequested && CasGetApproxFlag() != 0) tree = CasApproximateFinal(tree);
  if (CasGetKernelComplexFlag() == 0 && tree->opcode != kOpResultWord && CasIsNonReal(tree))
    return CasFailWith(tree, kCasErrNonRealInCalc);
  if (radians && tree->opcode != kOpResultWord) tree = CasTreeFromRadian(tree);
  // Standard mode was noted before the evaluation, so a decimal mode switched on meanwhile is set
  // back.
  if (standard && approximate != 0 && CasGetDecimalMode() != 0) CasSetDecimalMode(0);
  if (CasIsNestedAggregate(tree) || (assistant && CasMixesListsAndMatrices(tree)))
    CasRaiseError(kCasErrWrongArgumentType);
  return CasDisplayForm(tree, CasState().fullFinishing);
}

CasNode* CasApplyPassWalk(CasNode* n) {
  if (n == nullptr || n->opcode < kOpFraction) return n;
  CasDepthGuard guard;
  // A bind scope runs before its arguments are walked, whereas applies and release scopes wait
  // until theirs are done.
  if (n->opcode == kOpBindScope) n = CasHoldVariables(n);
  if (IsOperator(n) && n->count > 0) n = CasMapArgs(&n, CasApplyPassWalk);
  if (n->opcode == kOpResultWord) return n;
  return RunScopeOrApply(n);
}

CasNode* CasNormalizeRawOperators(CasNode* n) {
  if (!IsOperator(n) || n->opcode == kOpResultWord) return n;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < n->count; ++i) CasSetArg(n, i, CasNormalizeRawOperators(CasGetArg(n, i)));
  return NormalizeRawNode(n);
}

CasNode* CasApplyPass(CasNode* tree, uint8_t* isCondition) {
  if (isCondition != nullptr) *isCondition = 0;
  if (tree == nullptr) return nullptr;
  if (CasTreeHasOpcode(tree, kOpAns)) {
    CasNode* value = CasAnswerValue();
    // An error in the previous answer becomes the result of the whole entry, and nothing else is
    // calculated.
    if (value->opcode == kOpResultWord && CasFirstErrorCode(value) != 0) {
      CasFreeTree(tree);
      return value;
    }
    CasNode* ans = CasNewNode(kOpAns, 0);
    // Done before any apply runs, so the applies calculate with the value itself.
    CasReplaceEqualSubtrees(&tree, ans, value);
    CasFreeTree(ans);
    CasFreeTree(value);
  }
  // Each apply, outermost first, is made flat and held so that the search
  // does not meet it again.
  for (CasNode* a = CasFindApply(tree); a != nullptr; a = CasFindApply(tree)) {
    FlattenInnerApplies(a);
    CasNode* pattern = CasCopyTree(a);
    CasNode* held = CasNewUnary(kOpHeld, CasCopyTree(a));
    CasReplaceEqualSubtrees(&tree, pattern, held);
    CasFreeTree(pattern);
    CasFreeTree(held);
  }
  // The holds served only the search above; they must all be gone before the walk, which runs
  // apply nodes by their opcode.
  while (CasUnholdOpcode(&tree, kOpApply) != 0) {
  }
  // The top node goes through the same order as in CasApplyPassWalk: bind scope, arguments, then
  // its own scope or apply.
  if (IsOperator(tree)) {
    if (tree->opcode == kOpBindScope) tree = CasHoldVariables(tree);
    if (IsOperator(tree) && tree->count > 0) tree = CasMapArgs(&tree, CasApplyPassWalk);
    if (tree->opcode != kOpResultWord) tree = RunScopeOrApply(tree);
  }
  // Comes after the applies, whose answers are in display form and can bring in new fractions and
  // divisions.
  if (IsOperator(tree)) tree = CasNormalizeRawOperators(tree);
  // Judged on the finished tree, so an apply whose answer is a relation counts as a condition.
  if (isCondition != nullptr) *isCondition = (CasIsRelation(tree) || CasIsLogicOpcode(tree)) ? 1 : 0;
  return tree;
}

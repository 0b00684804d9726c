// Substitution of subtrees and of patterns, marking each place it changes.
#include "algebra/core/tree/opcodes.h"

#include "algebra/core/evaluation/substitution.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/with_operator/with_condition.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// An arity below 2 gives nullptr, so the binding cases in ByOpcode can pass the result on without
// checking count first.
CasNode* SecondArg(const CasNode* n) { return n->count >= 2 ? CasCellItem(CasRestCells(n)) : nullptr; }

// The slot of the second argument (nullptr when there is none).
CasRef* SecondSlot(CasNode* n) { return n->count >= 2 ? &CasRestCells(n)->item : nullptr; }

// Every replacement made here must pass through this flag, since CasReevaluateChanged finds its
// work by it; a node swapped in without it would leave the operators above unevaluated.
CasNode* MarkChanged(CasNode* n) {
  n->flags |= kCasReplaced;
  return n;
}

// A node the substitution does not enter.
bool Closed(const CasNode* n) {
  // Nodes without arguments count as closed, which is what lets Replace and Pattern go on to
  // EveryArg, where n->first is read unchecked.
  return !CasHasArgs(n) || n->opcode == kOpHeld || n->opcode == kOpPrime1 || n->opcode == kOpPrime2 ||
         n->opcode == kOpPrime3;
}

// *slot equal to old: freed and replaced by a marked copy of the replacement.
bool ReplaceWhole(CasNode** slot, const CasNode* old, const CasNode* replacement) {
  // Nothing is touched on a mismatch. On a match the old node is gone, so a caller holding a
  // pointer to it must return at once, as all three walkers do. The inserted copy is not searched
  // again: x replaced by x + 1 gives x + 1 and stops.
  if (!CasTreesEqual(*slot, old)) return false;
  CasFreeTree(*slot);
  *slot = MarkChanged(CasCopyTree(replacement));
  return true;
}

template <class Step>
int OnSlot(CasRef* ref, Step step) {
  // Argument slots hold a CasRef, not a pointer. The step works on a local pointer which it may
  // redirect to another node, and the reference is then written back; without that the parent
  // would still refer to a freed node.
  CasNode* arg = CasNodeAt(*ref);
  int r = step(&arg);
  *ref = CasRefOf(arg);
  return r;
}

// step applied to every argument slot of n, all of them; 1 when any answered 1.
template <class Step>
int EveryArg(CasNode* n, Step step) {
  // The results are joined with |=, which does not short-circuit, so later arguments are still
  // visited after a first hit. A step may swap the item of a cell but never the cell itself, so
  // the walk to the next cell stays valid.
  int any = OnSlot(&n->first, step);
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) any |= OnSlot(&c->item, step);
  return any;
}

// The bound variable v of a binding node: when old or the replacement holds
// it, the node is left alone; with partial matching and a variable old it
// is wrapped as with(node, old = replacement). false when the generic step
// is to follow.
bool HandleBoundVariable(CasNode** slot, const CasNode* v, const CasNode* old, const CasNode* replacement,
                         uint32_t partial) {
  // This guards against capture: putting x for y inside an integral over x would turn a free y
  // into the variable of integration.
  if (v == nullptr || (!CasTreeContains(v, old) && !CasTreeContains(v, replacement))) return false;
  if (partial != 0 && Op(old) == kOpVariable) {
    CasNode* eq = CasNewBinary(kOpEqual, CasCopyTree(old), CasCopyTree(replacement));
    // The equation must not pass for a constant, even when the flag was set on building it.
    eq->flags &= static_cast<uint8_t>(~kCasConstant);
    *slot = CasNewBinaryRaw(kOpWith, *slot, eq);
  }
  return true;
}

// The branch of a piecewise node (1-based) replaced by the integer 1.
void PruneBranch(CasNode* node, int index) {
  CasRef* ref = &node->first;
  CasArgCell* c = CasRestCells(node);
  // The walk stops before anything is freed when the branch does not exist. With index 3 and only
  // two arguments, i = 1 moves to the second argument and i = 2 finds no further cell, so the node
  // stays whole.
  for (int i = 1; i < index; ++i) {
    if (c == nullptr) return;
    ref = &c->item;
    c = CasCellNext(c);
  }
  CasFreeTree(CasNodeAt(*ref));
  *ref = CasRefOf(CasNewInteger(1));
}

// The condition of a piecewise node judged after the substitution; the
// branches that cannot be taken become 1.
void PrunePiecewise(CasNode* node, const CasNode* old, const CasNode* replacement) {
  // A copy is judged because the node's own condition is still to be substituted by the generic
  // step that follows. Matching is exact here, whatever the partial setting of the outer walk.
  CasNode* condition = CasSubstituteExact(CasCopyTree(CasFirstArg(node)), old, replacement);
  CasNode* verdict = CasApplyUnary(kOpJudge, condition);
  bool yes = Op(verdict) == kOpTrue || CasResultWordHasCode(verdict, 291) || CasResultWordHasCode(verdict, 296);
  bool no = Op(verdict) == kOpFalse || CasResultWordHasCode(verdict, 18) || CasResultWordHasCode(verdict, 297);
  bool undefined = CasResultWordHasCode(verdict, 251);
  bool otherWord = Op(verdict) == kOpResultWord && !yes && !no && !undefined;
  CasFreeTree(verdict);
  // Pruning comes before the branches are substituted, so a branch that is not taken cannot spoil
  // the result. With x replaced by 0 in piecewise(x = 0, 1, 1/x), a true verdict turns 1/x into 1
  // and 1/0 is never formed. An undefined verdict, or one that is no result word, leaves both
  // branches in place.
  if (yes) PruneBranch(node, 3);
  if (no) PruneBranch(node, 2);
  if (otherWord) {
    PruneBranch(node, 2);
    PruneBranch(node, 3);
  }
}

int Pattern(CasNode** slot, const CasNode* old, const CasNode* replacement, uint32_t partial);

int Generic(CasNode* n, const CasNode* old, const CasNode* replacement, uint32_t partial) {
  return EveryArg(n, [&](CasNode** s) { return Pattern(s, old, replacement, partial); });
}

// The pattern substitution by the tree's opcode.
int ByOpcode(CasNode** slot, const CasNode* old, const CasNode* replacement, uint32_t partial) {
  CasNode* n = *slot;
  switch (n->opcode) {
    case kOpDiff: {
      const CasNode* v = SecondArg(n);
      if (v == nullptr || (!CasTreeContains(v, old) && !CasTreeContains(v, replacement))) break;
      // The variable of differentiation stays bound, and the replacement travels as the fourth
      // argument: diff(f, x) with x replaced by 2 becomes diff(f, x, 1, 2). The order 1 is filled
      // in first because arguments are positional. Any other clash with the variable leaves the
      // node alone.
      if (partial == 0 || n->count >= 4 || !CasTreesEqual(v, old)) return 0;
      if (n->count == 2) CasAppendArg(n, CasNewInteger(1));
      CasAppendArg(n, CasCopyTree(replacement));
      if ((n->flags & kCasFinal) != 0) return 0;
      MarkChanged(n);
      return 1;
    }
    case kOpIntegral:
    case kOpLim:
    case kOpTaylor:
    case kOpSumSign:
    case kOpProductSign:
      if (HandleBoundVariable(slot, SecondArg(n), old, replacement, partial)) return 0;
      break;
    case kOpWith: {
      const CasNode* condition = SecondArg(n);
      const CasNode* v = CasHasArgs(condition) ? CasFirstArg(condition) : nullptr;
      // A condition on some other variable makes that variable bound, so it gets the same capture
      // check as an integral.
      if (v == nullptr || !CasTreesEqual(v, old)) {
        if (HandleBoundVariable(slot, v, old, replacement, partial)) return 0;
        break;
      }
      // Only an inequality can be tested against the new value; an equation already fixes old, so
      // the node is left alone.
      if (!CasIsInequalityOpcode(condition->opcode)) return 0;
      CasNode* judged = CasSubstituteExact(CasCopyTree(condition), old, replacement);
      switch (CasJudgeSubstitutedCondition(judged)) {
        case kCasConditionKept: return 0;
        case kCasConditionFails:
          CasFreeTree(n);
          *slot = CasNewNode(kOpUndefined, 0);
          return 0;
        // Once the condition is met its wrapper has no further use: with(f, x > 0) and x replaced
        // by 2 becomes f, which is then searched itself.
        case kCasConditionHolds:
          *slot = CasUnwrapFirstArg(n);
          return Pattern(slot, old, replacement, partial);
      }
      return 0;
    }
    case kOpBindScope:
    case kOpReleaseScope:
      // Partial matching is switched off for everything below a scope node, and only its first
      // argument is entered.
      return OnSlot(&n->first, [&](CasNode** s) { return Pattern(s, old, replacement, 0); });
    case kOpPiecewise:
      // During internal evaluation the condition is not judged here; the hold makes
      // CasEvalPiecewise keep an undecided node instead of picking a branch.
      if (CasGetInternalEvaluation() != 0)
        CasSetPiecewiseHold(1);
      else
        PrunePiecewise(n, old, replacement);
      break;
    case kOpUserFunction: {
      CasRef* second = SecondSlot(n);
      // The first argument of a call is never substituted, so a call without a second one has
      // nothing to change.
      if (second == nullptr) return 0;
      return OnSlot(second, [&](CasNode** s) { return Pattern(s, old, replacement, partial); });
    }
    default: break;
  }
  return Generic(*slot, old, replacement, partial);
}

int Pattern(CasNode** slot, const CasNode* old, const CasNode* replacement, uint32_t partial) {
  CasNode* n = *slot;
  if (n == nullptr) return 0;
  if (ReplaceWhole(slot, old, replacement)) return 1;
  if (Closed(n)) return 0;
  CasDepthGuard guard;
  int replaced = 0;
  // A product that holds all factors of old is divided by old and multiplied by the replacement:
  // a*b*c with a*b replaced by t gives c*t. The search then goes on below the result, and replaced
  // keeps the answer at 1 even if nothing more is found.
  if (partial != 0 && n->opcode == kOpProduct && Op(old) == kOpProduct && CasContainsAllArgs(old, n)) {
    *slot = MarkChanged(CasMul(CasDiv(n, CasCopyTree(old)), CasCopyTree(replacement)));
    if (!CasHasArgs(*slot) || Op(*slot) == kOpHeld) return 1;
    replaced = 1;
  } else if (partial != 0 && n->opcode == kOpPower && Op(old) == kOpPower) {
    // The reciprocal is built by CasPow so that it has the same form as an evaluated tree: for old
    // = x^2 a node x^(-2) matches and becomes the replacement to the power -1.
    CasNode* reciprocal = CasPow(CasCopyTree(old), CasNewInteger(-1));
    bool match = CasTreesEqual(n, reciprocal) != 0;
    CasFreeTree(reciprocal);
    if (match) {
      CasFreeTree(n);
      *slot = MarkChanged(CasPow(CasCopyTree(replacement), CasNewInteger(-1)));
      return 1;
    }
  }
  return ByOpcode(slot, old, replacement, partial) | replaced;
}

// Purely structural: bound variables get no special care, so x replaced by 3 in an integral over x
// also hits the variable of integration. Use Pattern where that matters.
int Replace(CasNode** slot, const CasNode* old, const CasNode* replacement) {
  if (*slot == nullptr) return 0;
  if (ReplaceWhole(slot, old, replacement)) return 1;
  if (Closed(*slot)) return 0;
  CasDepthGuard guard;
  return EveryArg(*slot, [&](CasNode** s) { return Replace(s, old, replacement); });
}

// Closed is not needed, because only three opcodes are entered at all. With x replaced by t, x +
// sin(x) becomes t + sin(x), and 2^x stays as it is since exponents are skipped.
int ReplaceTerms(CasNode** slot, const CasNode* old, const CasNode* replacement) {
  CasNode* n = *slot;
  if (n == nullptr) return 0;
  if (ReplaceWhole(slot, old, replacement)) return 1;
  if (!CasHasArgs(n)) return 0;
  CasDepthGuard guard;
  auto step = [&](CasNode** s) { return ReplaceTerms(s, old, replacement); };
  if (n->opcode == kOpSum || n->opcode == kOpProduct) return EveryArg(n, step);
  if (n->opcode == kOpPower) return OnSlot(&n->first, step);
  return 0;
}

CasNode* Reevaluated(CasNode* tree, int changed) { return changed != 0 ? CasReevaluateChanged(tree) : tree; }

}  // namespace

int CasReplaceSubtree(CasNode** slot, const CasNode* old, const CasNode* replacement) {
  return Replace(slot, old, replacement);
}

int CasReplaceInTerms(CasNode** slot, const CasNode* old, const CasNode* replacement) {
  return ReplaceTerms(slot, old, replacement);
}

CasNode* CasSubstituteAndReevaluate(CasNode** slot, const CasNode* old, const CasNode* replacement) {
  if (Replace(slot, old, replacement) == 0) return nullptr;
  *slot = CasReevaluateChanged(*slot);
  // The answer is the same node that *slot owns, not a copy, so it must be freed only once.
  return *slot;
}

CasNode* CasReplaceAndReevaluate(CasNode** slot, const CasNode* old, const CasNode* replacement) {
  return CasSubstituteAndReevaluate(slot, old, replacement);
}

int CasSubstitutePattern(CasNode** slot, const CasNode* old, const CasNode* replacement, uint32_t partial) {
  return Pattern(slot, old, replacement, partial);
}

CasNode* CasSubstituteExact(CasNode* tree, const CasNode* old, const CasNode* replacement) {
  // The root itself may be replaced, so the caller must go on with the answer and drop its old
  // pointer.
  int changed = Pattern(&tree, old, replacement, 0);
  return Reevaluated(tree, changed);
}

CasNode* CasSubstitutePartial(CasNode* tree, const CasNode* old, const CasNode* replacement) {
  int changed = Pattern(&tree, old, replacement, 1);
  return Reevaluated(tree, changed);
}

// Bottom-up evaluation of expression trees and the operator entry that
// dispatches each node to the handler of its opcode.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/with_operator/active_conditions.h"
#include "algebra/core/input/argument_lists.h"

#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/variables/variable_services.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Evaluates a tree from its leaves up and, as a separate job, re-applies operators after parts of
// a tree were replaced. CasEvaluate first settles the nodes that need special treatment before
// their arguments (bound scopes, user functions, with, piecewise), then evaluates the arguments
// under the context flags of the opcode and hands the node to CasApplyOperator, which finds the
// handler. CasReevaluateWalk follows the kCasReplaced mark instead and re-applies just the marked
// nodes and those above them. Nodes flagged kCasFinal pass through evaluation, and since nodes are
// consumed, a caller must go on with the returned pointer.
CasNode* ClearChanged(CasNode* n) {
  if (n != nullptr) n->flags &= static_cast<uint8_t>(~kCasReplaced);
  return n;
}

bool IsFinal(const CasNode* n) { return n != nullptr && (n->flags & kCasFinal) != 0; }

// The context flags an opcode raises before its arguments are evaluated.
void RaiseContext(uint8_t op) {
  switch (op) {
    case kOpLn:
    case kOpLog: CasSetEvaluationContext(kCasLogContext, 1); break;
    case kOpSumSign:
    case kOpProductSign:
    case kOpSeq: CasSetEvaluationContext(kCasSeriesContext, 1); break;
    case kOpSolve:
      CasSetEvaluationContext(kCasSolveContext, 1);
      CasSetEvaluationContext(kCasSolveArgContext, 1);
      break;
    case kOpWith: CasSetEvaluationContext(kCasWithContext, 1); break;
    case kOpFMin:
    case kOpFMax: CasSetEvaluationContext(kCasSolveArgContext, 1); break;
    default: break;
  }
}

// The context flags cleared after evaluation, by the opcode of the node as it
// now stands (which may differ from the one that raised them).
void ClearContext(uint8_t op) {
  switch (op) {
    case kOpLn:
    case kOpLog: CasClearLogContext(); break;
    case kOpSumSign:
    case kOpProductSign:
    case kOpSeq: CasClearSeriesContext(); break;
    case kOpSolve:
    case kOpFMin:
    case kOpFMax: CasClearSolveArgContext(); break;
    case kOpWith: CasClearWithContext(); break;
    default: break;
  }
}

// Lists, matrices and relation and logic nodes are searched for an error
// word through their arguments.
bool HasErrorWord(const CasNode* n) { return CasFirstErrorCode(n) != 0; }

}  // namespace

CasNode* CasEvaluate(CasNode* n) {
  CasBreakCheck();
  if (n == nullptr) return nullptr;
  if (IsFinal(n)) return ClearChanged(n);
  CasDepthGuard guard;
  if (Op(n) == kOpBindScope) n = CasEvalBoundScope(n);
  if (n == nullptr) return nullptr;
  if (CasEvaluationHook hook = CasGetPreEvaluateHook()) {
    if (CasNode* answer = hook(n)) return answer;
  }
  if (CasIsLeafOpcode(n->opcode)) return CasApplyOperator(n);
  if (n->opcode == kOpUserFunction) {
    n = CasEvalUserFunctionCall(n);
    if (Op(n) == kOpResultWord) return n;
    if (IsFinal(n)) {
      if (Op(n) != kOpUserFunction) return ClearChanged(n);
      // A call that comes back final and is still a call gets just its second argument evaluated;
      // the first one stays as it is.
      if (n->count >= 2) {
        CasArgCell* second = CasRestCells(n);
        second->item = CasRefOf(CasEvaluate(CasCellItem(second)));
      }
      return ClearChanged(n);
    }
  }
  if (Op(n) == kOpWith) n = CasPrepareWith(n);
  if (Op(n) == kOpPiecewise) {
    n = CasEvalPiecewise(n);
    if (Op(n) == kOpResultWord) return n;
    if (IsFinal(n)) return ClearChanged(n);
  }
  if (n == nullptr) return nullptr;
  if (Op(n) == kOpProduct) n = CasFoldUnderflowingQuotients(n);
  RaiseContext(n->opcode);
  if (Op(n) == kOpWith && n->count == 2) {
    // What the expression's commands may read of the region its unknowns
    // are allowed in.
    CasActiveConditionsScope active(CasGetArg(n, 1));
    n = CasMapArgs(&n, CasEvaluate);
  } else {
    n = CasMapArgs(&n, CasEvaluate);
  }
  // The opcode is noted before the handler runs, because the handler may return a different node.
  // The two solve flags end at different times: the argument flag is cleared once the arguments
  // are done, while the solve context has to last until the handler has finished.
  bool solve = Op(n) == kOpSolve;
  ClearContext(Op(n));
  n = CasApplyOperator(n);
  if (solve) CasClearSolveContext();
  return n;
}

CasNode* CasApplyOperator(CasNode* n) {
  if (n == nullptr || n->opcode == 0) return n;
  // Dropping the mark here keeps a later CasReevaluateChanged from applying this node again for a
  // replacement already dealt with.
  ClearChanged(n);
  if (IsFinal(n) || n->opcode == kOpResultWord) return n;
  CasBreakCheck();
  if (CasEvaluationHook hook = CasGetOperatorHook()) {
    if (CasNode* answer = hook(n)) return answer;
  }
  if (n->opcode < kOpVariable) return n;
  switch (n->opcode) {
    case kOpVariable:
      // In Assistant mode a variable stays symbolic; otherwise its stored value is looked up.
      return CasGetAssistantMode() != 0 ? n : CasVariableValue(n);
    case kOpPrime1:
    case kOpPrime2:
    case kOpPrime3:
      if (n->count >= 1 && Op(CasFirstArg(n)) == kOpVariable) {
        n->flags &= static_cast<uint8_t>(~kCasConstant);
        return n;
      }
      return CasFreeAndResultWord(n, kCasErrInvalidSyntax);
    default:
      break;
  }
  CasOpcodeHandler handler = CasOpcodeHandlerOf(n->opcode);
  if (handler == nullptr) return n;
  // The opcode is saved because the handler consumes n. What replace returns holds newly inserted
  // parts, so it is evaluated once more as a whole.
  uint8_t op = n->opcode;
  CasNode* answer = handler(n);
  if (op == kOpReplace && answer != nullptr) answer = CasEvaluate(answer);
  return answer;
}

int CasReevaluateWalk(CasNode** slot) {
  CasBreakCheck();
  CasNode* n = *slot;
  if (n == nullptr) return 0;
  CasDepthGuard guard;
  // A held piecewise still reports a change to the nodes above it, but is neither re-applied
  // itself nor replaced by an error found in one of its arguments.
  bool held = n->opcode == kOpPiecewise && CasGetPiecewiseHold() != 0;
  int result = (n->flags & kCasReplaced) != 0 ? 1 : 0;
  if (CasHasArgs(n) && n->opcode != kOpResultWord) {
    auto walk = [&](CasRef* ref) -> bool {
      CasNode* arg = CasNodeAt(*ref);
      result |= CasReevaluateWalk(&arg);
      *ref = CasRefOf(arg);
      // The error takes the place of the whole node, and is copied first because it lives inside
      // the tree being freed. The walk then returns 0, yet the parent finds the error by the same
      // test, so it climbs until it reaches the root or a held piecewise.
      if (!held && HasErrorWord(arg)) {
        CasNode* copy = CasCopyTree(arg);
        CasFreeTree(n);
        *slot = copy;
        return false;
      }
      return true;
    };
    if (!walk(&n->first)) return 0;
    for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
      if (!walk(&c->item)) return 0;
  }
  if (result != 0 && !held) {
    // Without clearing kCasFinal, CasApplyOperator would hand the node back untouched and the
    // replacement below it would have no effect.
    n->flags &= static_cast<uint8_t>(~kCasFinal);
    *slot = CasApplyOperator(n);
  }
  return result;
}

CasNode* CasReevaluateChanged(CasNode* tree) {
  CasBreakCheck();
  CasReevaluateWalk(&tree);
  return tree;
}

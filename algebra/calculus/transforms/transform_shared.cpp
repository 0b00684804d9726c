// The routines laplace, invLaplace, fourier and invFourier share: the
// equation written as a difference, the fresh working variable, the marking
// of the input's variables, the finish that puts the given variable back,
// splitting off factors free of a variable, exponential shifts and the
// choice of the smallest result form.
#include <cstdio>
#include <cstring>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/transforms/transform_internal.h"
#include "algebra/calculus/transforms/transforms.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/shell_services.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/variables.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/numbers/complex/complex_expansion.h"

namespace {

// Descends through the arguments and edits the attributes in place. var and other are matched by
// tree comparison, not by pointer, so each of their occurrences is skipped; either may be null,
// which excludes nothing.
void MarkVariables(CasNode* n, const CasNode* var, const CasNode* other, bool positive) {
  CasDepthGuard guard;
  if (n->opcode == kOpVariable) {
    if ((var != nullptr && CasTreesEqual(n, var)) || (other != nullptr && CasTreesEqual(n, other))) return;
    uint8_t& attr = CasVariableAttributes(n);
    attr |= kCasAttrReal;
    if (positive) {
      attr |= kCasAttrPositive;
      // Clearing the negative bit keeps a variable from being marked both positive and negative:
      // 0x04 becomes 0x05, then 0x07, and ends as 0x03.
      attr &= static_cast<uint8_t>(~kCasAttrNegative);
    }
    return;
  }
  if (!CasHasArgs(n)) return;
  for (uint32_t i = 0; i < n->count; ++i) {
    CasNode* a = CasGetArg(n, i);
    if (a != nullptr) MarkVariables(a, var, other, positive);
  }
}

// A factor free of var in the sense of the split: free of it, or a diff
// node of four arguments whose point is constant.
bool FreeFactor(const CasNode* f, const CasNode* var) {
  // Argument 3 is the point of the derivative. A diff of y(t) by t taken at 0 mentions t but does
  // not depend on it, so a plain containment test would wrongly keep it with the t factors.
  if (f->opcode == kOpDiff && f->count == 4)
    return (TArg(f, 3)->flags & kCasConstant) != 0 || !CasTreeContains(var, TArg(f, 3));
  // CasTreeContains takes the tree looked for first and the tree searched second.
  return CasTreeContains(var, f) == 0;
}

// Has the signature CasTreeAny expects, so CasHoldsTransform can test a whole tree with it.
int IsTransformOrIntegral(const CasNode* n) {
  switch (n->opcode) {
    case kOpLaplace:
    case kOpInvLaplace:
    case kOpFourier:
    case kOpInvFourier:
    case kOpIntegral:
      return 1;
    default:
      return 0;
  }
}

int IsDiffNode(const CasNode* n) { return n->opcode == kOpDiff ? 1 : 0; }

}  // namespace

CasNode* TArg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

CasNode* CasTransformEquationToDifference(CasNode* expr) {
  if (expr->opcode != kOpEqual || expr->count != 2) return expr;
  // The difference is built from copies, so the equation can be freed whole afterwards: x = 3
  // gives x - 3.
  CasNode* d = CasSub(CasCopyTree(TArg(expr, 0)), CasCopyTree(TArg(expr, 1)));
  CasFreeTree(expr);
  return d;
}

CasNode* CasFreshTransformVariable(const char* prefix, const CasNode* expr, const CasNode* var) {
  // The copy equals var, so CasTransformFinish later finds nothing to replace.
  if ((var->flags & kCasConstant) != 0 || var->opcode != kOpVariable) return CasCopyTree(var);
  // Room for 14 prefix characters, the distinguishing character and the terminator; with a longer
  // prefix snprintf would cut off the character that makes the names differ.
  char name[16];
  // The suffix runs on past the digits through the printable characters up to '~'. If expr already
  // holds LAPLARG0, the next candidate is LAPLARG1.
  for (int c = '0'; c <= '~'; ++c) {
    std::snprintf(name, sizeof name, "%s%c", prefix, static_cast<char>(c));
    CasNode* v = CasNewVariable(name);
    if (CasTreeContains(v, expr) == 0) return v;
    CasFreeTree(v);
  }
  return CasNewVariable(name);
}

void CasMarkTransformVariables(CasNode* expr, const CasNode* var, const CasNode* other) {
  bool positive = (CasShellGetSetupFlag(35) & 0x80) != 0;
  MarkVariables(expr, var, other, positive);
}

void CasMarkPositiveVariable(CasNode* v) {
  if (v->opcode != kOpVariable) return;
  uint8_t& attr = CasVariableAttributes(v);
  attr |= kCasAttrReal | kCasAttrPositive;
  attr &= static_cast<uint8_t>(~kCasAttrNegative);
}

CasNode* CasTransformFinish(CasNode* result, const CasNode* fresh, const CasNode* var, CasNode* copy) {
  // With a var such as 2, putting it back could leave a derivative taken with respect to a number,
  // so this test must come before the replacement.
  if (var->opcode != kOpVariable && CasTreeAny(result, IsDiffNode)) {
    // Evaluating the command again would meet the same case: it stays.
    CasFreeTree(result);
    copy->flags |= kCasFinal;
    return copy;
  }
  CasFreeTree(copy);
  // The address of result is passed because the root itself may be the fresh variable.
  if (!CasTreesEqual(fresh, var)) CasReplaceSubtree(&result, fresh, var);
  return CasEvaluate(result);
}

CasNode* CasSplitFreeFactors(CasNode** n, const CasNode* var) {
  CasNode* x = *n;
  if (FreeFactor(x, var)) {
    *n = CasIntOne();
    return x;
  }
  if (x->opcode != kOpProduct) return CasIntOne();
  // Both products start at 1, so either stays valid if no factor falls into it. For 3·s·a and var
  // s, 3·a is returned and *n becomes s.
  CasNode* free = CasIntOne();
  CasNode* rest = CasIntOne();
  for (uint32_t i = 0; i < x->count; ++i) {
    CasNode* f = TArg(x, i);
    if (FreeFactor(f, var)) {
      free = CasMul(free, CasCopyTree(f));
    } else {
      rest = CasMul(rest, CasCopyTree(f));
    }
  }
  CasFreeTree(x);
  *n = rest;
  return free;
}

// *a is always set to a tree that the caller must free, also when the term comes back unchanged.
// For e^(-2·s+3), *a is -2 and e^3 is returned.
CasNode* CasExpShiftFactor(CasNode* term, const CasNode* v, CasNode** a, uint8_t opcode) {
  *a = CasIntZero();
  if (term->opcode != kOpPower || term->count != 2 || TArg(term, 0)->opcode != kOpEuler) return term;
  CasNode* ca = nullptr;
  CasNode* cb = nullptr;
  if (!CasLinearCoefficients(TArg(term, 1), v, &ca, &cb)) return term;
  // A zero coefficient means the exponent has no v, so there is no shift. For invLaplace e^(2·s)
  // also stays as it is, with *a still zero.
  if (CasIsZero(ca) || (opcode == kOpInvLaplace && !CasIsNegative(ca))) {
    CasFreeTree(ca);
    CasFreeTree(cb);
    return term;
  }
  CasFreeTree(*a);
  *a = ca;
  CasFreeTree(term);
  if (CasIsZero(cb)) {
    CasFreeTree(cb);
    return CasIntOne();
  }
  return CasPow(CasEuler(), cb);
}

// In the product e^(2·t)·t·e^(3·t) both powers become 1, the returned total is 5 and *expr
// evaluates to t.
CasNode* CasCollectExpShift(CasNode** expr, const CasNode* v, uint8_t opcode) {
  CasNode* e = *expr;
  if (e->opcode == kOpPower) {
    CasNode* a = nullptr;
    *expr = CasExpShiftFactor(e, v, &a, opcode);
    return a;
  }
  CasNode* total = CasIntZero();
  if (e->opcode != kOpProduct && e->opcode != kOpSum) return total;
  bool changed = false;
  for (uint32_t i = 0; i < e->count; ++i) {
    CasNode* a = nullptr;
    // Works on a copy, so an argument without a shift stays untouched in e and only the copy is
    // dropped.
    CasNode* f = CasExpShiftFactor(CasCopyTree(TArg(e, i)), v, &a, opcode);
    if (!CasIsZero(a)) {
      changed = true;
      CasNode* old = TArg(e, i);
      // The old argument is fetched before the slot is overwritten and freed only after it, so e
      // never points to a freed tree.
      CasSetArg(e, i, f);
      CasFreeTree(old);
      total = CasAdd(total, a);
    } else {
      CasFreeTree(f);
      CasFreeTree(a);
    }
  }
  // Evaluation folds away the 1s left by the removed powers; without a change *expr is still the
  // original tree.
  if (changed) *expr = CasEvaluate(e);
  return total;
}

// v1 and v2 are copied and remain the caller's. A null k gives a three-argument node.
CasNode* CasTransformRaw(uint8_t op, CasNode* f, const CasNode* v1, const CasNode* v2, CasNode* k) {
  CasNode* n = CasNewNode(op, 0);
  CasAppendArg(n, f);
  CasAppendArg(n, CasCopyTree(v1));
  CasAppendArg(n, CasCopyTree(v2));
  if (k != nullptr) CasAppendArg(n, k);
  n->flags |= kCasFinal;
  return n;
}

int CasHoldsTransform(const CasNode* tree) { return CasTreeAny(tree, IsTransformOrIntegral); }

CasNode* CasTransformSimplest(CasNode* r, uint32_t invFourier) {
  // A result that still holds a transform or an integral is returned before any rewriting.
  if (CasHoldsTransform(r)) return r;
  CasNode* r1 = CasApplyUnary(kOpTrigToExp, CasCopyTree(r));
  // cExpand is skipped when special functions are present, so r1 is then only the trigToExp form.
  if (!CasContainsSpecialFunction(r1)) r1 = CasApplyUnary(kOpCExpand, r1);
  // r2 is derived from a copy of r1, not from r, so r1 remains available for the comparison.
  CasNode* r2 = CasCommonDenominatorTree(CasEvaluate(CasApplyUnary(kOpExpToTrig, CasCopyTree(r1))));
  int32_t s0 = CasTreeSize(r);
  int32_t s1 = CasTreeSize(r1);
  int32_t s2 = CasTreeSize(r2);
  // r must be strictly smaller than both. With sizes 7, 7 and 9 it loses the tie and r1 is
  // returned.
  if (s0 < s1 && s0 < s2) {
    CasFreeTree(r1);
    CasFreeTree(r2);
    return r;
  }
  CasFreeTree(r);
  // Only a tie is decided by invFourier: at sizes 8 and 8 it picks r2, while the other caller
  // setting picks r1.
  bool pickR2 = invFourier != 0 ? s1 >= s2 : s1 > s2;
  if (pickR2) {
    CasFreeTree(r1);
    return r2;
  }
  CasFreeTree(r2);
  return r1;
}

// The key is copied into the object, so the unbinding does not depend on var still existing when
// the scope ends.
CasNameBindingScope::CasNameBindingScope(const CasNode* var) {
  if (var->opcode != kOpVariable) return;
  char key[9];
  CasVariableKey(var, key);
  std::memcpy(key_, key, sizeof key);
  CasBindName(key_);
  bound_ = true;
}

CasNameBindingScope::~CasNameBindingScope() {
  // bound_ stays false for a node that is not a variable, so no name is released that this scope
  // did not bind.
  if (bound_) CasUnbindName(key_);
}

// Errors are screened before lists are mapped, and n is read from *slot only after the screening.
// The first list argument found hands the whole node to the mapping, so on 1 the caller must use
// *slot and not an earlier pointer.
int CasRejectAndMapTransformArgs(CasNode** slot) {
  if (CasRejectBadArgs(slot) != 0) return 1;
  CasNode* n = *slot;
  for (uint32_t i = 0; i < n->count; ++i) {
    if (TArg(n, i)->opcode == kOpList) {
      *slot = CasMapOverListArgs(n, kOpList);
      return 1;
    }
  }
  return 0;
}

int CasIsInequalityNode(const CasNode* n) { return CasIsInequalityOpcode(n->opcode) ? 1 : 0; }

int CasIsDerivativeMarkNode(const CasNode* n) {
  return n->opcode == kOpPrime1 || n->opcode == kOpPrime2 || n->opcode == kOpPrime3 ? 1 : 0;
}

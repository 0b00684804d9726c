// conjg and the conjugation rules. The rules go down the tree through sums,
// products, powers and the functions that commute with conjugation; the
// walk holds the depth guard.
#include "algebra/matrix/lists/conjugate.h"

#include <vector>

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/matrix/matrices/matrix_arguments.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

// The held conjg node, marked final so that it is not conjugated again.
CasNode* HeldConjugate(CasNode* tree) {
  CasNode* held = CasNewUnary(kOpConjg, tree);
  held->flags |= kCasFinal;
  return held;
}

// For these functions f(conj z) = conj f(z). A function with a branch cut must not join them:
// conj(ln(-1)) is -iπ, but ln(conj(-1)) is iπ.
bool CommutesWithConjugate(uint8_t op) {
  switch (op) {
    case kOpSin: case kOpCos: case kOpTan: case kOpSinh: case kOpCosh: case kOpTanh: case kOpSignum: return true;
    default: return false;
  }
}

// Their values are real, so the conjugate is the node itself, whatever the argument.
bool IsRealValued(uint8_t op) { return op == kOpAbs || op == kOpArg || op == kOpRe || op == kOpIm; }

CasNode* Conjugate(CasNode* tree);

// Every argument of the node conjugated, the node evaluated again.
CasNode* ArgumentWise(CasNode* tree) {
  CasNode* out = CasCloneHead(tree);
  out->count = 0;
  std::vector<CasNode*> args = CasTakeCommandArgs(tree);
  for (CasNode*& a : args) {
    CasBreakCheck();
    CasAppendArg(out, Conjugate(a));
    a = nullptr;
  }
  // The arguments have changed, so a final mark carried over with the head must go before the node
  // is evaluated.
  out->flags &= static_cast<uint8_t>(~kCasFinal);
  return CasEvaluate(CasUpdateConstantFlag(out));
}

// Consumes the tree. The order of the tests matters, as the earlier ones take out cases that later
// rules would refuse or rewrite.
CasNode* Conjugate(CasNode* tree) {
  CasDepthGuard guard;
  const uint8_t op = tree->opcode;
  // Errors and undefined pass through unchanged.
  if (op == kOpResultWord || op == kOpUndefined) return tree;
  // An equation is conjugated on both sides; this has to come before the relation test, which
  // refuses what it matches.
  if (op == kOpEqual) return ArgumentWise(tree);
  if (CasIsRelationOrTruthWord(tree) || op == kOpList || op == kOpMatrix || op == kOpString)
    return CasFailWith(tree, kCasErrWrongArgumentType);
  if (CasContainsSpecialFunction(tree)) return CasComplexModeFlag() == 0 ? tree : HeldConjugate(tree);
  if (IsRealValued(op)) return tree;
  // Conjugating twice gives back the inner expression.
  if (op == kOpConjg && tree->count == 1) return CasUnwrapFirstArg(tree);
  if (CommutesWithConjugate(op) && tree->count == 1) return ArgumentWise(tree);
  // A real constant is its own conjugate (the power rule below would give
  // the same value in a longer form).
  if (!CasTreeHasOpcode(tree, kOpVariable) && !CasIsNonReal(tree)) return tree;
  // b^e is exp(e·ln b), so its conjugate is exp(conj(ln b)·conj(e)). For i^x with x real, ln i =
  // iπ/2 turns into -iπ/2.
  if (op == kOpPower && tree->count == 2) {
    CasNode* base = CasCopyTree(CasFirstArg(tree));
    CasNode* exponent = CasCopyTree(CasLastArg(tree));
    CasFreeTree(tree);
    CasNode* log = Conjugate(CasEvaluate(CasNewUnary(kOpLn, base)));
    return CasPow(CasEuler(), CasMul(log, Conjugate(exponent)));
  }
  if (!CasTreeHasOpcode(tree, kOpVariable)) {
    // Normalising may replace the node, so the tests below read tree->opcode; op still holds the
    // opcode from entry.
    if (CasIsNonReal(tree)) tree = CasComplexNormalizeTree(tree);
    if (tree->opcode == kOpComplex && tree->count == 2) {
      CasNode* re = CasCopyTree(CasFirstArg(tree));
      // 3 + 4i becomes 3 - 4i.
      CasNode* im = CasNegateNumber(CasCopyTree(CasLastArg(tree)));
      CasFreeTree(tree);
      return CasEvaluate(CasNewBinary(kOpComplex, re, im));
    }
    tree = CasComplexPartNormalize(tree);
    if (tree->opcode == kOpSum || tree->opcode == kOpProduct || tree->opcode == kOpInfinity) return ArgumentWise(tree);
    return tree;
  }
  if (op == kOpSum || op == kOpProduct) return ArgumentWise(tree);
  // What is left contains a variable. Outside complex mode it is returned unchanged, as if real;
  // in complex mode the conjugate stays held unless the kernel flag is set.
  if (CasComplexModeFlag() == 0 || CasGetKernelFlag37() != 0) return tree;
  return HeldConjugate(tree);
}

}  // namespace

CasNode* CasConjugateExpr(CasNode* tree) {
  if (tree == nullptr) return tree;
  return Conjugate(tree);
}

// Consumes x and returns null with *code set on failure; *code must be 0 on entry.
CasNode* CasPrepareConjgArg(CasNode* x, uint16_t* code) {
  // The recursion comes back through here, so result words inside lists and matrices are unwrapped
  // as well.
  if (x->opcode == kOpResultWord && x->count == 1) x = CasUnwrapFirstArg(x);
  if (x->opcode == kOpString || x->opcode == kOpTrue || x->opcode == kOpFalse) {
    *code = kCasErrWrongArgumentType;
    CasFreeTree(x);
    return nullptr;
  }
  if (x->opcode == kOpList || x->opcode == kOpMatrix || x->opcode == kOpEqual || x->opcode == kOpNotEqual) {
    // Nested lists recurse through this function, so the guard is held until the parts are done.
    CasDepthGuard guard;
    const uint8_t op = x->opcode;
    std::vector<CasNode*> parts = CasTakeCommandArgs(x);
    CasNode* out = CasNewNode(op, 0);
    for (CasNode*& p : parts) {
      CasBreakCheck();
      CasNode* c = *code == 0 ? CasPrepareConjgArg(p, code) : (CasFreeTree(p), nullptr);
      p = nullptr;
      if (c != nullptr) CasAppendArg(out, c);
    }
    // One bad part spoils the whole: {1, true} gives the error and no shortened list.
    if (*code != 0) {
      CasFreeTree(out);
      return nullptr;
    }
    return CasUpdateConstantFlag(out);
  }
  // Equations and not-equal relations were handled above, so this refuses the other relations.
  if (CasIsRelationOrTruthWord(x)) {
    *code = kCasErrWrongArgumentType;
    CasFreeTree(x);
    return nullptr;
  }
  return CasConjugateExpr(x);
}

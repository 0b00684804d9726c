// The trigonometric kernel methods of solve: tangents are written as
// quotients of sine and cosine, and sines and cosines of one argument u are
// turned into rational functions of t = tan(u/2). Where tan(u/2) is
// undefined (u = π + 2·k·π) the substitution cannot see a solution, so that
// point is tested apart.
#include <initializer_list>

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/trigonometry/trig_expand_collect.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/integer_constants.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Every kernel of the given opcode in kernels replaced in tree (consumed) by
// make(argument), re-evaluated.
template <typename Make>
CasNode* ReplaceKernels(CasNode* tree, const CasNode* kernels, uint8_t opcode, Make make) {
  for (uint32_t i = 0; i < kernels->count; ++i) {
    const CasNode* k = CasGetArg(const_cast<CasNode*>(kernels), i);
    // Kernels of another kind or with more than one argument stay in the tree untouched.
    if (k->opcode != opcode || k->count != 1) continue;
    CasNode* replacement = make(CasFirstArg(k));
    tree = CasSubstituteExact(tree, k, replacement);
    CasFreeTree(replacement);
  }
  return tree;
}

}  // namespace

// The kernel is only read, and any opcode other than cosine is treated as a sine, so callers must
// filter first. For u = π/2, t is 1, which gives cosine (1 − 1)/2 = 0 and sine 2/2 = 1.
CasNode* CasHalfAngleSubstitute(CasNode* expression, const CasNode* kernel) {
  CasNode* t = CasNewUnary(kOpTan, CasDiv(Copy(CasFirstArg(kernel)), CasIntTwo()));
  CasNode* tt = CasNewBinaryRaw(kOpPower, Copy(t), CasIntTwo());
  CasNode* denominator = CasNewBinaryRaw(kOpSum, Copy(tt), CasIntOne());
  CasNode* replacement = kernel->opcode == kOpCos
                             ? CasDiv(CasSub(CasIntOne(), Copy(tt)), denominator)
                             : CasDiv(CasMul(CasIntTwo(), Copy(t)), denominator);
  CasFreeTree(t);
  CasFreeTree(tt);
  CasNode* result = CasSubstituteExact(expression, kernel, replacement);
  CasFreeTree(replacement);
  return result;
}

void CasSolveTanKernels(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c) {
  (void)s;
  (void)c;
  // The kernels are collected before the replacement consumes the expression they are taken from.
  CasNode* kernels = CasKernelsContaining(expression, variable);
  CasNode* e = ReplaceKernels(expression, kernels, kOpTan, [](const CasNode* u) {
    return CasNewBinaryRaw(kOpProduct, CasNewUnary(kOpSin, Copy(u)),
                           CasNewBinaryRaw(kOpPower, CasNewUnary(kOpCos, Copy(u)), CasIntMinusOne()));
  });
  CasFreeTree(kernels);
  // No solution is found here: the quotient form goes round again, and a later pass meets sines
  // and cosines in place of the tangents.
  CasAppendArg(*w1, CasEvaluate(e));
}

void CasSolveSinCosKernels(CasNode* expression, const CasNode* variable, CasNode** s, CasNode** w1, CasNode** c) {
  (void)c;
  // The kernels before expansion are kept to see whether the expansion changed any of them.
  CasNode* given = CasKernelsContaining(expression, variable);
  CasNode* e = CasTExpandTree(Copy(expression));
  // This second copy stands for the expression at u = π + 2·k·π, while e goes through the
  // half-angle substitution.
  CasNode* atPi = Copy(e);
  CasNode* kernels = CasKernelsContaining(e, variable);
  const int same = CasTreesEqual(kernels, given);
  CasFreeTree(given);
  // If expansion changed no kernel and sine and cosine do not occur together, the equation is
  // recorded as unsolved in its original form.
  if (same && !(CasHasArgWithOpcode(kernels, kOpSin) && CasHasArgWithOpcode(kernels, kOpCos))) {
    CasFreeTree(kernels);
    CasFreeTree(e);
    CasFreeTree(atPi);
    CasAppendArg(*s, CasUnsolvedEquation(expression));
    return;
  }
  CasFreeTree(expression);
  const CasNode* u = nullptr;
  int mixed = 0;
  for (uint32_t i = 0; i < kernels->count; ++i) {
    const CasNode* k = CasGetArg(kernels, i);
    if ((k->opcode != kOpSin && k->opcode != kOpCos) || k->count != 1) continue;
    // u points into kernels, so that list must live until the point has been built.
    if (u == nullptr)
      u = CasFirstArg(k);
    else if (!CasTreesEqual(u, CasFirstArg(k)))
      mixed = 1;
    e = CasHalfAngleSubstitute(e, k);
    // At u = π + 2·k·π the sine is 0 and the cosine is −1.
    CasNode* value = k->opcode == kOpSin ? CasIntZero() : CasIntMinusOne();
    atPi = CasSubstituteExact(atPi, k, value);
    CasFreeTree(value);
  }
  if (u != nullptr && !mixed) {
    atPi = CasEvaluateExpanded(CasEvaluate(atPi));
    // For sin(x) + cos(x) + 1 this value is 0 − 1 + 1 = 0, so x = π + 2·k·π is a solution. The
    // substitution gives (2·t + 2)/(t² + 1), which only finds t = −1.
    if (atPi->opcode == kOpInteger && CasIsZero(atPi)) {
      CasNode* point = CasAdd(CasPi(), CasMul(CasIntTwo(), CasNewConstnPiMultiple()));
      // When u is the variable the point is a finished solution. For an argument such as 2·x, the
      // difference 2·x − (π + 2·k·π) still has to be solved in a later pass.
      if (CasTreesEqual(u, variable))
        CasAppendArg(*s, CasNewBinaryRaw(kOpEqual, Copy(variable), point));
      else
        CasAppendArg(*w1, CasSub(Copy(u), point));
    }
  }
  CasFreeTree(atPi);
  CasFreeTree(kernels);
  CasAppendArg(*w1, CasEvaluate(e));
}

namespace {

// The number of distinct kernels of tree; for a product the largest number
// over its factors.
uint32_t KernelCountOf(const CasNode* tree) {
  // For (sin(x) + cos(x))·x the factors have 2 and 1 kernels, so the answer is 2: a product is
  // zero when a factor is, and each can be solved alone.
  if (tree->opcode == kOpProduct) {
    uint32_t most = 0;
    for (uint32_t i = 0; i < tree->count; ++i) {
      CasNode* k = CasCollectKernels(CasGetArg(const_cast<CasNode*>(tree), i));
      if (k->count > most) most = k->count;
      CasFreeTree(k);
    }
    return most;
  }
  CasNode* k = CasCollectKernels(tree);
  const uint32_t count = k->count;
  CasFreeTree(k);
  return count;
}

// expression (read) with f(u)² replaced by 1 − g(u)², evaluated.
CasNode* SwapSquare(const CasNode* expression, uint8_t from, uint8_t to, const CasNode* u) {
  CasNode* square = CasNewBinaryRaw(kOpPower, CasNewUnary(from, Copy(u)), CasIntTwo());
  CasNode* other = CasSub(CasIntOne(), CasPow(CasNewUnary(to, Copy(u)), CasIntTwo()));
  // Substitution looks for an exact tree, so the square is first evaluated into the form it has
  // inside an evaluated expression.
  CasNode* evaluated = CasEvaluate(square);
  CasNode* result = CasSubstituteExact(Copy(expression), evaluated, other);
  CasFreeTree(evaluated);
  CasFreeTree(other);
  return CasEvaluate(result);
}

}  // namespace

// The count handed back is that of b, and the answer is 1 only when b has strictly fewer kernels
// than a.
int CasCompareKernelCounts(const CasNode* a, const CasNode* b, uint32_t* count) {
  const uint32_t ca = KernelCountOf(a);
  *count = KernelCountOf(b);
  return *count < ca;
}

CasNode* CasSwapSinCosSquares(CasNode* expression, const CasNode* cosKernel, const CasNode* kernels) {
  const CasNode* u = CasFirstArg(cosKernel);
  // cos² is replaced first, then sin², and the first acceptable result wins. For cos(x)² + sin(x)
  // the first try gives 1 − sin(x)² + sin(x), with one kernel instead of two. An equal count is
  // accepted as well; if both tries fail, the expression returns unchanged.
  for (uint8_t from : {kOpCos, kOpSin}) {
    CasNode* swapped = SwapSquare(expression, from, from == kOpCos ? kOpSin : kOpCos, u);
    if (swapped->opcode != kOpResultWord && KernelCountOf(swapped) <= kernels->count) {
      CasFreeTree(expression);
      return swapped;
    }
    CasFreeTree(swapped);
  }
  return expression;
}

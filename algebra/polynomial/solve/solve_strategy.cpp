// CasSolve: the work-list driver that solves expression = 0 for one
// variable in passes over three lists (factor stage, kernel stage,
// inversion), then tidies, checks and renumbers the solutions; the kernel
// stage, the logarithm method and the variant for the elimination back-end.
#include <vector>

#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/layer_nesting.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solutions.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/solve/solve_lists.h"
#include "algebra/polynomial/solve/solve_methods.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Solving runs in passes over shared lists: w1 feeds the factor stage, w2 the kernel stage and w3
// the inversion, while finished equations gather in s and side conditions in c. Kernel methods can
// put rewritten expressions back on w1, which starts another pass. The loop ends when the lists
// are empty, a pass changes nothing or the pass limit is reached, and leftovers become unsolved
// equations before the tidying and checking. The elimination variant wraps this driver in exact
// mode and hands one-variable equations left unsolved to the numeric solver. Several steps switch
// global kernel flags, so each switch must be undone on every path.
int ContainsVariable(const CasNode* tree, const CasNode* variable) { return CasTreeContains(variable, tree); }

// Integer 0, or a real below 1e-10 in magnitude (both parts of a complex
// number), after approximation.
int IsNumericallyZero(const CasNode* tree) {
  uint32_t changed = 0;
  CasNode* a = CasZeroTinyParts(CasApproximateTree(Copy(tree)), &changed);
  int zero = CasIsZero(a);
  CasFreeTree(a);
  return zero;
}

// The items of the three work lists, copied, as one list (the state a pass
// starts from).
CasNode* Snapshot(const CasSolveLists& l) {
  // The three lists are nested, not joined, so an expression that merely moves from one list to
  // another still makes two snapshots differ.
  CasNode* all = NewList();
  for (const CasNode* w : {l.w1, l.w2, l.w3}) CasAppendArg(all, Copy(w));
  return all;
}

CasNode* PopFirst(CasNode* list) { return CasPopFirstArg(list); }

// Whatever the passes left on the work lists goes into the solutions as
// unsolved equations.
void FlushUnsolved(CasSolveLists* l) {
  while (l->w1->count) CasAppendArg(l->s, CasUnsolvedEquation(PopFirst(l->w1)));
  while (l->w2->count) CasAppendArg(l->s, CasUnsolvedEquation(CasReleaseHeldAtoms(PopFirst(l->w2))));
  while (l->w3->count) {
    CasNode* pair = PopFirst(l->w3);
    // A w3 item is a pair [terms, kernel]. The terms must come out first, and the emptied pair is
    // freed before the polynomial is rebuilt from its two parts.
    CasNode* terms = CasPopFirstArg(pair);
    CasNode* kernel = CasPopFirstArg(pair);
    CasFreeTree(pair);
    CasAppendArg(l->s, CasUnsolvedEquation(CasPolynomialFromTerms(terms, kernel)));
  }
}

}  // namespace

CasNode* CasUnsolvedEquation(CasNode* lhs) { return CasNewBinaryRaw(kOpEqual, lhs, CasIntZero()); }

CasNode* CasSolve(CasNode* expression, const CasNode* variable) {
  CasLayerNesting nesting;
  CasAbsBranchScope absBranches;
  if (!CasGetSolveFinalPassFlag() && !CasInAppEvaluation() && CasTreeHasOpcode(expression, kOpInfinity) &&
      !CasTreeHasOpcode(expression, kOpPiecewise))
    return CasFailWith(expression, kCasResultUndefined);
  // An expression without the variable is settled before the passes. For example √2·√2 − 2, which
  // approximates to about 4e-16, becomes the exact integer 0, while a constant that is not zero is
  // only simplified.
  if (!ContainsVariable(expression, variable) && expression->opcode >= kOpFraction) {
    if (IsNumericallyZero(expression)) {
      CasFreeTree(expression);
      expression = CasIntZero();
    } else {
      expression = CasSimplify(expression);
      expression = CasEvaluate(CasReleaseHeldOperators(CasMarkType89Nodes(expression)));
    }
  }
  uint32_t nonPolynomial = CasIsPolynomialIn(expression, variable) ? 0 : 1;
  CasSolveLists l{NewList(), NewList(), NewList(), NewList(), NewList()};
  // The lists work on a copy, because the final check still needs the original expression.
  CasAppendArg(l.w1, Copy(expression));
  uint32_t pass = 0;
  int32_t stall = 0;
  uint32_t previous = 0;
  while (l.w1->count || l.w2->count || l.w3->count) {
    if (pass >= kCasSolvePassLimit) break;
    CasNode* before = Snapshot(l);
    const uint32_t sizeBefore = l.s->count;
    while (l.w1->count) CasSolveFactorStage(PopFirst(l.w1), variable, &l, pass);
    while (l.w2->count) {
      // The last but one argument starts at −3 and reaches 0 after three kernel steps that ended
      // with no more solutions than the previous pass left. The counter is not reset when a later
      // step succeeds.
      CasSolveKernelStage(PopFirst(l.w2), variable, &l, &nonPolynomial, stall - 3, pass);
      if (l.s->count == previous) ++stall;
    }
    while (l.w3->count) CasSolveByInversion(PopFirst(l.w3), variable, &l.s, &l.w1, &l.c, &nonPolynomial);
    previous = l.s->count;
    ++pass;
    CasNode* after = Snapshot(l);
    // Both tests are needed: equal lists with a new solution are still progress, and so is a
    // rewritten list without one. Without this stop, an expression rewritten into itself would run
    // to the pass limit.
    const int stuck = l.s->count == sizeBefore && CasTreesEqual(before, after);
    CasFreeTree(before);
    CasFreeTree(after);
    if (stuck) break;
  }
  FlushUnsolved(&l);
  CasFreeTree(l.w1);
  CasFreeTree(l.w2);
  CasFreeTree(l.w3);

  // The flag covers just the tidying, but the arctangent lock stays on through the last
  // evaluation. An early return added in between would leave it locked.
  CasSetSolveFinalPassFlag(1);
  CasLockArctanSimplify();
  CasNode* s = CasTidySolutions(l.s);
  // The flag ends at 0 even if the caller had set it, so CasSolveForElimination sets it again for
  // its own tidying.
  CasSetSolveFinalPassFlag(0);
  s = CasReleaseHeldOperators(s);
  // The check is skipped only for a polynomial solved in complex mode without conditions. That
  // branch must then free the expression and the conditions itself.
  if (nonPolynomial || !CasGetKernelComplexFlag() || l.c->count) {
    s = CasCheckSolutions(expression, variable, s, l.c, nonPolynomial);
  } else {
    CasFreeTree(expression);
    CasFreeTree(l.c);
  }
  s = CasDropCoveredPoints(s, variable);
  // Tidying may have given a result word instead of a list, and the variable may itself be a
  // constn; neither is renumbered.
  if (s->opcode == kOpList && s->count && variable->opcode != kOpConstn) s = CasRenumberConstn(s, 1);
  s = CasEvaluate(s);
  CasUnlockArctanSimplify();
  return s;
}

// Exactly one method takes over the expression on each path, and the order of the tests decides
// which: absolute values, tangents, sines and cosines, logarithms, then roots and powers.
void CasSolveKernelStage(CasNode* expression, const CasNode* variable, CasSolveLists* l, uint32_t* nonPolynomial,
                         int32_t stallBudget, uint32_t pass) {
  CasNode* k = CasKernelsContaining(expression, variable);
  if (CasAbsKernelsAreReal(k, variable)) {
    CasNode* fresh = NewList();
    CasSolveAbsKernels(expression, variable, &fresh, &l->s, nonPolynomial);
    CasFreeTree(k);
    // The w1 loop of this pass is already over, so these expressions reach the factor stage in the
    // next pass.
    l->w1 = CasConcatArgs(l->w1, fresh);
    return;
  }
  // Both marks stay 1 for an empty kernel list, which is why the trigonometric branch also asks
  // for a count. The range test on opcodes depends on their numbering.
  int allTrig = 1, allLog = 1;
  for (const CasNode* kernel : CasArgVector(k)) {
    if (kernel->opcode < kOpSin || kernel->opcode > kOpTan) allTrig = 0;
    if (kernel->opcode != kOpLn && kernel->opcode != kOpLog) allLog = 0;
  }
  if (allTrig && k->count) {
    if (CasHasArgWithOpcode(k, kOpTan)) {
      CasFreeTree(k);
      CasSolveTanKernels(expression, variable, &l->s, &l->w1, &l->c);
      return;
    }
    // The half-angle method brings in tan(u/2), which the branch above turns back into sines and
    // cosines. Limiting it to the first two passes keeps the two rewrites from feeding each other
    // until the pass limit.
    if (pass < 2) {
      CasFreeTree(k);
      CasSolveSinCosKernels(expression, variable, &l->s, &l->w1, &l->c);
      return;
    }
  }
  if (k->count == 0 || allLog) {
    CasSolveLogKernels(expression, variable, l, k);
    *nonPolynomial = 1;
    return;
  }
  if (!CasIsProductOfPowers(k, variable)) {
    const int fewSqrt = CasHasFewSqrtKernels(k);
    CasFreeTree(k);
    if (fewSqrt)
      CasSolveSqrtKernel(expression, variable, &l->s, &l->w1, &l->c);
    else
      CasAppendArg(l->s, CasUnsolvedEquation(expression));
    return;
  }
  CasFreeTree(k);
  CasSolvePowerKernels(expression, variable, &l->s, &l->w1, stallBudget);
}

void CasSolveLogKernels(CasNode* expression, const CasNode* variable, CasSolveLists* l, CasNode* kernels) {
  // Splitting runs in complex mode even when the user works in real mode; realMode then asks for
  // the domain conditions. The single exit at the end restores the flag.
  const uint32_t realMode = CasGetKernelComplexFlag() == 0;
  if (realMode) CasSetKernelComplexFlag(1);
  CasNode* conditions = NewList();
  CasNode* r = CasSplitLogsForSolve(expression, variable, &conditions, realMode);
  while (conditions->count) {
    CasNode* cond = CasPopFirstArg(conditions);
    const int trivial = cond->opcode == kOpEqual && CasTreesEqual(CasGetArg(cond, 0), CasGetArg(cond, 1));
    // A condition is kept only if it restricts the variable: x = x, a condition without the
    // variable and one already found in c are dropped.
    if (ContainsVariable(cond, variable) && !trivial && !CasTreeContains(cond, l->c))
      CasAppendArg(l->c, cond);
    else
      CasFreeTree(cond);
  }
  CasFreeTree(conditions);
  CasNode* kr = CasKernelsContaining(r, variable);
  if (kr->count > 1) {
    // Several logarithms left: r = 0 exactly where base^r = 1, and the
    // powers of the split sums become products of the arguments.
    CasNode* base = CasTreeHasOpcode(r, kOpLog) ? CasIntTen() : CasEuler();
    // For example ln(x) + ln(x + 1) turns into x·(x + 1) − 1, which has no logarithm left.
    r = CasEvaluate(CasExpandPowerBases(CasSub(CasNewBinaryRaw(kOpPower, base, r), CasIntOne())));
    CasFreeTree(kr);
    kr = CasKernelsContaining(r, variable);
  }
  // Progress means that at least one original kernel is gone. Otherwise the original expression is
  // recorded as unsolved, since queueing r would repeat the same step; an empty kernel list ends
  // there too.
  int removed = 0;
  for (const CasNode* k : CasArgVector(kernels))
    if (!CasTreeContains(k, kr)) removed = 1;
  CasFreeTree(kr);
  CasFreeTree(kernels);
  if (!removed) {
    CasFreeTree(r);
    CasAppendArg(l->s, CasUnsolvedEquation(expression));
  } else {
    CasFreeTree(expression);
    CasAppendArg(l->w1, CasEvaluate(r));
  }
  if (realMode) CasSetKernelComplexFlag(0);
}

// status is written only for 4 (infinity in the input) and 6 (no list from the numeric solver), so
// the caller must initialise it.
CasNode* CasSolveForElimination(CasNode* expression, const CasNode* variable, uint32_t request, int* status) {
  const int holdsReal = CasTreeHasOpcode(expression, kOpReal);
  if (request) CasSetSolveInequalityFlag(2);
  const uint32_t approx = CasGetApproxFlag();
  CasSetApproxFlag(0);
  CasSetSolveFinalPassFlag(1);
  CasNode* solutions = nullptr;
  if (CasTreeHasOpcode(expression, kOpInfinity)) {
    CasFreeTree(expression);
    solutions = NewList();
    *status = 4;
  } else {
    const uint32_t strict = CasStrictDenominatorFlag();
    CasSetStrictDenominatorFlag(1);
    solutions = CasSolve(CasSimplifyTrigLight(expression), variable);
    CasSetStrictDenominatorFlag(strict);
  }
  // The caller's approximation mode returns before the numeric roots are sought below; only the
  // symbolic solve was forced to be exact.
  CasSetApproxFlag(approx);
  CasSetSolveFinalPassFlag(0);
  if (request) CasSetSolveInequalityFlag(0);
  if (solutions->opcode != kOpList) return solutions;
  CasNode* out = NewList();
  for (const CasNode* sol : CasArgVector(solutions)) {
    // x = 3 is explicit and is copied as it stands. An equation such as x^5 + x + 1 = 0 goes on to
    // the numeric solver, unless it holds another variable.
    const int implicit = sol->opcode == kOpEqual && !CasTreesEqual(CasGetArg(const_cast<CasNode*>(sol), 0), variable);
    if (!implicit || CasHasOtherVariables(sol, variable)) {
      CasAppendArg(out, Copy(sol));
      continue;
    }
    CasNode* difference = CasSub(Copy(CasGetArg(const_cast<CasNode*>(sol), 0)), Copy(CasGetArg(const_cast<CasNode*>(sol), 1)));
    CasNode* node = CasNewNode(kOpSolve, 0);
    CasAppendArg(node, Copy(difference));
    CasAppendArg(node, Copy(variable));
    CasAppendArg(node, CasIntZero());
    CasAppendArg(node, CasMinusInfinity());
    CasAppendArg(node, CasPlusInfinity());
    CasNode* r = CasSolvePolynomialNumeric(node);
    // Without a list the equation leaves no entry in out, and only status tells the caller.
    if (r->opcode == kOpList) {
      // Numeric roots of a non-polynomial are tested by substitution; if that test gives no list,
      // they are dropped.
      if (!CasIsPolynomialIn(difference, variable))
        r = CasCheckSolutions(Copy(difference), variable, r, NewList(), 1);
      if (r->opcode == kOpList)
        out = CasConcatArgs(out, r);
      else
        CasFreeTree(r);
    } else {
      *status = 6;
      CasFreeTree(r);
    }
    CasFreeTree(difference);
  }
  CasFreeTree(solutions);
  CasSetSolveFinalPassFlag(1);
  out = CasTidySolutions(out);
  CasSetSolveFinalPassFlag(0);
  if (holdsReal) out = CasApproximateTree(out);
  return out;
}

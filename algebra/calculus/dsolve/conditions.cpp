// Initial and boundary conditions of dSolve: the pairs validated once, each
// pair fixing one arbitrary constant of a solution, and the test that keeps
// only the explicit branches of an implicit solution that the first pair
// allows.
#include "algebra/calculus/dsolve/arbitrary_constants.h"
#include "algebra/calculus/dsolve/dsolve.h"
#include "algebra/calculus/dsolve/dsolve_internal.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/solve/solve.h"

using dsolve::Arg;
using dsolve::Has;
using dsolve::Is;

namespace {

// Accepts x, y, or y' and y'' taken of y itself; a y''' or the derivative of another function is
// refused.
bool IsConditionSide(const CasNode* side, const CasNode* x, const CasNode* y) {
  if (CasTreesEqual(side, x) || CasTreesEqual(side, y)) return true;
  if ((Is(side, kOpPrime1) || Is(side, kOpPrime2)) && side->count == 1) return CasTreesEqual(Arg(side, 0), y) != 0;
  return false;
}

// The order inside a pair is free: x = 0, y = 1 passes and so does y = 1, x = 0. Equal left sides
// are refused, as in x = 0 with x = 1.
bool PairValid(const CasNode* first, const CasNode* second, const CasNode* x, const CasNode* y) {
  if (!Is(first, kOpEqual) || !Is(second, kOpEqual) || first->count != 2 || second->count != 2) return false;
  const CasNode* l1 = Arg(first, 0);
  const CasNode* l2 = Arg(second, 0);
  if (!IsConditionSide(l1, x, y) || !IsConditionSide(l2, x, y) || CasTreesEqual(l1, l2)) return false;
  return !Has(Arg(first, 1), x) && !Has(Arg(second, 1), y);
}

bool MentionsPrime(const CasNode* ca, const CasNode* cb, uint8_t op) {
  return CasTreeHasOpcode(ca, op) || CasTreeHasOpcode(cb, op);
}

// Every left side of the pair replaced by its right side in tree, re-evaluated.
void SubstitutePair(CasNode** tree, const CasNode* ca, const CasNode* cb) {
  // The two replacements run in turn, so the second also acts on what the first put in. With x = 0
  // and y = 1, y = const(1)·e^x becomes 1 = const(1).
  CasSubstituteAndReevaluate(tree, Arg(ca, 0), Arg(ca, 1));
  CasSubstituteAndReevaluate(tree, Arg(cb, 0), Arg(cb, 1));
}

// The right side f of y = f(x), solved for y when needed; null with *fail set
// to the result when the solution cannot be written so.
CasNode* ExplicitSide(const CasNode* solution, const CasNode* y, CasNode** fail) {
  *fail = nullptr;
  if (Is(solution, kOpEqual) && CasTreesEqual(Arg(solution, 0), y) && !Has(Arg(solution, 1), y))
    return CasCopyTree(Arg(solution, 1));
  CasNode* s = dsolve::Solved(CasEquationToDifference(CasCopyTree(solution)), y);
  if (Is(s, kOpResultWord)) {
    *fail = s;
    return nullptr;
  }
  if (!Is(s, kOpList) || s->count == 0) {
    CasFreeTree(s);
    *fail = CasNewResultWord(kCasResultNoSolution);
    return nullptr;
  }
  // Of several solved branches only the first is used.
  const CasNode* first = Arg(s, 0);
  if (!Is(first, kOpEqual) || first->count != 2) {
    CasFreeTree(s);
    // Here *fail stays null, which tells FitDerivative to hand the solution back unchanged instead
    // of an error.
    return nullptr;
  }
  CasNode* f = CasCopyTree(Arg(first, 1));
  CasFreeTree(s);
  return f;
}

// Builds f' - y' (or f'' - y''), which is 0 along the solution, and lets CasDSolveFitConstant put
// the pair into it. For f = const(1)·x^2 with x = 1 and y' = 4, the difference 2·const(1)·x - y'
// becomes 2·const(1) - 4, so const(1) = 2. Consumes solution.
CasNode* FitDerivative(CasNode* solution, const CasNode* ca, const CasNode* cb, const CasNode* x, const CasNode* y,
                       int order) {
  CasNode* fail = nullptr;
  CasNode* f = ExplicitSide(solution, y, &fail);
  if (f == nullptr) {
    if (fail == nullptr) return solution;
    CasFreeTree(solution);
    return fail;
  }
  CasNode* df = CasDSolveDerivative(f, x);
  CasNode* prime = CasMakeFirstDerivative(y);
  if (order == 2) {
    df = CasDSolveDerivative(df, x);
    CasFreeTree(prime);
    prime = CasMakeSecondDerivative(y);
  }
  CasNode* e = CasSub(df, prime);
  CasNode* copy = CasCopyTree(solution);
  CasFreeTree(solution);
  return CasDSolveFitConstant(e, copy, ca, cb);
}

}  // namespace

// The pairs stand or fall together: one bad pair frees and clears all six slots, and
// CasDSolveApplyConditions then returns the general solution because slot 0 is null. Pairs 2 and 3
// may be absent.
void CasDSolveCheckConditions(CasNode* slots[6], const CasNode* x, const CasNode* y) {
  bool valid = true;
  for (int pair = 0; valid && pair < 3; ++pair) {
    if (pair > 0 && slots[2 * pair] == nullptr) continue;
    valid = PairValid(slots[2 * pair], slots[2 * pair + 1], x, y);
  }
  if (valid) return;
  for (int i = 0; i < 6; ++i) {
    CasFreeTree(slots[i]);
    slots[i] = nullptr;
  }
}

// Consumes e and solution; e is the relation the pair is put into, solution the tree that receives
// the constant found. Returns the solution or a result word in its place.
CasNode* CasDSolveFitConstant(CasNode* e, CasNode* solution, const CasNode* ca, const CasNode* cb) {
  SubstitutePair(&e, ca, cb);
  e = CasEquationToDifference(e);
  if (CasIsZeroInfinity(e)) {
    CasFreeTree(e);
    return solution;
  }
  CasNode* list = nullptr;
  CasNode* c = nullptr;
  // Tries const(counter) and the two numbers after it until solving gives something other than an
  // empty list, since an earlier pair may already have replaced the first constant. The counter
  // must therefore still have the value it had when the solution was built.
  for (int k = 1; k <= 3; ++k) {
    CasFreeTree(list);
    CasFreeTree(c);
    c = CasConstantNode(CasGetConstantCounter() + k - 1);
    CasNode* probe = CasCopyTree(e);
    CasNode* unknown = CasNewVariableX();
    // The constant is a const node, so a temporary variable takes its place as the unknown;
    // afterwards it is put back in the list, where the left side is compared with c.
    CasReplaceSubtree(&probe, c, unknown);
    probe = CasEvaluate(probe);
    list = dsolve::Solved(probe, unknown);
    CasReplaceSubtree(&list, unknown, c);
    CasFreeTree(unknown);
    if (!Is(list, kOpList) || list->count > 0) break;
  }
  CasFreeTree(e);
  if (Is(list, kOpResultWord)) {
    CasFreeTree(c);
    CasFreeTree(solution);
    return list;
  }
  if (!Is(list, kOpList) || list->count == 0) {
    CasFreeTree(c);
    CasFreeTree(list);
    CasFreeTree(solution);
    return CasNewResultWord(kCasResultNoSolution);
  }
  // Only the first value found is used: if const(1) could be 2 or -2, the one listed first goes
  // into the solution.
  const CasNode* first = Arg(list, 0);
  if (first->count == 2 && CasTreesEqual(Arg(first, 0), c)) CasSubstituteAndReevaluate(&solution, c, Arg(first, 1));
  CasFreeTree(c);
  CasFreeTree(list);
  return solution;
}

CasNode* CasDSolveFitFirstDerivative(CasNode* solution, const CasNode* ca, const CasNode* cb, const CasNode* x,
                                     const CasNode* y) {
  return FitDerivative(solution, ca, cb, x, y, 1);
}

CasNode* CasDSolveFitSecondDerivative(CasNode* solution, const CasNode* ca, const CasNode* cb, const CasNode* x,
                                      const CasNode* y) {
  return FitDerivative(solution, ca, cb, x, y, 2);
}

// Consumes solution and only reads the slots. The pairs are applied in order, each to the solution
// the previous one left, so constants fixed earlier are already gone from it.
CasNode* CasDSolveApplyConditions(CasNode* solution, CasNode* const slots[6], const CasNode* x, const CasNode* y) {
  if (slots[0] == nullptr || dsolve::HoldsUnfinished(solution)) return solution;
  bool secondPair = slots[2] != nullptr;
  bool thirdPair = slots[4] != nullptr;
  for (int pair = 0; pair < 3; ++pair) {
    const CasNode* ca = slots[2 * pair];
    const CasNode* cb = slots[2 * pair + 1];
    if (ca == nullptr) continue;
    // A result word from an earlier pair is the final answer; no further pair is fitted to it.
    if (Is(solution, kOpResultWord)) break;
    // A condition on a derivative needs the solution differentiated first. This is done for y'
    // only when there is a second pair or this is a later one, and for y'' only when there is a
    // third pair; otherwise the solution itself is fitted.
    if (MentionsPrime(ca, cb, kOpPrime1) && (pair > 0 || secondPair))
      solution = CasDSolveFitFirstDerivative(solution, ca, cb, x, y);
    else if (thirdPair && MentionsPrime(ca, cb, kOpPrime2))
      solution = CasDSolveFitSecondDerivative(solution, ca, cb, x, y);
    else
      solution = CasDSolveFitConstant(CasCopyTree(solution), solution, ca, cb);
  }
  return solution;
}

// Returns the candidate, or frees it and returns null when the pair contradicts it. For x = 0, y =
// 2 the branch y = -√(x + 4) becomes 2 = -2 and is dropped, while an equation that still holds an
// unfixed constant can stay undecided and is kept.
CasNode* CasDSolveConditionHolds(CasNode* candidate, const CasNode* ca, const CasNode* cb) {
  if (ca == nullptr || dsolve::HoldsUnfinished(candidate)) return candidate;
  CasNode* copy = CasCopyTree(candidate);
  SubstitutePair(&copy, ca, cb);
  copy = CasApplyOperator(CasApproximateTree(copy));
  bool out = Is(copy, kOpResultWord);
  if (!out && Is(copy, kOpEqual) && copy->count == 2) {
    const CasNode* l = Arg(copy, 0);
    const CasNode* r = Arg(copy, 1);
    out = (CasIsZeroInfinity(l) != 0) != (CasIsZeroInfinity(r) != 0);
    // An equation between different numbers is false (the kernel keeps it
    // as an equation rather than the result word 18).
    if (!out && CasIsNumber(l) && CasIsNumber(r)) {
      // Results 1 and 2 mean greater and less, so the numbers differ; with any other result the
      // candidate is kept.
      int order = CasCompareApprox(CasCopyTree(l), CasCopyTree(r), 0);
      out = order == 1 || order == 2;
    }
  }
  CasFreeTree(copy);
  if (!out) return candidate;
  CasFreeTree(candidate);
  return nullptr;
}

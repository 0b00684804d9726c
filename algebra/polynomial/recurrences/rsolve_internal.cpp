// Small helpers shared by the rSolve files.
#include "algebra/polynomial/recurrences/rsolve_internal.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/recurrences/rsolve_command.h"
#include "algebra/polynomial/recurrences/rsolve_names.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/polynomial/solve/solve.h"
#include "algebra/polynomial/simplify/trig_identities.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace rsolve {

// Gives the rSolve solvers scoped ownership of trees, a fixed set of sequence variables, and short
// steps built on the kernel's arithmetic and solver. A relation with one unknown term goes through
// Solved, OneSolution, ShiftDown if that term is shifted, and Solution, which builds the answer
// list. Functions taking a non-const tree consume it, so a caller that still needs the tree passes
// a Copy.
Owned::~Owned() {
  if (p_ != nullptr) CasFreeTree(p_);
}

// Resetting to the pointer already held frees nothing. Accumulators write
// x.reset(CasAdd(x.release(), t)): the release empties the owner first, since CasAdd consumes the
// old tree before reset runs.
void Owned::reset(CasNode* p) {
  if (p_ != nullptr && p_ != p) CasFreeTree(p_);
  p_ = p;
}

Names::Names()
    : an(CasSeqTerm(0, 0)), an1(CasSeqTerm(0, 1)), an2(CasSeqTerm(0, 2)), bn(CasSeqTerm(1, 0)), n(CasSeqIndex()) {}

Names::~Names() {
  CasFreeTree(an);
  CasFreeTree(an1);
  CasFreeTree(an2);
  CasFreeTree(bn);
  CasFreeTree(n);
}

CasNode* Int(int32_t v) { return CasNewIntegerFromInt32(v); }
CasNode* DivBy(CasNode* a, const CasNode* b) { return CasDiv(a, Copy(b)); }
bool IsZero(const CasNode* t) { return t != nullptr && CasIsZero(t) != 0; }
bool IsOne(const CasNode* t) { return t != nullptr && CasIsOne(t) != 0; }

// The count is 0 at the initial value for both starts, so a factor rᵐ is 1 there; with values
// given from n = 1, n = 3 means 2 steps.
CasNode* Steps(uint32_t startsAtZero) {
  CasNode* n = CasSeqIndex();
  return startsAtZero ? n : CasSub(n, Int(1));
}

CasNode* At(const CasNode* tree, const CasNode* old, const CasNode* value) {
  CasNode* copy = Copy(tree);
  CasSubstituteAndReevaluate(&copy, old, value);
  return copy;
}

// The replacement n − k holds n itself, so the old n is parked in bₙ first. With k = 2, n² becomes
// bₙ² and then (n − 2)². The tree must not hold bₙ beforehand, or that would be replaced too.
CasNode* ShiftDown(CasNode* tree, int32_t k) {
  Names names;
  CasSubstituteAndReevaluate(&tree, names.n, names.bn);
  Owned shifted(CasSub(CasSeqIndex(), Int(k)));
  CasSubstituteAndReevaluate(&tree, names.bn, shifted.get());
  return tree;
}

CasNode* Solution(CasNode* value) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, CasNewBinary(kOpEqual, CasSeqTerm(0, 0), value));
  return CasUpdateConstantFlag(list);
}

CasNode* EmptyList() { return CasNewNode(kOpList, 0); }

bool IsEmptyList(const CasNode* t) { return t != nullptr && t->opcode == kOpList && t->count == 0; }

CasNode* Solved(CasNode* expression, const CasNode* variable) {
  CasNode* answer = CasSolve(expression, variable);
  // The solver holds some kernels as atoms in its answers: released, so that
  // substitutions reach them.
  if (CasTreeHasOpcode(answer, kOpHeld)) answer = CasEvaluate(CasReleaseHeldAtoms(answer));
  return answer;
}

// A null return means success, and *f then belongs to the caller. No solution, several solutions,
// or a right side still holding t end in the error word with *f null.
CasNode* OneSolution(CasNode* answer, const CasNode* t, CasNode** f) {
  *f = nullptr;
  if (answer->opcode == kOpResultWord) return answer;
  if (answer->opcode == kOpList && answer->count == 1) {
    CasNode* eq = CasFirstArg(answer);
    if (eq->opcode == kOpEqual && eq->count == 2 && CasTreesEqual(CasGetArg(eq, 0), t) &&
        !Has(CasGetArg(eq, 1), t)) {
      *f = Copy(CasGetArg(eq, 1));
      CasFreeTree(answer);
      return nullptr;
    }
  }
  return CasFreeAndResultWord(answer, kCasErrDomain);
}

CasNode* Simplified(CasNode* t) { return CasSimplifyTrigFull(CasSimplifyLight(t)); }

CasNode* Normalised(CasNode* relation) {
  CasNode* r = CasEquationToDifference(relation);
  r = Simplified(r);
  r = CasEvaluateExpanded(r);
  return CasToCommonDenominator(r);
}

CasNode* Recurse(CasNode* relation, CasNode* condition) {
  CasDepthGuard guard;
  CasNode* node = CasNewNode(kOpRSolve, 0);
  CasAppendArg(node, relation);
  CasAppendArg(node, condition);
  return CasRSolve(node);
}

CasNode* HeldProduct(CasNode* a, CasNode* b) { return CasNewBinary(kOpProduct, a, b); }

}  // namespace rsolve

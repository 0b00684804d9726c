// The absolute-value method of solve: an expression holding |w| is solved
// as the two expressions with |w| replaced by -w and by w, each of whose
// solutions the final check of solve tests against the original. The case
// where one of the two vanishes identically (the equation holds on a half
// line) is solved as an inequality. Several absolute values are split over
// every choice of their signs at once, so that a choice that vanishes gives
// its whole region.
#include <vector>

#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/truth_tests.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/inequalities/inequality_points.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/solve/solve_methods.h"

namespace {

// Set while one CasSolve has split an expression with several absolute
// values: the half lines of its branches hold only inside each branch's own
// region, which the final check cannot test, so they are not taken.
uint32_t g_absBranched = 0;

uint32_t AbsCount(const CasNode* kernels) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < kernels->count; ++i) n += CasGetArg(const_cast<CasNode*>(kernels), i)->opcode == kOpAbs;
  return n;
}

// minus or plus (both consumed) vanishes: the equation holds wherever |w|
// takes that branch, w ≥ 0 when plus vanishes and w ≤ 0 when minus does.
// The region's solutions go to *s; the other branch goes to *fresh, as its
// zeros in the other region solve the equation too.
void SolveHalfLine(CasNode* minus, CasNode* plus, const CasNode* w, const CasNode* variable, CasNode** s,
                   CasNode** fresh) {
  const bool plusVanishes = CasIsZero(plus);
  CasNode* region = plusVanishes ? CasNewBinaryRaw(kOpGreaterEqual, CasCopyTree(w), CasIntZero())
                                 : CasNewBinaryRaw(kOpLessEqual, CasCopyTree(w), CasIntZero());
  CasNode* other = plusVanishes ? minus : plus;
  CasFreeTree(plusVanishes ? plus : minus);
  // The other branch is ∓2·a·w for the factor a of |w|: a constant a gives
  // only the end point w = 0, which the half line holds already.
  CasNode* a = CasEvaluate(CasDiv(CasCopyTree(other), CasCopyTree(w)));
  if (CasTreeContains(variable, a))
    CasAppendArg(*fresh, other);
  else
    CasFreeTree(other);
  CasFreeTree(a);
  const uint32_t raise37 = CasGetKernelComplexFlag() != 0 && CasGetKernelFlag37() == 0;
  if (raise37) CasSetKernelFlag37(1);
  CasNode* r = CasSolveInequality(region, variable);
  if (raise37) CasSetKernelFlag37(0);
  if (r->opcode == kOpList)
    *s = CasConcatArgs(*s, r);
  else
    CasAppendArg(*s, r);
}

// The region (a list of relations in the variable) where the sign choices
// w ≥ 0 / w ≤ 0 of the conditions (consumed) all hold, appended to *s; an
// empty region adds nothing.
void AppendRegion(CasNode* conditions, const CasNode* variable, CasNode** s) {
  const uint32_t raise37 = CasGetKernelComplexFlag() != 0 && CasGetKernelFlag37() == 0;
  if (raise37) CasSetKernelFlag37(1);
  const int empty = CasCombineConditions(&conditions, variable);
  if (raise37) CasSetKernelFlag37(0);
  if (!empty && conditions->count == 1) {
    CasNode* region = CasPopFirstArg(conditions);
    if (region->opcode == kOpOr)
      *s = CasConcatArgs(*s, CasOrderAlternatives(region));
    else
      CasAppendArg(*s, region);
  }
  CasFreeTree(conditions);
}

// Several absolute values |w1| … |wn| (n ≤ 4, none inside another): every
// choice of signs gives the expression with each |wi| replaced by ±wi. A
// choice under which it vanishes solves the equation on its whole region
// (|x| + |x − 1| = 1 on 0 ≤ x ≤ 1); the others go on as expressions whose
// zeros the final check tests against the original. false when the
// expression is not of this kind.
bool SolveSignChoices(CasNode* expression, const CasNode* kernels, const CasNode* variable, CasNode** fresh,
                      CasNode** s) {
  std::vector<const CasNode*> abs;
  for (uint32_t i = 0; i < kernels->count; ++i) {
    const CasNode* k = CasGetArg(const_cast<CasNode*>(kernels), i);
    if (k->opcode != kOpAbs) continue;
    if (k->count != 1 || CasTreeHasOpcode(CasFirstArg(k), kOpAbs)) return false;
    abs.push_back(k);
  }
  if (abs.size() < 2 || abs.size() > 4) return false;
  for (uint32_t mask = 0; mask < (1u << abs.size()); ++mask) {
    CasBreakCheck();
    CasNode* e = CasCopyTree(expression);
    CasNode* conditions = CasNewNode(kOpList, 0);
    for (size_t i = 0; i < abs.size(); ++i) {
      const CasNode* w = CasFirstArg(abs[i]);
      const bool plus = (mask >> i) & 1u;
      CasNode* replacement = plus ? CasCopyTree(w) : CasMul(CasIntMinusOne(), CasCopyTree(w));
      e = CasSubstituteExact(e, abs[i], replacement);
      CasFreeTree(replacement);
      CasAppendArg(conditions, CasNewBinaryRaw(plus ? kOpGreaterEqual : kOpLessEqual, CasCopyTree(w), CasIntZero()));
    }
    if (CasIsZero(e)) {
      CasFreeTree(e);
      AppendRegion(conditions, variable, s);
    } else {
      CasFreeTree(conditions);
      CasAppendArg(*fresh, e);
    }
  }
  g_absBranched = 1;
  return true;
}

}  // namespace

uint32_t CasAbsBranchedMark() { return g_absBranched; }
CasAbsBranchScope::CasAbsBranchScope() : saved_(g_absBranched) { g_absBranched = 0; }
CasAbsBranchScope::~CasAbsBranchScope() { g_absBranched = saved_; }

int CasAbsKernelsAreReal(const CasNode* kernels, const CasNode* variable) {
  bool any = false;
  if (kernels != nullptr && kernels->opcode == kOpList)
    for (uint32_t i = 0; i < kernels->count && !any; ++i)
      any = CasGetArg(const_cast<CasNode*>(kernels), i)->opcode == kOpAbs;
  if (!any) return 0;
  if (CasGetKernelComplexFlag() == 0 || CasGetKernelFlag37() != 0) return 1;
  // Complex mode: only when every absolute value at variable = 0 is free of
  // variables and of non-real numbers (|x − 1|, not |x + ⅈ| or |x + y|).
  for (uint32_t i = 0; i < kernels->count; ++i) {
    const CasNode* k = CasGetArg(const_cast<CasNode*>(kernels), i);
    if (k->opcode != kOpAbs) continue;
    CasNode* zero = CasIntZero();
    CasNode* at = CasCopyTree(k);
    CasReplaceSubtree(&at, variable, zero);
    CasFreeTree(zero);
    const bool plain = !CasTreeHasOpcode(at, kOpVariable) && !CasTreeHasOpcode(at, kOpComplex) &&
                       !CasTreeHasOpcode(at, kOpImaginaryUnit);
    CasFreeTree(at);
    if (!plain) return 0;
  }
  return 1;
}

void CasSolveAbsKernels(CasNode* expression, const CasNode* variable, CasNode** fresh, CasNode** s,
                        uint32_t* nonPolynomial) {
  CasNode* kernels = CasKernelsContaining(expression, variable);
  if (!g_absBranched && SolveSignChoices(expression, kernels, variable, fresh, s)) {
    CasFreeTree(kernels);
    *nonPolynomial = 1;
    CasFreeTree(expression);
    return;
  }
  bool rewritten = false;
  for (uint32_t i = 0; kernels != nullptr && i < kernels->count; ++i) {
    const CasNode* k = CasGetArg(kernels, i);
    if (k->opcode != kOpAbs || k->count != 1) continue;
    const CasNode* w = CasFirstArg(k);
    CasNode* minusW = CasMul(CasIntMinusOne(), CasCopyTree(w));
    CasNode* minus = CasSubstituteExact(CasCopyTree(expression), k, minusW);
    CasNode* plus = CasSubstituteExact(CasCopyTree(expression), k, w);
    CasFreeTree(minusW);
    if ((CasIsZero(minus) || CasIsZero(plus)) && !g_absBranched && AbsCount(kernels) == 1) {
      SolveHalfLine(minus, plus, w, variable, s, fresh);
      CasFreeTree(kernels);
      *nonPolynomial = 1;
      CasFreeTree(expression);
      return;
    }
    if (CasIsZero(minus) || CasIsZero(plus)) {
      // Inside a branch of several absolute values only the other branch's
      // zeros are taken (the half line is left out).
      const bool plusVanishes = CasIsZero(plus);
      CasFreeTree(plusVanishes ? plus : minus);
      CasAppendArg(*fresh, plusVanishes ? minus : plus);
      rewritten = true;
      continue;
    }
    if (AbsCount(kernels) > 1) g_absBranched = 1;
    CasAppendArg(*fresh, minus);
    CasAppendArg(*fresh, plus);
    rewritten = true;
  }
  CasFreeTree(kernels);
  if (rewritten) {
    *nonPolynomial = 1;
    CasFreeTree(expression);
  } else {
    CasAppendArg(*fresh, CasNewBinaryRaw(kOpEqual, expression, CasIntZero()));
  }
}

int CasSolveAbsKernelPolynomial(CasNode* terms, CasNode* kernel, const CasNode* variable, CasNode** w1,
                                uint32_t* nonPolynomial) {
  (void)variable;
  if (kernel == nullptr || kernel->opcode != kOpAbs || kernel->count != 1) return 0;
  if (CasGetKernelComplexFlag() != 0 && CasGetKernelFlag37() == 0) return 0;
  const CasNode* w = CasFirstArg(kernel);
  CasNode* minusW = CasMul(CasIntMinusOne(), CasCopyTree(w));
  CasAppendArg(*w1, CasPolynomialFromTerms(CasCopyTree(terms), minusW));
  CasAppendArg(*w1, CasPolynomialFromTerms(terms, CasCopyTree(w)));
  CasFreeTree(kernel);
  *nonPolynomial = 1;
  return 1;
}

namespace {

bool IsInequalityNode(const CasNode* n) { return CasIsInequalityOpcode(n->opcode) && n->opcode != kOpNotEqual && n->count == 2; }

bool IsRegion(const CasNode* n) {
  if (n->opcode == kOpAnd && n->count == 2) return IsRegion(CasGetArg(const_cast<CasNode*>(n), 0)) && IsRegion(CasGetArg(const_cast<CasNode*>(n), 1));
  return IsInequalityNode(n);
}

// 1 when the relation (read; a nested interval (a op x) op b or an and of
// relations too) is decided true at variable = value.
bool HoldsAt(const CasNode* relation, const CasNode* variable, const CasNode* value) {
  if (relation->opcode == kOpAnd)
    return HoldsAt(CasGetArg(const_cast<CasNode*>(relation), 0), variable, value) &&
           HoldsAt(CasGetArg(const_cast<CasNode*>(relation), 1), variable, value);
  const CasNode* left = CasGetArg(const_cast<CasNode*>(relation), 0);
  const CasNode* right = CasGetArg(const_cast<CasNode*>(relation), 1);
  if (IsInequalityNode(left) || IsInequalityNode(right)) {
    const CasNode* inner = IsInequalityNode(left) ? left : right;
    CasNode* outer = IsInequalityNode(left)
                         ? CasNewBinaryRaw(relation->opcode, CasCopyTree(CasGetArg(const_cast<CasNode*>(inner), 1)),
                                           CasCopyTree(right))
                         : CasNewBinaryRaw(relation->opcode, CasCopyTree(left),
                                           CasCopyTree(CasGetArg(const_cast<CasNode*>(inner), 0)));
    const bool both = HoldsAt(inner, variable, value) && HoldsAt(outer, variable, value);
    CasFreeTree(outer);
    return both;
  }
  CasNode* t = CasCopyTree(relation);
  CasReplaceAndReevaluate(&t, variable, value);
  t = CasJudgeValue(t);
  const bool holds = CasTruthOf(t) == 1;
  CasFreeTree(t);
  return holds;
}

}  // namespace

CasNode* CasDropCoveredPoints(CasNode* solutions, const CasNode* variable) {
  if (solutions->opcode != kOpList) return solutions;
  std::vector<const CasNode*> regions;
  for (uint32_t i = 0; i < solutions->count; ++i) {
    const CasNode* m = CasGetArg(solutions, i);
    if (IsRegion(m) && CasTreeContains(variable, m) && !CasTreeHasOpcode(m, kOpConstn)) regions.push_back(m);
  }
  if (regions.empty()) return solutions;
  CasNode* kept = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < solutions->count; ++i) {
    const CasNode* m = CasGetArg(solutions, i);
    bool covered = false;
    if (m->opcode == kOpEqual && m->count == 2 && CasTreesEqual(CasGetArg(const_cast<CasNode*>(m), 0), variable)) {
      const CasNode* value = CasGetArg(const_cast<CasNode*>(m), 1);
      if (!CasTreeContains(variable, value) && !CasTreeHasOpcode(value, kOpConstn))
        for (const CasNode* r : regions) covered = covered || HoldsAt(r, variable, value);
    }
    if (!covered) CasAppendArg(kept, CasCopyTree(m));
  }
  CasFreeTree(solutions);
  return kept;
}

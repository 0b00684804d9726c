// The limit evaluator: the real-domain test in front, the one-sided limits
// and their combination into a two-sided one, and CasLimitOf with the order
// of its methods (special functions, continuity, series, series in x², the
// structural method).
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/exact/exact_numbers.h"

namespace {

int IsOscillationNode(const CasNode* n) {
  return (n->opcode == kOpSin || n->opcode == kOpCos) && n->count == 1 && CasIsSignedInfinity(CasFirstArg(n));
}

int IsInfinityNode(const CasNode* n) { return n->opcode == kOpInfinity; }

bool HasTrig(const CasNode* f) { return CasTreeHasOpcode3(f, kOpSin, kOpCos, kOpTan) != 0; }
bool HasLog(const CasNode* f) { return CasTreeHasOpcode2(f, kOpLn, kOpLog) != 0; }

// The failure node for the internal result words 249 (no limit within the
// depth bound) and, when also is set, 16.
CasNode* InternalWordToFailure(CasNode* r, bool alsoDomain) {
  if (r != nullptr && r->opcode == kOpResultWord &&
      (CasResultWordHasCode(r, kCasErrLimitDepth) || (alsoDomain && CasResultWordHasCode(r, kCasErrDomain)))) {
    CasFreeTree(r);
    return CasSeriesFailure();
  }
  return r == nullptr ? CasSeriesFailure() : r;
}

// A result holding sin or cos together with an infinity evaluated. The
// kernel's value of sin or cos of an infinity is error 16; while its
// trigonometric handlers are not there, a marker that is left counts as
// that error.
CasNode* EvaluateOscillation(CasNode* r) {
  if (r == nullptr || !CasTreeHasOpcode2(r, kOpSin, kOpCos) || !CasHasInfinity(r)) return r;
  r = CasEvaluate(r);
  if (CasHasOscillation(r)) {
    CasFreeTree(r);
    return CasNewResultWord(kCasErrDomain);
  }
  return r;
}

// The two-sided limit from the one-sided ones.
CasNode* CombineSides(CasNode* left, CasNode* right) {
  CasNode* d = CasEvaluateExpanded(CasSub(CasCopyTree(left), right));
  CasNode* vars = CasCollectVariables(d);
  if (vars->count == 1) {
    d = CasSolve(d, CasGetArg(vars, 0));
    if (d->opcode == kOpList && d->count == 0) {
      CasFreeTree(d);
      d = CasNewResultWord(kCasResultUndefined);
    }
  }
  CasFreeTree(vars);
  d = CasZeroTinyReals(CasApproximateTree(d));
  if (CasIsZero(d)) {
    CasFreeTree(d);
    return left;
  }
  CasFreeTree(left);
  d = CasZeroTinyReals(CasApproximateTree(d));
  if (CasIsZero(d)) {
    CasFreeTree(d);
    return CasSeriesFailure();
  }
  if (CasIsNumber(d) || d->opcode == kOpInfinity) {
    CasFreeTree(d);
    return CasNewResultWord(kCasResultUndefined);
  }
  if (d->opcode == kOpResultWord && CasResultWordCode(d) == kCasResultUndefined) return d;
  CasFreeTree(d);
  return CasSeriesFailure();
}

// The value at the point (the continuity step).
CasNode* ValueAtPoint(CasNode* f, const CasNode* x, const CasNode* a) {
  if (f->opcode == kOpPower) f = CasSimplify(f);
  CasNode* v = CasSubstituteValue(CasCopyTree(f), x, CasCopyTree(a));
  if (v->opcode == kOpResultWord) {
    CasFreeTree(v);
    v = CasSubstituteValue(CasSimplify(CasCopyTree(f)), x, CasCopyTree(a));
  }
  CasFreeTree(f);
  if (CasTreeHasOpcode(v, kOpVariable) && !(HasTrig(v) && HasLog(v))) return v;
  return CasSimplify(v);
}

}  // namespace

int CasLimIsFailure(const CasNode* r) { return r == nullptr || CasIsSeriesFailure(r) ? 1 : 0; }

int CasHasOscillation(const CasNode* tree) { return CasTreeAny(tree, IsOscillationNode); }

int CasHasInfinity(const CasNode* tree) { return CasTreeAny(tree, IsInfinityNode); }

int CasDependsOn(const CasNode* tree, const CasNode* x) { return CasTreeContains(x, tree); }

int CasIsContinuousIn(const CasNode* f, const CasNode* x) {
  CasDepthGuard guard;
  if (!CasTreeContains(x, f) || CasTreesEqual(f, x) || !CasHasArgs(f)) return 1;
  for (uint32_t i = 0; i < f->count; ++i)
    if (!CasIsContinuousIn(CasGetArg(const_cast<CasNode*>(f), i), x)) return 0;
  switch (f->opcode) {
    case kOpSum: case kOpProduct: case kOpSin: case kOpCos: case kOpSinh: case kOpCosh: return 1;
    case kOpPower: {
      if (f->count != 2) return 0;
      const CasNode* e = CasGetArg(const_cast<CasNode*>(f), 1);
      return CasIsPositive(CasFirstArg(f)) || (e->opcode == kOpInteger && CasNumberSign(e) >= 0) ? 1 : 0;
    }
    default: return 0;
  }
}

CasNode* CasLimitWithDomainTest(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction,
                                int32_t depth) {
  if (CasComplexModeFlag() == 0 && CasLimitLeavesDomain(f, x, a, direction)) {
    CasFreeTree(f);
    return CasNewResultWord(kCasResultUndefined);
  }
  return CasLimitSided(f, x, a, direction, depth);
}

CasNode* CasLimitSided(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth) {
  if (direction != 0 || a->opcode == kOpInfinity) {
    CasNode* r = EvaluateOscillation(CasLimitOf(CasCopyTree(f), x, a, direction, depth, 0));
    r = InternalWordToFailure(r, true);
    if (!CasIsSeriesFailure(r)) {
      CasFreeTree(f);
      return r;
    }
    CasFreeTree(r);
    r = EvaluateOscillation(CasLimitOf(f, x, a, direction, depth, 1));
    if (r != nullptr && CasResultWordHasCode(r, kCasErrDomain) && r->opcode == kOpResultWord) {
      CasFreeTree(r);
      return CasSeriesFailure();
    }
    return InternalWordToFailure(r, false);
  }
  CasNode* right = CasLimitSided(CasCopyTree(f), x, a, 1, depth);
  if (CasIsSeriesFailure(right)) {
    CasFreeTree(f);
    return right;
  }
  CasNode* left = CasLimitSided(f, x, a, -1, depth);
  if (CasIsSeriesFailure(left) || CasCompareTrees(left, right) == 0) {
    CasFreeTree(right);
    return left;
  }
  return CombineSides(left, right);
}

namespace {

CasNode* LimitOf(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth, int32_t mode);

}  // namespace

// The limit is a function of its trees, its direction, depth and mode, and
// the kernel state: a sub-limit that a method asks for again under an open
// memo scope is answered from the memo.
CasNode* CasLimitOf(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth,
                    int32_t mode) {
  CasRewriteMemoCall memo(CasRewriteKind::kLimit, {f, x, a},
                          {static_cast<uint32_t>(direction), static_cast<uint32_t>(depth), static_cast<uint32_t>(mode)});
  if (memo.Found()) {
    CasFreeTree(f);
    return memo.Answer(0);
  }
  if (!CasLimTakeWork(depth)) {
    CasFreeTree(f);
    return CasSeriesFailure();
  }
  CasNode* r = LimitOf(f, x, a, direction, depth, mode);
  // An answer found with the work spent may stand for one that more work
  // would have found: it is not kept.
  if (!CasLimWorkSpent()) memo.Keep({r});
  return r;
}

namespace {

CasNode* LimitOf(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction, int32_t depth, int32_t mode) {
  CasDepthGuard guard;
  if (!CasTreeContains(x, f)) return f;
  switch (f->opcode) {
    case kOpGamma: return CasLimOfGamma(f, x, a, direction, depth);
    case kOpHeaviside: return CasLimOfHeaviside(f, x, a, direction, depth);
    case kOpDelta: return CasLimOfDelta(f, x, a, direction, depth);
    case kOpPiecewise: return CasLimOfPiecewise(f, x, a, direction, depth);
    default: break;
  }
  if (CasTreeHasOpcode2(f, kOpAbs, kOpSignum)) {
    f = CasLimOfAbsSignum(f, x, a, direction, depth, mode);
    if (direction == 0 && CasTreeHasOpcode(f, kOpAbs)) {
      if (CasNode* r = CasLimAbsAtZero(f, x, a, depth, mode)) {
        CasFreeTree(f);
        return r;
      }
    }
    if (!CasTreeContains(x, f)) return f;
  }
  if (CasTreeHasOpcode3(f, kOpInt, kOpIntg, kOpFrac)) {
    f = CasLimOfIntegerPart(f, x, a, direction, depth);
    if (!CasTreeContains(x, f)) return f;
  }
  if ((CasIsContinuousIn(f, x) && !CasTreeHasOpcode(a, kOpInfinity)) || CasTreeContains(x, a))
    return ValueAtPoint(f, x, a);
  if (CasComplexModeFlag() != 0 && a->opcode == kOpInfinity && CasTreeHasOpcode(f, kOpLn))
    f = CasEvaluate(CasLimLnOfRealPowers(f, x, a));
  CasNode* s = CasLimitBySeries(CasCopyTree(f), x, a, direction);
  if (!CasIsSeriesFailure(s) || depth >= CasLimDepthBound()) {
    CasFreeTree(f);
    return s;
  }
  CasFreeTree(s);
  if ((CasIsZero(a) && direction > 0) || CasIsPlusInfinity(a)) {
    CasNode* squared = CasSubstituteValue(CasCopyTree(f), x, CasPow(CasCopyTree(x), CasIntTwo()));
    s = CasLimitBySeries(squared, x, a, direction);
    if (!CasIsSeriesFailure(s)) {
      CasFreeTree(f);
      return s;
    }
    CasFreeTree(s);
  }
  return CasLimitByStructure(f, x, a, direction, depth, mode);
}

}  // namespace

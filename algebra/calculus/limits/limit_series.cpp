// The series method of limits: the leading term of the Taylor engine's
// expansion at the point decides the limit (a constant, 0, or a pole read
// with its sign and the side of approach).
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
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/bound_names.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/kernels.h"
#include "numbers/engine/engine_dispatch.h"

namespace {

constexpr int32_t kRewriteNodes = 100;
constexpr const char* kFreshName = "_wwwwwww";

// The decimal engine switched to its built-in table while an expansion at a
// decimal point runs.
class EngineModeScope {
 public:
  explicit EngineModeScope(bool on) : on_(on), saved_(on ? BcdGetEngineMode() : 0) {
    if (on_) BcdSetEngineMode(1);
  }
  ~EngineModeScope() {
    if (on_) BcdSetEngineMode(saved_);
  }
  EngineModeScope(const EngineModeScope&) = delete;
  EngineModeScope& operator=(const EngineModeScope&) = delete;

 private:
  bool on_;
  uint32_t saved_;
};

// The fresh variable bound for the length of an expansion. The scope keeps
// its own copy of the variable: the caller frees its variable before the
// scope ends, and an unbind through a freed node would leave the name bound
// (the bindings then pile up until the binding table reports no memory).
class FreshVariableScope {
 public:
  FreshVariableScope(const CasNode* v, bool on) : v_(on ? CasCopyTree(v) : nullptr) {
    if (v_ != nullptr) {
      if (CasNode* word = CasBindVariable(v_)) CasFreeTree(word);
    }
  }
  ~FreshVariableScope() {
    if (v_ != nullptr) {
      CasUnbindVariable(v_);
      CasFreeTree(v_);
    }
  }
  FreshVariableScope(const FreshVariableScope&) = delete;
  FreshVariableScope& operator=(const FreshVariableScope&) = delete;

 private:
  CasNode* v_;
};

// Every abs(u) written (u²)^(1/2).
CasNode* AbsAsRoot(CasNode* tree) {
  CasDepthGuard guard;
  if (!CasHasArgs(tree) || tree->opcode == kOpResultWord) return tree;
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, AbsAsRoot(CasGetArg(tree, i)));
  if (tree->opcode == kOpAbs && tree->count == 1) {
    CasNode* u = CasUnwrapFirstArg(tree);
    return CasNewBinaryRaw(kOpPower, CasNewBinaryRaw(kOpPower, u, CasIntTwo()), CasHalf());
  }
  return CasUpdateConstantFlag(tree);
}

// The limit read from the leading pair of the term list.
CasNode* FromLeadingTerm(const CasNode* terms, int32_t direction) {
  if (terms->count == 0) return CasIntZero();
  CasNode* leading = CasLastArg(terms);
  const CasNode* exponent = CasFirstArg(leading);
  const CasNode* c = CasCellItem(CasRestCells(leading));
  if (CasIsZero(exponent)) return CasCopyTree(c);
  if (CasIsPositive(exponent)) return CasIntZero();
  if (!CasIsNegative(exponent)) return CasSeriesFailure();
  CasNode* s = CasLimSignum(CasLimFinish(CasCopyTree(c)));
  bool evenInteger = false;
  if (exponent->opcode == kOpInteger) {
    CasNode* half = CasMul(CasCopyTree(exponent), CasHalf());
    evenInteger = half->opcode == kOpInteger;
    CasFreeTree(half);
  }
  if (evenInteger || direction > 0) return CasMul(CasPlusInfinity(), s);
  if (direction == 0) {
    CasFreeTree(s);
    return CasUnsignedInfinity();
  }
  CasNode* p = CasPow(CasIntMinusOne(), CasCopyTree(exponent));
  CasNode* q = CasMul(CasPlusInfinity(), s);
  const CasNode* first = CasFirstArg(terms);
  const bool firstIsP = CasIsNegative(CasFirstArg(first)) && CasTreesEqual(CasCellItem(CasRestCells(first)), p);
  if (CasTreeHasOpcode(p, kOpComplex) && q->opcode == kOpInfinity && CasTreeHasOpcode(q, kOpComplex) && !firstIsP)
    return CasMul(q, p);
  return CasDiv(q, p);
}

// One side (or both when direction is 0 and the sides cannot differ by
// construction) through the engine.
CasNode* SeriesOneSide(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction) {
  if (CasTreeHasOpcode(f, kOpLog) && CasTreeHasOpcode(f, kOpTan) && CasTreeSize(f) < kRewriteNodes)
    f = CasReleaseHeldOperators(CasMarkType89Nodes(CasUnifyLogarithms(CasLogToLn(f))));
  CasNode* kernels = CasCollectKernels(f);
  const bool fresh = kernels->count > 1;
  CasFreeTree(kernels);
  CasNode* variable = fresh ? CasNewVariable(kFreshName) : CasCopyTree(x);
  FreshVariableScope binding(variable, fresh);
  if (fresh) f = CasSubstituteValue(f, x, CasCopyTree(variable));
  if (CasComplexModeFlag() == 0 && CasTreeHasOpcode(f, kOpAbs)) f = CasEvaluate(AbsAsRoot(f));
  const bool tan = CasTreeHasOpcode(f, kOpTan) != 0;
  if (tan) {
    CasNode* expanded = CasEvaluateExpanded(CasCopyTree(f));
    if (CasTreeSize(expanded) < CasTreeSize(f)) {
      CasFreeTree(f);
      f = expanded;
    } else {
      CasFreeTree(expanded);
    }
    f = CasEvaluate(CasTanToSinCos(f));
  }
  if (a->opcode == kOpInfinity) direction = -direction;
  CasNode* record = CasNewSeriesRecord(CasCopyTree(variable), CasCopyTree(a), f, direction);
  uint8_t flag = 0;
  CasNode* s = CasSeriesTerms(record, 1, &flag);
  CasNode* r;
  if (CasIsSeriesFailure(s) || CasTreeHasOpcode(s, kOpResultWord) ||
      (CasComplexModeFlag() == 0 && CasIsNonReal(CasGetArg(s, kSeriesTermList)))) {
    r = CasSeriesFailure();
  } else {
    r = FromLeadingTerm(CasGetArg(s, kSeriesTermList), direction);
  }
  CasFreeTree(s);
  if (fresh && !CasIsSeriesFailure(r)) r = CasSubstituteValue(r, variable, CasCopyTree(x));
  CasFreeTree(variable);
  if (tan && !CasIsSeriesFailure(r)) r = CasSimplifySmallest(r);
  return r;
}

// The base of a power looked at by the two-sided test, with the point put in.
bool BaseForbidsTwoSides(const CasNode* base, const CasNode* x, const CasNode* a) {
  CasNode* v = CasSubstituteValue(CasCopyTree(base), x, CasCopyTree(a));
  bool forbids = false;
  const bool infinitePoint = a->opcode == kOpInfinity;
  if (v->opcode == kOpResultWord || CasTreeHasOpcode(v, kOpResultWord)) {
    forbids = !infinitePoint;
  } else if (CasIsZero(v)) {
    forbids = true;
  } else if (CasIsRealNumber(v) && CasNumberSign(v) < 0) {
    forbids = true;
  } else if (v->opcode == kOpInfinity) {
    const CasNode* sign = CasFirstArg(v);
    forbids = CasIsZero(sign) || (CasIsRealNumber(sign) && CasNumberSign(sign) < 0) || CasIsMinusInfinity(a);
  }
  CasFreeTree(v);
  return forbids;
}

}  // namespace

int CasLimTwoSidedImpossible(const CasNode* f, const CasNode* x, const CasNode* a) {
  CasDepthGuard guard;
  if (!CasHasArgs(f) || f->opcode == kOpResultWord) return 0;
  if (f->opcode == kOpPower && f->count == 2 && CasGetArg(const_cast<CasNode*>(f), 1)->opcode != kOpInteger &&
      BaseForbidsTwoSides(CasFirstArg(f), x, a))
    return 1;
  const bool all = f->opcode == kOpSum || f->opcode == kOpProduct;
  const uint32_t n = all ? f->count : 1;
  for (uint32_t i = 0; i < n; ++i)
    if (CasLimTwoSidedImpossible(CasGetArg(const_cast<CasNode*>(f), i), x, a)) return 1;
  return 0;
}

namespace {

CasNode* LimitBySeries(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction);

}  // namespace

// Answered by the memo while a scope is open, as the limit itself.
CasNode* CasLimitBySeries(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction) {
  CasRewriteMemoCall memo(CasRewriteKind::kLimitBySeries, {f, x, a}, {static_cast<uint32_t>(direction)});
  if (memo.Found()) {
    CasFreeTree(f);
    return memo.Answer(0);
  }
  CasNode* r = LimitBySeries(f, x, a, direction);
  memo.Keep({r});
  return r;
}

namespace {

CasNode* LimitBySeries(CasNode* f, const CasNode* x, const CasNode* a, int32_t direction) {
  EngineModeScope engine(CasTreeHasOpcode(a, kOpReal) != 0);
  if (direction == 0 && a->opcode != kOpInfinity) {
    if (CasLimTwoSidedImpossible(f, x, a)) {
      CasFreeTree(f);
      return CasSeriesFailure();
    }
    CasNode* right = SeriesOneSide(CasCopyTree(f), x, a, 1);
    if (CasIsSeriesFailure(right)) {
      CasFreeTree(f);
      return right;
    }
    CasNode* left = SeriesOneSide(f, x, a, -1);
    if (CasIsSeriesFailure(left)) {
      CasFreeTree(right);
      return left;
    }
    CasNode* d = CasEvaluateExpanded(CasSub(right, CasCopyTree(left)));
    const bool same = CasIsZero(d) != 0;
    CasFreeTree(d);
    if (same) return left;
    CasFreeTree(left);
    return CasSeriesFailure();
  }
  return SeriesOneSide(f, x, a, direction);
}

}  // namespace

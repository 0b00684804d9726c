#include "algebra/calculus/services/calculus_memo.h"
// The lim command (opcode 36) and the internal entry: argument forms, the
// rewrites before any method (constant parts split off, logarithm and
// trigonometric tidying, minus infinity turned into plus infinity, the shift
// of the point to 0), the direction, and the finishing of the result.
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/series/series.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/attempt_guard.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/gcd/normal_forms.h"

namespace {

constexpr int32_t kRewriteNodes = 100;

int32_t g_limDepthBound = kLimCommandBound;
// The running command's count of sub-limits computed inside its methods,
// and whether a command is running.
uint32_t g_limWork = 0;
bool g_limWorkOpen = false;

int IsMatrix(const CasNode* n) { return n->opcode == kOpMatrix; }
int HasLog(const CasNode* n) { return CasTreeHasOpcode2(n, kOpLn, kOpLog); }

// The logarithm tidying of steps before and after the methods.
CasNode* TidyLogarithms(CasNode* f) {
  if (CasTreeSize(f) < kRewriteNodes) f = CasNormalizeQuotient(f);
  f = CasUnifyLogarithms(f);
  f = CasMarkType89Nodes(f);
  return CasReleaseHeldOperators(f);
}

// The lim node left as it is, marked final, so that it prints unevaluated.
CasNode* Unevaluated(CasNode* node) {
  node->flags |= kCasFinal;
  return node;
}

// The direction argument as 1, -1 or 0 (*sign), or an error code (43), or
// -1 for a direction of unknown sign. negate: the point was minus infinity.
int32_t ReadDirection(CasNode* node, bool negate, int32_t* sign) {
  *sign = 0;
  if (node->count < 4) return 0;
  CasNode* d = CasCopyTree(CasGetArg(node, 3));
  if (negate) d = CasEvaluateExpanded(CasMul(CasIntMinusOne(), d));
  if (CasIsRelation(d)) {
    CasFreeTree(d);
    return kCasErrWrongArgumentType;
  }
  // A direction that approximates to a number other than a real (a complex
  // number, a text) is refused; one that still holds a variable is a
  // direction of unknown sign.
  CasNode* approx = CasApproximateTree(CasCopyTree(d));
  const bool refused = approx->opcode != kOpReal && approx->opcode != kOpInfinity &&
                       !CasTreeHasOpcode(approx, kOpVariable);
  CasFreeTree(approx);
  if (refused) {
    CasFreeTree(d);
    return kCasErrWrongArgumentType;
  }
  if (d->opcode == kOpInfinity) {
    *sign = CasNumberSign(CasFirstArg(d));
  } else if (!CasIsZero(d)) {
    *sign = CasIsPositive(d) ? 1 : CasIsNegative(d) ? -1 : 2;
  }
  CasFreeTree(d);
  return 0;
}

// The constant summand and factor split off the expression.
void SplitConstants(CasNode** f, const CasNode* x, CasNode** summand, CasNode** factor) {
  *summand = (*f)->opcode == kOpSum ? CasSplitTermsByVariable(f, x, kOpSum) : CasIntZero();
  if (!CasTreeHasOpcode(*f, kOpReal)) {
    CasNode* rest = nullptr;
    CasSplitConstantFactor(*f, x, factor, &rest, CasDependsOn);
    *f = rest;
  } else if ((*f)->opcode == kOpProduct) {
    *factor = CasSplitTermsByVariable(f, x, kOpProduct);
  } else {
    *factor = CasIntOne();
  }
}

// factor·r + summand; all consumed.
CasNode* WithConstants(CasNode* r, CasNode* factor, CasNode* summand) {
  return CasAdd(CasMul(factor, r), summand);
}

// The rewrites of the expression before the methods: factorial quotients,
// logarithms, sin with cos, and powers of e with complex numbers.
CasNode* RewriteExpression(CasNode* f) {
  if (CasTreeHasOpcode(f, kOpFactorial)) {
    CasCombineFactorialQuotients(&f);
    f = CasSimplifyFactorials(f);
  }
  if (HasLog(f)) f = TidyLogarithms(f);
  if (CasTreeHasOpcode(f, kOpSin) && CasTreeHasOpcode(f, kOpCos) && CasTreeSize(f) < kRewriteNodes)
    f = CasSimplifySmallest(f);
  if (CasTreeHasOpcode(f, kOpEuler) && CasTreeHasOpcode(f, kOpComplex)) f = CasExpToTrigRewrite(f);
  return f;
}

// The result of the method finished: the abs mark, the constants split off
// put back, and a result holding ∞ tidied.
CasNode* FinishResult(CasNode* r, bool absMark, CasNode* factor, CasNode* summand) {
  if (absMark) r = CasEvaluate(CasNewUnary(kOpAbs, r));
  r = WithConstants(CasLimFinish(r), factor, summand);
  if (CasTreeHasOpcode(r, kOpInfinity) && CasTreeSize(r) < kRewriteNodes && r->opcode != kOpInfinity) {
    if (!CasTreeHasOpcode(r, kOpVariable)) {
      CasNode* sign = CasSimplify(CasLimSignum(r));
      r = CasMul(CasPlusInfinity(), sign);
    } else {
      r = CasSimplify(r);
    }
  }
  if (HasLog(r) && CasTreeHasOpcode(r, kOpSum)) r = TidyLogarithms(r);
  return r;
}

// Whether f holds a power with an exponent of 251..32767 and no logarithm.
bool IsLargePowerUnlogged(const CasNode* f) { return !HasLog(f) && CasIsLargeExponent(f); }

}  // namespace

int32_t CasLimDepthBound() { return g_limDepthBound; }

CasLimBoundScope::CasLimBoundScope(int32_t bound) : saved_(g_limDepthBound) { g_limDepthBound = bound; }

CasLimWorkScope::CasLimWorkScope() : saved_(g_limWork), savedOpen_(g_limWorkOpen) {
  g_limWork = 0;
  g_limWorkOpen = true;
}
CasLimWorkScope::~CasLimWorkScope() {
  g_limWork = saved_;
  g_limWorkOpen = savedOpen_;
}
bool CasLimTakeWork(int32_t depth) {
  if (!g_limWorkOpen || depth < 1) return true;
  if (g_limWork >= kCasLimitWork) return false;
  ++g_limWork;
  return true;
}
bool CasLimWorkSpent() { return g_limWorkOpen && g_limWork >= kCasLimitWork; }
CasLimBoundScope::~CasLimBoundScope() { g_limDepthBound = saved_; }

CasComplexModeScope::CasComplexModeScope(uint32_t on) : saved_(CasGetKernelComplexFlag()) {
  CasSetKernelComplexFlag(on);
}
CasComplexModeScope::~CasComplexModeScope() { CasSetKernelComplexFlag(saved_); }

namespace {

// lim(f, x, a) for a finite point a without a direction, taken from one side.
CasNode* OneSidedLimit(const CasNode* node, int32_t side) {
  CasNode* sided = CasNewNode(kOpLim, 0);
  for (uint32_t i = 0; i < 3; ++i) CasAppendArg(sided, CasCopyTree(CasGetArg(const_cast<CasNode*>(node), i)));
  CasAppendArg(sided, side > 0 ? CasIntOne() : CasIntMinusOne());
  return CasLimNode(sided);
}

bool IsTwoSidedAtFinitePoint(const CasNode* node) {
  if (node->count != 3 && node->count != 4) return false;
  if (node->count == 4 && !CasIsZero(CasGetArg(const_cast<CasNode*>(node), 3))) return false;
  const CasNode* point = CasGetArg(const_cast<CasNode*>(node), 2);
  return point->opcode != kOpInfinity && point->opcode != kOpList;
}

bool IsLimitValue(const CasNode* r) {
  return r->opcode != kOpResultWord && r->opcode != kOpLim && !CasTreeHasOpcode(r, kOpResultWord);
}

}  // namespace

namespace {

// What the methods found for the command's node, or, when the command's
// work ran out (CasLimWorkScope) or the attempt overflowed or exhausted the
// heap (CasRunAttempt), the node as it came, unevaluated.
template <class Attempt>
CasNode* WithinWork(Attempt&& attempt, CasNode* asItCame) {
  CasNode* found = nullptr;
  if (!CasRunAttempt([&] { found = attempt(); })) return Unevaluated(asItCame);
  if (!CasLimWorkSpent()) {
    CasFreeTree(asItCame);
    return found;
  }
  CasFreeTree(found);
  return Unevaluated(asItCame);
}

// A two-sided limit found Undefined is checked from both sides: where the two
// one-sided limits exist and agree, that value is the limit (the two-sided
// rules can fail on a form, such as an abs of an odd function over a root,
// whose sides still meet).
CasNode* LimCommand(CasNode* node) {
  CasNode* original = IsTwoSidedAtFinitePoint(node) ? CasCopyTree(node) : nullptr;
  CasNode* r = CasLimNode(node);
  if (original == nullptr) return r;
  if (CasResultWordHasCode(r, kCasResultUndefined)) {
    CasNode* right = OneSidedLimit(original, 1);
    CasNode* left = IsLimitValue(right) ? OneSidedLimit(original, -1) : nullptr;
    if (left != nullptr && IsLimitValue(left) && CasCompareTrees(left, right) == 0) {
      CasFreeTree(r);
      r = left;
      left = nullptr;
    }
    CasFreeTree(right);
    if (left != nullptr) CasFreeTree(left);
  }
  CasFreeTree(original);
  return r;
}

}  // namespace

CasNode* CasLimCommand(CasNode* node) {
  CasLimBoundScope bound(kLimCommandBound);
  CasLimWorkScope work;
  CasCalculusMemoScope remembered;
  CasNode* asItCame = CasCopyTree(node);
  return WithinWork([&] { return LimCommand(node); }, asItCame);
}

CasNode* CasLimInternal(CasNode* node) {
  CasLimBoundScope bound(kLimInternalBound);
  CasLimWorkScope work;
  CasCalculusMemoScope remembered;
  CasNode* asItCame = CasCopyTree(node);
  return WithinWork([&] { return CasLimNode(node); }, asItCame);
}

CasNode* CasLimFinish(CasNode* f) {
  if (CasHasOscillation(f) || IsLargePowerUnlogged(f)) return f;
  if (CasTreeHasOpcode2(f, kOpArcTan, kOpArcTanh) && !CasTreeHasOpcode(f, kOpVariable) &&
      !CasTreeHasOpcode(f, kOpResultWord) && !CasTreeHasOpcode(f, kOpComplex))
    return CasSimplify(f);
  return CasEvaluate(f);
}

CasNode* CasLimNode(CasNode* node) {
  if (CasRejectBadArgs(&node) != 0) return node;
  if (node->count < 2) return CasFailWith(node, kCasErrArgumentCount);
  // Lists and one-row matrices: element by element.
  if (CasGetArg(node, 0)->opcode == kOpMatrix && CasGetArg(node, 0)->count == 1) return CasMapOverMatrixRow(node);
  // A list of points alone is taken point by point below, so that one
  // undecided point leaves the whole command unevaluated.
  for (uint32_t i = 0; i < node->count; ++i)
    if (i != 2 && CasGetArg(node, i)->opcode == kOpList) return CasMapOverListArgs(node, kOpList);
  for (uint32_t i = 0; i < node->count; ++i)
    if (IsMatrix(CasGetArg(node, i))) return CasFailWith(node, kCasErrWrongArgumentType);
  const bool piecewise = CasTreeHasOpcode(node, kOpPiecewise) != 0;
  if (!piecewise) {
    for (uint32_t i = 0; i < node->count; ++i)
      if (CasTreeAny(CasGetArg(node, i), CasIsRelation)) return CasFailWith(node, kCasErrWrongArgumentType);
  }
  const CasNode* x = CasGetArg(node, 1);
  if (x->opcode != kOpVariable) return CasFailWith(node, kCasErrWrongArgumentType);
  // Nested unevaluated commands: the expression when it is free of the
  // variable, else the node held.
  if (CasHoldIfNestedCommand(node)) {
    CasNode* f = CasGetArg(node, 0);
    if (CasTreeContains(x, f)) return node;
    f = CasCopyTree(f);
    CasFreeTree(node);
    return f;
  }
  if (!piecewise && CasTreeAny(CasGetArg(node, 0), CasIsUnsignedInfinity)) {
    CasFreeTree(node);
    return CasUnsignedInfinity();
  }
  CasNode* f = CasCopyTree(CasGetArg(node, 0));
  CasNode* summand = nullptr;
  CasNode* factor = nullptr;
  SplitConstants(&f, x, &summand, &factor);
  CasNode* point = node->count >= 3 ? CasCopyTree(CasGetArg(node, 2)) : CasIntZero();
  f = RewriteExpression(f);
  bool negate = false;
  if (CasIsMinusInfinity(point)) {
    f = CasSubstituteValue(f, x, CasMul(CasIntMinusOne(), CasCopyTree(x)));
    CasFreeTree(point);
    point = CasPlusInfinity();
    negate = true;
  }
  bool absMark = false;
  if (f->opcode == kOpAbs && f->count == 1 &&
      (CasIsPlusInfinity(point) || (node->count >= 4 && !CasIsZero(CasGetArg(node, 3))))) {
    absMark = true;
    f = CasUnwrapFirstArg(f);
  }
  if (CasIsPlusInfinity(point)) {
    if (CasNode* r = CasLimFactorialRoot(f, x, point, factor, summand)) {
      CasFreeTree(f);
      CasFreeTree(point);
      CasFreeTree(factor);
      CasFreeTree(summand);
      CasFreeTree(node);
      return r;
    }
    f = CasLimFactorialQuotient(CasLimMinusOnePower(f, x), x);
  }
  f = CasLimDivideDominantPower(f, x);
  if (point->opcode != kOpInfinity && !CasIsZero(point) && !CasTreeHasOpcode(point, kOpReal) &&
      !CasTreeHasOpcode(f, kOpAbs)) {
    CasNode* shifted = CasSubstituteValue(CasCopyTree(f), x, CasAdd(CasCopyTree(x), CasCopyTree(point)));
    if (CasTreeSize(shifted) <= CasTreeSize(f)) {
      CasFreeTree(f);
      f = shifted;
      CasFreeTree(point);
      point = CasIntZero();
    } else {
      CasFreeTree(shifted);
    }
  }
  int32_t direction = 0;
  const int32_t error = ReadDirection(node, negate, &direction);
  if (error == 0 && point->opcode == kOpInfinity) {
    const int32_t side = CasNumberSign(CasFirstArg(point));
    if ((side > 0 && direction > 0 && direction != 2) || (side < 0 && direction < 0)) {
      CasFreeTree(f);
      CasFreeTree(point);
      CasFreeTree(factor);
      CasFreeTree(summand);
      return CasFailWith(node, kCasErrDomain);
    }
    direction = -side;
  }
  if (error != 0 || direction == 2) {
    CasFreeTree(f);
    CasFreeTree(point);
    CasFreeTree(factor);
    CasFreeTree(summand);
    return error != 0 ? CasFailWith(node, static_cast<uint16_t>(error)) : Unevaluated(node);
  }
  if (point->opcode == kOpList) {
    for (uint32_t i = 0; i < point->count; ++i) {
      CasNode* r = CasLimitWithDomainTest(CasCopyTree(f), x, CasGetArg(point, i), direction, 0);
      if (CasLimIsFailure(r)) {
        if (r != nullptr) CasFreeTree(r);
        CasFreeTree(f);
        CasFreeTree(point);
        CasFreeTree(factor);
        CasFreeTree(summand);
        return Unevaluated(node);
      }
      CasFreeTree(CasGetArg(point, i));
      CasSetArg(point, i, r);
    }
    CasFreeTree(f);
    CasFreeTree(node);
    return WithConstants(CasEvaluate(CasUpdateConstantFlag(point)), factor, summand);
  }
  CasNode* r = CasLimitWithDomainTest(f, x, point, direction, 0);
  CasFreeTree(point);
  if (CasLimIsFailure(r)) {
    if (r != nullptr) CasFreeTree(r);
    CasFreeTree(factor);
    CasFreeTree(summand);
    return Unevaluated(node);
  }
  CasFreeTree(node);
  return FinishResult(r, absMark, factor, summand);
}

// The integral command (opcode 35) and the integral core CasIntegrate:
// argument checks, relations side by side, lists and one-row matrices
// element by element, the preparation of definite integrals, the two-factor
// and delta rules, the trigonometric and exponential preparation, expansion
// and power splitting, the symbolic driver and the numeric fallback.
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/simplify/simplify.h"

namespace {

// Turns an integral node into a value, an antiderivative, an error word or the unevaluated node
// marked final. CasIntegrate first settles argument errors, relations, lists and row matrices, and
// sends each side of a relation through itself again as a separate integral. Definite integrals
// then have their bounds checked, and a node with five arguments goes to the numeric routine. The
// others pass through IntegrateWithRewrites, where each step replaces the integrand inside the
// node, so the order of steps decides what the next one sees. By-parts state and the work count
// live in file-level variables, which scope objects restore after nested calls.
constexpr int32_t kExpandNodes = 300;
constexpr uint16_t kTanKernelNumber = 9001;  // the working variable standing for tan(x)

// The module state of the integration code.
uint32_t g_byPartsDepth = 0;
uint8_t g_byPartsMark = 0;
uint32_t g_realRules = 0;
// The running integral's count of integrands handed to the back-end, and
// whether an integral is running.
uint32_t g_work = 0;
bool g_workOpen = false;

// The module state saved on entry to CasIntegrate, started fresh, and
// restored on every way out, so that a nested call leaves the caller's
// by-parts count and real-rules flag alone.
class ModuleStateScope {
 public:
  // Only the by-parts depth and mark are zeroed here. The real-rules flag keeps its current value
  // during the call, and the destructor puts back whatever it was on entry.
  ModuleStateScope() : depth_(g_byPartsDepth), mark_(g_byPartsMark), rules_(g_realRules) {
    g_byPartsDepth = 0;
    g_byPartsMark = 0;
  }
  ~ModuleStateScope() {
    g_byPartsDepth = depth_;
    g_byPartsMark = mark_;
    g_realRules = rules_;
  }
  ModuleStateScope(const ModuleStateScope&) = delete;
  ModuleStateScope& operator=(const ModuleStateScope&) = delete;

 private:
  uint32_t depth_;
  uint8_t mark_;
  uint32_t rules_;
};

// The power-split mark as it was, restored on every way out.
class PowerSplitScope {
 public:
  PowerSplitScope() : saved_(CasGetPowerSplitMark()) {}
  ~PowerSplitScope() {
    // The mark can only be set or cleared, not assigned, so the saved value chooses which of the
    // two calls restores it.
    if (saved_ != 0) {
      CasSetPowerSplitMark();
    } else {
      CasClearPowerSplitMark();
    }
  }
  PowerSplitScope(const PowerSplitScope&) = delete;
  PowerSplitScope& operator=(const PowerSplitScope&) = delete;

 private:
  uint32_t saved_;
};

// Kernel flag 37 set for one solve and restored on every way out.
class Flag37Scope {
 public:
  Flag37Scope() : saved_(CasGetKernelFlag37()) { CasSetKernelFlag37(1); }
  ~Flag37Scope() { CasSetKernelFlag37(saved_); }
  Flag37Scope(const Flag37Scope&) = delete;
  Flag37Scope& operator=(const Flag37Scope&) = delete;

 private:
  uint32_t saved_;
};

// The application-evaluation mark cleared for a call and set again after it.
class AppEvaluationOffScope {
 public:
  // The mark is touched only if it was set on entry, so leave and enter calls stay paired.
  AppEvaluationOffScope() : was_(CasInAppEvaluation() != 0) {
    if (was_) CasLeaveAppEvaluation();
  }
  ~AppEvaluationOffScope() {
    if (was_) CasEnterAppEvaluation();
  }
  AppEvaluationOffScope(const AppEvaluationOffScope&) = delete;
  AppEvaluationOffScope& operator=(const AppEvaluationOffScope&) = delete;

 private:
  bool was_;
};

int IsRelationNode(const CasNode* n) { return CasIsRelation(n); }
int IsHeldNode(const CasNode* n) {
  return n->opcode == kOpHeld || n->opcode == kOpGrouping || n->opcode == kOpHeldProduct;
}
bool IsRealConstantLeaf(const CasNode* n) {
  return n->opcode == kOpInteger || n->opcode == kOpFraction || n->opcode == kOpReal || n->opcode == kOpPi ||
         n->opcode == kOpEuler;
}
bool IsNumberArg(const CasNode* n) {
  return n->opcode == kOpInteger || n->opcode == kOpFraction || n->opcode == kOpReal;
}

CasNode* Final(CasNode* node) {
  node->flags |= kCasFinal;
  return node;
}

// The integral node with the integrand replaced (the old one freed).
void SetIntegrand(CasNode* node, CasNode* integrand) {
  // The old integrand is freed after the new one is in place, so callers must build the
  // replacement from a copy. The other arguments keep their addresses, and pointers to the
  // variable and the bounds remain valid.
  CasNode* old = CasGetArg(node, 0);
  CasSetArg(node, 0, integrand);
  CasFreeTree(old);
}

// One side of a relation integrated with the node's further arguments.
CasNode* IntegrateSide(const CasNode* node, CasNode* side) {
  // The side is consumed and becomes the new integrand; variable and bounds are copied because the
  // caller needs the node again for the other side.
  CasNode* one = CasNewNode(kOpIntegral, 0);
  CasAppendArg(one, side);
  for (uint32_t i = 1; i < node->count; ++i) CasAppendArg(one, CasCopyTree(CasGetArg(const_cast<CasNode*>(node), i)));
  return CasIntegrate(one);
}

// Every tan and tanh of the tree written as a quotient.
CasNode* RewriteTan(CasNode* node) {
  CasNode* integrand = CasTanToSinCos(CasCopyTree(CasGetArg(node, 0)));
  SetIntegrand(node, CasEvaluateExpanded(integrand));
  return node;
}

// The held nodes of the integrand released and evaluated.
void ReleaseHeld(CasNode* node) {
  CasNode* f = CasCopyTree(CasGetArg(node, 0));
  SetIntegrand(node, CasEvaluate(CasReleaseHeldOperators(CasMarkType89Nodes(f))));
}

// The preparations of a definite integral whose bounds are real constants.
void PrepareBounds(CasNode* node) {
  const CasNode* x = CasGetArg(node, 1);
  const CasNode* a = CasGetArg(node, 2);
  const CasNode* b = CasGetArg(node, 3);
  if (CasComplexModeFlag() == 0 && CasHasSquareRoot(CasGetArg(node, 0))) {
    CasNode* f = CasGetArg(node, 0);
    CasNode* s = CasSimplify(CasCopyTree(f));
    const int32_t saved = CasTreeSize(f) - CasTreeSize(s);
    // The simplified form must earn its place: at least 3 nodes fewer, or at least 1 fewer if it
    // contains e. Going from 20 nodes to 17 is accepted, while 20 to 19 is accepted only with e in
    // the result. An error word is discarded.
    if (s->opcode != kOpResultWord && (saved >= 3 || (saved >= 1 && CasTreeHasOpcode(s, kOpEuler)))) {
      SetIntegrand(node, s);
    } else {
      CasFreeTree(s);
    }
  }
  SetIntegrand(node, CasResolveAbsSignOnRange(CasCopyTree(CasGetArg(node, 0)), x, a, b));
  // The sign mark is set only when both bounds share a sign. For bounds -1 and 2 the variable
  // takes both signs, so it stays unmarked.
  if (CasIsPositive(a) && CasIsPositive(b)) {
    CasMarkVariablePositive(CasGetArg(node, 0), x, 1);
  } else if (CasIsNegative(a) && CasIsNegative(b)) {
    CasMarkVariableNegative(CasGetArg(node, 0), x, 1);
  }
}

// abs(u) or signum(u) on the interval resolved: when u < 0 or u >= 0 has no
// solution inside it, abs(u) becomes u or -u and signum(u) 1 or -1;
// otherwise the node stays.
CasNode* ResolveOne(CasNode* n, const CasNode* x, const CasNode* a, const CasNode* b) {
  CasNode* u = CasGetArg(n, 0);
  if (CasTreeHasOpcode(u, kOpComplex)) return n;
  CasNode* solutions;
  {
    // Flag 37 is raised only in complex mode and only if it is not already set; otherwise the
    // solve runs under the flags as they are.
    const bool switchFlag = CasComplexModeFlag() != 0 && CasGetKernelFlag37() == 0;
    CasNode* relation = CasNewBinary(kOpLess, CasCopyTree(u), CasIntZero());
    if (switchFlag) {
      Flag37Scope flag;
      solutions = CasSolveReal(relation, x);
    } else {
      solutions = CasSolveReal(relation, x);
    }
  }
  // Anything but a list with one entry leaves the node as it is, because the sign of u could not
  // be described simply enough to test.
  if (solutions == nullptr || solutions->opcode != kOpList || solutions->count != 1) {
    if (solutions != nullptr) CasFreeTree(solutions);
    return n;
  }
  CasNode* complement = CasSolutionComplement(CasToggleStrictness(CasCopyTree(solutions)));
  // The bounds are put in ascending order first, so an integral from 3 to 1 is tested on 1 <= x <=
  // 3.
  const int order = CasCompareExpressions(a, b);
  const CasNode* lo = order == 1 ? b : a;
  const CasNode* hi = order == 1 ? a : b;
  auto range = [&]() {
    return CasNewBinary(kOpLessEqual, CasNewBinary(kOpLessEqual, CasCopyTree(lo), CasCopyTree(x)), CasCopyTree(hi));
  };
  // A solution set is ruled out only if each of its entries gives result code 297 when combined
  // with the range. A null or empty set proves nothing and counts as possible. The range is built
  // anew for each entry because the combining call consumes it.
  auto impossible = [&](const CasNode* set) {
    if (set == nullptr || set->opcode != kOpList || set->count == 0) return false;
    for (uint32_t i = 0; i < set->count; ++i) {
      CasNode* r = CasSolutionAndRange(CasCopyTree(CasGetArg(const_cast<CasNode*>(set), i)), range());
      const bool no = r != nullptr && CasResultWordHasCode(r, 297);
      if (r != nullptr) CasFreeTree(r);
      if (!no) return false;
    }
    return true;
  };
  const bool negativeImpossible = impossible(solutions);
  const bool nonNegativeImpossible = impossible(complement);
  CasFreeTree(solutions);
  if (complement != nullptr) CasFreeTree(complement);
  // For abs(x-2) on 3 to 5, u < 0 is impossible and the result is x-2; on 0 to 1, u >= 0 is
  // impossible and the result is -(x-2). On 1 to 3 both are possible, so the node stays. If both
  // seem impossible, nothing is decided either.
  if (negativeImpossible == nonNegativeImpossible) return n;
  // u lies inside n, so it must be copied before n is freed.
  CasNode* inner = CasCopyTree(u);
  const bool isAbs = n->opcode == kOpAbs;
  CasFreeTree(n);
  if (nonNegativeImpossible) {
    if (!isAbs) {
      CasFreeTree(inner);
      return CasIntMinusOne();
    }
    return CasMul(CasIntMinusOne(), inner);
  }
  if (!isAbs) {
    CasFreeTree(inner);
    return CasIntOne();
  }
  return inner;
}

bool HoldsCosOrE(const CasNode* t) { return CasTreeHasOpcode2(t, kOpCos, kOpEuler) != 0; }

}  // namespace

uint32_t CasGetRealRules() { return g_realRules; }
void CasSetRealRules(uint32_t on) { g_realRules = on; }
uint32_t CasByPartsDepth() { return g_byPartsDepth; }
void CasSetByPartsDepth(uint32_t depth) { g_byPartsDepth = depth; }
uint8_t CasByPartsMark() { return g_byPartsMark; }
void CasSetByPartsMark(uint8_t mark) { g_byPartsMark = mark; }

// Starting a scope gives the new integral a full budget, and the destructor brings back the outer
// count, so work done inside a nested integral is not charged to the outer one.
CasIntegrationWorkScope::CasIntegrationWorkScope() : saved_(g_work), savedOpen_(g_workOpen) {
  g_work = 0;
  g_workOpen = true;
}
CasIntegrationWorkScope::~CasIntegrationWorkScope() {
  g_work = saved_;
  g_workOpen = savedOpen_;
}
bool CasIntegrationTakeWork() {
  if (!g_workOpen) return true;
  // With a limit of 48, the first 48 calls succeed and the 49th returns false. The count then
  // stays at 48, so later calls in the same scope fail too.
  if (g_work >= kCasIntegrationWork) return false;
  ++g_work;
  return true;
}
bool CasIntegrationWorkSpent() {
  return g_workOpen && g_work >= kCasIntegrationWork;
}

// Consumes the tree and returns its replacement. An abs or signum node is handled as a whole,
// without a search for further ones inside its argument. Other nodes are walked argument by
// argument.
CasNode* CasResolveAbsSignOnRange(CasNode* tree, const CasNode* var, const CasNode* a, const CasNode* b) {
  CasDepthGuard guard;
  if ((tree->opcode == kOpAbs || tree->opcode == kOpSignum) && tree->count == 1)
    return ResolveOne(tree, var, a, b);
  if (tree->opcode < kCasFirstOperator || tree->count == 0) return tree;
  bool changed = false;
  for (uint32_t i = 0; i < tree->count; ++i) {
    CasNode* arg = CasGetArg(tree, i);
    CasNode* copy = CasResolveAbsSignOnRange(CasCopyTree(arg), var, a, b);
    // The resolver always returns a tree, so a comparison shows whether anything changed. Only a
    // real change swaps the argument and causes the parent to be evaluated again.
    if (CasTreesEqual(arg, copy)) {
      CasFreeTree(copy);
    } else {
      CasSetArg(tree, i, copy);
      CasFreeTree(arg);
      changed = true;
    }
  }
  return changed ? CasEvaluate(tree) : tree;
}

// Works in place and returns the same node, which is why the recursive calls can ignore the
// result. The walk reaches relations nested in lists or in chained inequalities.
CasNode* CasToggleStrictness(CasNode* tree) {
  CasDepthGuard guard;
  switch (tree->opcode) {
    case kOpLess: tree->opcode = kOpLessEqual; break;
    case kOpLessEqual: tree->opcode = kOpLess; break;
    case kOpGreater: tree->opcode = kOpGreaterEqual; break;
    case kOpGreaterEqual: tree->opcode = kOpGreater; break;
    default: break;
  }
  if (tree->opcode >= kCasFirstOperator)
    for (uint32_t i = 0; i < tree->count; ++i) CasToggleStrictness(CasGetArg(tree, i));
  return tree;
}

int CasHasSquareRoot(const CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode == kOpPower && tree->count == 2) {
    const CasNode* k = CasGetArg(const_cast<CasNode*>(tree), 1);
    // Only the exponents 1/2 and -1/2 count. A power such as x^(3/2) is not a match by itself,
    // though its base and exponent are still searched.
    if (CasIsOneHalf(k) || CasIsMinusOneHalf(k)) return 1;
  }
  if (tree->opcode < kCasFirstOperator) return 0;
  for (uint32_t i = 0; i < tree->count; ++i)
    if (CasHasSquareRoot(CasGetArg(const_cast<CasNode*>(tree), i))) return 1;
  return 0;
}

CasNode* CasSplitPowerOfSum(CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode == kOpPower && tree->count == 2) {
    CasNode* c = CasGetArg(tree, 0);
    CasNode* e = CasGetArg(tree, 1);
    // Only a positive number raised to a sum of exactly two terms, the integer first, is split:
    // 2^(3+x) becomes 2^3 * 2^x.
    if (CasIsNumber(c) && CasIsPositive(c) && e->opcode == kOpSum && e->count == 2 &&
        CasGetArg(e, 0)->opcode == kOpInteger) {
      CasNode* k = CasPow(CasCopyTree(c), CasCopyTree(CasGetArg(e, 0)));
      CasNode* u = CasPow(CasCopyTree(c), CasCopyTree(CasGetArg(e, 1)));
      CasFreeTree(tree);
      // The mark records that a split took place. The product is built as a bare node, not through
      // CasMul. IntegrateWithRewrites clears the mark once the symbolic methods are done.
      CasSetPowerSplitMark();
      return CasNewBinary(kOpProduct, k, u);
    }
  }
  return CasMapArgs(&tree, CasSplitPowerOfSum);
}

// Both ends belong to the interval. The comparison gives 0 for equal and 2 for less, and any other
// answer, including an undecided one, counts as outside. The bounds must ascend: with a = 3 and b
// = 1 the point 2 is not within.
int CasIsWithin(const CasNode* p, const CasNode* a, const CasNode* b) {
  const int lo = CasCompareExpressions(a, p);
  const int hi = CasCompareExpressions(p, b);
  return (lo == 0 || lo == 2) && (hi == 0 || hi == 2);
}

CasNode* CasIntegrateDeltaProduct(const CasNode* node) {
  if (node->count < 4) return nullptr;
  CasNode* n = const_cast<CasNode*>(node);
  const CasNode* f = CasGetArg(n, 0);
  const CasNode* x = CasGetArg(n, 1);
  if (f->opcode != kOpProduct) return nullptr;
  int deltas = 0;
  int at = -1;
  for (uint32_t i = 0; i < f->count; ++i) {
    const CasNode* factor = CasGetArg(const_cast<CasNode*>(f), i);
    // Every factor containing a delta is counted, but only a factor that is itself a delta gives a
    // position. A delta buried in a sum therefore makes the count 1 with no position, and the rule
    // declines.
    if (!CasTreeHasOpcode(factor, kOpDelta)) continue;
    ++deltas;
    if (factor->opcode == kOpDelta && factor->count == 1) at = static_cast<int>(i);
  }
  if (deltas != 1 || at < 0) return nullptr;
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (!CasReadLinear(CasGetArg(CasGetArg(const_cast<CasNode*>(f), static_cast<uint32_t>(at)), 0), x, &a, &b))
    return nullptr;
  // The one solution of a·x + b = 0.
  CasNode* p = CasDiv(CasMul(CasIntMinusOne(), b), a);
  CasNode* result = nullptr;
  if (CasIsWithin(p, CasGetArg(n, 2), CasGetArg(n, 3))) {
    CasNode* others = CasNewNode(kOpProduct, 0);
    for (uint32_t i = 0; i < f->count; ++i)
      if (static_cast<int>(i) != at) CasAppendArg(others, CasCopyTree(CasGetArg(const_cast<CasNode*>(f), i)));
    // A limit is taken instead of a plain substitution, so a factor like sin(x)/x, which has no
    // value at 0 but has a limit there, can still be handled.
    CasNode* lim = CasNewNode(kOpLim, 0);
    CasAppendArg(lim, CasEvaluate(CasCollapseOperands(others)));
    CasAppendArg(lim, CasCopyTree(x));
    CasAppendArg(lim, CasCopyTree(p));
    result = CasLimInternal(lim);
  }
  CasFreeTree(p);
  return result;
}

// Treats the integrand as a polynomial in tan(x) whose coefficients may hold other functions.
// cos(x)*tan(x)+1 has the coefficient cos(x) at exponent 1 and needs the rewrite; tan(x)^2+cos(x)
// has the cosine only at exponent 0 and does not. Only tan of the variable itself is replaced, so
// tan(2*x) is not seen as the kernel.
int CasNeedsTanRewrite(const CasNode* node) {
  CasNode* n = const_cast<CasNode*>(node);
  CasNode* tan = CasNewUnary(kOpTan, CasCopyTree(CasGetArg(n, 1)));
  CasNode* t = CasNumberedVariable(kTanKernelNumber);
  CasNode* f = CasCopyTree(CasGetArg(n, 0));
  CasReplaceSubtree(&f, tan, t);
  CasNode* pairs = CasPolynomialTermsAnyExponent(f, t);
  CasFreeTree(tan);
  int holds = 0;
  if (pairs->opcode == kOpList && pairs->count > 0) {
    for (uint32_t i = 0; i + 1 < pairs->count && !holds; ++i) {
      CasNode* pair = CasGetArg(pairs, i);
      if (pair->opcode == kOpList && pair->count == 2 && !CasIsZero(CasGetArg(pair, 0)) &&
          HoldsCosOrE(CasGetArg(pair, 1)))
        holds = 1;
    }
    // The last term is tested apart because its exponent alone can decide: one that is not shown
    // to be zero or positive forces the rewrite, whatever its coefficient.
    CasNode* last = CasGetArg(pairs, pairs->count - 1);
    if (!holds && last->opcode == kOpList && last->count == 2) {
      const CasNode* d = CasGetArg(last, 0);
      CasNode* zero = CasIntZero();
      const int toZero = CasCompareExpressions(d, zero);
      CasFreeTree(zero);
      const bool nonNegative = CasIsPositive(d) || toZero == 0 || toZero == 1;
      if (!nonNegative) {
        holds = 1;
      } else if (!CasIsZero(d)) {
        holds = HoldsCosOrE(CasGetArg(last, 1));
      }
    }
  }
  CasFreeTree(pairs);
  CasFreeTree(t);
  return holds;
}

// Counts the terms of a sum that contain both sine and cosine. sin(x)*cos(x)+x gives 1, while one
// such term that also holds e makes the whole result -1, which the caller's test for at least 1
// rejects.
int32_t CasCountSinCosTerms(const CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode == kOpSum) {
    int32_t total = 0;
    for (uint32_t i = 0; i < tree->count; ++i) {
      const int32_t k = CasCountSinCosTerms(CasGetArg(const_cast<CasNode*>(tree), i));
      if (k < 0) return -1;
      total += k;
    }
    return total;
  }
  if (!CasTreeHasOpcode(tree, kOpSin) || !CasTreeHasOpcode(tree, kOpCos)) return 0;
  return CasTreeHasOpcode(tree, kOpEuler) ? -1 : 1;
}

int CasHasComplexExponential(const CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode == kOpPower && tree->count == 2 && CasGetArg(const_cast<CasNode*>(tree), 0)->opcode == kOpEuler &&
      CasTreeHasOpcode(CasGetArg(const_cast<CasNode*>(tree), 1), kOpComplex))
    return 1;
  if (tree->opcode < kCasFirstOperator) return 0;
  for (uint32_t i = 0; i < tree->count; ++i)
    if (CasHasComplexExponential(CasGetArg(const_cast<CasNode*>(tree), i))) return 1;
  return 0;
}

// The product must contain a complex exponential and a sine or cosine somewhere below it; the two
// need not be direct factors.
int CasHasExpTrigProduct(const CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode == kOpProduct && CasHasComplexExponential(tree) && CasTreeHasOpcode2(tree, kOpSin, kOpCos))
    return 1;
  if (tree->opcode < kCasFirstOperator) return 0;
  for (uint32_t i = 0; i < tree->count; ++i)
    if (CasHasExpTrigProduct(CasGetArg(const_cast<CasNode*>(tree), i))) return 1;
  return 0;
}

int CasNeedsExpTrigRewrite(const CasNode* integrand) {
  // These cheap tests come first because the expansion below copies and evaluates the whole
  // integrand. The expanded copy serves only for the test and is then freed.
  if (!CasTreeHasOpcode3(integrand, kOpSin, kOpCos, kOpTan) || !CasTreeHasOpcode(integrand, kOpEuler) ||
      !CasTreeHasOpcode(integrand, kOpComplex))
    return 0;
  CasNode* expanded = CasEvaluateExpanded(CasCopyTree(integrand));
  const int holds = CasHasExpTrigProduct(expanded);
  CasFreeTree(expanded);
  return holds;
}

namespace {

// The integral of two to four arguments with its rewrites before and after
// the methods.
CasNode* IntegrateWithRewrites(CasNode* node) {
  // The count is kept because the symbolic driver consumes the node, and the numeric fallback must
  // still know whether there were bounds.
  const uint32_t count = node->count;
  if (CasTreeAny(CasGetArg(node, 0), IsHeldNode)) ReleaseHeld(node);
  const CasNode* x = CasGetArg(node, 1);
  if (CasGetArg(node, 0)->opcode != kOpDiff && !CasTreeHasOpcode(node, kOpDelta) &&
      CasHoldsVar(CasGetArg(node, 0), x) && CasHoldIfNestedCommand(node))
    return node;
  if (x->opcode != kOpVariable) return node;
  if (CasTreeHasOpcode2(CasGetArg(node, 0), kOpTan, kOpTanh)) {
    // The quotient form of tan is tried on a copy so that the original tan survives if the rule
    // declines. On success the rule has consumed the node it was given; on null that node still
    // belongs to the caller.
    CasNode* copy = RewriteTan(CasCopyTree(node));
    if (CasNode* r = CasIntegrateTwoFactorProduct(copy)) {
      CasFreeTree(node);
      return r;
    }
    CasFreeTree(copy);
  }
  if (CasNode* r = CasIntegrateTwoFactorProduct(node)) return r;
  if (CasTreeHasOpcode(node, kOpDelta)) {
    CasNode* expanded = CasExpandDeltaProducts(CasCopyTree(CasGetArg(node, 0)), CasGetArg(node, 1));
    // An expansion that brings in a derivative node is dropped, and the delta rule then works on
    // the unexpanded integrand.
    if (CasTreeHasOpcode(expanded, kOpDiff)) {
      CasFreeTree(expanded);
    } else {
      SetIntegrand(node, expanded);
    }
    if (CasNode* r = CasIntegrateDeltaProduct(node)) {
      // A zero from the delta rule is not taken as the answer; the integral goes on to the general
      // methods.
      if (!CasIsIntegerEqual(r, 0)) {
        CasFreeTree(node);
        return r;
      }
      CasFreeTree(r);
    }
  }
  auto tanStep = [&]() {
    if (!CasTreeHasOpcode(CasGetArg(node, 0), kOpTan) || !CasNeedsTanRewrite(node)) return false;
    RewriteTan(node);
    return true;
  };
  // The tan rewrite is tried first, and if it applies the simplest form is skipped. Otherwise a
  // term with both sine and cosine is brought to its simplest form, which can produce a tan, so
  // the test is run once more.
  if (!tanStep() && CasCountSinCosTerms(CasGetArg(node, 0)) >= 1) {
    SetIntegrand(node, CasSimplestFormMode(CasCopyTree(CasGetArg(node, 0)), 2));
    tanStep();
  }
  if (CasNeedsExpTrigRewrite(CasGetArg(node, 0)))
    SetIntegrand(node, CasExpToTrigRewrite(CasCopyTree(CasGetArg(node, 0))));
  // Only integrands under 300 nodes are expanded, and the expansion is kept only if it is strictly
  // smaller, so this step cannot make the integrand grow.
  if (CasTreeSize(CasGetArg(node, 0)) < kExpandNodes) {
    CasNode* expanded = CasEvaluateExpanded(CasCopyTree(CasGetArg(node, 0)));
    if (expanded->opcode != kOpResultWord && CasTreeSize(expanded) < CasTreeSize(CasGetArg(node, 0))) {
      SetIntegrand(node, expanded);
    } else {
      CasFreeTree(expanded);
    }
  }
  // The scope must open before the split, because the split may set the mark and the scope has to
  // remember the earlier state.
  PowerSplitScope split;
  SetIntegrand(node, CasSplitPowerOfSum(CasCopyTree(CasGetArg(node, 0))));
  CasNode* saved = nullptr;
  if (CasIsApproximating() != 0) {
    // The symbolic methods get fractions in place of decimals. This copy keeps the decimals, so an
    // integral that stays unevaluated is returned with the numbers as they stood before the
    // conversion.
    saved = CasCopyTree(node);
    CasNode* exact = CasRealsToFractions(CasCopyTree(CasGetArg(node, 0)));
    if (exact->opcode == kOpResultWord) {
      CasFreeTree(exact);
    } else {
      SetIntegrand(node, exact);
    }
  }
  // A piecewise integrand skips the symbolic methods, but with two bounds it can still get a
  // numeric value below.
  CasNode* result = CasTreeHasOpcode(node, kOpPiecewise) ? node : CasIntegrateSymbolic(node);
  CasClearPowerSplitMark();
  if (result->opcode == kOpIntegral && count == 4) {
    CasNode* numeric = CasCopyTree(result);
    // The fifth argument, 10^(-5), gives the copy the five-argument form. The symbolic result is
    // kept in case the numeric routine fails.
    CasAppendArg(numeric, CasPow(CasIntTen(), CasMul(CasIntMinusOne(), CasIntFive())));
    CasNode* value = CasIntegrateNumeric(numeric);
    if (value->opcode != kOpIntegral) {
      // A "cannot solve" word means only that the numeric attempt failed, so the integral stays
      // unevaluated. Any other error word is returned as the result.
      if (value->opcode == kOpResultWord && CasResultWordHasCode(value, kCasErrCantSolve)) {
        CasFreeTree(value);
      } else {
        CasFreeTree(result);
        if (saved != nullptr) CasFreeTree(saved);
        return value;
      }
    } else {
      CasFreeTree(value);
    }
  }
  if (result->opcode != kOpIntegral) {
    if (saved != nullptr) CasFreeTree(saved);
    return result;
  }
  if (saved != nullptr) {
    CasFreeTree(result);
    return Final(saved);
  }
  return Final(result);
}

}  // namespace

CasNode* CasIntegralCommand(CasNode* node) {
  AppEvaluationOffScope off;
  return CasIntegrate(node);
}

// Consumes the node. The order of checks matters: relations and lists are split before the bounds
// are examined, so each part gets its own bound checks and preparations.
CasNode* CasIntegrate(CasNode* node) {
  ModuleStateScope state;
  const uint32_t count = node->count;
  // The typed-input checks reject other counts; a caller's node is refused the same way.
  if (count < 2 || count > 5) return CasFailWith(node, kCasErrArgumentCount);
  if (count != 5 && CasRejectBadArgs(&node) != 0) return node;
  if (CasPropagateError(&node)) return node;
  if (count != 5 && !CasTreeHasOpcode(node, kOpPiecewise)) {
    bool relation = false;
    // A relation found in any argument leads here, but only a two-operand relation that is the
    // integrand itself is accepted. One in a bound or inside a larger expression is a type error.
    for (uint32_t i = 0; i < node->count && !relation; ++i) relation = CasTreeAny(CasGetArg(node, i), IsRelationNode);
    if (relation) {
      CasNode* f = CasGetArg(node, 0);
      if (!CasIsRelation(f) || f->count != 2) return CasFailWith(node, kCasErrWrongArgumentType);
      // The opcode must be read before the node is freed, since f lies inside it. If both sides
      // fail, the left side's error is the one returned.
      const uint8_t op = f->opcode;
      CasNode* left = IntegrateSide(node, CasCopyTree(CasGetArg(f, 0)));
      CasNode* right = IntegrateSide(node, CasCopyTree(CasGetArg(f, 1)));
      CasFreeTree(node);
      if (left->opcode == kOpResultWord) {
        CasFreeTree(right);
        return left;
      }
      if (right->opcode == kOpResultWord) {
        CasFreeTree(left);
        return right;
      }
      return CasNewBinary(op, left, right);
    }
  }
  if (count == 5 && !IsNumberArg(CasGetArg(node, 4))) return CasFailWith(node, kCasErrWrongArgumentType);
  CasNode* integrand = CasGetArg(node, 0);
  if (integrand->opcode == kOpMatrix && integrand->count == 1) return CasMapOverMatrixRow(node);
  if (CasHasArgWithOpcode(node, kOpList)) return CasMapOverListArgs(node, kOpList);
  if (CasHasArgWithOpcode(node, kOpMatrix)) return CasFailWith(node, kCasErrWrongArgumentType);
  if (count >= 4) {
    const CasNode* x = CasGetArg(node, 1);
    // Equal bounds give 0 before the integrand is examined, so no method runs. Bounds that contain
    // the integration variable are refused next.
    if (CasTreesEqual(CasGetArg(node, 2), CasGetArg(node, 3))) {
      CasFreeTree(node);
      return CasIntZero();
    }
    if (CasHoldsVar(CasGetArg(node, 2), x) || CasHoldsVar(CasGetArg(node, 3), x))
      return CasFailWith(node, kCasErrDependentValue);
    // Only bare numbers, pi and e qualify. A bound such as 2*pi is a product, so the sign and
    // absolute-value preparations are skipped for it.
    if (IsRealConstantLeaf(CasGetArg(node, 2)) && IsRealConstantLeaf(CasGetArg(node, 3))) PrepareBounds(node);
  }
  if (count == 5) {
    // The numeric routine gets a copy because a failure must return the original node, marked
    // final.
    CasNode* r = CasIntegrateNumeric(CasCopyTree(node));
    if (r->opcode == kOpResultWord && CasResultWordHasCode(r, kCasErrCantSolve)) {
      CasFreeTree(r);
      return Final(node);
    }
    CasFreeTree(node);
    return r->opcode == kOpIntegral ? Final(r) : r;
  }
  return IntegrateWithRewrites(node);
}

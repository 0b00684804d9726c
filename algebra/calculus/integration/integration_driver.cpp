// The symbolic integration driver: sets the real-rules flag for the
// back-end, turns base-10 logarithms into natural ones, asks the back-end for
// an antiderivative, falls back to integration by parts and the term split,
// tidies the antiderivative, adds the user's constant, and for definite
// integrals decides divergence and applies the bounds.
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/services/calculus_memo.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/attempt_guard.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"

namespace {

// Indefinite results below this weight are tidied even without trigonometric functions; heavier
// ones need sin, cos or tan to make the effort worthwhile.
constexpr int32_t kTidyWeight = 100;
constexpr int32_t kWeightMargin = 5;

bool HoldsTrig(const CasNode* t) { return CasTreeHasOpcode3(t, kOpSin, kOpCos, kOpTan) != 0; }

// The smaller of t and its trigonometric normal form (weight margin 5).
CasNode* TidyTrig(CasNode* t) {
  CasNode* g = CasTrigCollectRewrite(CasSimplestForm(CasCopyTree(t)));
  // The normal form may be slightly heavier: for a t of weight 40, a form of weight 44 is still
  // taken and one of 45 is dropped.
  if (g->opcode != kOpResultWord && CasTreeWeight(g) < CasTreeWeight(t) + kWeightMargin) {
    CasFreeTree(t);
    return g;
  }
  CasFreeTree(g);
  return t;
}

// The node unevaluated, with the logarithm factor outside.
CasNode* Unevaluated(CasNode* node, CasNode* l) {
  node->flags |= kCasFinal;
  // The factor has to go back in because CasIntegrandLog10ToLn changed the integrand inside the
  // node itself. Without l the returned integral would have a different value.
  if (CasIsOne(l)) {
    CasFreeTree(l);
    return node;
  }
  return CasMul(l, node);
}

// The real rules apply when complex mode is off, or when kernel flag 37 is set whatever the mode.
uint32_t RealRulesOfMode() { return CasComplexModeFlag() == 0 || CasGetKernelFlag37() != 0 ? 1 : 0; }

// The value of the pole report P other than "no pole": the result, or null.
CasNode* PoleResult(int32_t p, CasNode** node) {
  // Each non-null outcome disposes of the node, by returning it, handing it to the error or
  // freeing it. After such a result the caller must not touch it.
  switch (p) {
    case 2: return *node;
    case 17: return CasFailWith(*node, kCasErrNonRealInCalc);
    case 1: CasFreeTree(*node); return CasPlusInfinity();
    case -1: CasFreeTree(*node); return CasMinusInfinity();
    default: return nullptr;
  }
}

}  // namespace

// A sufficient test by structure: 1 means odd, 0 merely not shown to be odd. So x * cos(x) gives 0
// although it is odd, because cos(x) fails the test for factors.
int CasIsOddIn(const CasNode* e, const CasNode* var) {
  CasDepthGuard guard;
  // The constant 0 counts as odd, since 0 = -0. Other constants do not, which is why x + 1 is
  // refused by its second term.
  if (CasIsIntegerEqual(e, 0) || CasTreesEqual(e, var)) return 1;
  if (e->opcode < kCasFirstOperator || e->count == 0) return 0;
  CasNode* n = const_cast<CasNode*>(e);
  switch (e->opcode) {
    case kOpSum:
      for (uint32_t i = 0; i < e->count; ++i)
        if (!CasIsOddIn(CasGetArg(n, i), var)) return 0;
      return 1;
    case kOpProduct: {
      uint32_t odd = 0;
      for (uint32_t i = 0; i < e->count; ++i) {
        const CasNode* f = CasGetArg(n, i);
        // Factors without var do not affect the parity and are skipped. The others must be odd and
        // are counted: 3 * x has one and is odd, x * sin(x) has two and is even.
        if (!CasHoldsVar(f, var)) continue;
        if (!CasIsOddIn(f, var)) return 0;
        ++odd;
      }
      return odd % 2 == 1;
    }
    case kOpPower: {
      if (e->count != 2) return 0;
      const CasNode* k = CasGetArg(n, 1);
      if (k->opcode != kOpInteger || CasSign(k) == 2) return 0;
      // The exponent is odd if halving it leaves a fraction: 3 gives 3/2 and passes, 4 gives 2 and
      // fails.
      CasNode* half = CasEvaluate(CasDiv(CasCopyTree(k), CasIntTwo()));
      const bool oddExponent = half->opcode != kOpInteger;
      CasFreeTree(half);
      return oddExponent && CasIsOddIn(CasGetArg(n, 0), var);
    }
    case kOpSin: case kOpTan: case kOpSinh: case kOpTanh:
      return e->count == 1 && CasIsOddIn(CasGetArg(n, 0), var);
    default:
      return 0;
  }
}

// Needs all four arguments: integrand, variable and both bounds. The bounds are symmetric if their
// sum evaluates to the integer 0, as with -a and a, so symbolic bounds work too.
int CasIsOddOverSymmetricRange(const CasNode* node) {
  if (node->count != 4) return 0;
  CasNode* n = const_cast<CasNode*>(node);
  CasNode* sum = CasEvaluateExpanded(CasAdd(CasCopyTree(CasGetArg(n, 2)), CasCopyTree(CasGetArg(n, 3))));
  const bool symmetric = CasIsIntegerEqual(sum, 0);
  CasFreeTree(sum);
  return symmetric && CasIsOddIn(CasGetArg(n, 0), CasGetArg(n, 1));
}

// Changes f in place and returns the factor that makes up for it: the original integral is l times
// the integral of the changed f. Logarithms are replaced where they are direct factors of a
// product; log(x)^2 is a power and stays.
CasNode* CasIntegrandLog10ToLn(CasNode* f) {
  CasNode* l = CasIntOne();
  if (f->opcode != kOpProduct || !CasTreeHasOpcode(f, kOpLog)) return l;
  for (uint32_t i = 0; i < f->count; ++i) {
    CasNode* factor = CasGetArg(f, i);
    if (factor->opcode != kOpLog || factor->count != 1) continue;
    factor->opcode = kOpLn;
    // One factor 1/ln(10) is collected per replaced logarithm, so log(x) * log(x + 1) gives
    // 1/ln(10)^2.
    l = CasMul(l, CasPow(CasApplyUnary(kOpLn, CasIntTen()), CasIntMinusOne()));
  }
  return l;
}

// Works from the inside out, so arcsin(sin(arctan(tan(x)))) collapses to x in one pass: the inner
// pair goes first and leaves arcsin(sin(x)).
CasNode* CasCancelInverseTrig(CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode < kCasFirstOperator || tree->count == 0) return tree;
  tree = CasMapArgs(&tree, CasCancelInverseTrig);
  if ((tree->opcode == kOpArcSin || tree->opcode == kOpArcCos || tree->opcode == kOpArcTan) && tree->count == 1) {
    CasNode* inner = CasGetArg(tree, 0);
    // This relies on arcsin, arccos and arctan having the same distance in opcode numbers from
    // sin, cos and tan. Renumbering one group alone would pair the wrong functions.
    if (inner->opcode == tree->opcode - (kOpArcSin - kOpSin) && inner->count == 1) {
      CasNode* w = CasCopyTree(CasGetArg(inner, 0));
      CasFreeTree(tree);
      return w;
    }
    CasCheckUnaryArg(&tree);
  }
  return tree;
}

void CasSetRealRulesForBounds(const CasNode* node) {
  CasNode* n = const_cast<CasNode*>(node);
  CasNode* a = CasApproximateTree(CasCopyTree(CasGetArg(n, 2)));
  CasNode* b = CasApproximateTree(CasCopyTree(CasGetArg(n, 3)));
  // Two different decimal bounds, such as those from 0 and pi, switch the real rules on in either
  // mode. A bound that stays symbolic, or equal bounds, leave the choice to the mode.
  const bool decimals = a->opcode == kOpReal && b->opcode == kOpReal && !CasTreesEqual(a, b);
  CasFreeTree(a);
  CasFreeTree(b);
  CasSetRealRules(decimals ? 1 : RealRulesOfMode());
}

// Solves the relation of u with each given bound and looks for the periodic constant in the
// solution, as sin(x) > 0 would bring it. A null bound is skipped; the trees passed in are copied
// and stay with the caller.
int CasDomainBoundaryIsPeriodic(const CasNode* u, const CasNode* var, const CasNode* c1, const CasNode* c2,
                                uint8_t relation) {
  const CasNode* cs[2] = {c1, c2};
  for (const CasNode* c : cs) {
    if (c == nullptr) continue;
    CasNode* solution;
    {
      // Complex mode is off just for the solving; the inner block ends the scope before the
      // solution is examined.
      CasComplexModeScope real(0);
      solution = CasSolveReal(CasNewBinary(relation, CasCopyTree(u), CasCopyTree(c)), var);
    }
    const bool periodic = solution != nullptr && CasTreeHasOpcode(solution, kOpConstn);
    if (solution != nullptr) CasFreeTree(solution);
    if (periodic) return 1;
  }
  return 0;
}

// Arguments are searched first, then the node's own domain condition on its first argument. The
// driver uses a positive answer to leave a definite integral unevaluated, because the domain has
// boundaries that recur periodically.
int CasHasPeriodicDomainBoundary(const CasNode* f, const CasNode* var) {
  CasDepthGuard guard;
  if (f->opcode >= kCasFirstOperator) {
    for (uint32_t i = 0; i < f->count; ++i)
      if (CasHasPeriodicDomainBoundary(CasGetArg(const_cast<CasNode*>(f), i), var)) return 1;
  }
  if (f->opcode < kCasFirstOperator || f->count == 0) return 0;
  CasNode* n = const_cast<CasNode*>(f);
  CasNode* u = CasGetArg(n, 0);
  if (!CasHoldsVar(u, var)) return 0;
  CasNode* zero = CasIntZero();
  CasNode* one = CasIntOne();
  CasNode* minusOne = CasIntMinusOne();
  int periodic = 0;
  switch (f->opcode) {
    case kOpPower: {
      const CasNode* k = CasGetArg(n, 1);
      // Only roots with an even denominator restrict a real base. For sqrt(u) the exponent is 1/2
      // and 2/2 is an integer, so u >= 0 is examined; for exponent 1/3 nothing is.
      if (f->count == 2 && k->opcode == kOpFraction && k->count == 2) {
        CasNode* half = CasEvaluate(CasDiv(CasCopyTree(CasGetArg(const_cast<CasNode*>(k), 1)), CasIntTwo()));
        if (half->opcode == kOpInteger) periodic = CasDomainBoundaryIsPeriodic(u, var, zero, nullptr, kOpGreaterEqual);
        CasFreeTree(half);
      }
      break;
    }
    case kOpLn: case kOpLog:
      periodic = CasDomainBoundaryIsPeriodic(u, var, zero, nullptr, kOpGreater);
      break;
    case kOpArcSin: case kOpArcCos: case kOpArcTanh:
      periodic = CasDomainBoundaryIsPeriodic(u, var, minusOne, one, kOpGreaterEqual);
      break;
    case kOpArcCosh:
      periodic = CasDomainBoundaryIsPeriodic(u, var, one, nullptr, kOpGreaterEqual);
      break;
    default:
      break;
  }
  CasFreeTree(zero);
  CasFreeTree(one);
  CasFreeTree(minusOne);
  return periodic;
}

namespace {

CasNode* IntegrateSymbolic(CasNode* node);

}  // namespace

// What the methods found, or, when the integral's work ran out
// (CasIntegrationWorkScope) or a method overflowed or exhausted the heap,
// the node as it came, unevaluated.
CasNode* CasIntegrateSymbolic(CasNode* node) {
  CasIntegrationWorkScope work;
  // The copy must be made before the attempt, since IntegrateSymbolic consumes the node and
  // changes its integrand on the way.
  CasNode* asItCame = CasCopyTree(node);
  CasNode* found = nullptr;
  if (!CasRunAttempt([&] { found = IntegrateSymbolic(node); })) {
    asItCame->flags |= kCasFinal;
    return asItCame;
  }
  // Once the work is spent even a result that was found is discarded, so a search that was cut
  // short does not decide the answer.
  if (!CasIntegrationWorkSpent()) {
    CasFreeTree(asItCame);
    return found;
  }
  CasFreeTree(found);
  asItCame->flags |= kCasFinal;
  return asItCame;
}

namespace {

CasNode* IntegrateSymbolic(CasNode* node) {
  CasByPartsMemoScope failedByParts;
  CasCalculusMemoScope remembered;
  const uint32_t count = node->count;
  CasNode* extra = nullptr;
  // The argument count tells the cases apart: 4 has bounds, 3 an added constant. For other than 4
  // arguments extra stays null, which the clean-up code below has to allow for.
  if (count != 4) {
    CasSetRealRules(RealRulesOfMode());
  } else {
    extra = CasIntZero();
    if (CasIsOddOverSymmetricRange(node)) {
      CasFreeTree(extra);
      // Oddness alone does not make the value 0: tan(x) is odd, but has poles between -2 and 2.
      // The poles are therefore examined before 0 is returned.
      const int32_t p = CasPoleDivergence(&node);
      if (CasNode* r = PoleResult(p, &node)) return r;
      CasFreeTree(node);
      return CasIntZero();
    }
    CasSetRealRulesForBounds(node);
  }
  // f and x point into the node and are not owned here. They are needed up to the periodic
  // boundary test, so the node must not be freed before that.
  CasNode* f = CasGetArg(node, 0);
  const CasNode* x = CasGetArg(node, 1);
  CasNode* l = CasIntegrandLog10ToLn(f);
  // The back-end gets copies because it consumes them, while f is needed again for integration by
  // parts and for an unevaluated result.
  CasNode* pair = CasIntegratePart(CasCopyTree(f), CasCopyTree(x));
  CasNode* antiderivative = CasPopFirstArg(pair);
  CasNode* rest = CasPopFirstArg(pair);
  CasFreeTree(pair);
  // With bounds, a remainder holding an absolute value can be valued directly. That value goes
  // into extra for CasEvaluateDefinite, and the rest then counts as done.
  if (count == 4 && !CasIsIntegerEqual(rest, 0) && CasTreeHasOpcode(rest, kOpAbs)) {
    CasNode* both = CasNewNode(kOpList, 0);
    CasAppendArg(both, CasCopyTree(antiderivative));
    CasAppendArg(both, CasCopyTree(rest));
    if (CasNode* e = CasIntegrateAbsRemainder(node, both)) {
      // A break must end the calculation, so it is returned at once instead of being added to the
      // value as a number would be.
      if (CasResultWordHasCode(e, kCasErrBreak)) {
        CasFreeTree(antiderivative);
        CasFreeTree(rest);
        CasFreeTree(extra);
        CasFreeTree(l);
        CasFreeTree(node);
        return e;
      }
      CasFreeTree(extra);
      extra = e;
      CasFreeTree(rest);
      rest = CasIntZero();
    }
  }
  if (!CasIsIntegerEqual(rest, 0)) {
    CasNode* found = nullptr;
    // Integration by parts starts over with the whole integrand, not the rest. It is skipped when
    // the mark is set and the back-end gained nothing, and for recognised patterns.
    if (f->opcode == kOpProduct && !(CasByPartsMark() != 0 && CasIsIntegerEqual(antiderivative, 0)) &&
        !CasIsNonElementaryIntegrand(f, x)) {
      int flag = 0;
      found = CasTryIntegrationByParts(f, x, &flag);
    }
    if (found == nullptr) {
      CasNode* p = CasCopyTree(f);
      CasNode* c = CasIntOne();
      // The factors free of x are set aside in c, so that the split below sees the part depending
      // on x alone. They are multiplied back into the total.
      if (p->opcode == kOpProduct) {
        CasFreeTree(c);
        c = CasCollapseOperands(CasSplitByDependence(&p, x));
        p = CasCollapseOperands(p);
      }
      CasNode* t1 = nullptr;
      CasNode* t2 = nullptr;
      if (CasSplitPolynomialOverPower(p, x, &t1, &t2)) {
        CasNode* sum = CasNewNode(kOpSum, 0);
        CasAppendArg(sum, t1);
        CasAppendArg(sum, t2);
        CasNode* total = CasIntZero();
        while (sum->count > 0) total = CasAdd(total, CasIntegrateTermByParts(CasPopFirstArg(sum), x));
        CasFreeTree(sum);
        total = CasMul(CasCopyTree(c), CasEvaluate(total));
        // The two terms count only together: if one leaves an integral behind, the whole total is
        // dropped.
        if (!CasTreeHasOpcode(total, kOpIntegral)) {
          found = total;
        } else {
          CasFreeTree(total);
        }
      }
      CasFreeTree(p);
      CasFreeTree(c);
    }
    // A partial antiderivative is not reported. Either a replacement covering the whole integrand
    // was found, or the node is returned unevaluated.
    CasFreeTree(antiderivative);
    CasFreeTree(rest);
    if (found == nullptr) {
      if (extra != nullptr) CasFreeTree(extra);
      return Unevaluated(node, l);
    }
    antiderivative = found;
  } else {
    CasFreeTree(rest);
  }
  CasNode* before = CasCopyTree(antiderivative);
  antiderivative = CasCancelInverseTrig(antiderivative);
  // Evaluating again is needed only if a pair was cancelled, since the shorter tree may now
  // combine with its neighbours.
  if (!CasTreesEqual(before, antiderivative)) antiderivative = CasEvaluate(antiderivative);
  CasFreeTree(before);
  // A definite integral is tidied at the end instead, after the bounds have been applied.
  if (count != 4 && (HoldsTrig(antiderivative) || CasTreeWeight(antiderivative) < kTidyWeight))
    antiderivative = TidyTrig(antiderivative);
  if (count == 3) {
    // The constant may not be a relation nor depend on the integration variable: with variable x,
    // x + 1 is refused as dependent. The relation test comes first and so decides the error if
    // both apply.
    const CasNode* c = CasGetArg(node, 2);
    const uint16_t error = CasIsRelation(c) ? kCasErrWrongArgumentType
                           : CasHoldsVar(c, x) ? kCasErrDependentValue
                                                : 0;
    if (error != 0) {
      CasFreeTree(antiderivative);
      CasFreeTree(l);
      return CasFailWith(node, error);
    }
    antiderivative = CasAdd(antiderivative, CasNewUnary(kOpWrapper, CasCopyTree(c)));
  }
  if (count != 4) {
    CasFreeTree(node);
    return CasIsOne(l) ? (CasFreeTree(l), antiderivative) : CasMul(antiderivative, l);
  }
  // Divergence is settled before the bounds are applied, because the difference of the
  // antiderivative at the bounds can look finite even with a pole between them.
  const int32_t p = CasPoleDivergence(&node);
  if (p != 0) {
    CasFreeTree(antiderivative);
    CasFreeTree(extra);
    CasFreeTree(l);
    return PoleResult(p, &node);
  }
  // With complex mode off, a non-real antiderivative ends in an error before its values at the
  // bounds are formed.
  if (CasComplexModeFlag() == 0 && CasIsNonReal(antiderivative)) {
    CasFreeTree(antiderivative);
    CasFreeTree(extra);
    CasFreeTree(l);
    return CasFailWith(node, kCasErrNonRealInCalc);
  }
  if (CasHasPeriodicDomainBoundary(f, x)) {
    CasFreeTree(antiderivative);
    CasFreeTree(extra);
    return Unevaluated(node, l);
  }
  CasNode* v = CasEvaluateDefinite(node, antiderivative, extra);
  if (v == node) {
    CasFreeTree(l);
    return v;
  }
  v = CasMul(l, v);
  // Multiplying by l can leave logarithms side by side; expanding gives them the chance to
  // combine.
  if (CasTreeHasOpcode2(v, kOpLn, kOpLog)) v = CasEvaluateExpanded(v);
  if (v->opcode == kOpIntegral || !HoldsTrig(v)) return v;
  return TidyTrig(v);
}

}  // namespace

namespace {

// The back-end's cascade depth and tan-rewrite flag started fresh for one
// call of the back-end and restored afterwards, so that a nested integration
// leaves the open cascades of its caller counted.
class BackEndStateScope {
 public:
  BackEndStateScope() : depth_(CasIntegrateCascadeDepth()), tan_(CasIntegrateTanRewriteFlag()) {
    CasSetIntegrateCascadeDepth(0);
    CasSetIntegrateTanRewriteFlag(0);
  }
  ~BackEndStateScope() {
    CasSetIntegrateCascadeDepth(depth_);
    CasSetIntegrateTanRewriteFlag(tan_);
  }
  BackEndStateScope(const BackEndStateScope&) = delete;
  BackEndStateScope& operator=(const BackEndStateScope&) = delete;

 private:
  int32_t depth_;
  uint32_t tan_;
};

}  // namespace

// Takes over expr and var and returns a list of two entries, the antiderivative and the rest. A
// null expr gives null, with var freed.
CasNode* CasIntegratePart(CasNode* expr, CasNode* var) {
  if (expr == nullptr) {
    CasFreeTree(var);
    return nullptr;
  }
  CasNode* pair = CasNewNode(kOpList, 0);
  // A constant needs no method: 5 gives 5 * x with rest 0. The product takes over both trees, so
  // var is not freed on this path.
  if (!CasHoldsVar(expr, var)) {
    CasAppendArg(pair, CasMul(expr, var));
    CasAppendArg(pair, CasIntZero());
    return pair;
  }
  CasNode* rest = nullptr;
  CasNode* antiderivative;
  {
    // The scope covers the back-end call alone, so the caller's depth and flag are back before the
    // pair is put together.
    BackEndStateScope fresh;
    antiderivative = CasIntegrateExpr(expr, var, '0', &rest);
  }
  CasFreeTree(var);
  // Null results become 0, which keeps both entries present. The driver removes them one after the
  // other and relies on this order.
  CasAppendArg(pair, antiderivative != nullptr ? antiderivative : CasIntZero());
  CasAppendArg(pair, rest != nullptr ? rest : CasIntZero());
  return pair;
}

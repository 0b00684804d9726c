// The back-end's table of closed forms: a single function of a linear
// argument, a set of power forms, and the heaviside step. A term may carry
// constant factors; at most one factor may depend on the variable.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/gcd/normal_forms.h"

namespace {

CasNode* Unary(uint8_t op, CasNode* arg) { return CasNewUnary(op, arg); }
CasNode* Neg(CasNode* t) { return CasMul(CasIntMinusOne(), t); }
CasNode* Sqrt(CasNode* t) { return CasPow(t, CasHalf()); }
// 1 - p^2 and 1 + p^2.
CasNode* OneMinusSquare(const CasNode* p) { return CasSub(CasIntOne(), CasPow(CasCopyTree(p), CasIntTwo())); }
CasNode* OnePlusSquare(const CasNode* p) { return CasAdd(CasIntOne(), CasPow(CasCopyTree(p), CasIntTwo())); }
// ln(abs(u)) in Real mode, ln(u) otherwise (unevaluated nodes).
CasNode* LnOfMode(CasNode* u) { return CasLnForm(u); }
// Gate for the table entries on abs and signum, which hold for real arguments: it passes when the
// complex mode flag is 0, or when that flag is set but kernel flag 37 is nonzero.
bool RealRulesByMode() { return CasComplexModeFlag() == 0 || CasGetKernelFlag37() != 0; }

// The whole term left as rest.
CasNode* Leave(CasNode* term, CasNode** rest) {
  *rest = term;
  // A zero integral beside an unchanged rest means that no rule applied. Callers test for the
  // integer 0, so a failed rule must return exactly this and must not have altered the term.
  return CasIntZero();
}

// Counterpart of Leave for a term that is fully integrated. Both keep one contract: the returned
// tree plus the integral of *rest equals the integral of the input.
CasNode* Done(CasNode* result, CasNode** rest) {
  *rest = CasIntZero();
  return result;
}

// The antiderivative of f(p) before the division by a; null when f is not
// in the table.
CasNode* LinearKernelForm(const CasNode* f, const CasNode* p) {
  // The node builders consume their arguments, so each use of p in a formula needs its own copy.
  // The caller's p stays untouched, which matters because it usually still sits inside f.
  auto P = [p]() { return CasCopyTree(p); };
  switch (f->opcode) {
    case kOpSignum:
      return RealRulesByMode() ? Unary(kOpAbs, P()) : nullptr;
    case kOpAbs:
      return RealRulesByMode() ? CasDiv(CasMul(P(), Unary(kOpAbs, P())), CasIntTwo()) : nullptr;
    case kOpLn:
      return CasMul(P(), CasSub(Unary(kOpLn, P()), CasIntOne()));
    case kOpLog:
      // Works for any base: the derivative of p·log(p) is log(p) + log(e), so log(e) takes the
      // place that 1 has in the ln entry.
      return CasMul(P(), CasSub(Unary(kOpLog, P()), CasApplyUnary(kOpLog, CasEuler())));
    case kOpSin:
      return Neg(Unary(kOpCos, P()));
    case kOpCos:
      return Unary(kOpSin, P());
    case kOpTan:
      return Neg(LnOfMode(Unary(kOpCos, P())));
    case kOpArcSin:
      return CasAdd(CasMul(P(), Unary(kOpArcSin, P())), Sqrt(OneMinusSquare(p)));
    case kOpArcCos:
      return CasSub(CasMul(P(), Unary(kOpArcCos, P())), Sqrt(OneMinusSquare(p)));
    case kOpArcTan:
      return CasSub(CasMul(P(), Unary(kOpArcTan, P())), CasDiv(LnOfMode(OnePlusSquare(p)), CasIntTwo()));
    case kOpSinh:
      return Unary(kOpCosh, P());
    case kOpCosh:
      return Unary(kOpSinh, P());
    case kOpTanh:
      return LnOfMode(Unary(kOpCosh, P()));
    case kOpArcSinh:
      return CasSub(CasMul(P(), Unary(kOpArcSinh, P())), Sqrt(OnePlusSquare(p)));
    case kOpArcCosh:
      // The two roots stay separate because sqrt(p+1)·sqrt(p−1) and sqrt(p²−1) differ in sign for
      // p < −1: at p = −2 the product is −sqrt(3), the single root sqrt(3).
      return CasSub(CasMul(P(), Unary(kOpArcCosh, P())),
                    CasMul(Sqrt(CasAdd(P(), CasIntOne())), Sqrt(CasSub(P(), CasIntOne()))));
    case kOpArcTanh:
      return CasAdd(CasMul(P(), Unary(kOpArcTanh, P())), CasDiv(LnOfMode(OneMinusSquare(p)), CasIntTwo()));
    default:
      return nullptr;
  }
}

// heaviside(p) for a known not negative (signTested: the sign is tested),
// following the table of the step.
CasNode* HeavisideForm(const CasNode* h, const CasNode* var, bool signTested) {
  // a and b are filled when the argument reads as a·x + b and are freed at the end. A failed read
  // returns null with h untouched, so the caller can try other rules.
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (!CasReadLinear(CasGetArg(const_cast<CasNode*>(h), 0), var, &a, &b)) return nullptr;
  CasNode* x = CasCopyTree(var);
  CasNode* result;
  // With an untested or unknown sign this form is still an antiderivative, since it needs nothing
  // but a other than 0. For heaviside(2x−6) it gives (x−3)·heaviside(2x−6), which is 0 at the jump
  // x = 3.
  if (!signTested || !CasIsNegative(a)) {
    // (x + b/a)·heaviside(p): continuous at the jump for any a other than 0.
    CasNode* shift = CasIsZero(b) ? x : CasAdd(x, CasDiv(CasCopyTree(b), CasCopyTree(a)));
    result = CasMul(shift, CasCopyTree(h));
  } else {
    // heaviside(a·x + b) = 1 − heaviside(x + b/a) for negative a.
    CasNode* ratio = CasDiv(CasCopyTree(b), CasCopyTree(a));
    CasNode* step = Unary(kOpHeaviside, CasIsZero(b) ? CasCopyTree(var) : CasAdd(CasCopyTree(var), CasCopyTree(ratio)));
    // Builds x − (x + b/a)·step. For heaviside(−2x+6) the ratio is −3 and the step heaviside(x−3),
    // so the result is x below 3 and stays at 3 above it, without a jump.
    result = CasSub(x, CasMul(CasCopyTree(var), CasCopyTree(step)));
    if (!CasIsZero(b)) result = CasSub(result, CasMul(CasCopyTree(ratio), CasCopyTree(step)));
    CasFreeTree(ratio);
    CasFreeTree(step);
  }
  CasFreeTree(a);
  CasFreeTree(b);
  return result;
}

// sqrt(N/D) with N = a·x + b, D = c·x + d (both degree 1): the closed form of
// the table; null when the shape does not fit.
CasNode* SqrtOfLinearQuotient(const CasNode* power, const CasNode* n, const CasNode* dn, const CasNode* var) {
  // With P = a·x+b and Q = c·x+d the result equals sqrt(P·Q)/c − (a·d−b·c)/(2c)·J, where J is the
  // integral of 1/sqrt(P·Q). J is a logarithm when a·c is positive and an inverse trigonometric
  // function when it is negative. The arguments are only read.
  CasNode *a, *b, *c, *d;
  if (!CasReadLinear(n, var, &a, &b)) return nullptr;
  if (!CasReadLinear(dn, var, &c, &d)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return nullptr;
  }
  auto K = [](const CasNode* t) { return CasCopyTree(t); };
  CasNode* P = CasCopyTree(n);
  CasNode* Q = CasCopyTree(dn);
  CasNode* ac = CasMul(K(a), K(c));
  // The choice goes by the written sign of a·c, so a symbolic product without a leading minus
  // takes the logarithm.
  const bool s = CasHasLeadingMinus(ac) != 0;
  CasNode* L;
  CasNode* S;
  CasNode* mid = CasAdd(CasMul(K(a), K(d)), CasMul(K(b), K(c)));  // a·d + b·c
  if (!s) {
    S = CasMul(Sqrt(CasMul(K(P), K(Q))), Sqrt(K(ac)));
    // This is 2ac·x + (ad+bc) + 2·sqrt(ac)·sqrt(P·Q). The later division by 2·sqrt(ac) changes the
    // logarithm by a constant only.
    CasNode* inner = CasAdd(CasAdd(CasMul(CasMul(CasIntTwo(), K(ac)), K(var)), K(mid)), CasMul(CasIntTwo(), K(S)));
    L = Unary(kOpLn, CasDiv(CasDiv(inner, CasIntTwo()), Sqrt(K(ac))));
  } else {
    CasNode* mac = Neg(K(ac));
    S = CasMul(Sqrt(CasMul(K(P), K(Q))), Sqrt(K(mac)));
    CasNode* w = CasMul(CasSub(Neg(CasMul(CasMul(CasIntTwo(), K(ac)), K(var))), K(mid)), Sqrt(K(mac)));
    CasNode* v = CasDiv(CasDiv(K(w), CasIntTwo()),
                        CasMul(K(mac), Sqrt(CasEvaluateExpanded(CasMul(K(P), K(Q))))));
    // arcsin(w) equals arctan(w/sqrt(1−w²)), so the shorter arcsin(w) may replace arctan(v) only
    // when that quotient simplifies to v. Whichever of w and v is not moved into L has to be
    // freed.
    CasNode* test = CasSimplify(CasSub(CasDiv(K(w), Sqrt(OneMinusSquare(w))), K(v)));
    if (CasIsZero(test)) {
      L = Unary(kOpArcSin, w);
      CasFreeTree(v);
    } else {
      L = Unary(kOpArcTan, v);
      CasFreeTree(w);
    }
    CasFreeTree(test);
    CasFreeTree(mac);
  }
  CasNode* adbc = CasSub(CasMul(K(a), K(d)), CasMul(K(b), K(c)));
  CasNode* top = CasSub(CasMul(adbc, L), CasMul(CasIntTwo(), K(S)));
  // Here power·Q stands for sqrt(P·Q). For sqrt((1+x)/(1−x)): ad−bc = 2, S = sqrt(1−x²), c = −1
  // and L = arctan(x/S), so −1/2·S·(2L−2S)/(−S) gives L − S. Q and S are moved into the result and
  // must not be freed below.
  CasNode* result = CasMul(CasMul(CasMul(CasMinusHalf(), K(power)), Q), CasDiv(top, CasMul(S, K(c))));
  CasFreeTree(P);
  CasFreeTree(mid);
  CasFreeTree(ac);
  CasFreeTree(a);
  CasFreeTree(b);
  CasFreeTree(c);
  CasFreeTree(d);
  return CasSimplify(result);
}

}  // namespace

// Only reads h; returns null when the argument of the step is not linear in var.
CasNode* CasIntegrateHeavisideOfLinear(const CasNode* h, const CasNode* var) { return HeavisideForm(h, var, true); }

// Consumes expr and returns the part that could be integrated, leaving the remainder in *rest. A
// sum may be split between the two, so a nonzero result alone does not mean that the integration
// is complete.
CasNode* CasIntegrateByTable(CasNode* expr, const CasNode* var, CasNode** rest) {
  if (expr == nullptr) {
    *rest = nullptr;
    return CasIntZero();
  }
  // Expanding first turns a product such as 3·(x + cos(x)) into a sum whose terms hold one
  // dependent factor each, which is what the term rule can handle.
  if (expr->opcode == kOpProduct) expr = CasEvaluateExpanded(expr);
  if (expr->opcode == kOpSum) {
    CasNode* sum = nullptr;
    CasNode* left = nullptr;
    while (expr->count > 0) {
      CasBreakCheck();
      CasNode* r = nullptr;
      CasNode* f = CasIntegrateTableTerm(CasPopFirstArg(expr), var, &r);
      // Zero parts are dropped on both sides, so that a sum with nothing integrated returns a
      // plain 0 and one with nothing left sets *rest to a plain 0.
      if (CasIsIntegerEqual(f, 0)) {
        CasFreeTree(f);
      } else {
        sum = CasAddOrNull(sum, f);
      }
      if (r != nullptr && CasIsIntegerEqual(r, 0)) {
        CasFreeTree(r);
      } else if (r != nullptr) {
        left = CasAddOrNull(left, r);
      }
    }
    CasFreeTree(expr);
    *rest = left != nullptr ? left : CasIntZero();
    return sum != nullptr ? sum : CasIntZero();
  }
  if (CasTryIntegrateDelta(&expr, rest, var)) return expr;
  if (expr->opcode == kOpHeaviside && expr->count == 1) {
    if (CasNode* f = HeavisideForm(expr, var, true)) {
      CasFreeTree(expr);
      return Done(f, rest);
    }
  }
  return CasIntegrateTableTerm(expr, var, rest);
}

CasNode* CasIntegrateTableTerm(CasNode* term, const CasNode* var, CasNode** rest) {
  if (term == nullptr) {
    *rest = nullptr;
    return CasIntZero();
  }
  // Must come before the rules by opcode: a constant term such as sin(y) would otherwise be looked
  // up as a function of the variable.
  if (!CasHoldsVar(term, var)) return Done(CasMul(term, CasCopyTree(var)), rest);
  if (CasTryIntegrateDelta(&term, rest, var)) return term;
  // The sign of the slope is not tested here, so heaviside(−2x+6) becomes (x−3)·heaviside(−2x+6).
  // That differs from the form with the tested sign by the constant 3.
  if (CasGetRealRules() != 0 && term->opcode == kOpHeaviside && term->count == 1) {
    if (CasNode* f = HeavisideForm(term, var, false)) {
      CasFreeTree(term);
      return Done(f, rest);
    }
  }
  if (term->opcode != kOpProduct) return CasIntegrateKernelOfLinear(term, var, rest);
  int holding = 0;
  int at = -1;
  // Stops at the second dependent factor, because a product like x·sin(x) goes back whole through
  // rest. Otherwise at holds the original position of the single dependent factor.
  for (uint32_t i = 0; i < term->count && holding < 2; ++i) {
    if (CasHoldsVar(CasGetArg(term, i), var)) {
      ++holding;
      at = static_cast<int>(i);
    }
  }
  if (holding == 0) return Done(CasMul(term, CasCopyTree(var)), rest);
  if (holding >= 2) return Leave(term, rest);
  CasNode* k = CasNewNode(kOpProduct, 0);
  CasNode* f = nullptr;
  int i = 0;
  while (term->count > 0) {
    CasNode* factor = CasPopFirstArg(term);
    // Popping shifts the remaining arguments, so i counts the original positions to match at. For
    // 3·y·cos(2x), f becomes cos(2x) and k collects 3·y.
    if (i++ == at) {
      f = factor;
    } else {
      CasAppendArg(k, factor);
    }
  }
  CasFreeTree(term);
  k = CasEvaluate(CasCollapseOperands(k));
  CasNode* r = nullptr;
  CasNode* result = CasIntegrateKernelOfLinear(f, var, &r);
  *rest = CasIsIntegerEqual(r, 0) ? r : CasMul(CasCopyTree(k), r);
  return CasIsIntegerEqual(result, 0) ? (CasFreeTree(k), result) : CasMul(k, result);
}

// Consumes f. Leaves are integrated directly and powers have their own rules; the table is
// consulted for functions of one argument.
CasNode* CasIntegrateKernelOfLinear(CasNode* f, const CasNode* var, CasNode** rest) {
  if (f->opcode < kCasFirstOperator) {
    if (CasTreesEqual(f, var)) {
      CasFreeTree(f);
      return Done(CasDiv(CasPow(CasCopyTree(var), CasIntTwo()), CasIntTwo()), rest);
    }
    return Done(CasMul(f, CasCopyTree(var)), rest);
  }
  if (f->opcode == kOpPower) return CasIntegratePowerForm(f, var, rest);
  if (f->count != 1) return Leave(f, rest);
  CasNode* u = CasGetArg(f, 0);
  if (f->opcode == kOpAbs && (u->opcode == kOpSin || u->opcode == kOpCos) && u->count == 1) {
    CasNode* r = nullptr;
    // The inner sine or cosine must integrate without a remainder, otherwise the abs term is
    // returned unchanged.
    CasNode* integral = CasIntegrateExpr(CasCopyTree(u), var, '0', &r);
    const bool whole = r != nullptr && CasIsZero(r);
    if (r != nullptr) CasFreeTree(r);
    if (!whole) {
      if (integral != nullptr) CasFreeTree(integral);
      return Leave(f, rest);
    }
    // Reuses the node by turning abs(u) into signum(u): abs(sin(x)) gives −cos(x)·signum(sin(x)).
    // This holds between the zeros of u but jumps at them, from 1 to −1 at x = π, so a definite
    // integral has to be split there.
    f->opcode = kOpSignum;
    return Done(CasMul(integral, f), rest);
  }
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (!CasReadLinear(u, var, &a, &b)) return Leave(f, rest);
  // The shift b is not needed, as the table works in u itself and only the slope enters
  // afterwards: cos(2x+3) gives sin(2x+3)/2.
  CasFreeTree(b);
  CasNode* form = nullptr;
  if (f->opcode == kOpDelta) {
    uint32_t ok = 0;
    form = CasIntegrateDelta(CasCopyTree(f), var, &ok);
    if (!ok) {
      if (form != nullptr) CasFreeTree(form);
      form = nullptr;
    }
  } else {
    form = LinearKernelForm(f, u);
  }
  if (form == nullptr) {
    CasFreeTree(a);
    return Leave(f, rest);
  }
  // u points into f, so f may be freed only after the form has been built from copies.
  CasFreeTree(f);
  if (CasIsIntegerEqual(a, 1)) {
    CasFreeTree(a);
  } else {
    form = CasDiv(form, a);
  }
  return Done(form, rest);
}

CasNode* CasIntegratePowerForm(CasNode* power, const CasNode* var, CasNode** rest) {
  if (power->count != 2) return Leave(power, rest);
  CasNode* u = CasGetArg(power, 0);
  CasNode* n = CasGetArg(power, 1);
  if ((u->opcode == kOpSin || u->opcode == kOpCos) && u->count == 1 && CasIsNegIntegerEqual(n, 2) &&
      CasHoldsVar(power, var))
    return CasIntegrateReciprocalTrigSquare(power, var, rest);
  const bool uHolds = CasHoldsVar(u, var);
  // Handles 1/sqrt(c + w) with w proportional to an exponential. With s = sqrt(c+w) and d = w'/w,
  // the integrand becomes 2/(d·(s²−c)) ds, so the sign of c decides the form.
  if (uHolds && CasTreeHasOpcode(u, kOpEuler) && CasIsMinusOneHalf(n)) {
    CasNode* sum = CasEvaluateExpanded(CasCopyTree(u));
    CasNode* result = nullptr;
    if (sum->opcode == kOpSum && sum->count == 2) {
      CasNode* t0 = CasGetArg(sum, 0);
      CasNode* t1 = CasGetArg(sum, 1);
      // If both terms hold the variable, c is t0 and the test of the sign below rejects the pair.
      const CasNode* c = CasHoldsVar(t0, var) ? t1 : t0;
      const CasNode* w = c == t0 ? t1 : t0;
      CasNode* d = CasNormalizeQuotient(CasDiv(CasDerivative(CasCopyTree(w), var), CasCopyTree(w)));
      // c and d must be free of any kOpVariable node. A d that still varies means that w is not a
      // plain exponential; the sign then counts as 0 and no form is built.
      const int sign = !CasHoldsVar(c, var) && !CasTreeHasOpcode(c, kOpVariable) && !CasTreeHasOpcode(d, kOpVariable)
                           ? CasSign(c)
                           : 0;
      if (sign == 1) {
        CasNode* root = Sqrt(CasCopyTree(c));
        CasNode* arg = CasDiv(Sqrt(CasCopyTree(u)), CasCopyTree(root));
        result = CasDiv(CasMul(CasIntMinusTwo(), Unary(kOpArcTanh, arg)), CasMul(CasCopyTree(d), root));
      } else if (sign == 2) {
        // For 1/sqrt(e^(2x)−1): c = −1, d = 2 and root = 1, so the result is
        // 2·arctan(sqrt(e^(2x)−1))/2.
        CasNode* root = Sqrt(Neg(CasCopyTree(c)));
        CasNode* arg = CasDiv(Sqrt(CasCopyTree(u)), CasCopyTree(root));
        result = CasDiv(CasMul(CasIntTwo(), Unary(kOpArcTan, arg)), CasMul(CasCopyTree(d), root));
      }
      CasFreeTree(d);
    }
    CasFreeTree(sum);
    // An integrand that entered this branch ends here; the quotient forms below are not tried for
    // it.
    if (result == nullptr) return Leave(power, rest);
    CasFreeTree(power);
    return Done(result, rest);
  }
  // u^(-1/2) is read as (1/u)^(1/2) for the quotient forms.
  CasNode* base = CasCopyTree(u);
  if (uHolds && CasIsMinusOneHalf(n)) base = CasPow(base, CasIntMinusOne());
  if (uHolds && (CasIsOneHalf(n) || CasIsMinusOneHalf(n))) {
    CasNode* num = nullptr;
    CasNode* den = nullptr;
    CasSplitFraction(CasToCommonDenominator(CasCopyTree(base)), &num, &den);
    // A missing numerator or denominator counts as 1, so the test on den below separates true
    // quotients from whole expressions.
    if (num == nullptr) num = CasIntOne();
    if (den == nullptr) den = CasIntOne();
    CasNode* result = nullptr;
    if (num != nullptr && den != nullptr) {
      if (!CasIsOne(den)) {
        CasNode* whole = CasPow(CasCopyTree(base), CasHalf());
        result = SqrtOfLinearQuotient(whole, num, den, var);
        CasFreeTree(whole);
      } else if (var->opcode == kOpVariable) {
        CasNode* tan2 = CasAdd(CasPow(Unary(kOpTan, CasCopyTree(var)), CasIntTwo()), CasIntOne());
        // sqrt(tan(x)²+1) integrates to arcsinh(tan(x)), since the derivative
        // sec(x)²/sqrt(1+tan(x)²) is that root again. The match is exact, so only the bare
        // variable is accepted as the argument of tan.
        if (CasTreesEqual(num, tan2)) result = Unary(kOpArcSinh, Unary(kOpTan, CasCopyTree(var)));
        CasFreeTree(tan2);
      }
    }
    if (num != nullptr) CasFreeTree(num);
    if (den != nullptr) CasFreeTree(den);
    // A result word is discarded like a missing result, and the rules further down still get their
    // turn.
    if (result != nullptr && result->opcode != kOpResultWord) {
      CasFreeTree(base);
      CasFreeTree(power);
      return Done(result, rest);
    }
    if (result != nullptr) CasFreeTree(result);
  }
  CasFreeTree(base);
  if (RealRulesByMode() && CasIsMinusOne(n) && u->opcode == kOpAbs && u->count == 1) {
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    CasNode* p = CasGetArg(u, 0);
    if (CasReadLinear(p, var, &a, &b)) {
      CasFreeTree(b);
      // In Real mode 1/abs(2x−4) gives ln(abs(2x−4))·signum(2x−4)/2; signum supplies the sign
      // change left of x = 2.
      CasNode* result = CasEvaluate(CasDiv(CasMul(LnOfMode(CasCopyTree(p)), Unary(kOpSignum, CasCopyTree(p))), a));
      CasFreeTree(power);
      return Done(result, rest);
    }
  }
  if (!uHolds) {
    CasNode* k = nullptr;
    CasNode* m = nullptr;
    if (CasReadLinear(n, var, &k, &m)) {
      CasFreeTree(m);
      // The logarithm is built before power moves into the quotient, because u lies inside power.
      // Example: 2^(3x+1) gives 2^(3x+1)/(3·ln(2)).
      CasNode* ln = CasApplyUnary(kOpLn, CasCopyTree(u));
      return Done(CasDiv(power, CasMul(k, ln)), rest);
    }
  }
  // Powers of the variable itself, such as x^3, match none of the rules above and go back through
  // rest.
  return Leave(power, rest);
}

CasNode* CasIntegrateReciprocalTrigSquare(CasNode* power, const CasNode* var, CasNode** rest) {
  CasNode* u = CasGetArg(power, 0);
  CasNode* p = CasGetArg(u, 0);
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  // The linear read serves only as a test here; the divisor comes from the derivative of p, which
  // is the same slope.
  if (!CasReadLinear(p, var, &a, &b)) return Leave(power, rest);
  CasFreeTree(a);
  CasFreeTree(b);
  CasNode* d = CasDerivative(CasCopyTree(p), var);
  // 1/cos(p)² gives tan(p) and 1/sin(p)² gives −1/tan(p), so 1/sin(3x)² ends as −1/tan(3x) divided
  // by 3. Both copy p before power, which contains it, is freed.
  CasNode* result = u->opcode == kOpCos ? Unary(kOpTan, CasCopyTree(p))
                                        : Neg(CasPow(Unary(kOpTan, CasCopyTree(p)), CasIntMinusOne()));
  CasFreeTree(power);
  if (CasIsOne(d)) {
    CasFreeTree(d);
  } else {
    result = CasDiv(result, d);
  }
  return Done(result, rest);
}

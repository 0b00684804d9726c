// Integration by substitution: a subexpression u of the integrand f is
// sought such that f/u′, written with a new variable t for u, no longer
// depends on the integration variable; the new integrand is integrated in t
// with the next marker and u is put back for t.
#include <cstdio>

#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/gcd/polynomial_gcd.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/gcd/square_free.h"

namespace {

// Turns an integrand in x into one in a new variable t by trying its subexpressions as t, and
// integrates the simpler form. CasIntegrateBySubstitution picks an unused name for t, collects the
// candidates, and lets CasTrySubstitutionCandidates find one whose quotient by its derivative
// loses x. The new integrand goes through the general integration with the next marker, which
// bounds the nesting and keeps the names apart, and then the candidate is put back for t. Attempts
// go through a rewrite memo. g_substitutionFlag is shared between them and waives the size limit
// on a rewritten integrand. A marker node without arguments means that an attempt failed.
constexpr int32_t kMaxNodes = 285;
// Above this size the rewritten integrand is tested as it stands, without being brought to a
// common denominator.
constexpr int32_t kCommonDenominatorNodes = 550;
constexpr int32_t kSimplestFormNodes = 148;

// While nonzero, a rewritten integrand may grow beyond its old size and roots of low degree are
// solved for x. It outlives a single attempt: a run with marker '0' clears it, and so can the
// attempt with the root of a binomial.
uint8_t g_substitutionFlag = 0;

bool IsFail(const CasNode* t) { return t != nullptr && t->opcode == kOpMarker && t->count == 0; }
// A node of its own is needed for failure, since null already means "none" for the optional trees
// here.
CasNode* FailNode() { return CasNewNode(kOpMarker, 0); }
bool IsZeroInt(const CasNode* t) { return t != nullptr && CasIsIntegerEqual(t, 0); }
bool IsLeaf(const CasNode* t) { return t->opcode < kCasFirstOperator || t->count == 0; }
bool IsPower(const CasNode* t) { return t->opcode == kOpPower && t->count == 2; }
bool IsUnary(const CasNode* t, uint8_t op) { return t->opcode == op && t->count == 1; }

// The work of CasTrySubstitution, which answers from the rewrite memo when
// it can.
CasNode* TrySubstitution(CasNode* g, const CasNode* u, const CasNode* x, const CasNode* t, CasNode** newU);
bool IsSinCos(const CasNode* t) { return IsUnary(t, kOpSin) || IsUnary(t, kOpCos); }

// Whether x occurs in t outside every sin, cos and tan: a tree with such an
// occurrence (x·sin(x), e^(-x^2)·cos(x), atan(x)·sin(x)) is no function of
// sines and cosines alone. The rewritings in u = sin(v), cos(v) or their
// cubes replace u, its powers and cos(v)^2 or sin(v)^2, never such an x:
// when the integrand holds one and the derivative of u none (v linear), the
// quotient keeps it and the candidate cannot pass.
bool HoldsVarOutsideTrig(const CasNode* t, const CasNode* x) {
  if (CasTreesEqual(t, x)) return true;
  if (t->opcode < kCasFirstOperator || t->opcode == kOpSin || t->opcode == kOpCos || t->opcode == kOpTan) return false;
  CasDepthGuard guard;
  for (uint32_t i = 0; i < t->count; ++i)
    if (HoldsVarOutsideTrig(CasArgOf(t, i), x)) return true;
  return false;
}
const CasNode* Arg0(const CasNode* t) { return CasArgOf(t, 0); }
const CasNode* Arg1(const CasNode* t) { return CasArgOf(t, 1); }
bool IsFraction(const CasNode* t) { return t->opcode == kOpFraction; }

// The list kept in canonical order without duplicates; consumes item.
void InsertSorted(CasNode* list, CasNode* item) {
  uint32_t i = 0;
  for (; i < list->count; ++i) {
    const int c = CasCompareTrees(item, CasArgOf(list, i));
    if (c == 0) {
      CasFreeTree(item);
      return;
    }
    if (c < 0) break;
  }
  CasNode* rebuilt = CasNewNode(kOpList, 0);
  for (uint32_t j = 0; j < i; ++j) CasAppendArg(rebuilt, CasPopFirstArg(list));
  CasAppendArg(rebuilt, item);
  while (list->count > 0) CasAppendArg(rebuilt, CasPopFirstArg(list));
  while (rebuilt->count > 0) CasAppendArg(list, CasPopFirstArg(rebuilt));
  CasFreeTree(rebuilt);
}

// Equal up to a leading numeric coefficient.
bool EqualIgnoringCoefficient(const CasNode* a, const CasNode* b) {
  CasNode* ca = CasCopyTree(a);
  CasNode* cb = CasCopyTree(b);
  if (ca->opcode == kOpProduct) {
    CasNode* k = CasSplitCoefficient(&ca);
    if (k != nullptr) CasFreeTree(k);
  }
  if (cb->opcode == kOpProduct) {
    CasNode* k = CasSplitCoefficient(&cb);
    if (k != nullptr) CasFreeTree(k);
  }
  const bool eq = ca != nullptr && cb != nullptr && CasTreesEqual(ca, cb);
  if (ca != nullptr) CasFreeTree(ca);
  if (cb != nullptr) CasFreeTree(cb);
  return eq;
}

// The other function of sin(w) or cos(w).
CasNode* OtherTrig(const CasNode* u) {
  return CasNewUnary(u->opcode == kOpSin ? kOpCos : kOpSin, CasCopyTree(Arg0(u)));
}

bool IsIntegerValue(const CasNode* t, int32_t v) { return t->opcode == kOpInteger && CasIsIntegerEqual(t, v); }

bool ListHolds(const CasNode* list, uint8_t op) {
  for (uint32_t i = 0; i < list->count; ++i)
    if (CasArgOf(list, i)->opcode == op) return true;
  return false;
}

}  // namespace

uint8_t CasIntegrateSubstitutionFlag() { return g_substitutionFlag; }

int CasIsIntegerThree(const CasNode* n) { return IsIntegerValue(n, 3); }

// An answer of 0 means "not shown", not "negative or zero". Sums and products need each of their
// parts to pass, and which powers pass depends on whether the mode is real or complex.
int CasIsProvablyPositive(const CasNode* e) {
  CasDepthGuard guard;
  const bool real = CasComplexModeFlag() == 0;
  if (CasIsNumber(e)) return CasSign(e) == 1;
  if (e->opcode == kOpVariable) return (CasVariableAttributes(e) & kCasVarPositive) != 0;
  if (e->opcode == kOpPi || e->opcode == kOpEuler || e->opcode == kOpAbs) return 1;
  if (e->opcode == kOpProduct) {
    for (uint32_t i = 0; i < e->count; ++i)
      if (!CasIsProvablyPositive(CasArgOf(e, i))) return 0;
    return 1;
  }
  if (e->opcode == kOpSum) {
    if (e->count == 0 || !CasIsPositive(CasArgOf(e, 0))) return 0;
    for (uint32_t i = 1; i < e->count; ++i)
      if (!CasIsProvablyPositive(CasArgOf(e, i))) return 0;
    return 1;
  }
  if (IsPower(e)) {
    const CasNode* b = Arg0(e);
    const CasNode* n = Arg1(e);
    if (CasIsNumber(n) && CasIsProvablyPositive(b)) return 1;
    if (n->opcode == kOpInteger) {
      // Evenness is read from n/2: 6 gives the integer 3, while 5 gives the fraction 5/2.
      CasNode* half = CasEvaluate(CasDiv(CasCopyTree(n), CasIntTwo()));
      const bool even = half->opcode == kOpInteger;
      CasFreeTree(half);
      if (even) return CasIsNumber(b) ? !CasIsZero(b) : real;
    }
    if (real && IsFraction(n)) {
      // Same test on the denominator of a fractional exponent: for 3/4 it is 4, and 4/2 is an
      // integer.
      CasNode* den = CasApplyUnary(kOpDenominator, CasCopyTree(n));
      CasNode* half = CasEvaluate(CasDiv(den, CasIntTwo()));
      const bool even = half->opcode == kOpInteger;
      CasFreeTree(half);
      if (even) return 1;
    }
    if (real && !CasIsNumber(n) && CasIsProvablyPositive(b)) return 1;
    return 0;
  }
  // Without variables the tree has a numeric value, so its approximation decides, provided that it
  // is real.
  if (!CasTreeHasOpcode(e, kOpVariable)) {
    CasNode* v = CasApproximateTree(CasCopyTree(e));
    const bool pos = CasIsRealNumber(v) && CasSign(v) == 1;
    CasFreeTree(v);
    return pos;
  }
  return 0;
}

// Finds q with e = k^q for two powers of one base: for k = 2^x and e = 2^(3·x) the ratio is 3, so
// e can be written t^3. The base must be free of x unless it is a sine or cosine. A fractional
// ratio is refused, as for k = 2^(2·x) and e = 2^x. *ratio belongs to the caller on success and is
// null otherwise.
int CasPowerRatioInNewVariable(const CasNode* k, const CasNode* e, const CasNode* x, CasNode** ratio) {
  *ratio = nullptr;
  if (!IsPower(k) || !IsPower(e) || CasCompareTrees(Arg0(k), Arg0(e)) != 0) return 0;
  const CasNode* b = Arg0(k);
  if (!IsSinCos(b) && CasHoldsVar(b, x)) return 0;
  CasNode* q = CasEvaluate(CasDiv(CasCopyTree(Arg1(e)), CasCopyTree(Arg1(k))));
  if (CasHoldsVar(q, x) || IsFraction(q) || CasIsZero(q)) {
    CasFreeTree(q);
    return 0;
  }
  *ratio = q;
  return 1;
}

// Replaces what it can of k in *e by n and answers whether anything changed. The rules run from
// the exact match to weaker relations, and the children are visited last. A changed tree may still
// hold x and is not evaluated as a whole, so callers evaluate it and test for x themselves. k and
// n are only read.
int CasRewriteInNewVariable(const CasNode* x, const CasNode* k, const CasNode* n, CasNode** e) {
  CasDepthGuard guard;
  CasNode* cur = *e;
  if (CasTreesEqual(cur, k)) {
    CasFreeTree(cur);
    *e = CasCopyTree(n);
    return 1;
  }
  const bool real = CasComplexModeFlag() == 0;
  // In real mode ln(w) is also taken for the kernel ln(abs(w)), since the two agree wherever ln(w)
  // is real.
  if (real && k->count == 1 && cur->count == 1 && k->opcode == cur->opcode &&
      (k->opcode == kOpLn || k->opcode == kOpLog) && IsUnary(Arg0(k), kOpAbs) &&
      CasTreesEqual(Arg0(Arg0(k)), Arg0(cur))) {
    CasFreeTree(cur);
    *e = CasCopyTree(n);
    return 1;
  }
  if (IsPower(k) && IsPower(cur)) {
    CasNode* q = nullptr;
    if (CasPowerRatioInNewVariable(k, cur, x, &q)) {
      CasFreeTree(cur);
      *e = CasPow(CasCopyTree(n), q);
      return 1;
    }
    if (CasTreesEqual(Arg0(k), Arg0(cur))) {
      // The ratio rule above refuses bases that hold x; here such a base is accepted when the
      // exponents differ by an integer factor: with k = (x + 1)^(1/2), the power (x + 1)^(3/2)
      // becomes t^3.
      q = CasEvaluate(CasDiv(CasCopyTree(Arg1(cur)), CasCopyTree(Arg1(k))));
      if (q->opcode == kOpInteger && CasSign(q) != 2) {
        CasFreeTree(cur);
        *e = CasPow(CasCopyTree(n), q);
        return 1;
      }
      // In complex mode an integer ratio that was not accepted ends the search in this power; in
      // real mode the later rules still get their turn.
      const bool stop = q->opcode == kOpInteger && !real;
      CasFreeTree(q);
      if (stop) return 0;
    }
  }
  if (CasIsNumber(cur)) return 0;
  {
    // Catches a subtree that holds the inverse of k: for k = ln(x) and 1/ln(x) the product is 1,
    // so the subtree is 1/t.
    CasNode* m = CasMul(CasCopyTree(k), CasCopyTree(cur));
    if ((IsLeaf(m) && !CasTreesEqual(m, k)) || CasIsNumber(m)) {
      CasFreeTree(cur);
      *e = CasDiv(m, CasCopyTree(n));
      return 1;
    }
    // A product smaller than the subtree shows that k cancelled something. What is left of k is
    // replaced too, and the result is used only if x is then gone.
    if (CasTreeSize(m) < CasTreeSize(cur)) {
      CasReplaceSubtree(&m, k, n);
      m = CasEvaluate(m);
      if (!CasHoldsVar(m, x)) {
        CasFreeTree(cur);
        *e = CasDiv(m, CasCopyTree(n));
        return 1;
      }
    }
    CasFreeTree(m);
  }
  if (IsPower(k)) {
    const CasNode* kb = Arg0(k);
    const CasNode* ke = Arg1(k);
    // With t = x^p the variable itself is t^(1/p): for k = x^3, x becomes t^(1/3).
    if (cur->opcode == kOpVariable && CasTreesEqual(cur, kb)) {
      CasFreeTree(cur);
      *e = CasPow(CasCopyTree(n), CasDiv(CasIntOne(), CasCopyTree(ke)));
      return 1;
    }
    // Equal roots were matched above, so these are two different ones. The second is left whole,
    // as solving for x inside it would only nest one root in another.
    if (IsPower(cur) && CasIsOneHalf(ke) && CasIsOneHalf(Arg1(cur))) return 0;
    // For t = (a·x + b)^(1/2) the variable is (t^2 − b)/a: with k = (2·x + 3)^(1/2), x becomes
    // (t^2 − 3)/2.
    if (CasIsOneHalf(ke) && cur->opcode == kOpVariable && CasDegree(kb, cur) == 1) {
      CasNode* a = nullptr;
      CasNode* b = nullptr;
      if (CasReadLinear(kb, cur, &a, &b)) {
        CasFreeTree(cur);
        *e = CasDiv(CasSub(CasPow(CasCopyTree(n), CasIntTwo()), b), a);
        return 1;
      }
    }
  }
  // The argument of the kernel is recovered with the inverse function: for t = asin(x), x becomes
  // sin(t).
  if ((IsUnary(k, kOpArcSin) || IsUnary(k, kOpArcCos)) && CasTreesEqual(Arg0(k), cur)) {
    CasFreeTree(cur);
    *e = CasNewUnary(k->opcode == kOpArcSin ? kOpSin : kOpCos, CasCopyTree(n));
    return 1;
  }
  if (IsLeaf(cur)) return 0;
  int changed = 0;
  for (uint32_t i = 0; i < cur->count; ++i) {
    // Each child is rewritten as a copy and put in place only on a change; the old child is freed
    // after its slot has been taken over.
    CasNode* a = CasCopyTree(CasArgOf(cur, i));
    if (CasRewriteInNewVariable(x, k, n, &a)) {
      CasNode* old = CasArgOf(cur, i);
      CasSetArg(cur, i, a);
      CasFreeTree(old);
      changed = 1;
    } else {
      CasFreeTree(a);
    }
  }
  return changed;
}

// Uses cos(w)^2 = 1/(1 + tan(w)^2) for the cosines left beside t = tan(w): cos(w)^4 becomes (1 +
// t^2)^(−2) and cos(w)^(−2) becomes 1 + t^2. Odd powers and cosines of another argument stay, so x
// may remain. Consumes e and returns the evaluated tree.
CasNode* CasRewriteCosPowersByTan(CasNode* e, const CasNode* tanKernel, const CasNode* t) {
  CasDepthGuard guard;
  if (IsPower(e) && IsUnary(Arg0(e), kOpCos) && CasTreesEqual(Arg0(Arg0(e)), Arg0(tanKernel)) &&
      Arg1(e)->opcode == kOpInteger) {
    CasNode* half = CasEvaluate(CasDiv(CasCopyTree(Arg1(e)), CasIntTwo()));
    if (half->opcode == kOpInteger) {
      CasFreeTree(e);
      return CasPow(CasAdd(CasIntOne(), CasPow(CasCopyTree(t), CasIntTwo())), CasMul(CasIntMinusOne(), half));
    }
    CasFreeTree(half);
  }
  if (IsLeaf(e)) return e;
  for (uint32_t i = 0; i < e->count; ++i) {
    CasNode* old = CasArgOf(e, i);
    CasSetArg(e, i, CasRewriteCosPowersByTan(CasCopyTree(old), tanKernel, t));
    CasFreeTree(old);
  }
  return CasEvaluate(e);
}

// Adds the functions and non-integer powers in e that hold x, inner ones included. Sums, products
// and integer powers are only searched: x^2·sin(x^2) yields sin(x^2) and cos(x^2) but not x^2,
// which CasTrySubstitutionCandidates can still reach as the argument of either.
void CasCollectSubstitutionCandidates(const CasNode* e, const CasNode* x, CasNode* list) {
  CasDepthGuard guard;
  if (IsLeaf(e)) return;
  if (e->opcode == kOpSum || e->opcode == kOpProduct) {
    for (uint32_t i = 0; i < e->count; ++i) CasCollectSubstitutionCandidates(CasArgOf(e, i), x, list);
    return;
  }
  if (IsPower(e) && Arg1(e)->opcode == kOpInteger) {
    CasCollectSubstitutionCandidates(Arg0(e), x, list);
    return;
  }
  const bool searched = (e->opcode == kOpPower || (e->opcode >= kOpSignum && e->opcode <= kOpArcTanh));
  if (!searched || !CasHoldsVar(e, x)) return;
  if (e->count == 1) {
    CasCollectSubstitutionCandidates(Arg0(e), x, list);
  } else if (IsPower(e)) {
    // Of a power that is itself a candidate the exponent is searched, not the base.
    CasCollectSubstitutionCandidates(Arg1(e), x, list);
  }
  // The inside of an abs has been searched by now, but the abs is not offered as a new variable.
  if (e->opcode == kOpAbs) return;
  InsertSorted(list, CasCopyTree(e));
  if (IsSinCos(e)) {
    // The partner is offered even where it does not occur: cos(x)^3 needs t = sin(x), which gives
    // 1 − t^2.
    InsertSorted(list, OtherTrig(e));
    // For the plain argument x the cube and the reciprocal are offered as well.
    if (CasTreesEqual(Arg0(e), x)) {
      const CasNode* s = e;
      CasNode* base = CasCopyTree(s);
      InsertSorted(list, CasNewBinary(kOpPower, CasCopyTree(base), CasIntThree()));
      InsertSorted(list, CasNewBinary(kOpPower, base, CasIntMinusOne()));
    }
  }
}

// Two roots of one base can become integer powers of a common root: x^(1/2) and x^(1/3) are t^3
// and t^2 for t = x^(1/6). Applies in complex mode and consumes the list.
CasNode* CasAddCommonRootCandidates(CasNode* list) {
  if (CasComplexModeFlag() == 0 || list->count < 2) return list;
  CasNode* found = CasNewNode(kOpList, 0);
  for (uint32_t i = 0; i < list->count; ++i) {
    const CasNode* a = CasArgOf(list, i);
    if (!IsPower(a)) continue;
    for (uint32_t j = i + 1; j < list->count; ++j) {
      const CasNode* b = CasArgOf(list, j);
      if (!IsPower(b) || !CasTreesEqual(Arg0(a), Arg0(b))) continue;
      CasNode* g = CasReleaseHeld(CasGcd(CasHoldForGcd(CasCopyTree(Arg1(a))), CasHoldForGcd(CasCopyTree(Arg1(b)))));
      // An integer gcd of 1 would offer the bare base, which is no root to gain from.
      if ((g->opcode == kOpInteger && !CasIsOne(g)) || IsFraction(g)) {
        CasAppendArg(found, CasPow(CasCopyTree(Arg0(a)), g));
      } else {
        CasFreeTree(g);
      }
    }
  }
  while (list->count > 0) CasAppendArg(found, CasPopFirstArg(list));
  CasFreeTree(list);
  return found;
}

// Consumes g whether the answer comes from the memo or is worked out. The key holds all four
// trees, as the answer depends on each of them; failures are kept too. A non-null *newU replaces u
// as the expression that t stands for.
CasNode* CasTrySubstitution(CasNode* g, const CasNode* u, const CasNode* x, const CasNode* t, CasNode** newU) {
  CasRewriteMemoCall memo(CasRewriteKind::kSubstitution, {g, u, x, t});
  if (memo.Found()) {
    CasFreeTree(g);
    *newU = memo.Answer(1);
    return memo.Answer(0);
  }
  CasNode* h = TrySubstitution(g, u, x, t, newU);
  memo.Keep({h, *newU});
  return h;
}

namespace {

CasNode* TrySubstitution(CasNode* g, const CasNode* u, const CasNode* x, const CasNode* t, CasNode** newU) {
  // Measured first, because g is consumed by the division and the size limit at the end compares
  // with the original.
  const int32_t s0 = CasTreeSize(g);
  *newU = nullptr;
  // For the inverse root of a two-term sum of even degree n, t = x^(n/2) is tried first: x·(1 −
  // x^4)^(−1/2) becomes (1 − t^2)^(−1/2)/2 with t = x^2. *newU tells the caller that x^(n/2) was
  // used. For n = 2 this would be x itself, so nothing is tried.
  if (IsPower(u) && CasIsMinusOneHalf(Arg1(u)) && Arg0(u)->opcode == kOpSum && Arg0(u)->count == 2) {
    const int32_t n = CasDegree(Arg0(u), x);
    if (n > 1 && n % 2 == 0) {
      CasNode* v = CasPow(CasCopyTree(x), CasNewIntegerFromInt32(n / 2));
      if (!CasTreesEqual(v, x)) {
        CasNode* inner = nullptr;
        CasNode* h = CasTrySubstitution(CasCopyTree(g), v, x, t, &inner);
        if (inner != nullptr) CasFreeTree(inner);
        if (!IsFail(h)) {
          CasFreeTree(g);
          *newU = v;
          return h;
        }
        CasFreeTree(h);
      }
      CasFreeTree(v);
    }
  }
  CasNode* d = CasDerivative(CasCopyTree(u), x);
  // A zero derivative cannot be divided by, and an unresolved one would carry x through all the
  // rewritings.
  if (CasIsZero(d) || CasTreeHasOpcode(d, kOpDiff) || d->opcode == kOpResultWord) {
    CasFreeTree(d);
    CasFreeTree(g);
    return FailNode();
  }
  // Has to be worked out before the division, which consumes both g and d.
  const bool keepsX = (IsSinCos(u) || (IsPower(u) && IsSinCos(Arg0(u)) && CasIsIntegerThree(Arg1(u)))) &&
                     HoldsVarOutsideTrig(g, x) && !HoldsVarOutsideTrig(d, x);
  CasNode* h = CasDiv(g, d);
  if (keepsX) {
    // The rewritings below simplify the quotient whole (5-9 ms for an
    // integrand of 80 nodes) before the test that x is gone.
    CasFreeTree(h);
    return FailNode();
  }
  int changed = 0;
  // For a root of a·x^n + b the equation is solved for x, so that an x anywhere in the quotient
  // can be replaced. With t = (2·x^3 + 1)^(1/2), x becomes ((t^2 − 1)/2)^(1/3); for the exponent
  // −1/2 the inner power is t^(−2).
  if (IsPower(u) && !CasTreesEqual(Arg0(u), x) && (CasIsOneHalf(Arg1(u)) || CasIsMinusOneHalf(Arg1(u))) &&
      (CasDegree(Arg0(u), x) > 2 || g_substitutionFlag != 0)) {
    CasNode* terms = CasPolynomialTerms(CasCopyTree(Arg0(u)), x);
    // Exactly two terms are required, the second of degree 0, and a leading coefficient free of x;
    // otherwise the plain replacement of u is used.
    const bool binomial = terms->opcode == kOpList && terms->count == 2 &&
                          CasIsIntegerEqual(CasArgOf(CasArgOf(terms, 1), 0), 0) &&
                          CasArgOf(CasArgOf(terms, 0), 0)->opcode == kOpInteger &&
                          !CasHoldsVar(CasArgOf(CasArgOf(terms, 0), 1), x);
    if (binomial) {
      CasNode* a = CasCopyTree(CasArgOf(CasArgOf(terms, 0), 1));
      CasNode* nn = CasCopyTree(CasArgOf(CasArgOf(terms, 0), 0));
      CasNode* b = CasCopyTree(CasArgOf(CasArgOf(terms, 1), 1));
      CasNode* big = CasPow(CasDiv(CasSub(CasPow(CasCopyTree(t), CasDiv(CasIntOne(), CasCopyTree(Arg1(u)))), b), a),
                            CasDiv(CasIntOne(), nn));
      changed = CasRewriteInNewVariable(x, x, big, &h);
      CasFreeTree(big);
      g_substitutionFlag = CasTreeHasOpcode(h, kOpAbs) ? 0 : 1;
    } else {
      changed = CasRewriteInNewVariable(x, u, t, &h);
    }
    CasFreeTree(terms);
  } else if (IsSinCos(u)) {
    changed = CasRewriteInNewVariable(x, u, t, &h);
    // Dividing by the derivative often leaves an even power of the partner, which follows from
    // sin^2 + cos^2 = 1. For cos(x)^3 and t = sin(x) the quotient is cos(x)^2, so it becomes 1 −
    // t^2.
    CasNode* o2 = CasNewBinary(kOpPower, OtherTrig(u), CasIntTwo());
    CasNode* repl = CasSub(CasIntOne(), CasPow(CasCopyTree(t), CasIntTwo()));
    changed |= CasRewriteInNewVariable(x, o2, repl, &h);
    CasFreeTree(o2);
    CasFreeTree(repl);
    if (changed) h = CasEvaluate(h);
    if (!CasHoldsVar(h, x)) g_substitutionFlag = 1;
  } else if (IsPower(u) && IsSinCos(Arg0(u)) && CasIsIntegerThree(Arg1(u))) {
    const CasNode* s = Arg0(u);
    CasNode* o = OtherTrig(s);
    // For the cube of s the partner is written as (1 − s^2)^(1/2), so that s is the one
    // trigonometric function left before powers of s^3 are sought.
    CasNode* root = CasPow(CasSub(CasIntOne(), CasPow(CasCopyTree(s), CasIntTwo())), CasHalf());
    CasReplaceSubtree(&h, o, root);
    CasFreeTree(o);
    CasFreeTree(root);
    h = CasEvaluate(h);
    CasNode* num = nullptr;
    CasNode* den = nullptr;
    CasSplitFraction(h, &num, &den);
    if (CasTreeSize(num) < kSimplestFormNodes) num = CasSimplestForm(num);
    // A denominator shown to be positive equals the root of its square, and squaring can clear the
    // roots just put in. Without that knowledge the sign could be lost, so it is only expanded.
    if (CasIsProvablyPositive(den)) {
      den = CasPow(CasSimplestForm(CasEvaluateExpanded(CasPow(den, CasIntTwo()))), CasHalf());
    } else {
      den = CasSimplestForm(CasEvaluateExpanded(den));
    }
    h = CasDiv(num, den);
    changed = CasRewriteInNewVariable(x, u, t, &h);
    if (!CasHoldsVar(h, x)) g_substitutionFlag = 1;
  } else {
    changed = CasRewriteInNewVariable(x, u, t, &h);
  }
  if (changed) h = CasEvaluate(h);
  // t = tan(w) has cos(w)^(−2) in its derivative, so even cosine powers can remain after the
  // replacement.
  if (IsUnary(u, kOpTan)) h = CasRewriteCosPowersByTan(h, u, t);
  if (CasTreeSize(h) < kCommonDenominatorNodes) h = CasToCommonDenominator(h);
  // Losing x is the first condition. The size limit then turns away substitutions that complicate
  // the integrand: from 20 nodes it may grow to 22. The limit is waived by the flag, for powers
  // whose base is free of x, and for tan and tanh.
  const bool accepted = !CasHoldsVar(h, x) && h->opcode != kOpResultWord &&
                        (g_substitutionFlag != 0 || CasTreeSize(h) <= s0 + 2 ||
                         (IsPower(u) && !CasHoldsVar(Arg0(u), x)) || IsUnary(u, kOpTan) || IsUnary(u, kOpTanh));
  if (!accepted) {
    CasFreeTree(h);
    return FailNode();
  }
  return h;
}

}  // namespace

// Tries the candidates in order and stops at the first that works, returning a list of the
// expression for t and the new integrand, or the failure marker. Consumes list and only reads g.
CasNode* CasTrySubstitutionCandidates(CasNode* list, const CasNode* g, const CasNode* x, const CasNode* t) {
  CasBreakCheck();
  CasNode* result = nullptr;
  auto attempt = [&](const CasNode* u) {
    CasNode* newU = nullptr;
    CasNode* h = CasTrySubstitution(CasCopyTree(g), u, x, t, &newU);
    if (IsFail(h)) {
      CasFreeTree(h);
      if (newU != nullptr) CasFreeTree(newU);
      return false;
    }
    result = CasNewNode(kOpList, 0);
    CasAppendArg(result, newU != nullptr ? newU : CasCopyTree(u));
    CasAppendArg(result, h);
    return true;
  };
  for (uint32_t i = 0; i < list->count && result == nullptr; ++i) {
    const CasNode* u = CasArgOf(list, i);
    // The integrand as a whole is no useful t. The first candidate is compared without its
    // coefficient, the others exactly.
    const bool same = i == 0 ? EqualIgnoringCoefficient(u, g) : CasCompareTrees(u, g) == 0;
    if (!same) attempt(u);
  }
  // The second round tries what stands inside the candidates, meaning function arguments and the
  // bases of fractional powers. For x·sin(x^2) both sin(x^2) and cos(x^2) fail, but t = x^2 gives
  // sin(t)/2. An argument that is x itself would merely rename the variable.
  for (uint32_t i = 0; i < list->count && result == nullptr; ++i) {
    const CasNode* u = CasArgOf(list, i);
    const bool operatorNode = (u->opcode >= kCasFirstOperator && u->count == 1 && u->opcode != kOpSum &&
                               u->opcode != kOpProduct) ||
                              (IsPower(u) && IsFraction(Arg1(u)));
    if (!operatorNode || !CasHoldsVar(u, x)) continue;
    const CasNode* inner = Arg0(u);
    if (!CasTreesEqual(inner, x)) attempt(inner);
  }
  CasFreeTree(list);
  return result != nullptr ? result : FailNode();
}

// Replaces the square of a sine by 1 − cos^2, or the reverse, and accepts the result when the
// replaced function is gone altogether. In sin(x)^2·cos(x) the sine disappears; in sin(x)^3 it may
// survive, and then the next candidate is tried.
CasNode* CasEliminateTrigSquare(CasNode* expr, CasNode* list) {
  for (uint32_t i = 0; i < list->count; ++i) {
    const CasNode* c = CasArgOf(list, i);
    if (!IsSinCos(c)) continue;
    CasNode* c2 = CasNewBinary(kOpPower, CasCopyTree(c), CasIntTwo());
    CasNode* repl = CasSub(CasIntOne(), CasPow(OtherTrig(c), CasIntTwo()));
    CasNode* copy = CasCopyTree(expr);
    CasReplaceAndReevaluate(&copy, c2, repl);
    CasFreeTree(c2);
    CasFreeTree(repl);
    if (!CasTreeContains(c, copy)) {
      CasFreeTree(expr);
      CasFreeTree(list);
      return copy;
    }
    CasFreeTree(copy);
  }
  CasFreeTree(list);
  return nullptr;
}

// Returns the integrated part and gives what is left through *rest; a return of zero with the
// integrand in *rest means that no substitution worked. For x·cos(x^2) the new variable stands for
// x^2, the new integrand is cos(t)/2, and sin(t)/2 turns into sin(x^2)/2.
CasNode* CasIntegrateBySubstitution(CasNode* expr, const CasNode* x, char marker, CasNode** rest) {
  CasBreakCheck();
  if (marker > '8') {
    *rest = expr;
    return CasIntZero();
  }
  // Holds the seven characters of the prefix, the marker digit and the terminating zero.
  char name[9];
  for (;;) {
    if (CasTreeHasOpcode(expr, kOpDiff) || CasTreeSize(expr) > kMaxNodes) {
      *rest = expr;
      return CasIntZero();
    }
    // Marker '0' belongs to the outermost run, so the flag set by an earlier integral is dropped
    // here, while nested runs inherit it.
    if (marker == '0') g_substitutionFlag = 0;
    std::snprintf(name, sizeof name, "_INTEGR%c", marker);
    CasNode* probe = CasNewVariable(name);
    // The name must not occur in expr: putting u back for t at the end would otherwise replace a
    // variable that was there before.
    const bool taken = CasTreeContains(probe, expr);
    CasFreeTree(probe);
    if (!taken) break;
    ++marker;
    if (marker > '8') {
      *rest = expr;
      return CasIntZero();
    }
  }
  BoundSymbol t(name);
  CasNode* c = nullptr;
  CasNode* g = nullptr;
  CasSplitConstantFactor(CasCopyTree(expr), x, &c, &g, CasDependsOn);
  if (c == nullptr) c = CasIntOne();
  if (g == nullptr) {
    CasFreeTree(c);
    *rest = expr;
    return CasIntZero();
  }
  CasNode* list = CasNewNode(kOpList, 0);
  CasCollectSubstitutionCandidates(g, x, list);
  list = CasAddCommonRootCandidates(list);
  // The copy is made beforehand because the call below consumes the list. It is kept when both
  // sine and cosine occur, the case where a second choice is tried after a failed integration.
  CasNode* later = (ListHolds(list, kOpSin) && ListHolds(list, kOpCos)) ? CasCopyTree(list) : nullptr;
  CasNode* r = CasTrySubstitutionCandidates(list, g, x, t.node());
  CasNode* integrand = g;  // what the retries with later candidates use
  if (IsFail(r)) {
    CasFreeTree(r);
    r = nullptr;
    // The constant factor may have hidden a match, so the whole integrand is tried once more. c
    // goes back to 1, or the constant would be counted twice in the result.
    if (!CasIsOne(c)) {
      CasFreeTree(c);
      c = CasIntOne();
      CasNode* all = CasNewNode(kOpList, 0);
      CasCollectSubstitutionCandidates(expr, x, all);
      CasFreeTree(integrand);
      integrand = CasCopyTree(expr);
      r = CasTrySubstitutionCandidates(all, integrand, x, t.node());
      if (IsFail(r)) {
        CasFreeTree(r);
        r = nullptr;
      }
    }
  }
  CasNode* big = nullptr;
  CasNode* left = nullptr;
  CasNode* u = nullptr;
  char next = marker;
  while (r != nullptr) {
    u = CasPopFirstArg(r);
    CasNode* h = CasPopFirstArg(r);
    CasFreeTree(r);
    r = nullptr;
    // Raised before each nested integration, so a nested run starts beyond this marker and the
    // recursion comes to an end.
    ++next;
    left = nullptr;
    big = CasIntegrateExpr(h, t.node(), next, &left);
    // A zero answer means that nothing was integrated, so the rewritten form was no help even
    // though x had gone.
    if (big != nullptr && !IsZeroInt(big)) break;
    if (big != nullptr) CasFreeTree(big);
    if (left != nullptr) CasFreeTree(left);
    big = nullptr;
    left = nullptr;
    if (later == nullptr) break;
    // Further candidates: those after u in the saved list.
    uint32_t i = 0;
    while (i < later->count && CasCompareTrees(CasArgOf(later, i), u) != 0) ++i;
    CasNode* remaining = CasNewNode(kOpList, 0);
    for (uint32_t j = i + 1; j < later->count; ++j) CasAppendArg(remaining, CasCopyTree(CasArgOf(later, j)));
    CasFreeTree(u);
    u = nullptr;
    if (remaining->count == 0 || next >= '8') {
      CasFreeTree(remaining);
      break;
    }
    CasFreeTree(later);
    // The saved list shrinks to the candidates behind u, so no retry returns to an earlier one.
    later = CasCopyTree(remaining);
    r = CasTrySubstitutionCandidates(remaining, integrand, x, t.node());
    if (IsFail(r)) {
      CasFreeTree(r);
      r = nullptr;
    }
  }
  CasFreeTree(integrand);
  if (big == nullptr) {
    if (u != nullptr) CasFreeTree(u);
    CasFreeTree(c);
    if (later != nullptr) {
      // After failed attempts the rest may go back in a form with one trigonometric function
      // fewer, equal in value to expr.
      if (CasNode* e2 = CasEliminateTrigSquare(CasCopyTree(expr), later)) {
        CasFreeTree(expr);
        expr = e2;
      }
    }
    *rest = expr;
    return CasIntZero();
  }
  if (later != nullptr) CasFreeTree(later);
  if (CasRewriteInNewVariable(x, t.node(), u, &big)) big = CasEvaluate(big);
  left = left != nullptr ? left : CasIntZero();
  if (!IsZeroInt(left)) {
    if (CasRewriteInNewVariable(x, t.node(), u, &left)) left = CasEvaluate(left);
    // The leftover is an integrand in t, so on the way back to x it needs the factor u′ from dt =
    // u′·dx, besides the constant c.
    left = CasMul(CasMul(CasCopyTree(c), left), CasDerivative(CasCopyTree(u), x));
  }
  CasFreeTree(u);
  CasFreeTree(expr);
  *rest = left;
  return CasMul(c, big);
}

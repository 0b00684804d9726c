// laplace(f, t, s): the transform by rules (linearity, constant factors,
// sine and cosine of linear arguments, exponentials, powers of t, products
// with powers of t and exponential shifts, heaviside and delta), and
// laplace(eq, t, y, s), the transform of a linear differential equation with
// constant coefficients written with Lp for the transform of y. What no rule
// covers becomes the defining integral.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/calculus/services/step_function_orders.h"
#include "algebra/calculus/transforms/transform_internal.h"
#include "algebra/calculus/transforms/transforms.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/special_functions/gamma_function.h"
#include "algebra/matrix/special_functions/step_functions.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/trigonometry/trig_exp_forms.h"
#include "algebra/numbers/trigonometry/trig_expand_collect.h"

namespace {

// The highest power of t the product rule differentiates for.
constexpr int16_t kMaxPowerOfT = 100;

int IsLaplaceOrIntegral(const CasNode* n) { return n->opcode == kOpLaplace || n->opcode == kOpIntegral ? 1 : 0; }

bool IsVar(const CasNode* n) { return n->opcode == kOpVariable; }

// The fallback of every rule below: the transform stays as a laplace command, which
// LaplaceToIntegral later turns into the defining integral. Takes over r.
CasNode* Raw(CasNode* r, const CasNode* t, const CasNode* s) { return CasTransformRaw(kOpLaplace, r, t, s, nullptr); }

CasNode* Gamma(CasNode* x) { return CasEvalGamma(CasNewUnary(kOpGamma, x)); }

// False also covers an undecided sign, so Positive and Negative can both be false for a symbolic
// c. The rules below keep the command in that case.
bool Positive(const CasNode* c) { return CasIsPositive(c) != 0; }
bool Negative(const CasNode* c) { return CasIsNegative(c) != 0; }

// sinh and cosh written with powers of e, the changed nodes re-evaluated.
CasNode* PrepareHyperbolic(CasNode* f) {
  CasDepthGuard guard;
  if (CasHasArgs(f)) {
    for (uint32_t i = 0; i < f->count; ++i) {
      CasNode* a = TArg(f, i);
      // The recursion gets a copy, so the old child is still there to compare with. A difference
      // marks the parent for re-evaluation, and an unchanged copy is thrown away.
      CasNode* b = PrepareHyperbolic(CasCopyTree(a));
      if (!CasTreesEqual(a, b)) {
        CasSetArg(f, i, b);
        CasFreeTree(a);
        f->flags |= kCasReplaced;
      } else {
        CasFreeTree(b);
      }
    }
  }
  // Children have been rewritten by now, so a nested sinh(cosh(t)) is converted from the inside
  // out.
  if (f->opcode == kOpSinh || f->opcode == kOpCosh) return CasEvaluate(CasTrigNodeToExp(f, 0, 1));
  if ((f->flags & kCasReplaced) != 0) {
    // The mark is only a message from the loop above and is cleared before evaluation, so that it
    // does not remain on the result.
    f->flags &= static_cast<uint8_t>(~kCasReplaced);
    return CasEvaluate(f);
  }
  return f;
}

// sin(a·t)/t: arctan(a/s); null when r is not of that form.
CasNode* SincRule(const CasNode* r, const CasNode* t, const CasNode* s) {
  if (r->opcode != kOpProduct || r->count != 2) return nullptr;
  // The sine may stand before or after t^(−1), so both orders are tried. sin(3·t)/t gives
  // arctan(3/s).
  for (uint32_t i = 0; i < 2; ++i) {
    const CasNode* sn = TArg(r, i);
    const CasNode* d = TArg(r, 1 - i);
    if (sn->opcode != kOpSin || d->opcode != kOpPower || !CasTreesEqual(TArg(d, 0), t) || !CasIsMinusOne(TArg(d, 1)))
      continue;
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    if (!CasLinearCoefficients(TArg(sn, 0), t, &a, &b)) return nullptr;
    // A phase breaks the rule: sin(t + 1)/t is not of the form, so a nonzero or undecided b
    // returns null and the term goes on to the product rule.
    bool ok = CasIsZero(b) != 0;
    CasFreeTree(b);
    if (!ok) {
      CasFreeTree(a);
      return nullptr;
    }
    return CasApplyUnary(kOpArcTan, CasDiv(a, CasCopyTree(s)));
  }
  return nullptr;
}

// For an argument a·t + b, sine gives (a·cos(b) + s·sin(b))/(s^2 + a^2) and cosine (s·cos(b) −
// a·sin(b))/(s^2 + a^2). sin(2·t) has b = 0 and becomes 2/(s^2 + 4). A nonlinear argument stays as
// the command.
CasNode* SinCos(const CasNode* r, const CasNode* t, const CasNode* s) {
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (!CasLinearCoefficients(TArg(r, 0), t, &a, &b)) return Raw(CasCopyTree(r), t, s);
  CasNode* den = CasAdd(CasPow(CasCopyTree(a), CasIntTwo()), CasPow(CasCopyTree(s), CasIntTwo()));
  // The cosine takes a copy of b and the sine then takes b itself, so these two lines cannot
  // change places as written.
  CasNode* cb = CasApplyUnary(kOpCos, CasCopyTree(b));
  CasNode* sb = CasApplyUnary(kOpSin, b);
  CasNode* num = r->opcode == kOpSin ? CasAdd(CasMul(a, cb), CasMul(CasCopyTree(s), sb))
                                     : CasSub(CasMul(CasCopyTree(s), cb), CasMul(a, sb));
  return CasDiv(num, den);
}

// Two forms are known: e^(a·t + b), giving e^b/(s − a), and t^n, giving Gamma(n + 1)/s^(n + 1).
// Thus e^(1 − 3·t) becomes e/(s + 3) and t^2 becomes 2/s^3. Other powers stay as the command.
CasNode* PowerRule(const CasNode* r, const CasNode* t, const CasNode* s) {
  const CasNode* base = TArg(r, 0);
  const CasNode* ex = TArg(r, 1);
  if (base->opcode == kOpEuler) {
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    if (CasLinearCoefficients(ex, t, &a, &b)) {
      if (!CasIsZero(a)) return CasDiv(CasPow(CasEuler(), b), CasSub(CasCopyTree(s), a));
      CasFreeTree(a);
      CasFreeTree(b);
    }
    return Raw(CasCopyTree(r), t, s);
  }
  if (CasTreesEqual(base, t) && !CasTreeContains(t, ex)) {
    CasNode* n1 = CasAdd(CasCopyTree(ex), CasIntOne());
    // The integral of t^n converges at 0 only for n > −1, which is this test on n + 1. t^(−1/2)
    // passes with 1/2; t^(−1) gives 0 and is refused.
    if (Positive(n1)) {
      CasNode* g = Gamma(CasCopyTree(n1));
      return CasDiv(g, CasPow(CasCopyTree(s), n1));
    }
    CasFreeTree(n1);
  }
  return Raw(CasCopyTree(r), t, s);
}

// The step switches at t = −b/a, and the transform sees only t > 0, so the signs of a and b settle
// which part counts. When either needed sign is undecided the command is kept.
CasNode* HeavisideRule(const CasNode* r, const CasNode* t, const CasNode* s) {
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (r->count != 1 || !CasLinearCoefficients(TArg(r, 0), t, &a, &b)) return Raw(CasCopyTree(r), t, s);
  bool bz = CasIsZero(b) != 0;
  CasNode* out = nullptr;
  // Switched on at or before 0, the step is 1 on the whole range and transforms like the constant
  // 1.
  if (Positive(a) && (bz || Positive(b))) {
    out = CasDiv(CasIntOne(), CasCopyTree(s));
  } else if (Negative(a) && (bz || Negative(b))) {
    out = CasIntZero();
  } else if (Positive(a) && Negative(b)) {
    out = CasDiv(CasPow(CasEuler(), CasDiv(CasMul(CasCopyTree(b), CasCopyTree(s)), CasCopyTree(a))), CasCopyTree(s));
  } else if (Negative(a) && Positive(b)) {
    CasNode* e = CasPow(CasEuler(), CasDiv(CasMul(CasCopyTree(b), CasCopyTree(s)), CasCopyTree(a)));
    out = CasDiv(CasSub(CasIntOne(), e), CasCopyTree(s));
  }
  CasFreeTree(a);
  CasFreeTree(b);
  return out != nullptr ? out : Raw(CasCopyTree(r), t, s);
}

// Every delta argument of the tree linear in t.
bool DeltaArgsLinear(const CasNode* tree, const CasNode* t) {
  CasDepthGuard guard;
  if (tree->opcode == kOpDelta) {
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    if (!CasLinearCoefficients(TArg(tree, 0), t, &a, &b)) return false;
    CasFreeTree(a);
    CasFreeTree(b);
    return true;
  }
  if (!CasHasArgs(tree)) return true;
  for (uint32_t i = 0; i < tree->count; ++i)
    if (!DeltaArgsLinear(TArg(tree, i), t)) return false;
  return true;
}

// An impulse of order n with argument a·t + b sits at −b/a and gives s^n·e^(b·s/a)/(a^n·abs(a)).
// For delta(2·t − 6) of order 1 that is s·e^(−3·s)/4. Nonlinear arguments are first split at their
// roots.
CasNode* DeltaRule(const CasNode* r, const CasNode* t, const CasNode* s) {
  CasNode* d = CasCopyTree(r);
  // After this d is the plain delta and n its order. Both are owned here and must be freed, or put
  // together again by CasDeltaWithOrder.
  CasNode* n = CasDeltaSplitOrder(&d);
  CasNode* a = nullptr;
  CasNode* b = nullptr;
  if (CasLinearCoefficients(TArg(d, 0), t, &a, &b)) {
    bool bz = CasIsZero(b) != 0;
    bool decided = Positive(a) || Negative(a);
    CasNode* out = nullptr;
    // Works on copies only, so a, b and n remain to be freed below whichever case is taken.
    auto scale = [&]() {
      // s^n/(a^n·abs(a))
      return CasDiv(CasPow(CasCopyTree(s), CasCopyTree(n)),
                    CasMul(CasPow(CasCopyTree(a), CasCopyTree(n)), CasApplyUnary(kOpAbs, CasCopyTree(a))));
    };
    // An impulse exactly at 0 counts in full, not as half or nothing. The sign of a must still be
    // known for this case.
    if (bz && decided) {
      out = scale();
    } else if ((Positive(a) && Negative(b)) || (Negative(a) && Positive(b))) {
      out = CasMul(CasPow(CasEuler(), CasDiv(CasMul(CasCopyTree(s), CasCopyTree(b)), CasCopyTree(a))), scale());
    } else if ((Positive(a) && Positive(b)) || (Negative(a) && Negative(b))) {
      out = CasIntZero();
    }
    CasFreeTree(a);
    CasFreeTree(b);
    if (out != nullptr) {
      CasFreeTree(d);
      CasFreeTree(n);
      return out;
    }
    return Raw(CasDeltaWithOrder(d, nullptr, n), t, s);
  }
  // Only an undifferentiated delta is split. delta(t^2 − 4) equals (delta(t − 2) + delta(t +
  // 2))/4, and with the second impulse before 0 the transform is e^(−2·s)/4.
  if (CasIsZero(n)) {
    CasNode* roots = CasDeltaOfPolynomial(CasCopyTree(d), t);
    // Both tests keep the recursion finite: a result that is still a bare delta, or that holds a
    // nonlinear argument, could come back to this rule unchanged.
    if (roots->opcode != kOpDelta && DeltaArgsLinear(roots, t)) {
      CasFreeTree(d);
      CasFreeTree(n);
      return CasLaplaceSum(roots, t, s);
    }
    CasFreeTree(roots);
  }
  return Raw(CasDeltaWithOrder(d, nullptr, n), t, s);
}

// The power of t in a factor: t gives 1, t^n for a positive integer n gives
// n; anything else 0.
int32_t PowerOfT(const CasNode* f, const CasNode* t) {
  if (CasTreesEqual(f, t)) return 1;
  if (f->opcode != kOpPower || !CasTreesEqual(TArg(f, 0), t)) return 0;
  const CasNode* e = TArg(f, 1);
  if (e->opcode != kOpInteger || !Positive(e)) return 0;
  // A larger exponent counts as no power of t, so the factor stays among the others and is not
  // differentiated for. The test also keeps the conversion to 16 bits in range.
  if (BigIntCompareInt16(CasIntegerValue(e), kMaxPowerOfT) == 1) return 0;
  return BigIntToInt16(CasIntegerValue(e));
}

// Factors that are powers of t are counted in k and the rest collected in g, since t^k·g
// transforms to (−1)^k times the k-th derivative of the transform of g. Only with no such power is
// an exponential factor used as a shift of s.
CasNode* ProductRule(const CasNode* r, const CasNode* t, const CasNode* s) {
  int32_t k = 0;
  CasNode* g = CasIntOne();
  for (uint32_t i = 0; i < r->count; ++i) {
    const CasNode* f = TArg(r, i);
    int32_t p = PowerOfT(f, t);
    if (p > 0) {
      k += p;
    } else {
      g = CasMul(g, CasCopyTree(f));
    }
  }
  if (k >= 1) {
    CasNode* F = CasLaplaceSum(g, t, s);
    // An unresolved transform is not differentiated; the k-th derivative is written as a diff
    // command around it, and the sign below applies to it all the same.
    if (CasHoldsTransform(F)) {
      CasNode* d = CasNewNode(kOpDiff, 0);
      CasAppendArg(d, F);
      CasAppendArg(d, CasCopyTree(s));
      CasAppendArg(d, CasNewIntegerFromInt32(k));
      d->flags |= kCasFinal;
      F = d;
    } else {
      // For t·sin(t), F is 1/(s^2 + 1), one derivative gives −2·s/(s^2 + 1)^2, and the odd k turns
      // the sign to 2·s/(s^2 + 1)^2.
      for (int32_t j = 0; j < k; ++j) {
        CasBreakCheck();
        F = CasDerivative(F, s);
      }
    }
    return (k & 1) != 0 ? CasMul(CasIntMinusOne(), F) : F;
  }
  // Takes e^(A·t) out of g. Without such a factor g is the same product again and recursing on it
  // would not end, so the command is kept.
  CasNode* A = CasCollectExpShift(&g, t, kOpLaplace);
  if (CasIsZero(A)) {
    CasFreeTree(A);
    CasFreeTree(g);
    return Raw(CasCopyTree(r), t, s);
  }
  CasNode* F = CasLaplaceSum(g, t, s);
  // The factor moves the transform from s to s − A: for t^(1/2)·e^(−2·t), A is −2 and s becomes s
  // + 2 in the transform of t^(1/2).
  CasNode* shifted = CasSub(CasCopyTree(s), A);
  CasSubstitutePattern(&F, s, shifted, 1);
  CasFreeTree(shifted);
  return CasEvaluate(F);
}

// Consumes term. The factors free of t are split off, one rule is chosen by the opcode of the
// rest, and the two are multiplied again. The result is not null, because what no rule covers
// comes back as a command.
CasNode* LaplaceTerm(CasNode* term, const CasNode* t, const CasNode* s) {
  CasDepthGuard guard;
  CasBreakCheck();
  CasNode* c = nullptr;
  CasNode* r = nullptr;
  CasSplitConstantFactor(term, t, &c, &r, CasDependsOn);
  if (!CasIsOne(c)) {
    c = CasEvaluate(c);
    r = CasEvaluate(r);
  }
  // Must come before the switch: sin(a·t)/t is a product, and ProductRule does not count t^(−1) as
  // a power of t, so it would find no rule for it.
  CasNode* R = SincRule(r, t, s);
  if (R == nullptr) {
    switch (r->opcode) {
      case kOpSin:
      case kOpCos:
        R = SinCos(r, t, s);
        break;
      case kOpPower:
        R = PowerRule(r, t, s);
        break;
      case kOpProduct:
        R = ProductRule(r, t, s);
        break;
      case kOpHeaviside:
        R = HeavisideRule(r, t, s);
        break;
      case kOpDelta:
        R = DeltaRule(r, t, s);
        break;
      default:
        if (CasTreesEqual(r, t)) {
          R = CasDiv(CasIntOne(), CasPow(CasCopyTree(s), CasIntTwo()));
        } else if (!CasTreeContains(t, r)) {
          R = CasDiv(CasCopyTree(r), CasCopyTree(s));
        } else {
          R = Raw(CasCopyTree(r), t, s);
        }
    }
  }
  CasFreeTree(r);
  return CasMul(c, R);
}

// Replaces each outermost three-argument laplace node by the integral of e^(−s·t)·f from 0 to
// infinity. Consumes n and returns the tree to use in its place. A four-argument command, or one
// with derivative marks, is not an integral and stays.
CasNode* LaplaceToIntegral(CasNode* n) {
  CasDepthGuard guard;
  if (n->opcode == kOpLaplace && n->count == 3 && !CasTreeAny(n, CasIsDerivativeMarkNode)) {
    const CasNode* t = TArg(n, 1);
    const CasNode* s = TArg(n, 2);
    // The kernel is built raw and evaluated once together with the body, so its exponent can
    // combine with exponentials in f.
    CasNode* kernel = CasNewBinaryRaw(
        kOpPower, CasEuler(),
        CasNewBinaryRaw(kOpProduct, CasIntMinusOne(), CasNewBinaryRaw(kOpProduct, CasCopyTree(s), CasCopyTree(t))));
    CasNode* body = CasEvaluate(CasNewBinaryRaw(kOpProduct, kernel, CasCopyTree(TArg(n, 0))));
    CasNode* in = CasNewNode(kOpIntegral, 0);
    CasAppendArg(in, body);
    CasAppendArg(in, CasCopyTree(t));
    CasAppendArg(in, CasIntZero());
    CasAppendArg(in, CasPlusInfinity());
    in->flags |= kCasFinal;
    CasFreeTree(n);
    return in;
  }
  if (!CasHasArgs(n)) return n;
  for (uint32_t i = 0; i < n->count; ++i) {
    CasNode* a = TArg(n, i);
    if (a == nullptr || !CasTreeHasOpcode(a, kOpLaplace)) continue;
    // The old child is not freed here, because the recursive call has either returned it or freed
    // it itself.
    CasSetArg(n, i, LaplaceToIntegral(a));
  }
  return n;
}

// The three-argument transform of f (consumed) in t to s; the command copy
// consumed by the finish.
CasNode* LaplaceOf(CasNode* f, const CasNode* t, const CasNode* s, CasNode* copy) {
  f = CasTransformEquationToDifference(f);
  // The rules compute with a fresh positive variable in place of s, which may be any expression.
  // CasTransformFinish puts s back at the end.
  CasNode* fresh = CasFreshTransformVariable("LAPLARG", f, s);
  CasNameBindingScope freshBinding(fresh);
  CasMarkTransformVariables(f, t, fresh);
  CasMarkPositiveVariable(fresh);
  // The order matters: hyperbolic functions become exponentials, expansion spreads them over sums,
  // and only then are trigonometric products collected into single functions that SinCos can take.
  // Collecting forms new sums inside products, hence the second expansion.
  f = PrepareHyperbolic(f);
  f = CasEvaluateExpanded(f);
  f = CasTCollectTreeAlt(f);
  f = CasEvaluateExpanded(f);
  CasNode* R = CasLaplaceSum(f, t, fresh);
  if (R->opcode == kOpLaplace) R->flags |= kCasFinal;
  R = CasTransformFinish(R, fresh, s, copy);
  CasFreeTree(fresh);
  return R;
}

// The form Y = c·y^(j) of a term: j (0..3), or −1.
int32_t DerivativeTerm(const CasNode* term, const CasNode* y, const CasNode* t) {
  // The derivative marks have consecutive opcodes starting at kOpPrime1, so the distance from it
  // gives the order; y itself is order 0.
  auto order = [&](const CasNode* f) -> int32_t {
    if (CasTreesEqual(f, y)) return 0;
    if (CasIsDerivativeMarkNode(f) && CasTreesEqual(TArg(f, 0), y)) return f->opcode - kOpPrime1 + 1;
    return -1;
  };
  int32_t j = order(term);
  if (j >= 0) return j;
  if (term->opcode != kOpProduct) return -1;
  int32_t found = -1;
  for (uint32_t i = 0; i < term->count; ++i) {
    const CasNode* f = TArg(term, i);
    int32_t o = order(f);
    if (o >= 0) {
      // Two factors with y, as in y·y', make the equation nonlinear. A factor such as t or sin(y)
      // is refused below, so 3·y'' gives 2 while t·y gives −1.
      if (found >= 0) return -1;
      found = o;
    } else if (CasTreeContains(y, f) || CasTreeContains(t, f)) {
      return -1;
    }
  }
  return found;
}

// Every subtree equal to old outside user-function calls replaced by a copy
// of replacement (the initial values y(0), y'(0) keep their y).
void ReplaceOutsideCalls(CasNode** slot, const CasNode* old, const CasNode* replacement) {
  CasDepthGuard guard;
  CasNode* n = *slot;
  if (CasTreesEqual(n, old)) {
    CasFreeTree(n);
    *slot = CasCopyTree(replacement);
    return;
  }
  // A call node is left whole, which protects y(0) while y is replaced everywhere else.
  if (n->opcode == kOpUserFunction || !CasHasArgs(n)) return;
  for (uint32_t i = 0; i < n->count; ++i) {
    CasNode* a = TArg(n, i);
    CasNode* b = a;
    ReplaceOutsideCalls(&b, old, replacement);
    // The recursive call has already freed the old child when it changed the slot, so it is only
    // overwritten here.
    if (b != a) CasSetArg(n, i, b);
  }
}

// y^(j)(0): a user-function call of y (j = 0) or of its derivative mark.
CasNode* ValueAtZero(const CasNode* y, int32_t j) {
  CasNode* name = j == 0 ? CasCopyTree(y) : CasNewUnary(static_cast<uint8_t>(kOpPrime1 + j - 1), CasCopyTree(y));
  CasNode* list = CasNewNode(kOpList, 0);
  CasAppendArg(list, CasIntZero());
  CasNode* call = CasNewNode(kOpUserFunction, 0);
  CasAppendArg(call, name);
  CasAppendArg(call, list);
  call->flags |= kCasFinal;
  return call;
}

// s^k·Lp − Σ_{j<k} s^(k−1−j)·y^(j)(0).
CasNode* DerivativeForm(int32_t k, const CasNode* y, const CasNode* s, const CasNode* lp) {
  CasNode* r = CasMul(CasPow(CasCopyTree(s), CasNewIntegerFromInt32(k)), CasCopyTree(lp));
  for (int32_t j = 0; j < k; ++j)
    r = CasSub(r, CasMul(CasPow(CasCopyTree(s), CasNewIntegerFromInt32(k - 1 - j)), ValueAtZero(y, j)));
  return r;
}

// Consumes node. The equation, moved to one side, is split into Y, the terms with y, and g, the
// terms without. g is transformed by the ordinary rules, and then y and its derivatives in Y are
// replaced by their forms in Lp. Anything nonlinear or untransformable returns the command
// unchanged.
CasNode* LaplaceEquation(CasNode* node, const CasNode* lp) {
  CasNode* copy = CasCopyTree(node);
  CasNode* t = CasCopyTree(TArg(node, 1));
  CasNode* y = CasCopyTree(TArg(node, 2));
  CasNode* s = CasCopyTree(TArg(node, 3));
  CasMarkPositiveVariable(s);
  CasNode* e = CasEvaluateExpanded(CasTransformEquationToDifference(CasCopyTree(TArg(node, 0))));
  CasFreeTree(node);
  // Frees what is live throughout and returns the copy. g and Y are not covered, so callers
  // release them first.
  auto giveUp = [&](CasNode* extra) {
    CasFreeTree(extra);
    CasFreeTree(t);
    CasFreeTree(y);
    CasFreeTree(s);
    return copy;
  };
  CasNode* g = CasIntZero();
  CasNode* Y = CasIntZero();
  uint32_t terms = e->opcode == kOpSum ? e->count : 1;
  for (uint32_t i = 0; i < terms; ++i) {
    const CasNode* term = e->opcode == kOpSum ? TArg(e, i) : e;
    if (!CasTreeContains(y, term)) {
      g = CasAdd(g, CasCopyTree(term));
      continue;
    }
    if (DerivativeTerm(term, y, t) < 0) {
      CasFreeTree(g);
      CasFreeTree(Y);
      return giveUp(e);
    }
    Y = CasAdd(Y, CasCopyTree(term));
  }
  CasFreeTree(e);
  // LaplaceOf consumes a command along with the function, so one is made for g alone; the copy of
  // the whole equation is still needed for giving up.
  CasNode* gc = CasTransformRaw(kOpLaplace, CasCopyTree(g), t, s, nullptr);
  gc->flags &= static_cast<uint8_t>(~kCasFinal);
  CasNode* G = LaplaceOf(g, t, s, gc);
  // A G that is not fully transformed would leave an equation that cannot be solved for Lp, so the
  // whole command is given back.
  if (CasTreeAny(G, IsLaplaceOrIntegral)) {
    CasFreeTree(Y);
    return giveUp(G);
  }
  CasNode* eq = nullptr;
  // Without y there is nothing to solve for: the answer is the equation G = 0, or just 0 when both
  // sides cancel.
  if (CasIsZero(Y)) {
    CasFreeTree(Y);
    if (CasIsZero(G)) {
      CasFreeTree(G);
      CasFreeTree(t);
      CasFreeTree(y);
      CasFreeTree(s);
      CasFreeTree(copy);
      return CasIntZero();
    }
    eq = CasNewBinaryRaw(kOpEqual, G, CasIntZero());
  } else {
    // Y + g = 0 means Y = −G. For y'' + y = 1, g is −1, G is −1/s and the right side becomes 1/s.
    eq = CasNewBinaryRaw(kOpEqual, Y, CasEvaluateExpanded(CasMul(CasIntMinusOne(), G)));
  }
  // The marks must go before y itself. Replacing y first would turn the y inside y'' into Lp, and
  // the comparison with mark would then find nothing.
  for (int32_t k = 3; k >= 1; --k) {
    CasNode* mark = CasNewUnary(static_cast<uint8_t>(kOpPrime1 + k - 1), CasCopyTree(y));
    CasNode* form = DerivativeForm(k, y, s, lp);
    ReplaceOutsideCalls(&eq, mark, form);
    CasFreeTree(mark);
    CasFreeTree(form);
  }
  ReplaceOutsideCalls(&eq, y, lp);
  CasFreeTree(t);
  CasFreeTree(y);
  CasFreeTree(s);
  CasFreeTree(copy);
  return CasEvaluate(eq);
}

}  // namespace

// Shared by both transforms. Returns nonzero when the command must not be transformed; the slot
// then holds the result to return. The count is tested first because the later tests read the
// third argument.
int CasCheckTransformArgs(CasNode** slot) {
  CasNode* n = *slot;
  bool lap = n->opcode == kOpLaplace;
  bool countOk = lap ? (n->count == 3 || n->count == 4) : n->count == 3;
  if (!countOk) {
    *slot = CasFailWith(n, kCasErrArgumentCount);
    return 1;
  }
  if (TArg(n, 0)->opcode == kOpMatrix || TArg(n, 2)->opcode == kOpMatrix || CasTreeAny(n, CasIsInequalityNode)) {
    *slot = CasFailWith(n, kCasErrWrongArgumentType);
    return 1;
  }
  // Derivative marks have a meaning only in the four-argument form. For laplace they point to the
  // missing y and s, so the argument count is reported, while the inverse has no such form and
  // reports the type.
  if (n->count == 3 && CasTreeAny(n, CasIsDerivativeMarkNode)) {
    *slot = CasFailWith(n, lap ? kCasErrArgumentCount : kCasErrWrongArgumentType);
    return 1;
  }
  // The variable of the original function must be a plain variable, and so must y. The last
  // argument is not tested here and may be an expression.
  if (!IsVar(TArg(n, 1)) || (n->count == 4 && !IsVar(TArg(n, 2)))) {
    *slot = CasFailWith(n, kCasErrWrongArgumentType);
    return 1;
  }
  return CasRejectAndMapTransformArgs(slot);
}

// Consumes expr and applies linearity: after expansion each term goes to LaplaceTerm. ProductRule
// and DeltaRule call back into it with a simpler function, so expansion is repeated at each level.
CasNode* CasLaplaceSum(CasNode* expr, const CasNode* t, const CasNode* s) {
  CasDepthGuard guard;
  expr = CasEvaluateExpanded(expr);
  if (expr->opcode != kOpSum) return LaplaceTerm(expr, t, s);
  CasNode* total = CasIntZero();
  for (uint32_t i = 0; i < expr->count; ++i) total = CasAdd(total, LaplaceTerm(CasCopyTree(TArg(expr, i)), t, s));
  CasFreeTree(expr);
  return total;
}

CasNode* CasLaplaceToIntegral(CasNode* tree) { return LaplaceToIntegral(tree); }

CasNode* CasEvalLaplace(CasNode* node) {
  if (CasCheckTransformArgs(&node)) return node;
  CasNode* lp = CasNewVariable("Lp");
  CasNameBindingScope lpBinding(lp);
  // Lp stands for the unknown transform in the answer, so an input that already contains it would
  // be ambiguous and is refused.
  if (CasTreeContains(lp, TArg(node, 0))) {
    CasFreeTree(lp);
    return CasFailWith(node, kCasErrWrongArgumentType);
  }
  CasNode* r = nullptr;
  if (node->count == 4) {
    r = LaplaceEquation(node, lp);
  } else {
    CasNode* copy = CasCopyTree(node);
    CasNode* f = CasCopyTree(TArg(node, 0));
    CasNode* t = CasCopyTree(TArg(node, 1));
    CasNode* s = CasCopyTree(TArg(node, 2));
    CasFreeTree(node);
    r = LaplaceOf(f, t, s, copy);
    CasFreeTree(t);
    CasFreeTree(s);
  }
  CasFreeTree(lp);
  // Both forms pass through here, but a four-argument command that was given back keeps its shape,
  // since only three-argument nodes become integrals.
  return LaplaceToIntegral(r);
}

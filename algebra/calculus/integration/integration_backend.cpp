// The integration back-end: the entry CasIntegrateExpr with its rewriting
// stages between methods, the method cascade, the recogniser of integrands
// without elementary antiderivative, and the trigonometric rewriting tests.
// Every stage works on a copy of the remainder and only an accepted attempt
// replaces it; failure is a non-zero rest, never a kernel error.
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_memo.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/limits/limit.h"
#include "algebra/calculus/sums/numbered_variables.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/terms/held_atoms.h"

#include <utility>

namespace {

// A cascade is refused once four are open: with g_cascadeDepth at 4, 4 + 1 > 4 holds and the
// expression comes back whole as the rest. This bounds the recursion between the cascade and
// CasIntegrateExpr.
constexpr int32_t kMaxOpenCascades = 4;
// Size up to which a rest still gets further methods. A rest of 250 nodes goes on and one of 251
// stops, both in IntegrateExpr and at the end of the cascade, so the two tests must stay in step.
constexpr int32_t kRestNodes = 250;
// Trees of this size or more skip the common denominator in the trigonometric stage, since
// multiplying out denominators can enlarge a tree a great deal.
constexpr int32_t kCommonDenominatorNodes = 600;

// Besides enforcing the limit, the value steers the cascade: integration by parts at its end runs
// only at depth 1.
int32_t g_cascadeDepth = 0;
// Set to 1 while an integrand whose tangent was replaced by a sine-cosine quotient is integrated.
// TrigRewriteStage then skips the half that would bring tangents back, which would otherwise undo
// the replacement.
uint32_t g_tanRewrite = 0;

// The cascade depth raised for a scope and lowered on every way out.
class DepthStep {
 public:
  DepthStep() { ++g_cascadeDepth; }
  ~DepthStep() { --g_cascadeDepth; }
  DepthStep(const DepthStep&) = delete;
  DepthStep& operator=(const DepthStep&) = delete;
};

bool IsZeroInt(const CasNode* t) { return t != nullptr && CasIsIntegerEqual(t, 0); }
bool IsResultWord(const CasNode* t) { return t != nullptr && t->opcode == kOpResultWord; }
bool HoldsDiff(const CasNode* t) { return CasTreeHasOpcode(t, kOpDiff) != 0; }
bool HoldsComplex(const CasNode* t) { return CasTreeHasOpcode(t, kOpComplex) != 0; }

// A polynomial in var that holds var.
bool IsVarPolynomial(const CasNode* p, const CasNode* var) { return CasHoldsVar(p, var) && CasIsPolynomialIn(p, var); }

// The test is a range of opcode numbers, so its meaning depends on their order. A new opcode
// placed between lo and hi would silently join the recognised functions.
bool IsUnaryOf(const CasNode* t, uint8_t lo, uint8_t hi) {
  return t->opcode >= lo && t->opcode <= hi && t->count == 1;
}

bool IsTrigLike(const CasNode* t) {
  switch (t->opcode) {
    case kOpSin: case kOpCos: case kOpTan: case kOpArcSin: case kOpArcCos: case kOpSinh: case kOpCosh: case kOpTanh:
    case kOpArcSinh: case kOpArcCosh:
      return t->count == 1;
    default:
      return false;
  }
}

// The product pattern of the recogniser on the var-dependent part d.
bool NonElementaryProduct(CasNode* d, const CasNode* var) {
  if (d->opcode == kOpProduct && d->count == 2) {
    const CasNode* f = CasGetArg(d, 0);
    const CasNode* g = CasGetArg(d, 1);
    // Both orders of the two factors are tried. After the second swap f and g are back in place,
    // so x * tan(x) and tan(x) * x are both found here.
    for (int swap = 0; swap < 2; ++swap) {
      if (f->opcode == kOpTan && f->count == 1 && IsVarPolynomial(CasGetArg(const_cast<CasNode*>(f), 0), var) &&
          CasHoldsVar(g, var))
        return true;
      if (f->opcode == kOpAbs && f->count == 1 && IsVarPolynomial(CasGetArg(const_cast<CasNode*>(f), 0), var) &&
          IsUnaryOf(g, kOpSin, kOpArcCosh) && IsVarPolynomial(CasGetArg(const_cast<CasNode*>(g), 0), var))
        return true;
      std::swap(f, g);
    }
    const CasNode* first = CasGetArg(d, 0);
    const CasNode* second = CasGetArg(d, 1);
    // Here the argument of the tangent merely has to hold var, so a polynomial times tan(ln(x))
    // counts too, in this order of factors.
    if (IsVarPolynomial(first, var) && second->opcode == kOpTan && second->count == 1 &&
        CasHoldsVar(CasGetArg(const_cast<CasNode*>(second), 0), var))
      return true;
  }
  CasNode* num = nullptr;
  CasNode* den = nullptr;
  // What is left to recognise is a quotient such as sin(x)/x: a function of a polynomial over a
  // polynomial. The split gets its own copy, so d stays with the caller and both parts are freed
  // here.
  CasSplitFraction(CasCopyTree(d), &num, &den);
  const bool quotient = num != nullptr && den != nullptr && IsTrigLike(num) &&
                        IsVarPolynomial(CasGetArg(num, 0), var) && IsVarPolynomial(den, var);
  if (num != nullptr) CasFreeTree(num);
  if (den != nullptr) CasFreeTree(den);
  return quotient;
}

// The rest after a substitution or cascade, never null.
CasNode* OrZero(CasNode* t) { return t != nullptr ? t : CasIntZero(); }

// Replaces even powers of sin(w) and cos(w) by powers of 1 + tan(w)^(±2).
CasNode* RewriteEvenPowers(CasNode* e, const CasNode* var, int* done);

// Returns null with e untouched when the power does not qualify, otherwise frees e and returns the
// new tree. It uses cos(w)^n = (1 + tan(w)^2)^(-n/2), with tan(w)^(-2) for the sine. For
// cos(x)^(-4), half is -2 and the result is (1 + tan(x)^2)^2.
CasNode* RewriteEvenPower(CasNode* e, const CasNode* var, int* done) {
  CasNode* base = CasGetArg(e, 0);
  CasNode* n = CasGetArg(e, 1);
  if ((base->opcode != kOpSin && base->opcode != kOpCos) || base->count != 1 || n->opcode != kOpInteger ||
      !CasHoldsVar(base, var))
    return nullptr;
  CasNode* half = CasEvaluate(CasDiv(CasCopyTree(n), CasIntTwo()));
  const bool even = half->opcode == kOpInteger;
  // As long as nothing has been rewritten, only even exponents whose CasSign is 2 start a rewrite.
  // Once done is set, the other even exponents follow, so that the tree ends up in tangents
  // throughout.
  if (!even || (*done == 0 && CasSign(n) != 2)) {
    CasFreeTree(half);
    return nullptr;
  }
  CasNode* tan = CasNewUnary(kOpTan, CasCopyTree(CasGetArg(base, 0)));
  CasNode* square = CasPow(tan, base->opcode == kOpCos ? CasIntTwo() : CasIntMinusTwo());
  CasNode* result = CasPow(CasAdd(CasIntOne(), square), CasMul(CasIntMinusOne(), half));
  *done = 1;
  CasFreeTree(e);
  return result;
}

CasNode* RewriteEvenPowers(CasNode* e, const CasNode* var, int* done) {
  CasDepthGuard guard;
  if (e->opcode == kOpPower && e->count == 2) {
    if (CasNode* r = RewriteEvenPower(e, var, done)) return r;
  }
  if (e->opcode < kCasFirstOperator || e->count == 0) return e;
  const int before = *done;
  bool changed = false;
  for (uint32_t i = 0; i < e->count; ++i) {
    CasNode* a = CasGetArg(e, i);
    const int was = *done;
    CasNode* b = RewriteEvenPowers(CasCopyTree(a), var, done);
    // The counterpart b is a rewritten copy. It replaces the argument if a power was rewritten or
    // the tree came out different; otherwise it is dropped and e stays unevaluated.
    if (*done != was || !CasTreesEqual(a, b)) {
      CasSetArg(e, i, b);
      CasFreeTree(a);
      changed = true;
    } else {
      CasFreeTree(b);
    }
  }
  if (changed) e = CasEvaluate(e);
  // The first rewrite may come after powers that were passed over while done was still 0, so the
  // tree is walked once more. That second walk starts with done set and therefore cannot restart
  // itself.
  if (changed && before == 0 && *done != 0) return RewriteEvenPowers(e, var, done);
  return e;
}

}  // namespace

int32_t CasIntegrateCascadeDepth() { return g_cascadeDepth; }
void CasSetIntegrateCascadeDepth(int32_t depth) { g_cascadeDepth = depth; }
uint32_t CasIntegrateTanRewriteFlag() { return g_tanRewrite; }
void CasSetIntegrateTanRewriteFlag(uint32_t on) { g_tanRewrite = on; }

// Answers 1 for integrands matching one of a few fixed patterns, and then the methods are not
// tried at all. A 0 means just that no pattern matched, not that an elementary antiderivative
// exists.
int CasIsNonElementaryIntegrand(const CasNode* expr, const CasNode* var) {
  if (expr->opcode == kOpProduct && expr->count >= 2) {
    CasNode* constant = nullptr;
    CasNode* d = nullptr;
    // Factors free of var are split off first, so 3 * sin(x)/x is judged by sin(x)/x alone.
    CasSplitConstantFactor(CasCopyTree(expr), var, &constant, &d, CasDependsOn);
    const bool found = d != nullptr && NonElementaryProduct(d, var);
    if (constant != nullptr) CasFreeTree(constant);
    if (d != nullptr) CasFreeTree(d);
    if (found) return 1;
  }
  if (expr->opcode == kOpLn && expr->count == 1) {
    const CasNode* f = CasGetArg(const_cast<CasNode*>(expr), 0);
    if (IsUnaryOf(f, kOpSin, kOpArcTanh) && IsVarPolynomial(CasGetArg(const_cast<CasNode*>(f), 0), var)) return 1;
  }
  switch (expr->opcode) {
    case kOpSin: case kOpCos: case kOpArcSin: case kOpArcCos: case kOpSinh: case kOpCosh: case kOpArcSinh:
    case kOpArcCosh: {
      if (expr->count != 1) return 0;
      const CasNode* u = CasGetArg(const_cast<CasNode*>(expr), 0);
      // The argument must be a power with var in its exponent: sin(2^x) matches, while sin(x^2)
      // does not and goes on to the methods.
      return u->opcode == kOpPower && u->count == 2 && CasHoldsVar(CasGetArg(const_cast<CasNode*>(u), 1), var);
    }
    default:
      return 0;
  }
}

// Looks through sums, products and integer powers, so sin(x)^2 + x qualifies. It does not descend
// into other functions: ln(sin(x)) gives 0.
int CasHasTrigKernel(const CasNode* expr, const CasNode* var) {
  CasDepthGuard guard;
  switch (expr->opcode) {
    case kOpSum: case kOpProduct:
      for (uint32_t i = 0; i < expr->count; ++i)
        if (CasHasTrigKernel(CasGetArg(const_cast<CasNode*>(expr), i), var)) return 1;
      return 0;
    case kOpPower:
      if (expr->count == 2 && CasGetArg(const_cast<CasNode*>(expr), 1)->opcode == kOpInteger)
        return CasHasTrigKernel(CasGetArg(const_cast<CasNode*>(expr), 0), var);
      return 1;
    case kOpSin: case kOpCos: case kOpTan: case kOpSinh: case kOpCosh: case kOpTanh:
      return CasHoldsVar(expr, var);
    default:
      return 0;
  }
}

// Unlike CasHasTrigKernel, this search descends through the arguments of operators in general, so
// a logarithm or exponential deep inside another function is found.
int CasHasExpOrLogKernel(const CasNode* expr, const CasNode* var) {
  CasDepthGuard guard;
  if ((expr->opcode == kOpLn || expr->opcode == kOpLog) && CasHoldsVar(expr, var)) return 1;
  // A power with var in the exponent settles the answer at once: 2^x gives 1, x^x gives 0 because
  // its base also holds var.
  if (expr->opcode == kOpPower && expr->count >= 2 && CasHoldsVar(CasGetArg(const_cast<CasNode*>(expr), 1), var))
    return !CasHoldsVar(CasGetArg(const_cast<CasNode*>(expr), 0), var);
  if (expr->opcode < kCasFirstOperator) return 0;
  for (uint32_t i = 0; i < expr->count; ++i)
    if (CasHasExpOrLogKernel(CasGetArg(const_cast<CasNode*>(expr), i), var)) return 1;
  return 0;
}

namespace {

// 0, 1 (exponentials with sin or cos, no complex number) or 2 (with sinh or cosh).
int ExpTrigKind(const CasNode* e, const CasNode* var) {
  // Without an exponential or logarithm in var the trigonometric functions alone do not justify
  // the exponential form. The kind decides later whether the result must be turned back into real
  // form.
  if (!CasHasExpOrLogKernel(e, var)) return 0;
  if (CasTreeHasOpcode2(e, kOpSin, kOpCos) && !HoldsComplex(e)) return 1;
  if (CasTreeHasOpcode2(e, kOpSinh, kOpCosh)) return 2;
  return 0;
}

// The trigonometric rewrite stage (A.10): acc (consumed) plus what it
// integrates of *rest.
CasNode* TrigRewriteStage(CasNode** rest, CasNode** original, const CasNode* var, char marker, CasNode* acc) {
  // Two attempts are made: first the form in tangents, then the collected form. *rest is replaced
  // only when an attempt gains something, so a failed rewrite leaves it as it was.
  CasNode* c = CasCopyTree(*rest);
  if (!HoldsComplex(c) && g_tanRewrite == 0) {
    const int32_t s0 = CasTreeSize(c);
    c = CasTrigExpandRewrite(c);
    int done = 0;
    c = RewriteEvenPowers(c, var, &done);
    if (CasTreeSize(c) < kCommonDenominatorNodes && !CasTreeHasOpcode(c, kOpAbs)) c = CasToCommonDenominator(c);
    const int32_t s1 = CasTreeSize(c);
    // An unchanged size is taken as no rewrite, and more than double as too costly. With s0 = 40,
    // an s1 of 40 or 81 is rejected and one of 80 goes on. Rejection falls back to a fresh copy of
    // *rest.
    if (s1 == s0 || s1 > 2 * s0 || IsResultWord(c)) {
      CasFreeTree(c);
      c = CasCopyTree(*rest);
    } else {
      CasBreakCheck();
      CasNode* v = nullptr;
      // The marker moves on by one for the follow-up substitution and stops at '8': '7' becomes
      // '8', and '8' stays.
      const char next = marker < '8' ? static_cast<char>(marker + 1) : marker;
      CasNode* s = OrZero(CasIntegrateBySubstitution(c, var, next, &v));
      v = OrZero(v);
      CasNode* t;
      // A remainder equal to the original would send the cascade over the same integrand again, so
      // it is skipped and both gains are set to zero.
      if (!CasTreesEqual(v, *original) && !IsResultWord(s)) {
        CasNode* w = nullptr;
        t = CasIntegrateCascade(v, var, &w);
        v = OrZero(w);
      } else {
        CasFreeTree(s);
        s = CasIntZero();
        t = CasIntZero();
      }
      CasNode* gained = CasAdd(s, t);
      if (!CasIsZero(gained)) {
        CasFreeTree(*rest);
        *rest = v;
        acc = CasAdd(acc, gained);
        c = CasCopyTree(*rest);
      } else {
        CasFreeTree(gained);
        // Nothing was gained, but the rewritten form still feeds the collecting attempt below. It
        // also becomes the new original, so that collecting back to this same form is recognised
        // and not integrated a second time.
        c = v;
        CasFreeTree(*original);
        *original = CasCopyTree(v);
      }
    }
  }
  CasBreakCheck();
  CasNode* p = CasTrigCollectRemembered(c);
  CasNode* v = nullptr;
  CasNode* t;
  if (!CasTreesEqual(p, *original) && !IsResultWord(p)) {
    t = CasIntegrateCascade(p, var, &v);
    v = OrZero(v);
  } else {
    v = p;
    t = CasIntZero();
  }
  // Accepting the attempt replaces *rest together with the sum. The two must change as a pair,
  // since acc plus the integral of *rest has to keep the same value.
  if (!IsZeroInt(t)) {
    CasFreeTree(*rest);
    *rest = v;
    return CasAdd(acc, t);
  }
  CasFreeTree(t);
  CasFreeTree(v);
  return acc;
}

// The exponential rewrite stage (A.11).
CasNode* ExpRewriteStage(CasNode** rest, const CasNode* original, const CasNode* var, CasNode* acc) {
  const int kind = ExpTrigKind(*rest, var);
  if (kind == 0) return acc;
  CasBreakCheck();
  CasNode* z = CasTrigToExpRewrite(CasCopyTree(*rest));
  CasNode* v = nullptr;
  CasNode* t;
  if (!CasTreesEqual(z, original) && !IsResultWord(z)) {
    if (kind == 1) {
      // The extra step makes the cascade run one level deeper. Called at depth 0 it works at depth
      // 2 instead of 1, so its integration by parts is not tried on the exponential form, and one
      // level less remains for nesting.
      DepthStep step;
      t = CasIntegrateCascade(z, var, &v);
    } else {
      t = CasIntegrateCascade(z, var, &v);
    }
    v = OrZero(v);
  } else {
    v = z;
    t = CasIntZero();
  }
  bool accepted = !IsZeroInt(t);
  if (accepted && kind == 1) {
    // For kind 1 the exponential form brings in complex numbers. The gain counts only if it holds
    // no special function and its real form is free of complex numbers; otherwise the whole
    // attempt is dropped and *rest stays.
    if (CasContainsSpecialFunction(t)) {
      accepted = false;
    } else {
      t = CasComplexToRealForm(t);
      accepted = !HoldsComplex(t);
    }
  }
  if (!accepted) {
    CasFreeTree(t);
    CasFreeTree(v);
    return acc;
  }
  CasFreeTree(*rest);
  *rest = v;
  return CasAdd(acc, t);
}

}  // namespace

namespace {

CasNode* IntegrateExpr(CasNode* expr, const CasNode* var, char marker, CasNode** rest);

}  // namespace

// The antiderivative and the rest are a function of the integrand, the
// variable, the marker and the kernel state: an integrand that a method asks
// for again under an open memo scope is answered from the memo. The by-parts
// mark is what the driver reads of the work afterwards: it is part of the key
// and the answer holds the mark the work left, set again on a hit.
CasNode* CasIntegrateExpr(CasNode* expr, const CasNode* var, char marker, CasNode** rest) {
  if (expr == nullptr) return nullptr;
  // The mark is read before the work starts because the methods may change it, and the key needs
  // the value they started from.
  const uint8_t mark = CasByPartsMark();
  CasRewriteMemoCall memo(CasRewriteKind::kIntegrate, {expr, var}, {static_cast<uint8_t>(marker), mark});
  if (memo.Found()) {
    CasFreeTree(expr);
    *rest = memo.Answer(1);
    CasNode* markLeft = memo.Answer(2);
    CasSetByPartsMark(CasIsIntegerEqual(markLeft, 1) ? 1 : 0);
    CasFreeTree(markLeft);
    return memo.Answer(0);
  }
  // With no work left the integrand is handed back whole as the rest with antiderivative 0, a
  // valid answer that lets the callers unwind normally.
  if (!CasIntegrationTakeWork()) {
    *rest = expr;
    return CasIntZero();
  }
  CasNode* antiderivative = IntegrateExpr(expr, var, marker, rest);
  CasNode* markLeft = CasNewIntegerFromInt32(CasByPartsMark());
  // What was found with the work spent may stand for what more work would
  // have found: it is not kept.
  if (!CasIntegrationWorkSpent()) memo.Keep({antiderivative, *rest, markLeft});
  CasFreeTree(markLeft);
  return antiderivative;
}

namespace {

CasNode* IntegrateExpr(CasNode* expr, const CasNode* var, char marker, CasNode** rest) {
  CasBreakCheck();
  // This comes before the methods so that no work goes into a recognised pattern. The driver asks
  // the same question again before it tries integration by parts.
  if (CasIsNonElementaryIntegrand(expr, var)) {
    *rest = expr;
    return CasIntZero();
  }
  int done = 0;
  if (expr->opcode == kOpProduct) {
    // These methods work in place: on success expr has become the finished antiderivative and the
    // rest is 0. Without success expr goes on as the integrand for the stages below.
    done = CasIntegrateConstantFactor(&expr, var, marker);
  } else if (expr->opcode == kOpSum) {
    done = CasIntegrateSumTermwise(&expr, var, marker);
  } else if (expr->opcode == kOpPower && expr->count == 2 && !CasHoldsVar(CasGetArg(expr, 1), var)) {
    done = CasIntegrateLinearPower(&expr, var);
  }
  if (!done) done = CasIntegrateChainProduct(&expr, var);
  if (done) {
    *rest = CasIntZero();
    return expr;
  }
  // An integrand mixing ln and log is brought to one kind of logarithm, so that later stages need
  // not handle two kernels. If that yields a result word, the expanded integrand is kept instead.
  if (CasTreeHasOpcode(expr, kOpLn) && CasTreeHasOpcode(expr, kOpLog)) {
    expr = CasEvaluateExpanded(expr);
    CasNode* unified = CasUnifyLogarithms(CasCopyTree(expr));
    if (IsResultWord(unified)) {
      CasFreeTree(unified);
    } else {
      CasFreeTree(expr);
      expr = CasEvaluate(CasReleaseHeldOperators(CasMarkType89Nodes(unified)));
    }
  }
  // Kept for comparison: the later stages skip a rewritten form that equals it, as that would
  // repeat work already done.
  CasNode* original = CasCopyTree(expr);
  CasNode* t = nullptr;
  CasNode* r1 = OrZero(CasIntegrateBySubstitution(expr, var, marker, &t));
  CasNode* r2 = OrZero(CasIntegrateCascade(OrZero(t), var, rest));
  *rest = OrZero(*rest);
  // A rest above the limit is returned as it stands along with the parts found so far; the
  // rewriting stages could make it larger still.
  if (CasTreeSize(*rest) > kRestNodes) {
    CasFreeTree(original);
    return CasAdd(r1, r2);
  }
  if (!IsZeroInt(*rest)) {
    if (marker < '8') ++marker;
    // The rest is moved out and the slot cleared before the call, because the substitution
    // consumes its input and writes the new remainder to the same slot.
    CasNode* left = *rest;
    *rest = nullptr;
    r2 = CasAdd(r2, OrZero(CasIntegrateBySubstitution(left, var, marker, rest)));
    *rest = OrZero(*rest);
  }
  // The half-angle method gets two turns, with flag 1 before the rewriting stages and flag 0 after
  // them, when the rest may have taken another form.
  CasNode* acc = CasIntegrateByHalfAngle(rest, original, var, r2, 1);
  // A rest holding a derivative skips both rewriting stages. The test is repeated before the
  // exponential stage because the trigonometric one may have replaced *rest.
  if (!HoldsDiff(*rest) && CasHasTrigKernel(*rest, var)) acc = TrigRewriteStage(rest, &original, var, marker, acc);
  if (!HoldsDiff(*rest)) acc = ExpRewriteStage(rest, original, var, acc);
  acc = CasIntegrateByHalfAngle(rest, original, var, acc, 0);
  CasFreeTree(original);
  return CasAdd(r1, acc);
}

}  // namespace

CasNode* CasIntegrateCascade(CasNode* expr, const CasNode* var, CasNode** rest) {
  // Giving up here returns the input as the rest, so the caller sees an attempt without gain. The
  // test precedes DepthStep, so a refused call leaves the depth alone.
  if (g_cascadeDepth + 1 > kMaxOpenCascades) {
    *rest = expr;
    return CasIntZero();
  }
  DepthStep step;
  if (IsZeroInt(expr)) {
    *rest = expr;
    return CasIntZero();
  }
  CasBreakCheck();
  CasNode* others = nullptr;
  CasNode* m = CasIntegrateMonomials(CasEvaluateExpanded(expr), var, &others);
  // No terms were left over by the monomial step, so m is the complete antiderivative and the rest
  // is 0.
  if (others->opcode != kOpList || others->count == 0 || CasGetArg(others, 0)->count < 2) {
    CasFreeTree(others);
    *rest = CasIntZero();
    return m;
  }
  CasBreakCheck();
  CasNode* r = nullptr;
  // From here on each method receives what the one before it could not integrate, while acc
  // collects the parts found. The order therefore decides which method sees a term first.
  CasNode* n = OrZero(CasIntegrateRational(CasTermListToSum(others, CasCopyTree(var)), var, &r));
  r = OrZero(r);
  CasNode* acc = CasAdd(m, n);
  if (HoldsComplex(r)) r = CasEvaluateExpanded(r);
  CasBreakCheck();
  if (CasNode* k = CasDominantKernel(r, var)) {
    if ((k->opcode == kOpLn || k->opcode == kOpLog) && k->count == 1) {
      // log(w) is replaced in r by ln(w)/ln(10). Only afterwards is the opcode of k changed, since
      // k is the pattern searched for; then k again names the kernel that r contains.
      if (k->opcode == kOpLog) {
        CasNode* lnForm = CasDiv(CasNewUnary(kOpLn, CasCopyTree(CasGetArg(k, 0))), CasApplyUnary(kOpLn, CasIntTen()));
        CasReplaceAndReevaluate(&r, k, lnForm);
        CasFreeTree(lnForm);
        k->opcode = kOpLn;
      }
      // Applies to remainders such as ln(x)^2 + 3 * ln(x), which are polynomials once ln(x) is
      // taken as the unknown.
      if (CasIsPolynomialIn(r, k)) {
        CasNode* left = nullptr;
        acc = CasAdd(acc, OrZero(CasIntegrateKernelPolynomial(r, k, var, 0, &left)));
        r = OrZero(left);
      }
      CasFreeTree(k);
    } else if (k->opcode == kOpDiff && k->count >= 2) {
      CasNode* left = nullptr;
      acc = CasAdd(acc, OrZero(CasIntegrateLinearInDerivative(r, k, var, &left)));
      r = OrZero(left);
    } else if (k->count == 1 && ((k->opcode == kOpTan && CasTreeHasOpcode2(r, kOpSin, kOpCos)) ||
                                 (k->opcode == kOpTanh && CasTreeHasOpcode2(r, kOpSinh, kOpCosh)))) {
      const CasNode* w = CasGetArg(k, 0);
      const bool tan = k->opcode == kOpTan;
      CasNode* quotient = CasDiv(CasNewUnary(tan ? kOpSin : kOpSinh, CasCopyTree(w)),
                                 CasNewUnary(tan ? kOpCos : kOpCosh, CasCopyTree(w)));
      // Tangents mixed with sines and cosines are written as sin(w)/cos(w), or the hyperbolic
      // pair, to leave one family of functions. The trial uses a copy, so r is still there if it
      // gains nothing.
      CasNode* c = CasCopyTree(r);
      CasReplaceAndReevaluate(&c, k, quotient);
      CasFreeTree(quotient);
      CasFreeTree(k);
      // The former flag is saved and put back rather than cleared, because this call may itself
      // run inside such a replacement.
      const uint32_t saved = g_tanRewrite;
      g_tanRewrite = 1;
      CasNode* v = nullptr;
      CasNode* t = CasIntegrateExpr(CasEvaluateExpanded(c), var, '0', &v);
      g_tanRewrite = saved;
      if (!IsZeroInt(t)) {
        acc = CasAdd(acc, t);
        CasFreeTree(r);
        r = OrZero(v);
      } else {
        CasFreeTree(t);
        if (v != nullptr) CasFreeTree(v);
      }
    } else {
      CasFreeTree(k);
    }
  }
  CasBreakCheck();
  CasNode* left = nullptr;
  acc = CasAdd(acc, CasIntegrateByTable(r, var, &left));
  left = OrZero(left);
  // A decimal zero becomes the integer 0, the form the IsZeroInt tests look for, so that a
  // finished integral is not taken for an open one.
  if (left->opcode == kOpReal && CasIsZero(left)) {
    CasFreeTree(left);
    left = CasIntZero();
  }
  CasBreakCheck();
  acc = CasAdd(acc, OrZero(CasIntegrateTranscendental(CasEvaluateExpanded(left), var, rest)));
  *rest = OrZero(*rest);
  // This bound matches kRestNodes in IntegrateExpr: at most 250 nodes go on to the algebraic
  // method and integration by parts.
  if (CasTreeSize(*rest) < kRestNodes + 1) {
    if (!IsZeroInt(*rest)) {
      CasNode* a = nullptr;
      CasNode* b = nullptr;
      acc = CasAdd(acc, OrZero(CasIntegrateAlgebraic(*rest, var, &a, &b)));
      *rest = CasAdd(OrZero(a), OrZero(b));
    }
    // Integration by parts is left to the outermost cascade, which keeps nested ones from
    // branching into it again. Products with a sine or cosine in the denominator are left out as
    // well.
    if ((*rest)->opcode == kOpProduct && g_cascadeDepth == 1) {
      CasNode* num = nullptr;
      CasNode* den = nullptr;
      CasSplitFraction(CasCopyTree(*rest), &num, &den);
      const bool trigDen = den != nullptr && CasTreeHasOpcode2(den, kOpSin, kOpCos);
      if (num != nullptr) CasFreeTree(num);
      if (den != nullptr) CasFreeTree(den);
      if (!trigDen) {
        int flag = 0;
        // The function found stands for the whole remaining integral, so the rest becomes 0. *rest
        // was only lent to the call and is freed here.
        if (CasNode* v = CasTryIntegrationByParts(*rest, var, &flag)) {
          CasFreeTree(*rest);
          *rest = CasIntZero();
          acc = CasAdd(acc, v);
        }
      }
    }
  }
  return acc;
}

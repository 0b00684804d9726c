// The half-angle substitution: a rational expression in sin(w) and cos(w)
// (or sinh(w) and cosh(w)) for one argument w with a constant derivative
// becomes a rational function of t = tan(w/2) (or tanh(w/2)); the cascade
// integrates it and tan(w/2) (or tanh(w/2)) is put back for t.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/integration/integration.h"
#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/integration_memo.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"

namespace {

// Turns an integrand built from one family of sines and cosines into a rational function and has
// the cascade integrate that. CasIntegrateByHalfAngle works on copies of the rest, first a
// trig-collected one and then a plain one, and gives each to CasHalfAngleRewrite, which tries two
// ways of choosing the argument. One attempt, CasHalfAngleRewriteMode, lets CasFindHalfAngleKernel
// look for a single common argument and then replaces the sines and cosines. A successful attempt
// hands the caller a kernel tree to own, which is later put back into the antiderivative; a failed
// one leaves the caller's trees untouched.
bool IsZeroInt(const CasNode* t) { return t != nullptr && CasIsIntegerEqual(t, 0); }
bool IsResultWord(const CasNode* t) { return t != nullptr && t->opcode == kOpResultWord; }

// The family's kernel opcode of a sin, cos, sinh or cosh node (0 otherwise).
uint8_t KernelOpcode(uint8_t op) {
  switch (op) {
    case kOpSin:
    case kOpCos:
      return kOpTan;
    case kOpSinh:
    case kOpCosh:
      return kOpTanh;
    default:
      return 0;
  }
}

// The cascade depth raised for a scope and lowered on every way out.
class CascadeStep {
 public:
  CascadeStep() { CasSetIntegrateCascadeDepth(CasIntegrateCascadeDepth() + 1); }
  ~CascadeStep() { CasSetIntegrateCascadeDepth(CasIntegrateCascadeDepth() - 1); }
  CascadeStep(const CascadeStep&) = delete;
  CascadeStep& operator=(const CascadeStep&) = delete;
};

// x replaced by the kernel throughout the tree; consumes it.
CasNode* PutKernelBack(CasNode* tree, const CasNode* x, const CasNode* k) {
  CasReplaceAndReevaluate(&tree, x, k);
  return tree;
}

}  // namespace

// *kernel must be null on the first call, because the walk reads it to learn whether an argument
// has been chosen. A return of 1 means only that nothing blocks the substitution: a tree without
// sines gives 1 and leaves *kernel null, so callers test both. On 0 the kernel has been freed and
// set to null.
int CasFindHalfAngleKernel(const CasNode* e, CasNode** kernel, const CasNode* x, int refusePlainVar, int halve) {
  CasDepthGuard guard;
  auto failWalk = [&]() {
    if (*kernel != nullptr) CasFreeTree(*kernel);
    *kernel = nullptr;
    return 0;
  };
  if (e == nullptr || e->opcode < kCasFirstOperator || e->count == 0) return 1;
  const uint8_t family = KernelOpcode(e->opcode);
  if (family != 0 && e->count == 1) {
    const CasNode* w = CasArgOf(e, 0);
    // A sine or cosine free of x, such as sin(3), is a constant here and puts no demand on the
    // kernel.
    if (!CasHoldsVar(w, x)) return 1;
    if (*kernel == nullptr) {
      // Only the first sine or cosine met can be halved: sin(2*w) then seeds the kernel with w,
      // and later ones must have exactly that argument. An argument that becomes the plain
      // variable by halving is not refused.
      if (halve && w->opcode == kOpProduct && w->count == 2 && CasIsIntegerEqual(CasArgOf(w, 0), 2)) {
        w = CasArgOf(w, 1);
      } else if (w->opcode == kOpVariable && refusePlainVar) {
        return failWalk();
      }
      *kernel = CasNewUnary(family, CasCopyTree(w));
      return 1;
    }
    if ((*kernel)->opcode != family) return failWalk();
    const CasNode* kw = CasArgOf(*kernel, 0);
    if (CasTreesEqual(w, kw)) return 1;
    return failWalk();
  }
  if (e->opcode == kOpTan || e->opcode == kOpTanh) {
    if (*kernel != nullptr && CasTreesEqual(e, *kernel)) return 1;
    return failWalk();
  }
  // The arguments of these nodes are not searched. If x is left inside one, the check after the
  // substitution refuses the rewrite.
  if (e->opcode == kOpHeaviside || e->opcode == kOpDelta || e->opcode == kOpGamma) return 1;
  for (uint32_t i = 0; i < e->count; ++i)
    if (!CasFindHalfAngleKernel(CasArgOf(e, i), kernel, x, refusePlainVar, halve)) return failWalk();
  return 1;
}

CasNode* CasHalfAngleRewriteMode(CasNode** e, const CasNode* x, int refusePlainVar, int halve) {
  CasNode* k = nullptr;
  if (!CasFindHalfAngleKernel(*e, &k, x, refusePlainVar, halve) || k == nullptr) {
    if (k != nullptr) CasFreeTree(k);
    return nullptr;
  }
  // w points into k, so k must stay alive and whole until the derivative of w has been taken.
  const CasNode* w = CasArgOf(k, 0);
  BoundSymbol t("_INTEGR");
  CasNode* a = CasAdd(CasIntOne(), CasPow(CasCopyTree(t.node()), CasIntTwo()));
  CasNode* b = CasSub(CasIntOne(), CasPow(CasCopyTree(t.node()), CasIntTwo()));
  CasNode* twoT = CasMul(CasIntTwo(), CasCopyTree(t.node()));
  const bool trig = k->opcode == kOpTan;
  CasNode* cosNode = CasNewUnary(trig ? kOpCos : kOpCosh, CasCopyTree(w));
  CasNode* sinNode = CasNewUnary(trig ? kOpSin : kOpSinh, CasCopyTree(w));
  // With t = 1/2 the forms give cos = 3/5 and sin = 4/5, or cosh = 5/3 and sinh = 4/3, which
  // satisfy the circular and the hyperbolic identity.
  CasNode* cosForm = trig ? CasDiv(CasCopyTree(b), CasCopyTree(a)) : CasDiv(CasCopyTree(a), CasCopyTree(b));
  CasNode* sinForm = CasDiv(twoT, CasCopyTree(trig ? a : b));
  CasNode* h = CasCopyTree(*e);
  CasReplaceAndReevaluate(&h, cosNode, cosForm);
  CasReplaceAndReevaluate(&h, sinNode, sinForm);
  CasFreeTree(cosNode);
  CasFreeTree(sinNode);
  CasFreeTree(cosForm);
  CasFreeTree(sinForm);
  CasNode* d = trig ? a : b;
  CasFreeTree(trig ? b : a);
  // The change of variable contributes 2/(w'*(1+t^2)), or 1-t^2 for the hyperbolic pair. For
  // 1/(1+cos(x)) the integrand is (1+t^2)/2, the factor 2/(1+t^2), and the product 1. A derivative
  // that still depends on x is caught by the next test.
  h = CasDiv(CasMul(CasIntTwo(), h), CasDerivative(CasCopyTree(w), x));
  if (CasHoldsVar(h, x)) {
    CasFreeTree(h);
    CasFreeTree(d);
    CasFreeTree(k);
    return nullptr;
  }
  h = CasDiv(h, d);
  // The kernel is halved only now, since the search and the replacements needed the whole argument
  // w.
  CasNode* halfW = CasMul(CasPopFirstArg(k), CasHalf());
  CasAppendArg(k, halfW);
  // The result is renamed from t to x so that the cascade can integrate in the caller's variable.
  // This cannot mix two meanings of x because h was just found free of it.
  CasReplaceAndReevaluate(&h, t.node(), x);
  CasFreeTree(*e);
  *e = h;
  return k;
}

CasNode* CasHalfAngleRewrite(CasNode** e, const CasNode* x, int refusePlainVar) {
  if ((*e)->opcode < kCasFirstOperator || (*e)->count == 0) return nullptr;
  // Each attempt gets its own copy, and the caller's tree is replaced only after one has
  // succeeded.
  for (int halve = 1; halve >= 0; --halve) {
    CasNode* copy = CasCopyTree(*e);
    if (CasNode* k = CasHalfAngleRewriteMode(&copy, x, refusePlainVar, halve)) {
      CasFreeTree(*e);
      *e = copy;
      return k;
    }
    CasFreeTree(copy);
  }
  return nullptr;
}

// When nothing is gained, acc comes back as it was and *rest is unchanged. On success acc is
// consumed into the returned sum and *rest is replaced; original is only compared.
CasNode* CasIntegrateByHalfAngle(CasNode** rest, const CasNode* original, const CasNode* x, CasNode* acc,
                                 int refusePlainVar) {
  if (IsZeroInt(*rest) || CasTreeHasOpcode(*rest, kOpDiff)) return acc;
  CasNode* c = CasTrigCollectRemembered(CasCopyTree(*rest));
  CasNode* k = CasHalfAngleRewrite(&c, x, refusePlainVar);
  bool collected = k != nullptr;
  if (k == nullptr) {
    CasFreeTree(c);
    c = CasCopyTree(*rest);
    k = CasHalfAngleRewrite(&c, x, refusePlainVar);
  }
  if (k == nullptr) {
    CasFreeTree(c);
    return acc;
  }
  CasNode* v = nullptr;
  CasNode* i;
  // A rewrite that reproduces the original integrand would send the cascade round in a circle, so
  // it is treated as no progress, with a zero antiderivative.
  if (!CasTreesEqual(c, original) && !IsResultWord(c)) {
    // Only the trig-collected form counts as a further cascade level; the plain copy runs at the
    // current depth.
    if (collected) {
      CascadeStep step;
      i = CasIntegrateCascade(c, x, &v);
    } else {
      i = CasIntegrateCascade(c, x, &v);
    }
    if (v == nullptr) v = CasIntZero();
  } else {
    v = c;
    i = CasIntZero();
  }
  if (i == nullptr || IsZeroInt(i)) {
    if (i != nullptr) CasFreeTree(i);
    CasFreeTree(v);
    CasFreeTree(k);
    return acc;
  }
  i = PutKernelBack(i, x, k);
  v = PutKernelBack(v, x, k);
  CasFreeTree(k);
  CasFreeTree(*rest);
  *rest = v;
  CasNode* sum = CasAdd(acc, i);
  return collected ? CasSimplestForm(sum) : sum;
}

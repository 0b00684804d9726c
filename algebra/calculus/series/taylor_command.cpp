// The taylor command: the Taylor engine first, Taylor's formula over diff
// second, the held command when neither succeeds.
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/calculus/series/series.h"
#include "algebra/calculus/series/taylor_commands.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/attempt_guard.h"
#include "algebra/core/runtime/output_buffer.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/core/variables/expr_image.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/gcd/normal_forms.h"

namespace {

constexpr int32_t kSeriesOrderLimit = 256;
constexpr int32_t kFormulaOrderLimit = 255;

// The order as an integer in 0..limit, else -1.
int32_t OrderOf(const CasNode* order, int32_t limit) {
  if (order->opcode != kOpInteger || CasNumberSign(order) < 0) return -1;
  if (BigIntCompareInt16(CasIntegerValue(order), limit) == 1) return -1;
  return BigIntToInt32(CasIntegerValue(order));
}

int IsPowerOfZero(const CasNode* n) { return n->opcode == kOpPower && n->count == 2 && CasIsZero(CasFirstArg(n)); }

int HasInfinity(const CasNode* n) { return n->opcode == kOpInfinity; }

CasNode* TanAsQuotient(CasNode* n) {
  if ((n->opcode != kOpTan && n->opcode != kOpTanh) || n->count != 1) return n;
  const bool circular = n->opcode == kOpTan;
  CasNode* u = CasUnwrapFirstArg(n);
  CasNode* cosine = CasNewUnary(circular ? kOpCos : kOpCosh, CasCopyTree(u));
  return CasNewBinaryRaw(kOpProduct, CasNewUnary(circular ? kOpSin : kOpSinh, u),
                         CasNewBinaryRaw(kOpPower, cosine, CasIntMinusOne()));
}

CasNode* RewriteTans(CasNode* tree) {
  CasDepthGuard guard;
  if (tree->opcode < kCasFirstOperator || tree->opcode == kOpResultWord) return tree;
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, RewriteTans(CasGetArg(tree, i)));
  return TanAsQuotient(CasUpdateConstantFlag(tree));
}

// x − a, evaluated.
CasNode* Offset(const CasNode* x, const CasNode* a) { return CasSub(CasCopyTree(x), CasCopyTree(a)); }

// Each coefficient that holds π and no variable (the coefficients of a
// series in degrees or grads, polynomials in π) as its expanded sum, one
// rational a power of π: their grouped forms over common denominators grew
// five times as large, past what a result may hold from order 23 of
// tan(sin(x)).
void ExpandConstantCoefficients(CasNode* terms) {
  for (uint32_t i = 0; i < terms->count; ++i) {
    CasNode* pair = CasGetArg(terms, i);
    if (pair->opcode != kOpList || pair->count != 2) continue;
    CasNode* c = CasGetArg(pair, 1);
    if (CasTreeHasOpcode(c, kOpPi) && !CasTreeHasOpcode(c, kOpVariable))
      CasSetArg(pair, 1, CasEvaluateExpanded(c));
  }
}

// Whether the answer's image fits the bytes a result may take.
bool FitsAResult(CasNode* answer) {
  const uint32_t size = ExprImageSize(answer);
  return size != 0 && size <= kCasOutputBufferSize;
}

}  // namespace

CasNode* CasTanToSinCos(CasNode* tree) { return RewriteTans(tree); }

CasNode* CasTaylorCommand(CasNode* t) {
  if (CasRejectBadArgs(&t) != 0) return t;
  if (CasTreeAny(t, CasIsRelation)) return CasFailWith(t, 43);
  if (CasHasArgWithOpcode(t, kOpList)) return CasMapOverListArgs(t, kOpList);
  if (CasFirstArg(t)->opcode == kOpMatrix) return CasFailWith(t, 43);
  if (CasHoldIfNestedCommand(t)) return t;
  CasElementToInteger(t, 2);
  // The series method's heap is its own: when its coefficients outgrow the
  // heap, the method has failed and Taylor's formula is tried as for any
  // other failure of it.
  CasNode* formula = CasCopyTree(t);
  CasNode* r = t;
  if (!CasRunAttempt([&] { r = CasTaylorBySeries(t); })) r = t;
  if (r->opcode != kOpTaylor) {
    // A series answer too large to be a result (tan at a point: its
    // coefficients as quotients of powers of sin a and cos a) is not yet a
    // failure: Taylor's formula may write the same polynomial small enough
    // (in powers of tan a), and the smaller answer is kept.
    if (FitsAResult(r)) {
      CasFreeTree(formula);
      return r;
    }
    CasNode* other = nullptr;
    if (!CasRunAttempt([&] { other = CasTaylorByDerivatives(formula); })) {
      CasFreeTree(formula);
      other = nullptr;
    }
    if (other == nullptr || other->opcode == kOpTaylor || ExprImageSize(other) == 0 ||
        (ExprImageSize(r) != 0 && ExprImageSize(other) >= ExprImageSize(r))) {
      CasFreeTree(other);
      return r;
    }
    CasFreeTree(r);
    return other;
  }
  CasFreeTree(formula);
  r = CasTaylorByDerivatives(r);
  if (r->opcode != kOpTaylor) return r;
  r->flags |= kCasFinal;
  return r;
}

CasNode* CasTaylorBySeries(CasNode* t) {
  if (t->count != 4) return t;
  const CasNode* f = CasGetArg(t, 0);
  const CasNode* x = CasGetArg(t, 1);
  const CasNode* a = CasGetArg(t, 3);
  const int32_t n = OrderOf(CasGetArg(t, 2), 32767);
  if (n < 0 || CasTreeContains(x, a) || x->opcode != kOpVariable) return t;
  const bool polynomial = CasIsPolynomialLike(f, x, a) != 0;
  if (!polynomial && n >= kSeriesOrderLimit) return t;
  CasNode* g = CasTanToSinCos(CasCopyTree(f));
  g = CasTreeHasOpcode(g, kOpSin) ? CasNormalizeQuotient(CasEvaluate(g)) : CasEvaluateExpanded(g);
  CasNode* record = CasNewNode(kOpTaylor, 0);
  CasAppendArg(record, CasCopyTree(x));
  CasAppendArg(record, CasCopyTree(a));
  CasAppendArg(record, CasNewNode(kOpList, 0));
  CasAppendArg(record, g);
  CasNode* s;
  if (polynomial) {
    s = CasSeriesOfPolynomial(record, n);
  } else {
    CasPrependArg(record, CasMinusInfinity());
    uint8_t flag = 0;
    s = CasSeriesTerms(record, n, &flag);
  }
  if (CasIsSeriesFailure(s) || s->opcode == kOpResultWord || CasSeriesHasNegativeLeading(s) ||
      CasSeriesHasFractionalExponent(s)) {
    CasFreeTree(s);
    return t;
  }
  s = CasSeriesTruncateRecord(s, n);
  const bool infinite = a->opcode == kOpInfinity;
  CasNode* variable = infinite ? CasPow(CasCopyTree(x), CasIntMinusOne()) : CasCopyTree(x);
  CasNode* terms = CasGetArg(s, kSeriesTermList);
  CasSetArg(s, kSeriesTermList, CasNewNode(kOpList, 0));
  ExpandConstantCoefficients(terms);
  CasNode* poly = CasTermListToSum(terms, variable);
  const CasNode* point = CasGetArg(s, kSeriesPoint);
  if (!infinite && !CasIsZero(point)) {
    CasNode* shifted = Offset(x, point);
    CasReplaceSubtree(&poly, x, shifted);
    CasFreeTree(shifted);
  }
  CasFreeTree(s);
  if (CasComplexModeFlag() == 0 && CasTreeHasOpcode(poly, kOpComplex)) {
    CasFreeTree(poly);
    return t;
  }
  CasFreeTree(t);
  return poly;
}

CasNode* CasTaylorByDerivatives(CasNode* t) {
  if (t->count != 4) return t;
  const CasNode* x = CasGetArg(t, 1);
  const CasNode* a = CasGetArg(t, 3);
  const int32_t n = OrderOf(CasGetArg(t, 2), kFormulaOrderLimit);
  if (x->opcode != kOpVariable || n < 0) return t;
  CasNode* sum = CasSubstituteValue(CasCopyTree(CasGetArg(t, 0)), x, CasCopyTree(a));
  if (sum->opcode == kOpResultWord) {
    CasFreeTree(sum);
    return t;
  }
  CasNode* d = CasCopyTree(CasGetArg(t, 0));
  CasNode* factorial = CasIntOne();
  bool failed = false;
  for (int32_t k = 1; k <= n && !failed; ++k) {
    CasBreakCheck();
    CasNode* diff = CasNewNode(kOpDiff, 0);
    CasAppendArg(diff, d);
    CasAppendArg(diff, CasCopyTree(x));
    CasAppendArg(diff, CasIntOne());
    d = CasDiffNode(CasUpdateConstantFlag(diff));
    if (d->opcode == kOpResultWord || (d->opcode >= kCasFirstOperator && d->count == 0) || CasTreeHasOpcode(d, kOpDiff) ||
        d->opcode == kOpDiff) {
      failed = true;
      break;
    }
    CasNode* value = CasSubstituteValue(CasCopyTree(d), x, CasCopyTree(a));
    if (value->opcode == kOpResultWord) {
      CasFreeTree(value);
      failed = true;
      break;
    }
    factorial = CasMul(factorial, CasNewIntegerFromInt32(k));
    CasNode* offset = Offset(x, a);
    CasNode* power = k == 1 ? offset : CasNewBinaryRaw(kOpPower, offset, CasNewIntegerFromInt32(k));
    sum = CasAdd(sum, CasMul(CasDiv(value, CasCopyTree(factorial)), power));
  }
  CasFreeTree(d);
  CasFreeTree(factorial);
  if (failed || sum->opcode == kOpUndefined || sum->opcode == kOpResultWord || CasTreeAny(sum, HasInfinity) ||
      CasTreeAny(sum, IsPowerOfZero)) {
    CasFreeTree(sum);
    return t;
  }
  CasFreeTree(t);
  return sum;
}

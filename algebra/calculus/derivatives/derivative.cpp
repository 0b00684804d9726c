// The derivative routine: the rules for numbers, variables, relations, sums,
// products and powers, tried in this order; functions and commands go to the
// chain rule (chain_rule.cpp). The restricted derivative of polynomial work
// shares the sum, product and power rules.
#include "algebra/calculus/derivatives/derivative.h"

#include "algebra/core/tree/opcodes.h"
#include "algebra/calculus/derivatives/derivative_marks.h"
#include "algebra/calculus/derivatives/derivative_rules.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"


namespace {

// Infinity: Undefined for the unsigned one, 0 for a signed one.
CasNode* DerivInfinity(CasNode* t) {
  // The kind of infinity is read before the node is freed.
  bool unsigned_ = CasIsUnsignedInfinity(t) != 0;
  CasFreeTree(t);
  return unsigned_ ? CasNewNode(kOpUndefined, 0) : CasIntZero();
}

CasNode* Zero(CasNode* t) {
  CasFreeTree(t);
  return CasIntZero();
}

}  // namespace

CasNode* CasDerivVariable(CasNode* variable, const CasNode* x) {
  bool same = CasTreesEqual(variable, x) != 0;
  CasFreeTree(variable);
  return same ? CasIntOne() : CasIntZero();
}

CasNode* CasDerivSum(CasNode* sum, const CasNode* x, CasDerivativeFunction d) {
  for (uint32_t i = 0; i < sum->count; ++i) {
    CasBreakCheck();
    // The rule d consumes the old argument and CasSetArg then overwrites the slot without freeing
    // it. Freeing the old argument here as well would release it twice.
    CasSetArg(sum, i, d(CasGetArg(sum, i), x));
  }
  CasUpdateConstantFlag(sum);
  // Lists and relations also come through here and keep their shape: {x, 3} gives {1, 0}, and x² =
  // y gives 2x = 0.
  return sum->opcode == kOpSum ? CasEvalSum(sum) : sum;
}

CasNode* CasDerivProduct(CasNode* product, const CasNode* x, CasDerivativeFunction d) {
  CasNode* terms = CasNewNode(kOpSum, 0);
  for (uint32_t i = 0; i < product->count; ++i) {
    CasBreakCheck();
    // Each term is a full copy of the product with one factor differentiated: x·sin(x) gives
    // 1·sin(x) and then x·cos(x). The original must stay intact until the loop ends.
    CasNode* copy = CasCopyTree(product);
    copy->flags = static_cast<uint8_t>(copy->flags & ~kCasFinal);
    CasSetArg(copy, i, d(CasGetArg(copy, i), x));
    CasNode* term = CasEvalProduct(CasUpdateConstantFlag(copy));
    // Constant factors give zero terms, which are dropped. If no factor depends on x, the sum
    // handed on is empty.
    if (CasIsIntegerEqual(term, 0))
      CasFreeTree(term);
    else
      CasAppendArg(terms, term);
  }
  CasFreeTree(product);
  return CasNormalizeSum(terms);
}

CasNode* CasDerivPower(CasNode* power, const CasNode* x, CasDerivativeFunction d) {
  CasNode* u = CasGetArg(power, 0);
  CasNode* v = CasGetArg(power, 1);
  // u and v still belong to the power node, so their derivatives are taken from copies.
  CasNode* du = d(CasCopyTree(u), x);
  CasNode* dv = d(CasCopyTree(v), x);
  CasNode* t1;
  // The logarithm is built only when the exponent depends on x. For x³ no ln(x) appears, which
  // matters where u may be zero or negative.
  if (!CasIsIntegerEqual(dv, 0)) {
    CasNode* ln = CasEvalLn(CasNewUnary(kOpLn, CasCopyTree(u)));
    t1 = CasMul(CasMul(CasCopyTree(power), dv), ln);
  } else {
    // The zero node of v' serves as the first term, so it needs no freeing.
    t1 = dv;
  }
  // With a constant base only the first term is left: 2^x gives 2^x·1·ln(2).
  if (CasIsIntegerEqual(du, 0)) {
    CasFreeTree(du);
    CasFreeTree(power);
    return t1;
  }
  // CasAdd consumes v, so the factor v is copied first. For x³ the exponent becomes 3 − 1 = 2 and
  // the result is 0 + x²·1·3.
  CasNode* vCopy = CasCopyTree(v);
  CasSetArg(power, 1, CasAdd(v, CasIntMinusOne()));
  power->flags = static_cast<uint8_t>(power->flags & ~kCasFinal);
  CasNode* lowered = CasEvalPower(CasUpdateConstantFlag(power));
  return CasAdd(t1, CasMul(CasMul(lowered, du), vCopy));
}

CasNode* CasDerivative(CasNode* t, const CasNode* x) {
  if (t == nullptr) return CasIntZero();
  CasDepthGuard guard;
  // The whole tree is compared with x before any rule is tried, so x need not be a plain variable:
  // any expression equal to it gives 1.
  if (CasTreesEqual(t, x)) {
    CasFreeTree(t);
    return CasIntOne();
  }
  // Relations are tested ahead of the switch, because its default would send them to the chain
  // rule. Both sides are differentiated.
  if (CasIsRelation(t)) return CasUpdateConstantFlag(CasDerivSum(t, x, CasDerivative));
  switch (t->opcode) {
    case kOpInteger:
    case kOpReal:
    case kOpString:
    case kOpFraction:
    case kOpComplex:
    case kOpPi:
    case kOpEuler:
      return Zero(t);
    case kOpVariable:
      return CasDerivVariable(t, x);
    case kOpList:
    case kOpSum:
      return CasDerivSum(t, x, CasDerivative);
    case kOpInfinity:
      return DerivInfinity(t);
    case kOpProduct:
      return CasDerivProduct(t, x, CasDerivative);
    case kOpPower:
      return CasDerivPower(t, x, CasDerivative);
    case kOpUndefined:
      CasFreeTree(t);
      return CasNewNode(kOpUndefined, 0);
    // A result word passes through unchanged, so an error inside the expression is not turned into
    // 0.
    case kOpResultWord:
      return t;
    case kOpUserFunction:
      return CasDerivUserCall(t, x);
    case kOpSquareRoot:
      // A root as typed, before its literal operator is evaluated: u^(1/2).
      if (t->count == 1) return CasDerivative(CasPow(CasUnwrapFirstArg(t), CasHalf()), x);
      break;
    default:
      break;
  }
  // What has arguments but no rule of its own goes to the chain rule; a leaf without a rule counts
  // as a constant.
  if (CasHasArgs(t)) return CasChainRule(t, x);
  return Zero(t);
}

CasNode* CasDerivativeForLimit(CasNode* tree, const CasNode* x) {
  CasMarkScope limit(CasDerivativeMark::kLimit, 1);
  return CasDerivative(tree, x);
}

CasNode* CasPolyDerivative(CasNode* t, const CasNode* x) {
  if (t == nullptr) return CasIntZero();
  CasDepthGuard guard;
  if (CasTreesEqual(t, x)) {
    CasFreeTree(t);
    return CasIntOne();
  }
  switch (t->opcode) {
    case kOpList:
    case kOpSum:
      // CasPolyDerivative passes itself as the rule, so the recursion never reaches the chain
      // rule. Each partial result is evaluated, and the sin(x) in x + sin(x) counts as 0.
      return CasEvaluate(CasDerivSum(t, x, CasPolyDerivative));
    case kOpInfinity:
      return DerivInfinity(t);
    case kOpProduct:
      return CasEvaluate(CasDerivProduct(t, x, CasPolyDerivative));
    case kOpPower:
      return CasEvaluate(CasDerivPower(t, x, CasPolyDerivative));
    case kOpUndefined:
      CasFreeTree(t);
      return CasNewNode(kOpUndefined, 0);
    default:
      return Zero(t);
  }
}

CasNode* CasPolyDerivativeN(CasNode* tree, const CasNode* x, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    CasBreakCheck();
    // Each pass consumes the former tree and keeps only the new one: x³ with n = 2 goes through
    // 3x² to 6x.
    tree = CasPolyDerivative(tree, x);
  }
  return tree;
}

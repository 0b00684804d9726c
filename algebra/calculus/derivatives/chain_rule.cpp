// The chain rule and the table of outer derivatives, with the rules for held
// derivatives, integrals, the with-operator, delta and user-function calls.
// A function the table does not know gives a held derivative: a two-argument
// diff node marked final.
#include "algebra/core/tree/opcodes.h"
#include "algebra/calculus/derivatives/derivative.h"
#include "algebra/calculus/derivatives/derivative_marks.h"
#include "algebra/calculus/derivatives/derivative_rules.h"
#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/substitution.h"
#include "algebra/calculus/services/step_function_orders.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/exact/numeric_powers.h"


namespace {

// The node's first argument u; the node and its other arguments are freed.
CasNode* TakeU(CasNode* node) { return CasUnwrapFirstArg(node); }

// (1 + s·u^2) for s = 1 or -1.
CasNode* OnePlusSquare(CasNode* u, bool minus) {
  CasNode* square = CasPow(u, CasIntTwo());
  // With minus set the square is multiplied by −1 before the sum, so for u = 3x the result is 1 −
  // (3x)², the form that arcsin, arccos and artanh need.
  if (minus) square = CasMul(CasIntMinusOne(), square);
  return CasAdd(CasIntOne(), square);
}

// The node with its opcode changed to op, applied again.
CasNode* Become(CasNode* node, uint8_t opcode) {
  // The node is reused, so u passes to the new function without a copy: sin(3x) turns into
  // cos(3x). The final flag belonged to the old function and is cleared before the new operator is
  // applied.
  node->opcode = opcode;
  node->flags = static_cast<uint8_t>(node->flags & ~kCasFinal);
  return CasApplyOperator(node);
}

CasNode* OuterAbs(CasNode* node, const CasNode* x) {
  // In complex mode abs stays a held derivative, unless kernel flag 37, the at-zero mark or the
  // limit mark is set. In the other cases the derivative is signum(u), made from the same node.
  if (CasComplexModeFlag() != 0 && CasGetKernelFlag37() == 0 &&
      CasGetDerivativeMark(CasDerivativeMark::kAtZero) == 0 && CasGetDerivativeMark(CasDerivativeMark::kLimit) == 0)
    return CasDerivHeld(node, x);
  node->opcode = kOpSignum;
  return CasEvalSignum(node);
}

bool IsHeldDerivative(const CasNode* n) { return n != nullptr && n->opcode == kOpDiff; }

}  // namespace

CasNode* CasDerivHeld(CasNode* node, const CasNode* x) {
  // Without this test a function free of x would be wrapped in a diff node instead of giving 0.
  if (!CasTreeContains(x, node)) {
    CasFreeTree(node);
    return CasIntZero();
  }
  // The node becomes the first child without a copy, while x is copied because the caller keeps
  // it. The final flag makes CasDiffApply return the diff as it stands; otherwise it would be
  // differentiated again.
  CasNode* held = CasNewBinary(kOpDiff, node, CasCopyTree(x));
  held->flags |= kCasFinal;
  return held;
}

CasNode* CasOuterDerivative(CasNode* node, const CasNode* x) {
  // These three carry more than one argument in normal use, so they must be picked out before the
  // test of the argument count below.
  switch (node->opcode) {
    case kOpDiff: return CasDerivDiff(node, x);
    case kOpWith: return CasDerivWith(node, x);
    case kOpDelta: return CasDerivDelta(node, x);
    default: break;
  }
  // The table below is for functions of one argument; other forms (a
  // logarithm to a base, for one) are held.
  if (node->count != 1) return CasDerivHeld(node, x);
  switch (node->opcode) {
    case kOpAbs: return OuterAbs(node, x);
    case kOpLn: return CasPow(TakeU(node), CasIntMinusOne());
    case kOpLog: {
      // log(u) is ln(u)/ln(10), so its outer derivative is (ln(10)·u)^(−1).
      CasNode* ln10 = CasEvalLn(CasNewUnary(kOpLn, CasIntTen()));
      return CasPow(CasMul(ln10, TakeU(node)), CasIntMinusOne());
    }
    case kOpSin: return Become(node, kOpCos);
    case kOpCos: return CasExpandProduct(CasIntMinusOne(), Become(node, kOpSin));
    // The tan(u) node itself is squared, giving 1 + tan(u)² with no cosine and no copy of u.
    case kOpTan: return CasAdd(CasIntOne(), CasPow(node, CasIntTwo()));
    case kOpArcSin: return CasPow(OnePlusSquare(TakeU(node), true), CasMinusHalf());
    case kOpArcCos:
      return CasMul(CasIntMinusOne(), CasPow(OnePlusSquare(TakeU(node), true), CasMinusHalf()));
    case kOpArcTan: return CasPow(OnePlusSquare(TakeU(node), false), CasIntMinusOne());
    case kOpSinh: return Become(node, kOpCosh);
    case kOpCosh: return Become(node, kOpSinh);
    case kOpTanh: return CasMakePower(Become(node, kOpCosh), CasIntMinusTwo());
    case kOpArcSinh: return CasPow(OnePlusSquare(TakeU(node), false), CasMinusHalf());
    case kOpArcCosh: {
      CasNode* u = TakeU(node);
      // The two roots stay separate because (1+u)^(−1/2)·(u−1)^(−1/2) is not (u²−1)^(−1/2)
      // everywhere: with principal roots u = −2 gives −1/√3 for the first and 1/√3 for the second.
      // u is used twice, hence the copy.
      CasNode* plus = CasPow(CasAdd(CasIntOne(), CasCopyTree(u)), CasMinusHalf());
      return CasMul(plus, CasPow(CasAdd(CasIntMinusOne(), u), CasMinusHalf()));
    }
    case kOpArcTanh: return CasPow(OnePlusSquare(TakeU(node), true), CasIntMinusOne());
    case kOpHeaviside: return Become(node, kOpDelta);
    default: return CasDerivHeld(node, x);
  }
}

CasNode* CasChainRule(CasNode* node, const CasNode* x) {
  // ln(|u|) and ln(u) both have the derivative u'/u for real u, so the abs is dropped first and no
  // signum enters the result.
  if (node->opcode == kOpLn && node->count == 1 && CasFirstArg(node)->opcode == kOpAbs &&
      CasFirstArg(node)->count == 1)
    CasSetArg(node, 0, CasUnwrapFirstArg(CasFirstArg(node)));
  // Integrals leave here because their rule treats the integrand, the variable and the bounds
  // separately; a factor u' would be wrong for them.
  if (node->opcode == kOpIntegral) return CasDerivIntegral(node, x);
  // u' is taken from a copy and before the outer derivative, which consumes the node together with
  // u.
  CasNode* du = CasDerivative(CasCopyTree(CasFirstArg(node)), x);
  CasNode* outer = CasOuterDerivative(node, x);
  // A held diff(f(u), x) is already the whole derivative with respect to x. Multiplying it by u'
  // would count the inner derivative twice, so du is freed.
  if (IsHeldDerivative(outer)) {
    CasFreeTree(du);
    return outer;
  }
  return CasMul(outer, du);
}

CasNode* CasDerivDiff(CasNode* d, const CasNode* x) {
  const CasNode* y = CasGetArg(d, 1);
  if (d->count == 4) {
    if (!CasTreesEqual(y, x) && CasTreeContains(x, CasGetArg(d, 3))) return CasDerivHeld(d, x);
    CasFreeTree(d);
    return CasIntZero();
  }
  if (!CasTreeContains(x, CasGetArg(d, 0))) {
    CasFreeTree(d);
    return CasIntZero();
  }
  if (CasTreesEqual(y, x)) {
    // Differentiating again by the same variable raises the order instead of nesting: diff(f, x)
    // has the implied order 1 and becomes diff(f, x, 2), and an order of 2 becomes 3. CasAdd
    // consumes the old order, whose slot is then overwritten.
    if (d->count == 2)
      CasAppendArg(d, CasIntTwo());
    else
      CasSetArg(d, 2, CasAdd(CasIntOne(), CasGetArg(d, 2)));
    d->flags |= kCasFinal;
    return d;
  }
  return CasDerivHeld(d, x);
}

CasNode* CasDerivIntegral(CasNode* integral, const CasNode* x) {
  CasNode* t = CasGetArg(integral, 1);
  bool bounds = integral->count >= 4;
  // An indefinite integral over x gives back its integrand; a definite one over x gives 0.
  if (CasTreesEqual(t, x)) {
    if (bounds) {
      CasFreeTree(integral);
      return CasIntZero();
    }
    return CasUnwrapFirstArg(integral);
  }
  // Leibniz rule: b'·f(b) − a'·f(a) plus the integral of df/dx. For the integral of t² from 0 to x
  // this part is 1·x² − 0·0², and the remaining integrand becomes 0. It must be built first, since
  // the integrand is consumed further down.
  CasNode* rest = nullptr;
  if (bounds) {
    const CasNode* f = CasGetArg(integral, 0);
    CasNode* a = CasGetArg(integral, 2);
    CasNode* b = CasGetArg(integral, 3);
    CasNode* fb = CasCopyTree(f);
    fb = CasSubstitutePartial(fb, t, b);
    CasNode* fa = CasCopyTree(f);
    fa = CasSubstitutePartial(fa, t, a);
    CasNode* db = CasDerivative(CasCopyTree(b), x);
    CasNode* da = CasDerivative(CasCopyTree(a), x);
    rest = CasSub(CasMul(db, fb), CasMul(da, fa));
  }
  CasSetArg(integral, 0, CasDerivative(CasGetArg(integral, 0), x));
  integral->flags = static_cast<uint8_t>(integral->flags & ~kCasFinal);
  CasNode* inner = CasApplyOperator(CasUpdateConstantFlag(integral));
  return rest != nullptr ? CasAdd(rest, inner) : inner;
}

CasNode* CasDerivWith(CasNode* with, const CasNode* x) {
  const CasNode* condition = with->count > 1 ? CasGetArg(with, 1) : nullptr;
  // A condition such as x = 3 has x on its left side and gives 0. With y = 3 the node goes to
  // CasDerivHeld, which still gives 0 if x does not occur.
  if (condition != nullptr && CasIsRelation(condition) && condition->count > 0 &&
      CasTreesEqual(CasFirstArg(condition), x)) {
    CasFreeTree(with);
    return CasIntZero();
  }
  return CasDerivHeld(with, x);
}

CasNode* CasDerivDelta(CasNode* delta, const CasNode* x) {
  (void)x;
  // The order n is split off and put back as n + 1. The call passes the address because the node
  // may be replaced. The factor u' is not applied here; CasChainRule multiplies by it.
  CasNode* order = CasDeltaSplitOrder(&delta);
  CasAppendArg(delta, CasAdd(order, CasIntOne()));
  return CasUpdateConstantFlag(delta);
}

CasNode* CasDerivUserCall(CasNode* call, const CasNode* x) {
  CasNode* args = call->count == 2 ? CasGetArg(call, 1) : nullptr;
  // Only a call whose single argument is itself a user-function call is split. f(g(x)) becomes
  // diff(f(x), x, 1, g(x))·g'(x), that is f' at the point g(x) times g'(x). A call such as f(x²)
  // is held.
  if (args != nullptr && args->opcode == kOpList && args->count == 1 &&
      CasFirstArg(args)->opcode == kOpUserFunction) {
    // g(x) is taken out of the list and later becomes the point of the diff node, so its
    // derivative is taken from a copy.
    CasNode* inner = CasPopFirstArg(args);
    CasNode* dInner = CasDerivative(CasCopyTree(inner), x);
    CasAppendArg(args, CasCopyTree(x));
    CasUpdateConstantFlag(args);
    CasNode* diff = CasNewBinary(kOpDiff, CasUpdateConstantFlag(call), CasCopyTree(x));
    CasAppendArg(diff, CasIntOne());
    CasAppendArg(diff, inner);
    return CasMul(CasDiffNode(diff), dInner);
  }
  return CasDerivHeld(call, x);
}

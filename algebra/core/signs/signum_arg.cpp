// The handlers of signum and arg. signum: numbers directly (signum(0) is
// Undefined except while a derivative is evaluated at a point), products
// factor by factor, sums and other nodes by what is known of their sign,
// complex constants as z/|z|, powers through their base. arg: numbers and
// complex constants by their parts, products by the sum of the arguments of
// their factors, powers through their exponent; angles come out in the
// current angle unit.
#include <cstdint>

#include "algebra/calculus/derivatives/derivative_marks.h"
#include "algebra/core/angles/angle_conversion.h"
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/exp_ln.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/output/error_text.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/numeric_tree.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/exact/log_abs.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool HoldsSymbols(const CasNode* x) {
  return CasTreeHasOpcode2(x, kOpVariable, kOpString) || CasTreeHasOpcode2(x, kOpConst, kOpConstn);
}

CasNode* SignumNode(CasNode* x) { return CasNewUnary(kOpSignum, x); }
CasNode* ArgNode(CasNode* x) { return CasNewUnary(kOpArg, x); }

// While the complex expansion that arg and abs call asks arg or signum of
// a part again, those handlers keep to their direct rules.
int g_expanding = 0;

struct ExpansionScope {
  ExpansionScope() { ++g_expanding; }
  ~ExpansionScope() { --g_expanding; }
};

// The angle (in radians) in the current unit.
CasNode* ToUnit(CasNode* angle) {
  if (CasGetAngleUnit() == 1 || Op(angle) == kOpResultWord) return angle;
  return CasEvaluateExpanded(CasRadianResultToUnit(angle));
}

CasNode* HalfTurn() { return ToUnit(CasPi()); }
CasNode* QuarterTurn() { return ToUnit(CasHalfPi()); }

CasNode* SignumOfSum(CasNode* node) {
  const CasNode* x = CasFirstArg(node);
  if (HoldsSymbols(x)) return CasSignumOfKnownSign(node);
  if (CasIsComplexConstant(x)) {
    if (g_expanding != 0) return node;
    ExpansionScope scope;
    CasNode* m = CasEvalAbs(CasNewUnary(kOpAbs, CasCopyTree(x)));
    if (Op(m) == kOpAbs || Op(m) == kOpResultWord) {
      CasFreeTree(m);
      return node;
    }
    if (CasIsZero(m)) {
      CasFreeTree(m);
      CasFreeTree(node);
      return CasIntZero();
    }
    return CasEvaluateExpanded(CasDiv(CasUnwrapFirstArg(node), m));
  }
  switch (CasSign(x)) {
    case 1: CasFreeTree(node); return CasIntOne();
    case 2: CasFreeTree(node); return CasIntMinusOne();
    default: return CasSignumOfKnownSign(node);
  }
}

CasNode* SignumOfPower(CasNode* node) {
  const CasNode* x = CasFirstArg(node);
  const CasNode* u = CasFirstArg(x);
  const CasNode* v = CasLastArg(x);
  if (HoldsSymbols(x)) {
    if (!CasIsRealNumber(v)) return node;
    CasNode* base;
    CasNode* e;
    CasSplitBinary(CasUnwrapFirstArg(node), &base, &e);
    return CasPow(CasEvalSignum(SignumNode(base)), e);
  }
  if (CasTreeHasOpcode(v, kOpComplex)) {
    if (CasTreeHasOpcode(u, kOpComplex)) {
      CasNode* re = CasRealPartOf(CasCopyTree(x));
      CasNode* im = CasImagPartOf(CasCopyTree(x));
      if (CasIsZero(re) && CasIsZero(im)) {
        CasFreeTree(re);
        CasFreeTree(im);
        CasFreeTree(node);
        return CasNumberSignum(CasIntZero());
      }
      if (int64_t{CasTreeSize(re)} + CasTreeSize(im) >= 100 || Op(re) == kOpResultWord || Op(im) == kOpResultWord) {
        CasFreeTree(re);
        CasFreeTree(im);
        return node;
      }
      CasFreeTree(node);
      CasNode* squares = CasAdd(CasPow(CasCopyTree(re), CasIntTwo()), CasPow(CasCopyTree(im), CasIntTwo()));
      CasNode* root = CasPow(CasPythagoreanIdentity(CasApplyUnary(kOpFactor, squares)), CasHalf());
      CasNode* z = CasAdd(re, CasMul(CasImaginaryUnit(), im));
      return CasEvaluateExpanded(CasDiv(z, root));
    }
    CasNode* modulus = CasEvalAbs(CasNewUnary(kOpAbs, CasCopyTree(u)));
    if (Op(modulus) == kOpAbs) {
      CasFreeTree(modulus);
      return node;
    }
    CasNode* p = CasRealPartOf(CasCopyTree(v));
    CasNode* q = CasImagPartOf(CasCopyTree(v));
    CasNode* s = CasEvalSignum(SignumNode(CasCopyTree(u)));
    CasNode* theta = CasAdd(CasMul(CasMul(CasSub(CasIntOne(), s), p), CasDiv(CasPi(), CasIntTwo())),
                            CasMul(q, CasApplyUnary(kOpLn, modulus)));
    CasFreeTree(node);
    const uint32_t unit = CasSetAngleUnit(1);
    // The cosine copies theta before the sine consumes it (the arguments
    // of one call are evaluated in no fixed order).
    CasNode* cosine = CasApplyUnary(kOpCos, CasCopyTree(theta));
    CasNode* result = CasAdd(cosine, CasMul(CasImaginaryUnit(), CasApplyUnary(kOpSin, theta)));
    CasSetAngleUnit(static_cast<int>(unit));
    return result;
  }
  CasNode* base;
  CasNode* e;
  CasSplitBinary(CasUnwrapFirstArg(node), &base, &e);
  return CasPow(CasEvalSignum(SignumNode(base)), e);
}

CasNode* SignumOfAbs(CasNode* node) {
  const CasNode* u = CasFirstArg(CasFirstArg(node));
  if ((u->flags & kCasConstant) != 0) {
    if (CasTreeSize(u) > 50) return node;
    CasNode* value = CasApproximateTree(CasCopyTree(u));
    bool one = Op(value) == kOpResultWord;
    if (Op(value) == kOpReal) one = CasRealIsBelowMicro(CasRealValue(value)) == 0;
    else if (CasIsRealNumber(value)) one = !CasIsZero(value);
    CasFreeTree(value);
    if (!one) return node;
  } else if (!CasIsPositive(u) && !CasIsNegative(u)) {
    return node;
  }
  CasFreeTree(node);
  return CasIntOne();
}

}  // namespace

uint32_t CasSignumExpansionActive() { return g_expanding != 0 ? 1 : 0; }

CasNode* CasEvalSignum(CasNode* node) {
  if (node == nullptr || node->opcode != kOpSignum || node->count != 1) return node;
  CasDepthGuard guard;
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (CasScreenUnaryEq(&node) != 0) return node;
  CasNode* x = CasReleaseHeldOperators(CasMarkType89Nodes(CasUnwrapFirstArg(node)));
  if (CasTreeHasOpcode(x, kOpInfinity) &&
      !(Op(x) == kOpProduct && CasHasArgs(x) && Op(CasFirstArg(x)) == kOpInfinity))
    x = CasNormalizeQuotient(x);
  node = SignumNode(x);
  switch (Op(x)) {
    case kOpInteger:
    case kOpReal:
    case kOpFraction:
    case kOpComplex:
      if (CasIsZero(x) && CasAtPointMark()) return node;
      return CasNumberSignum(CasUnwrapFirstArg(node));
    case kOpPi:
    case kOpEuler:
      CasFreeTree(node);
      return CasIntOne();
    case kOpInfinity: {
      CasNode* sign = CasCopyTree(CasFirstArg(x));
      CasFreeTree(node);
      return CasEvalSignum(SignumNode(sign));
    }
    case kOpProduct: {
      CasNode* known = CasSignumBySignKnowledge(node);
      if (known != node || Op(known) != kOpSignum) return known;
      return CasMapUnaryOverFactors(CasUnwrapFirstArg(node), kOpSignum, CasEvalSignum);
    }
    case kOpSum: {
      CasNode* known = CasSignumBySignKnowledge(node);
      if (known != node || Op(known) != kOpSignum) return known;
      return SignumOfSum(node);
    }
    case kOpPower:
      if (x->count == 2) return SignumOfPower(node);
      break;
    case kOpSignum: return CasUnwrapFirstArg(node);
    case kOpAbs:
      if (x->count == 1) return SignumOfAbs(node);
      break;
    case kOpCosh:
      if (CasGetKernelComplexFlag() == 0 && CasComplexStatus(CasFirstArg(x), 0) == 0) {
        CasFreeTree(node);
        return CasIntOne();
      }
      break;
    default: break;
  }
  return CasSignumOfKnownSign(node);
}

namespace {

// The argument of a power u^v; nullptr when the general rules go on.
CasNode* ArgOfPower(CasNode* node) {
  const CasNode* x = CasFirstArg(node);
  const CasNode* u = CasFirstArg(x);
  const CasNode* v = CasLastArg(x);
  auto isAbsOrArg = [](const CasNode* t) {
    if (Op(t) == kOpAbs || Op(t) == kOpArg) return true;
    return Op(t) == kOpProduct && t->count == 2 && CasIsMinusOne(CasFirstArg(t)) &&
           (Op(CasLastArg(t)) == kOpAbs || Op(CasLastArg(t)) == kOpArg);
  };
  const bool numeric = !HoldsSymbols(x) && !CasTreeHasOpcode(x, kOpInfinity);
  if (numeric && CasTreeHasOpcode(v, kOpComplex)) {
    if (CasTreeHasOpcode(u, kOpComplex)) {
      CasNode* expanded = CasComplexExpand(CasUnwrapFirstArg(node));
      return CasEvalArg(ArgNode(expanded));
    }
    CasNode* p = CasRealPartOf(CasCopyTree(v));
    CasNode* q = CasImagPartOf(CasCopyTree(v));
    const bool negative = CasSign(u) == 2;
    CasNode* modulus = CasEvalAbs(CasNewUnary(kOpAbs, CasCopyTree(u)));
    CasNode* angle = CasMul(q, CasApplyUnary(kOpLn, modulus));
    if (negative) angle = CasAdd(angle, CasMul(p, CasPi()));
    else CasFreeTree(p);
    CasFreeTree(node);
    if (!CasIsComplexConstant(angle)) angle = CasPrincipalAngle(angle);
    return ToUnit(angle);
  }
  if (numeric) {
    CasNode* base;
    CasNode* e;
    CasSplitBinary(CasUnwrapFirstArg(node), &base, &e);
    return CasMul(e, CasEvalArg(ArgNode(base)));
  }
  if (Op(u) == kOpAbs) {
    if (isAbsOrArg(v)) {
      CasFreeTree(node);
      return CasIntZero();
    }
    if (!HoldsSymbols(v) && !CasTreeHasOpcode(v, kOpComplex)) {
      CasFreeTree(node);
      return CasIntZero();
    }
    return nullptr;
  }
  if (Op(u) == kOpArg && Op(v) == kOpInteger) {
    const bool even = BigIntTestBit(CasIntegerValue(v), 0) == 0;
    if (even) {
      CasFreeTree(node);
      return CasIntZero();
    }
    CasNode* inner = CasCopyTree(u);
    CasFreeTree(node);
    return CasEvalArg(ArgNode(inner));
  }
  return nullptr;
}

// arg of a product: the arguments of the factors added up (the unit set to
// radian for the duration). A first factor whose argument holds a variable
// starts the product m of such factors instead; a later factor with
// variables joins m when its argument evaluates. nullptr when it does not.
CasNode* ArgOfProduct(const CasNode* x) {
  CasNode* s = nullptr;
  CasNode* m = nullptr;
  bool blocked = false;
  bool first = true;
  auto take = [&](const CasNode* f) {
    if (blocked) return;
    const bool wasFirst = first;
    first = false;
    if (!wasFirst && !HoldsSymbols(f)) {
      s = s == nullptr ? CasEvalArg(ArgNode(CasCopyTree(f))) : CasAdd(s, CasEvalArg(ArgNode(CasCopyTree(f))));
      return;
    }
    CasNode* a = CasEvalArg(ArgNode(CasCopyTree(f)));
    if (wasFirst && !HoldsSymbols(a)) {
      s = a;
      return;
    }
    const bool open = Op(a) == kOpArg;
    CasFreeTree(a);
    if (open && !wasFirst) {
      blocked = true;
      return;
    }
    m = m == nullptr ? CasCopyTree(f) : CasMul(m, CasCopyTree(f));
  };
  take(CasFirstArg(x));
  for (const CasArgCell* c = CasRestCells(x); c != nullptr; c = CasCellNext(c)) take(CasCellItem(c));
  if (blocked) {
    CasFreeTree(s);
    CasFreeTree(m);
    return nullptr;
  }
  if (s == nullptr) s = CasIntZero();
  CasNode* q = m == nullptr ? CasHalfPi() : CasMul(CasHalfPi(), CasEvalSignum(SignumNode(m)));
  s = CasPrincipalAngle(s);
  const bool positive = CasSign(s) == 1;
  return positive ? CasAdd(CasSub(s, CasHalfPi()), q) : CasSub(CasAdd(s, CasHalfPi()), q);
}

}  // namespace

CasNode* CasEvalArg(CasNode* node) {
  if (node == nullptr || node->opcode != kOpArg || node->count != 1) return node;
  CasDepthGuard guard;
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (CasScreenUnaryEq(&node) != 0) return node;
  const CasNode* x = CasFirstArg(node);
  if (CasIsZero(x) || (Op(x) == kOpComplex && CasIsZero(CasFirstArg(x)) && CasIsZero(CasLastArg(x))))
    return CasFreeAndResultWord(node, kCasResultUndefined);
  switch (Op(x)) {
    case kOpInfinity: {
      CasNode* sign = CasCopyTree(CasFirstArg(x));
      CasFreeTree(node);
      return CasEvalArg(ArgNode(sign));
    }
    case kOpAbs:
      CasFreeTree(node);
      return CasIntZero();
    case kOpArg: {
      CasNode* s = CasEvalSignum(SignumNode(CasCopyTree(x)));
      CasFreeTree(node);
      return CasEvaluate(CasMul(CasSub(CasIntOne(), s), QuarterTurn()));
    }
    case kOpSignum: return CasEvalArg(ArgNode(CasUnwrapFirstArg(CasUnwrapFirstArg(node))));
    case kOpConjg:
      return CasMul(CasIntMinusOne(), CasEvalArg(ArgNode(CasUnwrapFirstArg(CasUnwrapFirstArg(node)))));
    default: break;
  }
  if (CasContainsSpecialFunction(x)) return node;
  if (Op(x) == kOpPower && x->count == 2) {
    if (CasNode* r = ArgOfPower(node)) return r;
    x = CasFirstArg(node);
  }
  if (Op(x) == kOpPi || Op(x) == kOpEuler) {
    CasFreeTree(node);
    return CasIntZero();
  }
  if (Op(x) == kOpProduct) {
    const int unit = CasGetAngleUnit();
    CasSetAngleUnit(1);
    CasNode* angle = ArgOfProduct(x);
    CasSetAngleUnit(unit);
    if (angle == nullptr) return node;
    CasFreeTree(node);
    return ToUnit(angle);
  }
  if (CasIsRealNumber(x) || Op(x) == kOpComplex) return ToUnit(CasArgOfNumber(CasUnwrapFirstArg(node)));
  if (g_expanding != 0) return node;
  const bool symbols = HoldsSymbols(x);
  if (!symbols && CasTreeHasOpcode(x, kOpComplex)) {
    ExpansionScope scope;
    CasNode* result = CasComplexExpand(node);
    return result;
  }
  if (!symbols && CasIsNumericTree(x)) {
    switch (CasSign(x)) {
      case 1: CasFreeTree(node); return CasIntZero();
      case 2: CasFreeTree(node); return HalfTurn();
      default: break;
    }
    ExpansionScope scope;
    return CasComplexExpand(node);
  }
  if (symbols) {
    if (CasGetKernelComplexFlag() != 0 && CasGetKernelFlag37() == 0) return node;
    ExpansionScope scope;
    CasNode* re = CasRealPartOf(CasCopyTree(x));
    CasNode* im = CasImagPartOf(CasCopyTree(x));
    CasFreeTree(node);
    return ToUnit(CasArgFromParts(re, im));
  }
  ExpansionScope scope;
  return CasComplexExpand(node);
}

namespace {

// 1 when a signum node was evaluated under *slot.
int Walk(CasNode** slot) {
  CasNode* n = *slot;
  if (n == nullptr || !CasHasArgs(n) || n->opcode == kOpResultWord) return 0;
  CasDepthGuard guard;
  int changed = 0;
  CasNode* first = CasFirstArg(n);
  changed |= Walk(&first);
  n->first = CasRefOf(first);
  for (CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c)) {
    CasNode* item = CasCellItem(c);
    changed |= Walk(&item);
    c->item = CasRefOf(item);
  }
  if (n->opcode == kOpSignum) {
    CasNode* value = CasEvalSignum(n);
    if (value != n || changed) {
      value->flags |= kCasReplaced;
      *slot = value;
      return 1;
    }
  }
  if (changed) n->flags |= kCasReplaced;
  return changed;
}

}  // namespace

CasNode* CasEvaluateSignums(CasNode* tree) {
  if (Walk(&tree) != 0) tree = CasReevaluateChanged(tree);
  return tree;
}

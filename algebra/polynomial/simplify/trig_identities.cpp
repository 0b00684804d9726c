// The trigonometric and hyperbolic identities of simplification and the
// driver that keeps the smallest of the identity, expanded, tExpand,
// tCollect and exponential forms by the kernel's complexity.
#include "algebra/polynomial/simplify/trig_identities.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/trigonometry/trig_exp_forms.h"
#include "algebra/numbers/trigonometry/trig_expand_collect.h"
#include "algebra/polynomial/simplify/complexity.h"
#include "algebra/polynomial/terms/fractions.h"
#include "algebra/polynomial/simplify/rule_walk.h"
#include "algebra/polynomial/simplify/simplify_trig.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool IsOperator(const CasNode* n) { return n != nullptr && CasRuleEnters(n); }

CasNode* Changed(CasNode* n) {
  n->flags |= kCasReplaced;
  return n;
}

CasNode* Arg(const CasNode* n, uint32_t i) { return CasGetArg(const_cast<CasNode*>(n), i); }

int IsTrigOrHyperbolicNode(const CasNode* n) { return Op(n) >= kOpSin && Op(n) <= kOpArcTanh ? 1 : 0; }

bool IsFunction(const CasNode* n, uint8_t op) { return Op(n) == op && n->count == 1; }

// f(u) or f(u)^a with an integer a: the function node and the exponent (a
// bare function has exponent 1, returned as null).
bool FunctionPower(const CasNode* n, uint8_t op, const CasNode** f, const CasNode** exponent) {
  if (IsFunction(n, op)) {
    *f = n;
    *exponent = nullptr;
    return true;
  }
  if (Op(n) == kOpPower && n->count == 2 && IsFunction(CasFirstArg(n), op) && Op(Arg(n, 1)) == kOpInteger) {
    *f = CasFirstArg(n);
    *exponent = Arg(n, 1);
    return true;
  }
  return false;
}

// The exponent as a small integer; false when it is beyond ±32767.
bool SmallExponent(const CasNode* exponent, int32_t* value) {
  if (exponent == nullptr) {
    *value = 1;
    return true;
  }
  if (BigIntCompareMagnitudeU16(CasIntegerValue(exponent), 32767) == 1) return false;
  *value = BigIntToInt32(CasIntegerValue(exponent));
  return true;
}

// f(u)^k as a new tree.
CasNode* PowerOf(uint8_t op, const CasNode* u, int32_t k) {
  return CasPow(CasNewUnary(op, CasCopyTree(u)), CasNewIntegerFromInt32(k));
}

// Rule 1 on the factors of a product: sin^a·cos^b with a and b of opposite
// signs (and sinh^a·cosh^b) into powers of tan (tanh).
bool PairQuotients(CasNode* product, uint8_t sinOp, uint8_t cosOp, uint8_t tanOp) {
  bool changed = false;
  for (uint32_t i = 0; i < product->count; ++i) {
    const CasNode* s = nullptr;
    const CasNode* ea = nullptr;
    int32_t a = 0;
    if (!FunctionPower(Arg(product, i), sinOp, &s, &ea) || !SmallExponent(ea, &a)) continue;
    for (uint32_t j = 0; j < product->count; ++j) {
      if (j == i) continue;
      const CasNode* c = nullptr;
      const CasNode* eb = nullptr;
      int32_t b = 0;
      if (!FunctionPower(Arg(product, j), cosOp, &c, &eb) || !SmallExponent(eb, &b)) continue;
      if ((a > 0) == (b > 0) || a == 0 || b == 0 || !CasTreesEqual(CasFirstArg(s), CasFirstArg(c))) continue;
      CasNode* u = CasCopyTree(CasFirstArg(s));
      const bool aLarger = (a < 0 ? -a : a) > (b < 0 ? -b : b);
      CasNode* newCos = aLarger ? PowerOf(tanOp, u, -b) : PowerOf(tanOp, u, a);
      CasNode* newSin = aLarger ? PowerOf(sinOp, u, a + b) : PowerOf(cosOp, u, a + b);
      CasFreeTree(u);
      CasFreeTree(Arg(product, j));
      CasFreeTree(Arg(product, i));
      CasSetArg(product, j, newCos);
      CasSetArg(product, i, newSin);
      changed = true;
      break;
    }
  }
  return changed;
}

// The term as (coefficient −1 or 1, f(u)^2) when it is f(u)^2 or −1·f(u)^2.
bool SquareOf(const CasNode* term, uint8_t op, int* sign, const CasNode** u) {
  *sign = 1;
  if (Op(term) == kOpProduct && term->count == 2 && CasIsMinusOne(CasFirstArg(term))) {
    *sign = -1;
    term = Arg(term, 1);
  }
  if (Op(term) == kOpPower && term->count == 2 && IsFunction(CasFirstArg(term), op) && CasIsIntegerEqual(Arg(term, 1), 2)) {
    *u = CasFirstArg(CasFirstArg(term));
    return true;
  }
  return false;
}

// The value of the pair (x, y) of terms of a sum by rule 2, or null.
CasNode* PairValue(const CasNode* x, const CasNode* y) {
  for (int swap = 0; swap < 2; ++swap) {
    const CasNode* p = swap == 0 ? x : y;
    const CasNode* q = swap == 0 ? y : x;
    int sp = 0;
    int sq = 0;
    const CasNode* up = nullptr;
    const CasNode* uq = nullptr;
    if (SquareOf(p, kOpSin, &sp, &up) && SquareOf(q, kOpCos, &sq, &uq) && sp == 1 && sq == 1 && CasTreesEqual(up, uq))
      return CasIntOne();
    if (IsFunction(p, kOpArcSin) && IsFunction(q, kOpArcCos) && CasTreesEqual(CasFirstArg(p), CasFirstArg(q)))
      return CasHalfPi();
    if (SquareOf(p, kOpSinh, &sp, &up) && SquareOf(q, kOpCosh, &sq, &uq) && sp == -sq && CasTreesEqual(up, uq))
      return sp < 0 ? CasIntOne() : CasIntMinusOne();
  }
  return nullptr;
}

bool PairTerms(CasNode* sum) {
  bool changed = false;
  for (uint32_t i = 0; i < sum->count; ++i) {
    for (uint32_t j = i + 1; j < sum->count; ++j) {
      CasNode* value = PairValue(Arg(sum, i), Arg(sum, j));
      if (value == nullptr) continue;
      CasFreeTree(Arg(sum, i));
      CasFreeTree(Arg(sum, j));
      CasSetArg(sum, i, value);
      CasSetArg(sum, j, CasIntZero());
      changed = true;
      break;
    }
  }
  return changed;
}

// Rule 3: (1 − sin²u)^(1/2) and its relatives.
CasNode* RootValue(const CasNode* power) {
  if (Op(power) != kOpPower || power->count != 2 || !CasIsOneHalf(Arg(power, 1))) return nullptr;
  const CasNode* radicand = CasFirstArg(power);
  if (Op(radicand) != kOpSum || radicand->count != 2) return nullptr;
  for (int swap = 0; swap < 2; ++swap) {
    const CasNode* constant = Arg(radicand, swap == 0 ? 0 : 1);
    const CasNode* square = Arg(radicand, swap == 0 ? 1 : 0);
    int sign = 0;
    const CasNode* u = nullptr;
    if (CasIsOne(constant)) {
      if (SquareOf(square, kOpSin, &sign, &u) && sign < 0)
        return Changed(CasNewUnary(kOpAbs, CasNewUnary(kOpCos, CasCopyTree(u))));
      if (SquareOf(square, kOpCos, &sign, &u) && sign < 0)
        return Changed(CasNewUnary(kOpAbs, CasNewUnary(kOpSin, CasCopyTree(u))));
      if (SquareOf(square, kOpSinh, &sign, &u) && sign > 0) return Changed(CasNewUnary(kOpCosh, CasCopyTree(u)));
    }
    if (CasIsMinusOne(constant) && SquareOf(square, kOpCosh, &sign, &u) && sign > 0)
      return Changed(CasNewUnary(kOpAbs, CasNewUnary(kOpSinh, CasCopyTree(u))));
  }
  return nullptr;
}

CasNode* Identities(CasNode* t) {
  if (!IsOperator(t)) return t;
  CasDepthGuard guard;
  CasBreakCheck();
  for (uint32_t i = 0; i < t->count; ++i) CasSetArg(t, i, Identities(CasGetArg(t, i)));
  if (Op(t) == kOpProduct) {
    bool a = PairQuotients(t, kOpSin, kOpCos, kOpTan);
    bool b = PairQuotients(t, kOpSinh, kOpCosh, kOpTanh);
    return a || b ? Changed(t) : t;
  }
  if (Op(t) == kOpSum) return PairTerms(t) ? Changed(t) : t;
  if (CasNode* root = RootValue(t)) {
    CasFreeTree(t);
    return root;
  }
  return t;
}

// The candidate replaces *best when it measures strictly less; it is
// consumed either way.
void Offer(CasNode** best, CasNode* candidate) {
  if (candidate == nullptr) return;
  if (Op(candidate) != kOpResultWord && CasComplexity(candidate) < CasComplexity(*best)) {
    CasFreeTree(*best);
    *best = candidate;
    return;
  }
  CasFreeTree(candidate);
}

CasNode* IdentitiesEvaluated(CasNode* t) { return CasReevaluateChanged(CasTrigIdentities(t)); }

// An upper estimate of the node count of the exponential form: every
// function copies its argument's exponential form into two (the inverse
// functions into three) places, so nested functions grow it exponentially.
constexpr uint32_t kExponentialFormBound = 1501;

uint32_t ExponentialSize(const CasNode* t) {
  if (!IsOperator(t)) return 1;
  CasDepthGuard guard;
  uint64_t inner = 0;
  for (uint32_t i = 0; i < t->count && inner <= kExponentialFormBound; ++i) inner += ExponentialSize(Arg(t, i));
  const uint8_t op = t->opcode;
  uint64_t size = 1 + inner;
  if (op == kOpSin || op == kOpCos || op == kOpSinh || op == kOpCosh) size = 2 * inner + 10;
  if (op == kOpTan || op == kOpTanh) size = 2 * inner + 14;
  if ((op >= kOpArcSin && op <= kOpArcTan) || (op >= kOpArcSinh && op <= kOpArcTanh)) size = 3 * inner + 12;
  return size > kExponentialFormBound ? kExponentialFormBound + 1 : static_cast<uint32_t>(size);
}

}  // namespace

CasNode* CasTrigIdentities(CasNode* tree) { return Identities(tree); }

CasNode* CasSimplifyTrig(CasNode* tree, uint32_t mode) {
  CasNode* best = IdentitiesEvaluated(tree);
  if (!IsOperator(best)) return best;
  CasDepthGuard guard;
  Offer(&best, IdentitiesEvaluated(CasEvaluateExpanded(CasCopyTree(best))));
  CasNode* expanded = CasTExpandTree(CasCopyTree(best));
  if (CasComplexity(expanded) < 1501) {
    if (mode == 0 && CasTreesEqual(expanded, best)) {
      Offer(&best, CasCopyTree(expanded));
    } else {
      Offer(&best, CasCombine(CasCopyTree(expanded)));
    }
  }
  Offer(&best, expanded);
  CasNode* fractions = CasRealsToFractions(CasCopyTree(best));
  CasNode* collected = mode == 2 ? CasTCollectTreeAlt(fractions) : CasTCollectTree(fractions);
  Offer(&best, CasCombine(CasCopyTree(collected)));
  Offer(&best, collected);
  if (mode != 0 || !CasTreeAny(best, IsTrigOrHyperbolicNode)) return best;
  // The exponential form of nested functions grows exponentially: past the
  // bound it is not tried, since building it could exhaust the kernel's
  // memory and abandon the whole simplification.
  if (ExponentialSize(best) > kExponentialFormBound) return best;
  CasNode* exponential =
      CasCombine(CasRealsToFractions(CasInverseTrigToLogTree(CasTrigToExpTree(CasCopyTree(best)))));
  if (CasGetKernelComplexFlag() == 0 && CasTreeHasOpcode(exponential, kOpComplex)) {
    CasFreeTree(exponential);
    return best;
  }
  Offer(&best, exponential);
  return best;
}

CasNode* CasSimplifyTrigFull(CasNode* tree) { return CasSimplifyTrig(tree, 0); }
CasNode* CasSimplifyTrigLight(CasNode* tree) { return CasSimplifyTrig(tree, 1); }
CasNode* CasSimplifyTrigAlt(CasNode* tree) { return CasSimplifyTrig(tree, 2); }

CasNode* CasSimplifyTrigEverywhere(CasNode* tree) {
  // A tree without a trigonometric or hyperbolic node has nothing for the
  // identities or the rewrites to work on.
  if (!IsOperator(tree) || !CasTreeAny(tree, IsTrigOrHyperbolicNode)) return tree;
  CasDepthGuard guard;
  if (IsTrigOrHyperbolicNode(tree)) {
    tree = CasEvaluate(tree);
    CasSetSimplifyReevaluate(1);
  }
  tree = CasSimplifyTrigFull(tree);
  if (!IsOperator(tree)) return tree;
  for (uint32_t i = 0; i < tree->count; ++i) CasSetArg(tree, i, CasSimplifyTrigEverywhere(CasGetArg(tree, i)));
  return tree;
}

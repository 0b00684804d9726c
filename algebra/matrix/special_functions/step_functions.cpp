// delta and heaviside: values at constants, arguments normalised to x − b,
// constant factors taken out, and the rules other parts of the kernel use.
#include "algebra/matrix/special_functions/step_functions.h"

#include "algebra/calculus/services/kernel_services.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/collect_variables.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

bool IsConstant(const CasNode* n) { return (n->flags & kCasConstant) != 0; }

// IsConstant reads this flag, so a delta or step that kept it would be pulled out as a constant
// factor by CasSplitConstantFactors.
CasNode* ClearConstant(CasNode* n) {
  n->flags &= static_cast<uint8_t>(~kCasConstant);
  return n;
}

// A node of opcode 15 or above with one constant argument, or a user-function
// call whose first actual argument is constant.
bool IsConstantApplication(CasNode* n) {
  if (n->opcode == kOpUserFunction) return n->count >= 2 && IsConstant(CasGetArg(n, 1));
  return n->opcode >= kOpSignum && n->count == 1 && IsConstant(CasFirstArg(n));
}

// The only variable of the tree (a new node), or null when it holds none or
// several.
CasNode* OnlyVariable(const CasNode* tree) {
  // The result is a copy, because the list that holds the variable is freed here; the caller frees
  // it.
  CasNode* vars = CasCollectVariables(tree);
  CasNode* v = nullptr;
  if (vars->opcode == kOpList && vars->count == 1) v = CasCopyTree(CasFirstArg(vars));
  CasFreeTree(vars);
  return v;
}

// The degree of a term-list entry as a small integer, or -1.
int32_t EntryDegree(CasNode* entry) {
  if (entry->opcode != kOpList || entry->count != 2) return -1;
  CasNode* d = CasFirstArg(entry);
  if (d->opcode != kOpInteger || CasNumberSign(d) < 0) return -1;
  // Degrees above 2 are all reported as 3: the callers only need to tell 0, 1 and 2 apart, and a
  // huge exponent needs no conversion.
  if (BigIntCompareInt16(CasIntegerValue(d), 2) == 1) return 3;
  return BigIntCompareInt16(CasIntegerValue(d), 1) == 1 ? 2 : (CasIsZero(d) ? 0 : 1);
}

// sign(c) and abs(c) of a constant c of decided sign; false when undecided.
bool SignAndAbs(const CasNode* c, CasNode** sign, CasNode** abs) {
  // Zero is refused along with an undecided sign, so callers may divide by the absolute value. The
  // outputs are written only when true is returned.
  int s = CasSign(c);
  if (s != 1 && s != 2) return false;
  *sign = s == 1 ? CasIntOne() : CasIntMinusOne();
  *abs = s == 1 ? CasCopyTree(c) : CasMul(CasIntMinusOne(), CasCopyTree(c));
  return true;
}

// sign(c)^n / abs(c)^(n+1) · delta(r, n) (delta(r) for order 0). Consumes
// c, r and order; null (nothing consumed) when sign(c) is undecided.
CasNode* DeltaScale(CasNode* c, CasNode* r, CasNode* order) {
  CasNode* sign = nullptr;
  CasNode* abs = nullptr;
  if (!SignAndAbs(c, &sign, &abs)) return nullptr;
  CasFreeTree(c);
  // For delta(−2·r, 1) the factor is (−1)^1/2^2 = −1/4. The order is copied twice here because the
  // next statement gives the original away.
  CasNode* factor = CasDiv(CasPow(sign, CasCopyTree(order)), CasPow(abs, CasAdd(CasCopyTree(order), CasIntOne())));
  CasNode* delta = CasDeltaWithOrder(CasNewUnary(kOpDelta, r), nullptr, order);
  return CasMul(factor, ClearConstant(delta));
}

CasNode* Undefined(CasNode* node) { return CasFreeAndResultWord(node, kCasResultUndefined); }

CasNode* HeavisideOfConstant(CasNode* node) {
  CasNode* a = CasFirstArg(node);
  // Infinities are settled before the sign test; one without a direction has no side of the step
  // to fall on and is Undefined.
  if (a->opcode == kOpInfinity) {
    if (CasIsPlusInfinity(a)) return CasFreeTree(node), CasIntOne();
    if (CasIsMinusInfinity(a)) return CasFreeTree(node), CasIntZero();
    return Undefined(node);
  }
  if (CasIsNonReal(a)) return Undefined(node);
  // CasSign returns 1 for positive, 2 for negative and 0 for zero, where the step takes the value
  // 1/2. An undecided sign keeps the node.
  switch (CasSign(a)) {
    case 1: CasFreeTree(node); return CasIntOne();
    case 2: CasFreeTree(node); return CasIntZero();
    case 0: CasFreeTree(node); return CasHalf();
    default: return ClearConstant(node);
  }
}

// heaviside(a·x + b) with a ≠ 1 becomes heaviside(s·x + b/abs(a)).
CasNode* HeavisideNormalize(CasNode* node) {
  // Dividing by abs(a) leaves the step unchanged because the divisor is positive: heaviside(2·x −
  // 6) becomes heaviside(x − 3) and heaviside(−2·x + 6) becomes heaviside(−x + 3). Turning the
  // latter around is left to CasHeavisideReflect. With several variables or an undecided sign,
  // only the constant factors are multiplied back in.
  CasNode* r = CasPopFirstArg(node);
  CasFreeTree(node);
  CasNode* c = CasSplitConstantFactors(&r);
  CasNode* v = CasMul(r, c);
  CasNode* x = OnlyVariable(v);
  if (x != nullptr) {
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    if (CasLinearCoefficients(v, x, &a, &b)) {
      CasNode* s = nullptr;
      CasNode* abs = nullptr;
      bool one = CasIsOne(a) != 0;
      // An infinite slope is handled apart from SignAndAbs, which the condition below then skips
      // because s is already set.
      if (!one && CasIsPlusInfinity(a)) s = CasIntOne(), abs = CasPlusInfinity();
      else if (!one && CasIsMinusInfinity(a)) s = CasIntMinusOne(), abs = CasPlusInfinity();
      if (!one && (s != nullptr || SignAndAbs(a, &s, &abs))) {
        CasFreeTree(v);
        v = CasAdd(CasMul(s, CasCopyTree(x)), CasDiv(CasCopyTree(b), abs));
      }
      CasFreeTree(a);
      CasFreeTree(b);
    }
    CasFreeTree(x);
  }
  return ClearConstant(CasNewUnary(kOpHeaviside, v));
}

// delta(u, n) with u not constant.
CasNode* DeltaOfExpression(CasNode* node, CasNode* order) {
  CasNode* u = CasFirstArg(node);
  if (u->opcode == kOpProduct) {
    // Splitting changes the tree it works on, so it runs on a copy and the original node survives
    // when the sign of the constant is undecided.
    CasNode* r = CasCopyTree(u);
    CasNode* c = CasSplitConstantFactors(&r);
    CasNode* scaled = DeltaScale(c, r, order);
    if (scaled != nullptr) return CasFreeTree(node), scaled;
    CasFreeTree(c);
    CasFreeTree(r);
  } else {
    CasNode* x = OnlyVariable(u);
    if (x != nullptr) {
      CasNode* a = nullptr;
      CasNode* b = nullptr;
      if (CasLinearCoefficients(u, x, &a, &b)) {
        // delta(2·x − 6) has a = 2 and b = −6, giving the argument x − 3 and, through DeltaScale,
        // the factor 1/2. The division consumes b, so only a and shifted remain to be freed on
        // failure.
        CasNode* shifted = CasAdd(CasCopyTree(x), CasDiv(b, CasCopyTree(a)));
        CasNode* scaled = DeltaScale(a, shifted, order);
        if (scaled != nullptr) {
          CasFreeTree(x);
          CasFreeTree(node);
          return scaled;
        }
        CasFreeTree(a);
        CasFreeTree(shifted);
      }
      CasFreeTree(x);
    }
  }
  // No rule applies: the node keeps its order.
  return ClearConstant(CasDeltaWithOrder(node, nullptr, order));
}

}  // namespace

// Writes *a and *b only when it returns true, and the caller then owns both. The terms are split
// from a copy of u, which stays untouched.
bool CasLinearCoefficients(const CasNode* u, const CasNode* x, CasNode** a, CasNode** b) {
  CasNode* terms = CasPolynomialTerms(CasCopyTree(u), x);
  bool ok = CasTermsIsLinear(terms) != 0;
  if (ok) {
    // CasTermsIsLinear looks at the first entry only. This loop also rejects a second term such as
    // 1/x, whose degree is negative, and coefficients that still contain x.
    for (uint32_t i = 0; i < terms->count && ok; ++i) {
      CasNode* entry = CasGetArg(terms, i);
      if (CasTreeContains(x, CasGetArg(entry, 1))) ok = false;
      if (EntryDegree(entry) < 0) ok = false;
    }
  }
  if (ok) {
    *a = CasPolyCoefficient(terms, 1);
    *b = CasPolyCoefficient(terms, 0);
  }
  CasFreeTree(terms);
  return ok;
}


// Takes ownership of argument in every case: it is freed when index is out of range. CasSetArg
// does not free the tree it replaces, so that is done here.
CasNode* CasSetArgument(CasNode* node, CasNode* argument, uint32_t index) {
  if (index >= node->count) {
    CasFreeTree(argument);
    return node;
  }
  CasNode* old = CasGetArg(node, index);
  CasSetArg(node, index, argument);
  CasFreeTree(old);
  return node;
}

// Relies on the highest degree standing first. Two entries are enough for a·x + b; the entry count
// alone would also let x^2 + 1 through, so the degree decides.
int CasTermsIsLinear(const CasNode* terms) {
  if (terms->opcode != kOpList || terms->count < 1 || terms->count > 2) return 0;
  return EntryDegree(CasFirstArg(terms)) == 1 ? 1 : 0;
}

int CasTermsIsQuadratic(const CasNode* terms) {
  if (terms->opcode != kOpList || terms->count < 1 || terms->count > 3) return 0;
  return EntryDegree(CasFirstArg(terms)) == 2 ? 1 : 0;
}

// Returns the constant part and leaves the rest in *n, so that their product equals the original.
// A fully constant tree leaves 1 in *n. For 2·x·y with variables x and y, 2 is returned and x·y
// remains.
CasNode* CasSplitConstantFactors(CasNode** n) {
  CasNode* x = *n;
  if (IsConstant(x)) {
    *n = CasIntOne();
    return x;
  }
  if (x->opcode != kOpProduct) return CasIntOne();
  CasNode* moved = CasIntOne();
  for (uint32_t i = 0; i < x->count; ++i) {
    CasNode* f = CasGetArg(x, i);
    // An application whose own constant flag was cleared, such as a function left unevaluated at a
    // number, still counts through its constant argument.
    if (!IsConstant(f) && !IsConstantApplication(f)) continue;
    // The 1 keeps the argument count and positions valid during the loop, while f itself passes to
    // moved. CasApplyOperator then evaluates the product with these ones in it.
    CasSetArg(x, i, CasIntOne());
    moved = CasMul(moved, f);
  }
  *n = CasApplyOperator(x);
  return moved;
}

// Returns the factors without delta and leaves the deltas in *n. A tree that is not a product
// stays whole in *n even if it is no delta, so callers must check the opcode. x^2·delta(x − 1)
// gives x^2 and delta(x − 1).
CasNode* CasSplitDeltaFactors(CasNode** n) {
  CasNode* x = *n;
  if (x->opcode != kOpProduct) return CasIntOne();
  CasNode* moved = CasIntOne();
  CasNode* deltas = CasIntOne();
  for (uint32_t i = 0; i < x->count; ++i) {
    CasNode* f = CasCopyTree(CasGetArg(x, i));
    bool keep = f->opcode == kOpDelta;
    // A power whose base holds a delta stays with the deltas; otherwise delta(x)^2 would be handed
    // out as an ordinary factor.
    if (!keep && f->opcode == kOpPower) keep = CasTreeHasOpcode(CasFirstArg(f), kOpDelta) != 0;
    if (keep) deltas = CasMul(deltas, f);
    else moved = CasMul(moved, f);
  }
  CasFreeTree(x);
  *n = deltas;
  return moved;
}

// Takes over all three trees. A zero order is dropped, so delta(u, 0) and delta(u) share one form
// and compare as equal. The delta passed in must not carry an order already, since the new one is
// appended.
CasNode* CasDeltaWithOrder(CasNode* delta, CasNode* discard, CasNode* order) {
  if (discard != nullptr) CasFreeTree(discard);
  if (CasIsZero(order)) {
    CasFreeTree(order);
    return delta;
  }
  if (delta->opcode != kOpDelta) return CasNewBinary(kOpDelta, delta, order);
  return CasAppendArg(delta, order);
}

CasNode* CasEvalDelta(CasNode* node) {
  if (node->count < 1 || node->count > 2) return node;
  CasUpdateConstantFlag(CasFirstArg(node));
  if (CasRejectBadArgs(&node) != 0) return node;
  for (uint32_t i = 0; i < node->count; ++i) {
    if (CasGetArg(node, i)->opcode == kOpList) return CasMapOverListArgs(node, kOpList);
  }
  for (uint32_t i = 0; i < node->count; ++i) {
    CasSetArg(node, i, CasUpdateConstantFlag(CasReleaseHeldOperators(CasGetArg(node, i))));
  }
  CasNode* order = CasIntZero();
  if (node->count == 2) {
    CasElementToInteger(node, 1);
    CasFreeTree(order);
    order = CasApplyOperator(CasCopyTree(CasGetArg(node, 1)));
    // An order may stay symbolic as long as it holds a variable, as in delta(x, n). Other
    // non-integers and negative orders such as −1 are a wrong argument type.
    bool symbolic = order->opcode != kOpInteger && CasTreeHasOpcode(order, kOpVariable);
    if ((order->opcode != kOpInteger && !symbolic) || CasSign(order) == 2) {
      CasFreeTree(order);
      return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
    }
  }
  CasNode* u = CasFirstArg(node);
  if (IsConstant(u)) {
    CasFreeTree(order);
    if (CasComplexModeFlag() == 0 && CasTreeHasOpcode(node, kOpComplex)) return Undefined(node);
    // delta(3) is 0, with or without an order, while delta(0) and a constant of undecided sign
    // stay as nodes.
    int s = CasSign(u);
    if (s == 1 || s == 2) return CasFreeTree(node), CasIntZero();
    return ClearConstant(node);
  }
  // DeltaOfExpression appends the order again, so the old one has to go first or the node would
  // end up with three arguments.
  if (node->count == 2) CasFreeTree(CasPopLastArg(node));
  return DeltaOfExpression(node, order);
}

CasNode* CasEvalHeaviside(CasNode* node) {
  if (node->count != 1) return node;
  if (CasCheckUnaryArg(&node) != 0) return node;
  CasSetArg(node, 0, CasUpdateConstantFlag(CasReleaseHeldOperators(CasFirstArg(node))));
  CasNode* a = CasFirstArg(node);
  if (!IsConstant(a)) {
    // A variable can be declared positive or negative, which settles the step without a value;
    // other expressions are tested for a sign that can be proved.
    uint8_t attributes = a->opcode == kOpVariable ? CasVariableAttributes(a) : 0;
    if ((attributes & kCasVarPositive) != 0 || CasIsPositiveStrict(a)) {
      CasFreeTree(node);
      return CasIntOne();
    }
    if ((attributes & kCasVarNegative) != 0 || CasIsNegative(a)) {
      CasFreeTree(node);
      return CasIntZero();
    }
    return HeavisideNormalize(node);
  }
  return HeavisideOfConstant(node);
}

// Consumes expr and carries constant factors along: 3·heaviside(−x + 2) becomes 3·(1 − heaviside(x
// − 2)). Both sides agree at the jump too, since heaviside(0) is 1/2. Whatever does not match is
// multiplied back together.
CasNode* CasHeavisideReflect(CasNode* expr) {
  CasNode* r = expr;
  CasNode* c = CasSplitConstantFactors(&r);
  if (r->opcode != kOpHeaviside || r->count != 1) return CasMul(c, r);
  CasNode* u = CasFirstArg(r);
  CasNode* x = OnlyVariable(u);
  if (x != nullptr) {
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    if (CasLinearCoefficients(u, x, &a, &b)) {
      // Only the slope −1 is turned around. The mirrored step has slope 1, so applying the rule
      // again does not flip it back.
      bool minusOne = CasIsMinusOne(a) != 0;
      CasFreeTree(a);
      CasFreeTree(b);
      if (minusOne) {
        // u lies inside r, so the negated copy must be made before r is freed.
        CasNode* flipped = CasMul(CasIntMinusOne(), CasCopyTree(u));
        CasFreeTree(r);
        CasFreeTree(x);
        CasNode* step = ClearConstant(CasNewUnary(kOpHeaviside, flipped));
        return CasMul(c, CasSub(CasIntOne(), step));
      }
    }
    CasFreeTree(x);
  }
  return CasMul(c, r);
}

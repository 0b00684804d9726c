// The modulo of expressions with variables: numeric coefficients reduced by
// a number, or the multiples of an expression dropped.
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/modular/modulo.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Works out a modulo b for expressions with variables, where a string node counts as a variable
// too. CasModPolynomial recurses through products, sums and powers, gathers the variable-free
// parts and reduces them with CasModNumeric. CasModByExpression instead collects a copy of a in
// terms of b and drops what IsMultipleOf recognises. Both take over a and b, so a copy of b is
// handed out wherever b is still needed afterwards. CasIsPlusMinus and CasIsPolynomialForm only
// inspect their trees and leave them to the caller.
bool HasVariable(const CasNode* t) { return CasTreeHasOpcode2(t, kOpVariable, kOpString) != 0; }
bool IsZeroInteger(const CasNode* n) { return Op(n) == kOpInteger && BigIntIsZero(CasIntegerValue(n)); }
bool IsOneInteger(const CasNode* n) { return Op(n) == kOpInteger && BigIntCompareU8(CasIntegerValue(n), 1) == 0; }
CasNode* Negated(CasNode* x) { return CasExpandProduct(CasIntMinusOne(), x); }

// x * (1 mod b): x itself, or 0 when b divides 1.
CasNode* TimesUnitResidue(CasNode* x, CasNode* b) { return CasMul(x, CasModNumeric(CasIntOne(), b)); }

// The factors of product p split into the numeric ones (multiplied into
// *numeric) and the others (multiplied into *rest); p is consumed.
void SplitFactors(CasNode* p, CasNode** numeric, CasNode** rest, CasNode* b) {
  *numeric = CasIntOne();
  *rest = CasIntOne();
  // Popping moves a factor out of p, so what is left to free after the loop is the emptied node.
  // With b null the variable factors are taken over as they are; otherwise each is reduced against
  // its own copy of b.
  while (p->count > 0) {
    CasNode* f = CasPopFirstArg(p);
    if (HasVariable(f))
      *rest = CasMul(*rest, b != nullptr ? CasModPolynomial(f, CasCopyTree(b)) : f);
    else
      *numeric = CasMul(*numeric, f);
  }
  CasFreeTree(p);
}

// 1 when term is +-b, has a factor +-b, or is a power of +-b with a
// positive exponent.
bool IsMultipleOf(const CasNode* term, const CasNode* b) {
  if (CasIsPlusMinus(term, b)) return true;
  if (Op(term) == kOpProduct) {
    if (CasIsPlusMinus(CasFirstArg(term), b)) return true;
    for (CasArgCell* c = CasRestCells(term); c != nullptr; c = CasCellNext(c))
      if (CasIsPlusMinus(CasCellItem(c), b)) return true;
    return false;
  }
  // With b = x + 1, (x + 1)^3 counts as a multiple, but (x + 1)^(-1) does not, since its exponent
  // is not positive.
  return Op(term) == kOpPower && CasIsPlusMinus(CasFirstArg(term), b) && CasSign(CasLastArg(term)) == 1;
}

}  // namespace

// Equality is judged by arithmetic, not by tree shape: a - b, then a + b, must simplify to the
// integer 0. A difference that is zero but does not come out as that integer counts as unequal.
int CasIsPlusMinus(const CasNode* a, const CasNode* b) {
  CasNode* difference = CasSub(CasCopyTree(a), CasCopyTree(b));
  bool zero = IsZeroInteger(difference);
  CasFreeTree(difference);
  if (zero) return 1;
  CasNode* sum = CasAdd(CasCopyTree(a), CasCopyTree(b));
  zero = IsZeroInteger(sum);
  CasFreeTree(sum);
  return zero ? 1 : 0;
}

int CasIsPolynomialForm(const CasNode* tree, uint32_t top) {
  CasDepthGuard guard;
  // A nonzero top demands a variable somewhere in the whole tree. The recursive calls pass 0, so
  // the 5 in x + 5 is accepted although 5 alone is refused at the top.
  if (top != 0 && !HasVariable(tree)) return 0;
  switch (Op(tree)) {
    case kOpInteger:
    case kOpReal:
    case kOpVariable:
    case kOpString:
    case kOpFraction:
    case kOpPi:
    case kOpEuler:
      return 1;
    case kOpProduct:
    case kOpSum: {
      if (!CasIsPolynomialForm(CasFirstArg(tree), 0)) return 0;
      for (CasArgCell* c = CasRestCells(tree); c != nullptr; c = CasCellNext(c))
        if (!CasIsPolynomialForm(CasCellItem(c), 0)) return 0;
      return 1;
    }
    case kOpPower: {
      const CasNode* exponent = CasLastArg(tree);
      // x^2 and 2^(1/2) pass; 2^x, x^(-1) and x^(1/2) do not. Under a variable-free base any
      // variable-free exponent will do.
      if (HasVariable(exponent)) return 0;
      if (!HasVariable(CasFirstArg(tree))) return 1;
      return Op(exponent) == kOpInteger && CasSign(exponent) == 1 ? 1 : 0;
    }
    default:
      return 0;
  }
}

CasNode* CasModPolynomial(CasNode* a, CasNode* b) {
  CasDepthGuard guard;
  CasBreakCheck();
  if (Op(a) == kOpResultWord || Op(b) == kOpResultWord) return CasFreeTwoAndResultWord(a, b, kCasResultUndefined);
  int sign = CasSign(b);
  if (sign == 0) {
    CasFreeTree(b);
    return a;
  }
  // A negative b is made positive by negating both operands and then the result: 7x modulo -3
  // becomes -((-7x) modulo 3).
  if (sign == 2) return Negated(CasModPolynomial(Negated(a), Negated(b)));
  switch (Op(a)) {
    case kOpProduct: {
      CasNode* numeric;
      CasNode* rest;
      SplitFactors(a, &numeric, &rest, b);
      CasNode* p = CasMul(rest, CasModNumeric(numeric, CasCopyTree(b)));
      // Multiplying the reduced parts can cancel the variables or form a new coefficient, so the
      // product is looked at again. If it is still a product, it is split a second time with a
      // null b, which reduces the new coefficient without recursing into the factors again.
      if (!HasVariable(p)) return CasModNumeric(p, b);
      if (Op(p) != kOpProduct) return TimesUnitResidue(p, b);
      SplitFactors(p, &numeric, &rest, nullptr);
      return CasMul(rest, CasModNumeric(numeric, b));
    }
    case kOpSum: {
      CasNode* numeric = CasIntZero();
      CasNode* rest = CasIntZero();
      while (a->count > 0) {
        CasNode* term = CasPopFirstArg(a);
        // Variable-free terms are added up first and reduced once, so their sum ends up reduced,
        // not just each term. For 5x + 7 modulo 3 the parts are 2x and 1.
        if (HasVariable(term))
          rest = CasAdd(rest, CasModPolynomial(term, CasCopyTree(b)));
        else
          numeric = CasAdd(numeric, term);
      }
      CasFreeTree(a);
      return CasAdd(rest, CasModNumeric(numeric, b));
    }
    case kOpPower: {
      if (HasVariable(CasLastArg(a))) {
        CasFreeTree(b);
        return a;
      }
      if (HasVariable(CasFirstArg(a))) return TimesUnitResidue(a, b);
      // The base is reduced before the power is evaluated, which keeps the numbers small, and the
      // result is reduced again: 5^2 modulo 3 goes through 2^2 = 4 to 1. The base must be popped
      // first, because the next pop then yields the exponent.
      CasNode* base = CasModNumeric(CasPopFirstArg(a), CasCopyTree(b));
      CasNode* power = CasApplyOperator(CasNewBinary(kOpPower, base, CasPopFirstArg(a)));
      CasFreeTree(a);
      return CasModNumeric(power, b);
    }
    default:
      // 1 modulo 1 is 0, so without this case the multiplication below would turn a bare variable
      // into 0.
      if (IsOneInteger(b)) {
        CasFreeTree(b);
        return a;
      }
      return TimesUnitResidue(a, b);
  }
}

CasNode* CasModByExpression(CasNode* a, CasNode* b) {
  if (Op(a) == kOpResultWord || Op(b) == kOpResultWord) return CasFreeTwoAndResultWord(a, b, kCasResultUndefined);
  if (CasIsPlusMinus(a, b)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasIntZero();
  }
  // Collecting works on copies, so that a can still be returned in its given form when no multiple
  // of b can be split off.
  CasNode* collected = CasApplyOperator(CasNewBinary(kOpCollect, CasCopyTree(a), CasCopyTree(b)));
  // Stays null when the collected form is neither a sum nor a recognised multiple; a is then the
  // answer.
  CasNode* result = nullptr;
  switch (Op(collected)) {
    case kOpProduct:
    case kOpPower:
      if (IsMultipleOf(collected, b)) result = CasIntZero();
      break;
    // For a = x^2 + 3x + 5 and b = x, the terms x^2 and 3x are dropped and 5 remains. The terms
    // kept move into result, so only the emptied sum is freed afterwards.
    case kOpSum: {
      result = CasIntZero();
      while (collected->count > 0) {
        CasNode* term = CasPopFirstArg(collected);
        if (IsMultipleOf(term, b))
          CasFreeTree(term);
        else
          result = CasAdd(result, term);
      }
      break;
    }
    default:
      break;
  }
  CasFreeTree(collected);
  CasFreeTree(b);
  if (result == nullptr) return a;
  CasFreeTree(a);
  return result;
}

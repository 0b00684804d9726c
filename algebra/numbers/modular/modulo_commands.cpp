// The commands mod, int, intg and frac, and the integer parts behind them.
#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/modular/modulo.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {

// Evaluates mod by choosing a method from which operands still hold variables, and int, intg and
// frac by splitting a number into real and imaginary parts. The three integer parts all come from
// CasModNumeric with divisor 1 or -1. Work is done on copies of the arguments, so a command that
// cannot be decided returns its node unchanged; inside the mod helpers nullptr carries that
// outcome, and the copies are freed by then.
bool HasVariable(const CasNode* t) { return CasTreeHasOpcode2(t, kOpVariable, kOpString) != 0; }
bool HasConst(const CasNode* t) { return CasTreeHasOpcode2(t, kOpConst, kOpConstn) != 0; }
bool HasConstn(const CasNode* t) { return CasTreeHasOpcode(t, kOpConstn) != 0; }
bool HasInfinity(const CasNode* t) { return CasTreeHasOpcode(t, kOpInfinity) != 0; }
bool ComplexOrInfinite(const CasNode* t) { return CasTreeHasOpcode2(t, kOpComplex, kOpInfinity) != 0; }

CasNode* CExpand(CasNode* x) { return CasApplyUnary(kOpCExpand, x); }

// a expanded, and complex-expanded once it has no variable left.
CasNode* Expanded(CasNode* x) {
  x = CasEvaluateExpanded(x);
  return HasVariable(x) ? x : CExpand(x);
}

CasNode* GiveUp(CasNode* a, CasNode* b) {
  CasFreeTree(a);
  CasFreeTree(b);
  return nullptr;
}

// a (with variables) polynomial in one variable rebuilt from its terms,
// then its coefficients reduced by b and combined; nullptr when a is no
// polynomial, or when the reduction leaves a as it is and b is not 1: the
// residue of mod(k, 3) is not k for every k, so that mod stays unevaluated
// (and a sum over k later evaluates it term by term).
CasNode* PolynomialResidue(CasNode* a, CasNode* b) {
  if (!CasIsPolynomialForm(a, 1)) return GiveUp(a, b);
  // The reduction consumes a, so a copy is kept for the comparison below. With b = 1 there is no
  // copy and the residue stands whatever it is.
  CasNode* dividend = CasIsOne(b) ? nullptr : CasCopyTree(a);
  CasNode* kernels = CasCollectKernels(a);
  CasNode* variable = nullptr;
  uint32_t variables = 0;
  for (uint16_t i = 0; i < kernels->count; ++i) {
    CasNode* k = CasGetArg(kernels, i);
    if (Op(k) == kOpVariable) {
      ++variables;
      variable = k;
    }
  }
  if (variables == 1) {
    // The variable found belongs to the kernels list, so it is copied before that list is freed.
    CasNode* v = CasCopyTree(variable);
    a = CasPolynomialFromTerms(CasPolynomialTerms(a, v), CasCopyTree(v));
    CasFreeTree(v);
  }
  CasFreeTree(kernels);
  CasNode* residue = CasApplyUnary(kOpCombine, CasModPolynomial(a, b));
  // 5·k mod 3 becomes 2·k and is answered; 2·k mod 3 comes back unchanged and is dropped.
  if (dividend != nullptr && CasTreesEqual(residue, dividend)) {
    CasFreeTree(residue);
    residue = nullptr;
  }
  CasFreeTree(dividend);
  return residue;
}

// The mod of the copies a and b; nullptr when mod stays unevaluated.
CasNode* ModOfCopies(CasNode* a, CasNode* b) {
  bool aVariable = HasVariable(a), bVariable = HasVariable(b);
  if (aVariable) {
    a = Expanded(a);
    b = bVariable ? Expanded(b) : CExpand(b);
    if (ComplexOrInfinite(a) || ComplexOrInfinite(b) || CasIsNonReal(a) || (bVariable && CasIsNonReal(b)))
      return GiveUp(a, b);
    // Expansion can cancel the variables, as in x - x + 7, so both operands are tested again. A
    // dividend left without variables is its own remainder when b still has some.
    if (!HasVariable(a)) {
      if (HasVariable(b)) {
        CasFreeTree(b);
        return a;
      }
      return CasModNumeric(a, b);
    }
    if (HasVariable(b)) return CasApplyUnary(kOpCombine, CasModByExpression(a, b));
    return PolynomialResidue(a, b);
  }
  if (bVariable) {
    a = CExpand(a);
    b = Expanded(b);
    if (ComplexOrInfinite(a) || ComplexOrInfinite(b) || CasIsNonReal(b)) return GiveUp(a, b);
    if (HasVariable(b)) {
      CasFreeTree(b);
      return a;
    }
    return CasModNumeric(a, b);
  }
  // The expansion runs on a copy because it may answer a result word; a then goes on in its
  // unexpanded form.
  CasNode* expanded = CExpand(CasCopyTree(a));
  if (Op(expanded) == kOpResultWord) {
    CasFreeTree(expanded);
  } else {
    CasFreeTree(a);
    a = expanded;
  }
  b = CExpand(b);
  if (ComplexOrInfinite(a) || ComplexOrInfinite(b)) return GiveUp(a, b);
  return CasModNumeric(a, b);
}

enum IntegerKind { kTruncate, kFloor, kFraction };

CasNode* IntegerPart(CasNode* x, IntegerKind kind) {
  switch (kind) {
    case kTruncate:
      return CasTruncate(x);
    case kFloor:
      return CasFloor(x);
    default:
      return CasFracPart(x);
  }
}

bool BadPart(const CasNode* p) { return HasInfinity(p) || CasTreeHasOpcode(p, kOpResultWord); }

CasNode* IntegerCommand(CasNode* node, IntegerKind kind) {
  if (CasScreenUnaryEq(&node)) return node;
  if (node->count != 1) return node;
  CasNode* x = CasFirstArg(node);
  // Nested integer functions.
  uint8_t inner = Op(x);
  if (inner == kOpInt || inner == kOpIntg || (inner == kOpFrac && kind != kFloor)) {
    // The same kind of function twice gives the inner one again, while int of frac and frac of int
    // give 0. Floor of frac is excluded above, since frac(-5/2) = -1/2 has the floor -1. The inner
    // tree is copied because it goes with node.
    bool zero = (inner == kOpFrac) != (kind == kFraction);
    CasNode* result = zero ? CasIntZero() : CasCopyTree(x);
    CasFreeTree(node);
    return result;
  }
  if (HasVariable(node) || HasConst(node)) return node;
  if (HasInfinity(node)) return CasFailWith(node, kCasResultUndefined);
  if (CasContainsSpecialFunction(x)) return node;
  CasNode* re = CasRealPart(CasCopyTree(x));
  CasNode* im = CasImagPart(CasCopyTree(x));
  // Only the copies are freed here; node is still whole and can be returned as it came.
  if (BadPart(re) || BadPart(im)) {
    CasFreeTree(re);
    CasFreeTree(im);
    return node;
  }
  re = IntegerPart(re, kind);
  im = IntegerPart(im, kind);
  // The difference x - mod(x, 1) need not collapse to an integer node, so it is approximated and
  // its reals turned into fractions. Result words are skipped to reach the checks below intact.
  if (kind == kFloor) {
    if (Op(re) != kOpInteger && Op(re) != kOpResultWord) re = CasRealsToFractions(CasApproximateTree(re));
    if (Op(im) != kOpInteger && Op(im) != kOpResultWord) im = CasRealsToFractions(CasApproximateTree(im));
  }
  bool reWord = Op(re) == kOpResultWord, imWord = Op(im) == kOpResultWord;
  if (!reWord && !imWord) {
    CasFreeTree(node);
    return CasAdd(re, CasMul(im, CasImaginaryUnit()));
  }
  CasNode* overflow = nullptr;
  // Overflow alone is passed on as the answer, the real part's first. With another result word,
  // such as 18 for a part not known to be an integer, the command stays unevaluated.
  if (reWord && CasResultWordHasCode(re, kCasErrOverflow))
    overflow = re;
  else if (imWord && CasResultWordHasCode(im, kCasErrOverflow))
    overflow = im;
  if (overflow != nullptr) {
    CasFreeTree(node);
    CasFreeTree(overflow == re ? im : re);
    return overflow;
  }
  CasFreeTree(re);
  CasFreeTree(im);
  return node;
}

}  // namespace

// Judges by the form of the tree: sums and products of accepted parts are accepted, and a power
// only as constn to a positive integer. So 2·constn + 3 passes, while a fraction among the
// arguments gives 18.
CasNode* CasCheckConstnInteger(CasNode* x) {
  CasDepthGuard guard;
  switch (Op(x)) {
    case kOpInteger:
    case kOpConstn:
      return x;
    case kOpProduct:
    case kOpSum:
      for (uint16_t i = 0; i < x->count; ++i) {
        // The recursive call consumes its argument, so it gets a copy and x stays whole to be
        // returned.
        CasNode* checked = CasCheckConstnInteger(CasCopyTree(CasGetArg(x, i)));
        if (Op(checked) == kOpResultWord) {
          CasFreeTree(x);
          return checked;
        }
        CasFreeTree(checked);
      }
      return x;
    case kOpPower:
      if (Op(CasFirstArg(x)) == kOpConstn && Op(CasLastArg(x)) == kOpInteger && CasSign(CasLastArg(x)) == 1) return x;
      break;
    default:
      break;
  }
  return CasFailWith(x, 18);
}

CasNode* CasTruncate(CasNode* x) {
  if (HasConstn(x)) return CasCheckConstnInteger(x);
  // The divisor takes the sign of x, which makes the remainder point away from zero: for -7/2 it
  // is -1/2, leaving -3.
  CasNode* d = CasSign(x) == 2 ? CasIntMinusOne() : CasIntOne();
  return CasSub(x, CasModNumeric(CasCopyTree(x), d));
}

// The divisor is 1 for either sign, so the remainder is not negative and the result never lies
// above x: for -7/2 it is 1/2, leaving -4.
CasNode* CasFloor(CasNode* x) {
  if (HasConstn(x)) return CasCheckConstnInteger(x);
  return CasSub(x, CasModNumeric(CasCopyTree(x), CasIntOne()));
}

CasNode* CasFracPart(CasNode* x) {
  if (HasConstn(x)) {
    CasNode* checked = CasCheckConstnInteger(x);
    if (Op(checked) == kOpResultWord) return checked;
    CasFreeTree(checked);
    // A tree accepted as integer-valued has no fractional part.
    return CasIntZero();
  }
  return CasModNumeric(x, CasSign(x) == 2 ? CasIntMinusOne() : CasIntOne());
}

CasNode* CasEvalMod(CasNode* node) {
  if (node->count != 2) return node;
  if (CasHasArgWithOpcode(node, kOpMatrix)) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  // Screening gets the address of node and may replace it, so the operands are read only
  // afterwards.
  if (CasScreenBinaryNoRelation(&node) || CasInAppEvaluation() != 0) return node;
  CasNode* a = CasMarkType89Nodes(CasCopyTree(CasFirstArg(node)));
  CasNode* b = CasCopyTree(CasLastArg(node));
  if (HasConst(a) || HasConst(b) || CasContainsSpecialFunction(a) || CasContainsSpecialFunction(b)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return node;
  }
  // Both copies are given up here whatever the outcome; only node remains to be returned or freed.
  CasNode* result = ModOfCopies(a, b);
  if (result == nullptr) return node;
  CasFreeTree(node);
  return result;
}

CasNode* CasEvalInt(CasNode* node) { return IntegerCommand(node, kTruncate); }
CasNode* CasEvalIntg(CasNode* node) { return IntegerCommand(node, kFloor); }
CasNode* CasEvalFrac(CasNode* node) { return IntegerCommand(node, kFraction); }

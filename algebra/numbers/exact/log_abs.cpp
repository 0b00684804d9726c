// log and abs. log mirrors ln with base 10: log(b, x) becomes ln(x)/ln(b),
// powers of ten reduce to their exponent, decimals get their decimal
// logarithm, and the rest goes to the logarithm expansion; negative
// arguments give i·π/ln(10) more in Complex mode and Non-Real in Calc in Real
// mode. abs removes the modulus wherever the sign of its argument can be
// decided (numbers, products factor by factor, sums of positive parts,
// powers, known signs) and otherwise reduces it to √(re² + im²) when the
// real and imaginary parts can be found; what is left stays abs(x).
#include "algebra/numbers/exact/log_abs.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/exp_ln.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/log_operations.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/gcd/normal_forms.h"
#include "algebra/polynomial/simplify/simplify.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


bool ComplexAllowed() { return CasGetKernelComplexFlag() != 0; }

CasNode* LogNode(CasNode* x) { return CasNewUnary(kOpLog, x); }
CasNode* AbsNode(CasNode* x) { return CasNewUnary(kOpAbs, x); }

// ln(10) as a node of its own, not expanded over its primes.
CasNode* LnTen() { return CasNewConstantUnary(kOpLn, CasIntTen()); }

// i·π/ln(10), the part a negative argument adds to its logarithm.
CasNode* ImaginaryPart() { return CasDiv(CasImaginaryPi(), LnTen()); }

// A result word is passed through, so that callers can still recognise a failure after the
// conversion.
CasNode* ToDecimal(CasNode* x) {
  if (Op(x) == kOpReal || Op(x) == kOpResultWord) return x;
  return CasApproximateTree(x);
}

// The decimal counterpart of LnTen: ln is taken of a decimal 10, for the quotients of the numeric
// logarithms.
CasNode* DecimalLnTen() {
  OBCD ten;
  return CasLnNumber(CasNewReal(*CasRealTen(&ten)));
}

// log(x) for a positive integer x: a power of ten gives its exponent, any
// other integer is expanded over its prime factors (log(200) = 3·log(2) +
// 2·log(5), not 2 + log(2)).
CasNode* LogOfInteger(CasNode* node) {
  CasNode* x = CasCopyTree(CasFirstArg(node));
  int32_t tens = 0;
  // Divides by 10 while the quotient stays an integer: 1000 runs 100, 10, 1 and gives 3; 200 runs
  // 20, 2 and stops at 1/5. x must not be 0, since 0/10 is again an integer and the loop would not
  // end; CasEvalLog turns zero away before.
  while (!CasIsOne(x)) {
    CasNode* q = CasDiv(CasCopyTree(x), CasIntTen());
    if (Op(q) != kOpInteger) {
      CasFreeTree(q);
      break;
    }
    CasFreeTree(x);
    x = q;
    ++tens;
  }
  const bool powerOfTen = CasIsOne(x) != 0;
  CasFreeTree(x);
  if (!powerOfTen) return CasExpandLogOfNumber(node);
  CasFreeTree(node);
  return CasNewIntegerFromInt32(tens);
}

// √(a² + b²), over a common denominator and with sin² + cos² = 1, evaluated
// with expansion; consumes a and b.
CasNode* RootOfSquares(CasNode* a, CasNode* b) {
  CasNode* sum = CasAdd(CasPow(a, CasIntTwo()), CasPow(b, CasIntTwo()));
  sum = CasPythagoreanIdentity(CasNormalizeQuotient(sum));
  return CasEvaluateExpanded(CasPow(sum, CasHalf()));
}

// A sum of constants and abs terms whose constants add up to zero or more.
bool IsNonNegativeSum(const CasNode* x) {
  // Just abs terms and constants at the top level qualify: abs(x) + 3 - 1 has constants adding up
  // to 2 and passes, abs(x) - 2 fails, and a bare term x fails whatever the rest is.
  if (Op(x) != kOpSum || !CasHasArgs(x)) return false;
  CasNode* constants = CasNewNode(kOpSum, 0);
  bool fits = true;
  auto take = [&](const CasNode* t) {
    if (Op(t) == kOpAbs) return;
    if ((t->flags & kCasConstant) == 0) {
      fits = false;
      return;
    }
    CasAppendArg(constants, CasCopyTree(t));
  };
  take(CasFirstArg(x));
  for (const CasArgCell* c = CasRestCells(x); c != nullptr && fits; c = CasCellNext(c)) take(CasCellItem(c));
  if (!fits) {
    CasFreeTree(constants);
    return false;
  }
  CasNode* value = CasNormalizeSum(CasUpdateConstantFlag(constants));
  const bool nonNegative = CasIsZero(value) || CasSign(value) == 1;
  CasFreeTree(value);
  return nonNegative;
}

bool HoldsComplexNumber(const CasNode* x) { return CasTreeHasOpcode(x, kOpComplex) != 0; }

// abs(u^r) for a real-number exponent r other than -1; nullptr when no rule
// applies. Does not consume node.
CasNode* AbsOfPower(CasNode* node) {
  // On nullptr, node is untouched and still the caller's. Any other answer takes its place, and
  // CasEvalAbs returns it at once without trying its later rules.
  const CasNode* x = CasFirstArg(node);
  const CasNode* u = CasFirstArg(x);
  const CasNode* r = CasLastArg(x);
  if (!CasIsRealNumber(r) || CasIsMinusOne(r)) return nullptr;
  const bool evenInteger = Op(r) == kOpInteger && BigIntTestBit(CasIntegerValue(r), 0) == 0;
  // With kernel flag 37 set, an even power of a u without complex numbers is its own absolute
  // value, as is a real power of an abs: abs(x²) gives x².
  if ((CasGetKernelFlag37() != 0 && evenInteger && !HoldsComplexNumber(u)) || Op(u) == kOpAbs)
    return CasUnwrapFirstArg(node);
  // In real mode an even denominator makes the power an even root, which has no negative value:
  // abs(x^(3/2)) gives x^(3/2).
  if (Op(r) == kOpFraction && !ComplexAllowed() && BigIntTestBit(CasIntegerValue(CasLastArg(r)), 0) == 0)
    return CasUnwrapFirstArg(node);
  if (Op(r) != kOpInteger) return nullptr;
  CasNode* modulus = CasEvalAbs(AbsNode(CasCopyTree(u)));
  // If the abs of u cannot be removed, abs(u^r) is kept as it was instead of becoming abs(u)^r.
  if (Op(modulus) == kOpAbs) {
    CasFreeTree(modulus);
    return node;
  }
  // r lies inside node, so it has to be copied before node is freed.
  CasNode* exponent = CasCopyTree(r);
  CasFreeTree(node);
  return CasPow(modulus, exponent);
}

// While cExpand works on an abs node, the abs nodes it forms for the parts
// are not expanded once more.
int g_expanding = 0;

struct ExpansionScope {
  ExpansionScope() { ++g_expanding; }
  ~ExpansionScope() { --g_expanding; }
};

// The unknown-sign rules; consumes node.
CasNode* AbsOfUnknownSign(CasNode* node, int complexStatus) {
  // Makes three attempts in order: bring x to a real or a + b·i form, let cExpand work on the
  // whole abs, then look at the signum and the imaginary part of x. Where none helps, abs(x) comes
  // back.
  const CasNode* x = CasFirstArg(node);
  if (complexStatus == 1 && CasTreeSize(x) < 100 && CasIsComplexSimple(x)) {
    CasNode* n = CasComplexNormalizeTree(CasCopyTree(x));
    if (Op(n) != kOpComplex && Op(n) != kOpComplexPair) {
      // An equal form means no progress; calling CasEvalAbs on it again would recurse without end.
      if (CasTreesEqual(n, x)) {
        CasFreeTree(n);
        return node;
      }
      CasFreeTree(node);
      return CasEvalAbs(AbsNode(n));
    }
    CasFreeTree(node);
    CasNode* a;
    CasNode* b;
    CasSplitBinary(n, &a, &b);
    return RootOfSquares(a, b);
  }
  if (g_expanding == 0 && !CasTreeHasOpcode3(node, kOpVariable, kOpDelta, kOpGamma) && CasTreeSize(node) < 100) {
    ExpansionScope scope;
    node->flags |= kCasFinal;
    // Copied after the mark is set and before cExpand takes node, so kept can both show whether
    // anything changed and serve as the answer if nothing did.
    CasNode* kept = CasCopyTree(node);
    CasNode* r = CasApplyUnary(kOpCExpand, node);
    if (CasTreeSize(r) < 100) r = CasSimplifyChooseSimplest(CasSimplifySumsByQuotient(r));
    r = CasReleaseHeldOperators(CasMarkType89Nodes(r));
    if (!CasTreesEqual(r, kept)) {
      r->flags &= static_cast<uint8_t>(~kCasFinal);
      CasFreeTree(kept);
      // The scope is still open during this evaluation, so an abs left in r is not expanded again.
      return CasEvaluate(r);
    }
    CasFreeTree(r);
    return kept;
  }
  // In Complex mode with flag 37 clear, the signum and the imaginary part of x are not looked
  // into, and abs(x) stays.
  if (ComplexAllowed() && CasGetKernelFlag37() == 0) return node;
  CasNode* s = CasEvalSignum(CasNewUnary(kOpSignum, CasCopyTree(x)));
  const bool positive = CasIsOne(s) && Op(s) == kOpInteger;
  CasFreeTree(s);
  if (positive) return CasUnwrapFirstArg(node);
  CasNode* im = CasImagPartOf(CasCopyTree(x));
  // √(re² + im²) is used just when an imaginary part is really found: a zero part, an unresolved
  // im node, a result word or a part that still holds a complex number leaves abs(x) as it is.
  if (!CasIsZero(im) && Op(im) != kOpIm && Op(im) != kOpResultWord && !HoldsComplexNumber(im)) {
    CasNode* re = CasRealPartOf(CasCopyTree(x));
    CasFreeTree(node);
    return RootOfSquares(re, im);
  }
  CasFreeTree(im);
  return node;
}

}  // namespace

CasNode* CasRealLog10Numeric(CasNode* x) {
  if (Op(x) == kOpComplex) return CasComplexLog10Numeric(x);
  if (Op(x) != kOpReal) return x;
  const OBCD v = CasRealValue(x);
  // Decimal e is caught before the engine is called and gives 1/ln(10), about 0.434294.
  if (CasIsDecimalE(v)) {
    CasFreeTree(x);
    OBCD one;
    return CasDiv(CasNewReal(*CasRealOne(&one)), DecimalLnTen());
  }
  if (CasRealIsZero(v)) return CasFreeAndResultWord(x, kCasResultUndefined);
  if (CasNumberSign(x) < 0) {
    if (!ComplexAllowed()) return CasFreeAndResultWord(x, kCasErrNonRealInCalc);
    // Paired with a zero imaginary part, the negative value goes through modulus and angle: -100
    // gives 2 + (π/ln(10))·i, about 2 + 1.36438·i.
    return CasComplexLog10Numeric(CasNewBinary(kOpComplex, x, CasRealZero()));
  }
  CasFreeTree(x);
  uint32_t status = 0;
  OBCD out;
  CasRealLog10Checked(&out, v, &status);
  if (status != 0) return CasNewResultWord(static_cast<uint16_t>(status));
  return CasNewReal(out);
}

CasNode* CasComplexLog10Numeric(CasNode* z) {
  // A modulus is not negative, so this call does not lead back here. It is taken of a copy because
  // z is still needed for its angle.
  CasNode* re = CasRealLog10Numeric(ToDecimal(CasNumberModulus(CasCopyTree(z))));
  if (Op(re) == kOpResultWord) {
    CasFreeTree(z);
    return re;
  }
  CasNode* im = ToDecimal(CasDiv(CasArgOfNumber(z), DecimalLnTen()));
  if (Op(im) == kOpResultWord) {
    CasFreeTree(re);
    return im;
  }
  return CasEvaluate(CasNewBinary(kOpComplex, re, im));
}

CasNode* CasEvalLog(CasNode* node) {
  if (node == nullptr || node->opcode != kOpLog || node->count == 0 || node->count > 2) return node;
  CasDepthGuard guard;
  if (node->count == 2) {
    CasNode* b;
    CasNode* x;
    CasSplitBinary(node, &b, &x);
    // Only the exact integer 10 drops the base; a decimal 10 goes through the quotient of
    // logarithms like other bases.
    if (CasIsIntegerEqual(b, 10) && Op(b) == kOpInteger) {
      CasFreeTree(b);
      return CasEvalLog(LogNode(x));
    }
    CasNode* lnX = CasApplyUnary(kOpLn, x);
    return CasDiv(lnX, CasApplyUnary(kOpLn, b));
  }
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasMatrixFunction(node);
  if (CasScreenUnaryEqNe(&node) != 0) return node;
  const CasNode* x = CasFirstArg(node);
  if (Op(x) == kOpInfinity) {
    // The argument of an infinity node gives its direction. Real mode accepts just the direction
    // 1; in Complex mode the answer is plus infinity whatever the direction.
    if (!ComplexAllowed() && !CasIsOne(CasFirstArg(x))) return CasFailWith(node, kCasErrNonRealInCalc);
    CasFreeTree(node);
    return CasPlusInfinity();
  }
  if (CasIsZero(x)) return CasFreeAndResultWord(node, kCasResultUndefined);
  if (Op(x) == kOpEuler) {
    CasFreeTree(node);
    return CasPow(LnTen(), CasIntMinusOne());
  }
  // Negative integers fail this test and reach the negative-constant rule at the end: log(-5)
  // becomes log(5) + i·π/ln(10).
  if (Op(x) == kOpInteger && CasNumberSign(x) > 0) return LogOfInteger(node);
  if (CasIsPrincipalPowerOfTen(x)) {
    CasNode* power = CasUnwrapFirstArg(node);
    CasNode* base;
    CasNode* z;
    CasSplitBinary(power, &base, &z);
    CasFreeTree(base);
    return z;
  }
  if (Op(x) == kOpReal) return CasRealLog10Numeric(CasUnwrapFirstArg(node));
  if (Op(x) == kOpComplex || Op(x) == kOpComplexPair) {
    // One decimal part is enough for the numeric route; an exact z such as 3 + 4·i becomes
    // ln(z)·ln(10)^-1.
    if (Op(x) == kOpComplex && (Op(CasFirstArg(x)) == kOpReal || Op(CasLastArg(x)) == kOpReal))
      return CasComplexLog10Numeric(CasUnwrapFirstArg(node));
    CasNode* lnZ = CasApplyUnary(kOpLn, CasUnwrapFirstArg(node));
    return CasMul(lnZ, CasPow(LnTen(), CasIntMinusOne()));
  }
  if (!CasIsNegativeConstant(x)) {
    // The answer 2 stands for a negative sign. The argument is then negated and its logarithm
    // evaluated afresh, with i·π/ln(10) added.
    if (CasSign(x) != 2) return CasExpandLogOfNumber(node);
    if (!ComplexAllowed()) return CasFailWith(node, kCasErrNonRealInCalc);
    CasNode* positive = CasExpandProduct(CasIntMinusOne(), CasUnwrapFirstArg(node));
    return CasAdd(CasEvalLog(LogNode(positive)), ImaginaryPart());
  }
  if (!ComplexAllowed()) return CasFailWith(node, kCasErrNonRealInCalc);
  CasNode* positive = CasNegateNegativeConstant(CasUnwrapFirstArg(node));
  return CasAdd(CasEvalLog(LogNode(positive)), ImaginaryPart());
}

uint32_t CasAbsExpansionActive() { return g_expanding != 0 ? 1 : 0; }

CasNode* CasEvalAbs(CasNode* node) {
  if (node == nullptr || node->opcode != kOpAbs || node->count != 1) return node;
  CasDepthGuard guard;
  if (Op(CasFirstArg(node)) == kOpList) return CasMapUnaryOverList(node);
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasMapUnaryOverMatrix(node);
  if (CasScreenUnaryEq(&node) != 0) return node;
  // Comes after the screening, which may put another node in place of node, and before x is read,
  // since it replaces the argument.
  node->first = CasRefOf(CasReleaseHeldOperators(CasMarkType89Nodes(CasFirstArg(node))));
  const CasNode* x = CasFirstArg(node);
  switch (Op(x)) {
    case kOpAbs: return CasUnwrapFirstArg(node);
    case kOpSignum:
      CasFreeTree(node);
      return CasIntOne();
    case kOpInfinity:
      CasFreeTree(node);
      return CasPlusInfinity();
    default: break;
  }
  if (Op(x) == kOpPower && x->count == 2) {
    if (CasNode* r = AbsOfPower(node)) return r;
    x = CasFirstArg(node);
  }
  // The factors go through CasEvalAbs one by one, so abs(-2·x) gives 2·abs(x) when the sign of x
  // is unknown.
  if (Op(x) == kOpProduct) return CasMapUnaryOverFactors(CasUnwrapFirstArg(node), kOpAbs, CasEvalAbs);
  if (IsNonNegativeSum(x)) return CasUnwrapFirstArg(node);
  if (Op(x) == kOpConjg && x->count == 1) {
    CasNode* u = CasUnwrapFirstArg(CasUnwrapFirstArg(node));
    return CasEvalAbs(AbsNode(u));
  }
  if (CasIsNumber(x)) return CasNumberModulus(CasUnwrapFirstArg(node));
  // For a constant base and a real exponent, |b^v| = |b|^v, so abs((-2)^x) gives 2^x. The exponent
  // counts as real when its imaginary part comes out as zero.
  if (Op(x) == kOpPower && x->count == 2 && (CasFirstArg(x)->flags & kCasConstant) != 0 &&
      !CasContainsSpecialFunction(CasLastArg(x))) {
    CasNode* im = CasImagPartOf(CasCopyTree(CasLastArg(x)));
    const bool real = CasIsZero(im) != 0;
    CasFreeTree(im);
    if (real) {
      CasNode* b;
      CasNode* v;
      CasSplitBinary(CasUnwrapFirstArg(node), &b, &v);
      return CasPow(CasEvalAbs(AbsNode(b)), v);
    }
  }
  // abs(−u) = abs(u) when −1 comes out and leaves no leading minus behind.
  if (CasHasLeadingMinus(x)) {
    CasNode* negated = CasEvaluate(CasExpandProduct(CasIntMinusOne(), CasCopyTree(x)));
    // Requiring the minus to be gone keeps the recursion from swinging between u and -u.
    if (!CasHasLeadingMinus(negated) && Op(negated) != kOpResultWord) {
      CasFreeTree(node);
      return CasEvalAbs(AbsNode(negated));
    }
    CasFreeTree(negated);
  }
  int complexStatus = 0;
  // complexStatus is a second answer of this call; AbsOfUnknownSign uses it to decide whether to
  // try the complex form.
  const int sign = CasKnownSign(x, &complexStatus);
  if (sign == 1) return CasUnwrapFirstArg(node);
  if (sign == -1) return CasEvaluate(CasExpandProduct(CasIntMinusOne(), CasUnwrapFirstArg(node)));
  return AbsOfUnknownSign(node, complexStatus);
}

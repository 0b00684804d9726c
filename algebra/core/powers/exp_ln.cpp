// exp and ln. exp(x) is never kept: it becomes the power e^x, and every rule
// about exponentials lives in the power handling. ln decides its special
// arguments here (matrices, relations, infinities, e, e^z, negative
// constants, decimals, complex numbers) and hands the rest to the exact
// logarithm rules. Whether a negative argument gives a complex value or
// Non-Real in Calc follows the kernel complex flag.
#include "algebra/core/powers/exp_ln.h"

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/powers/log_operations.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/complex/complex_expansion.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Stands for the second argument only on nodes with exactly two, since it fetches the last one.
CasNode* SecondArg(const CasNode* n) { return CasLastArg(n); }

bool ComplexAllowed() { return CasGetKernelComplexFlag() != 0; }

}  // namespace

// Tests for exact equality with either constant, not for closeness, so a decimal that differs in
// its last digit goes through the ordinary logarithm.
int CasIsDecimalE(OBCD x) {
  OBCD stored;
  OBCD typed;
  CasRealEuler(&stored);
  CasRealFromText(&typed, "2.71828182845905");
  return CasRealEqual(x, stored) || CasRealEqual(x, typed) ? 1 : 0;
}

namespace {

// Expects a decimal that is not negative and consumes it; the value is copied out before the node
// is freed. The tests for e and 0 must come before the numeric call, and a nonzero status from
// that call becomes the result word returned.
CasNode* RealLn(CasNode* x) {
  OBCD v = CasRealValue(x);
  CasFreeTree(x);
  if (CasIsDecimalE(v)) return CasNewReal(*CasRealOne(&v));
  if (CasRealIsZero(v)) return CasNewResultWord(kCasResultUndefined);
  uint32_t status = 0;
  OBCD out;
  CasRealLnChecked(&out, v, &status);
  if (status != 0) return CasNewResultWord(static_cast<uint16_t>(status));
  return CasNewReal(out);
}

// Result words pass through unchanged, so a caller can convert first and test for a failure
// afterwards.
CasNode* ToDecimal(CasNode* x) {
  if (Op(x) == kOpReal || Op(x) == kOpResultWord) return x;
  return CasApproximateTree(x);
}

// A fresh ln node of x (consumed).
CasNode* LnNode(CasNode* x) { return CasNewUnary(kOpLn, x); }

}  // namespace

// The base is the exact constant e, not a decimal, so the result can stay symbolic. A node without
// exactly one argument comes back as it is.
CasNode* CasEvalExp(CasNode* node) {
  if (node == nullptr || node->count != 1) return node;
  return CasPow(CasEuler(), CasUnwrapFirstArg(node));
}

// A zero part is dropped early, so 0 + 3i gives 3 without squares or a root. Otherwise 3 + 4i
// gives 9 + 16 = 25, and the power 1/2 of that is 5.
CasNode* CasNumberModulus(CasNode* x) {
  int sign = 1;
  if (Op(x) != kOpComplex) return CasAbsNumber(x, &sign);
  CasNode* a;
  CasNode* b;
  CasSplitBinary(x, &a, &b);
  if (CasIsZero(a)) {
    CasFreeTree(a);
    return CasAbsNumber(b, &sign);
  }
  if (CasIsZero(b)) {
    CasFreeTree(b);
    return CasAbsNumber(a, &sign);
  }
  // The multiplication takes over both operands, so squaring needs a second copy of the part.
  CasNode* a2 = CasMultiplyNumbers(CasCopyTree(a), a);
  CasNode* b2 = CasMultiplyNumbers(CasCopyTree(b), b);
  return CasPowerNumbers(CasAddNumbers(a2, b2), CasHalf());
}

CasNode* CasArgOfNumber(CasNode* x) {
  if (Op(x) == kOpComplex && !CasIsZero(SecondArg(x))) {
    CasNode* a;
    CasNode* b;
    CasSplitBinary(x, &a, &b);
    return CasArgFromParts(a, b);
  }
  // A complex number with imaginary part 0 is judged by its real part alone. Positive gives 0,
  // negative gives π, and 0 falls through to π/2.
  CasNode* value = x;
  if (Op(x) == kOpComplex) {
    CasNode* b;
    CasSplitBinary(x, &value, &b);
    CasFreeTree(b);
  }
  const int sign = CasNumberSign(value);
  CasFreeTree(value);
  if (sign > 0) return CasIntZero();
  if (sign < 0) return CasPi();
  return CasHalfPi();
}

CasNode* CasPrincipalAngle(CasNode* theta) {
  if (theta == nullptr) return theta;
  CasNode* pi = CasPi();
  // Covers 0 as well as π: both already lie in the target range and go back untouched.
  const bool isPi = CasIsZero(theta) || CasCompareExpressions(theta, pi) == 0;
  CasFreeTree(pi);
  if (isPi) return theta;
  if (Op(theta) == kOpProduct && theta->count == 2 && Op(CasFirstArg(theta)) == kOpInteger &&
      Op(SecondArg(theta)) == kOpPi) {
    // For a whole multiple of π only the parity matters, so the lowest bit decides: 3π becomes π
    // and 4π becomes 0. This keeps such angles exact and away from the approximate division below.
    const bool odd = BigIntTestBit(CasIntegerValue(CasFirstArg(theta)), 0) != 0;
    CasFreeTree(theta);
    return odd ? CasPi() : CasIntZero();
  }
  // CasSign answers 1 for positive and 2 for negative here. An angle of undecided sign cannot be
  // reduced and is returned unchanged.
  const int sign = CasSign(theta);
  if (sign != 1 && sign != 2) return theta;
  // Only a copy of theta goes into the quotient, because theta is still needed for the exact
  // result and for the early return below. k counts the full turns in the magnitude of theta.
  CasNode* t = sign == 2 ? CasMul(CasIntMinusOne(), CasCopyTree(theta)) : CasCopyTree(theta);
  CasNode* k = CasApproxIntPart(CasDiv(t, CasTwoPi()));
  if (Op(k) == kOpResultWord || !CasIsRealNumber(k)) {
    CasFreeTree(k);
    return theta;
  }
  if (Op(k) == kOpReal) {
    // A decimal turn count is made an integer so that subtracting the turns does not turn an exact
    // angle into a decimal.
    CasNode* whole = CasNewIntegerFromReal(CasRealValue(k));
    CasFreeTree(k);
    k = whole;
  }
  CasNode* r;
  if (sign == 2) {
    // Adding one turn more than k lifts a negative angle to a positive one, which is then lowered
    // if it is not below π. For -3π/2, k is 0 and r is π/2; for -π/2, r is first 3π/2 and then
    // -π/2 again.
    r = CasAdd(theta, CasMul(CasAdd(k, CasIntOne()), CasTwoPi()));
    CasNode* piRef = CasPi();
    if (CasCompareExpressions(r, piRef) != 2) r = CasSub(r, CasTwoPi());
    CasFreeTree(piRef);
  } else {
    // Removing the full turns leaves less than one turn, so one more subtraction is enough. For
    // 5π/2, k is 1 and r is π/2; for 3π/2, k is 0 and r drops to -π/2.
    r = CasSub(theta, CasMul(k, CasTwoPi()));
    CasNode* piRef = CasPi();
    if (CasCompareExpressions(r, piRef) == 1) r = CasSub(r, CasTwoPi());
    CasFreeTree(piRef);
  }
  return r;
}

// The modulus works on a copy because the argument step consumes z. Both parts are made decimal
// before they are joined, and if either is a result word it becomes the answer while the other
// part is freed.
CasNode* CasComplexLn(CasNode* z) {
  CasNode* m = CasLnNumber(ToDecimal(CasNumberModulus(CasCopyTree(z))));
  CasNode* a = ToDecimal(CasArgOfNumber(z));
  if (Op(m) == kOpResultWord) {
    CasFreeTree(a);
    return m;
  }
  if (Op(a) == kOpResultWord) {
    CasFreeTree(m);
    return a;
  }
  return CasEvaluate(CasNewBinary(kOpComplex, m, a));
}

CasNode* CasLnNumber(CasNode* x) {
  if (Op(x) == kOpComplex) return CasComplexLn(x);
  if (Op(x) != kOpReal) return x;
  if (CasNumberSign(x) < 0) {
    if (!ComplexAllowed()) return CasFreeAndResultWord(x, kCasErrNonRealInCalc);
    // A zero imaginary part sends the negative decimal through the complex path, where its
    // argument comes out as π: -1.0 gives ln(1) = 0 as real part and π as imaginary part. The
    // modulus taken there is not negative, so the call back into this function does not loop.
    return CasComplexLn(CasNewBinary(kOpComplex, x, CasRealZero()));
  }
  return RealLn(x);
}

// Recognises a product only with exactly two arguments and the rational factor first: -2π and -e/3
// qualify, while -2x does not. It reads x without consuming it.
int CasIsNegativeConstant(const CasNode* x) {
  if (x == nullptr) return 0;
  if (Op(x) == kOpInteger || Op(x) == kOpFraction) return CasNumberSign(x) < 0 ? 1 : 0;
  if (Op(x) == kOpProduct && x->count == 2) {
    const CasNode* f = CasFirstArg(x);
    const uint8_t g = Op(SecondArg(x));
    return (Op(f) == kOpInteger || Op(f) == kOpFraction) && CasNumberSign(f) < 0 &&
                   (g == kOpPi || g == kOpEuler)
               ? 1
               : 0;
  }
  return 0;
}

// Expects a node that passed CasIsNegativeConstant. -π gives π itself rather than a product with
// 1, and -3π gives 3π.
CasNode* CasNegateNegativeConstant(CasNode* x) {
  int sign = 1;
  if (Op(x) != kOpProduct) return CasAbsNumber(x, &sign);
  CasNode* f;
  CasNode* g;
  CasSplitBinary(x, &f, &g);
  if (CasIsMinusOne(f)) {
    CasFreeTree(f);
    return g;
  }
  return CasMul(CasAbsNumber(f, &sign), g);
}

namespace {
int IsPrincipalExponent(const CasNode* x);
}  // namespace

// The shape is checked first because the shared exponent test takes the last argument of x as the
// exponent.
int CasIsPrincipalExpOfE(const CasNode* x) {
  if (Op(x) != kOpPower || x->count != 2 || Op(CasFirstArg(x)) != kOpEuler) return 0;
  return IsPrincipalExponent(x);
}

int CasIsPrincipalPowerOfTen(const CasNode* x) {
  if (Op(x) != kOpPower || x->count != 2 || !CasIsIntegerEqual(CasFirstArg(x), 10)) return 0;
  return IsPrincipalExponent(x);
}

namespace {

// The test of ln(b^z) = z on the exponent z of the power x: z real, or z
// constant with an imaginary part at most π in magnitude.
int IsPrincipalExponent(const CasNode* x) {
  const CasNode* z = SecondArg(x);
  if (CasComplexStatus(z, 0) == 0) return 1;
  if ((z->flags & kCasConstant) == 0) return 0;
  // Normalising a large exponent could be costly, so a big power that is not simple is answered
  // with 0, which merely leaves the logarithm unsimplified.
  if (CasTreeSize(x) > 50 && !CasIsComplexSimpleExpression(x)) return 0;
  CasNode* n = CasComplexNormalizeTree(CasCopyTree(z));
  int answer = 1;
  // If no complex node remains after normalising, there is no imaginary part to limit and the
  // answer stays 1.
  if (Op(n) == kOpComplex || Op(n) == kOpComplexPair) {
    CasNode* im = CasApproximateTree(CasCopyTree(SecondArg(n)));
    if (Op(im) == kOpReal || Op(im) == kOpInteger || Op(im) == kOpFraction) {
      int sign = 1;
      im = CasAbsNumber(im, &sign);
      CasNode* pi = CasPi();
      const int c = CasCompareValues(im, pi);
      CasFreeTree(pi);
      // The comparison gives 0 for equal and 2 for less. An exponent 1 + 3i passes since 3 is
      // below π; 4i fails, because ln(e^(4i)) is (4 - 2π)i and not 4i.
      answer = c == 0 || c == 2 ? 1 : 0;
    } else {
      answer = 0;
    }
    CasFreeTree(im);
  }
  CasFreeTree(n);
  return answer;
}

}  // namespace

// The order of the cases matters: matrices and relations leave first, then the special constants,
// then negative arguments, so the integer and fraction rules near the end see only values that are
// not negative.
CasNode* CasEvalLn(CasNode* node) {
  if (node == nullptr || node->opcode != kOpLn || node->count != 1) return node;
  CasDepthGuard guard;
  if (Op(CasFirstArg(node)) == kOpMatrix) return CasMatrixFunction(node);
  // Screening receives the address of node and may replace it; a nonzero answer means node already
  // holds the result.
  if (CasScreenUnaryEqNe(&node) != 0) return node;
  CasNode* x = CasFirstArg(node);
  if (Op(x) == kOpInfinity) {
    const CasNode* s = CasFirstArg(x);
    // The factor stored inside the infinity must be 1 unless complex results are allowed; with
    // them, any infinity gives plus infinity.
    if (!ComplexAllowed() && !CasIsOne(s)) return CasFailWith(node, kCasErrNonRealInCalc);
    CasFreeTree(node);
    return CasPlusInfinity();
  }
  if (Op(x) == kOpEuler) {
    CasFreeTree(node);
    return CasIntOne();
  }
  if (CasIsPrincipalExpOfE(x)) {
    // The power is taken apart and its exponent handed back as the result, so only the base has to
    // be freed.
    CasNode* power = CasUnwrapFirstArg(node);
    CasNode* base;
    CasNode* z;
    CasSplitBinary(power, &base, &z);
    CasFreeTree(base);
    return z;
  }
  if (CasIsNegativeConstant(x)) {
    if (!ComplexAllowed()) return CasFailWith(node, kCasErrNonRealInCalc);
    CasNode* positive = CasNegateNegativeConstant(CasUnwrapFirstArg(node));
    // Uses ln(-a) = ln(a) + iπ: ln(-2) becomes ln(2) + iπ. The recursion ends after one step
    // because the new argument is positive.
    return CasAdd(CasEvalLn(LnNode(positive)), CasImaginaryPi());
  }
  // Catches negative arguments that are not simple constants, as far as their sign can be decided;
  // with complex results allowed they go on to the rules below.
  if (!ComplexAllowed() && CasSign(x) == 2) return CasFailWith(node, kCasErrNonRealInCalc);
  if (Op(x) == kOpReal) return CasLnNumber(CasUnwrapFirstArg(node));
  if (Op(x) == kOpComplex) {
    // One decimal part is enough to make the whole result decimal; only a number with two exact
    // parts takes the symbolic route.
    if (Op(CasFirstArg(x)) == kOpReal || Op(SecondArg(x)) == kOpReal) return CasLnNumber(CasUnwrapFirstArg(node));
    // ln|x| + i·arg(x) with the exact modulus and argument.
    CasNode* z = CasUnwrapFirstArg(node);
    CasNode* modulus = CasEvalLn(LnNode(CasNumberModulus(CasCopyTree(z))));
    return CasAdd(modulus, CasMul(CasImaginaryUnit(), CasArgOfNumber(z)));
  }
  if (Op(x) == kOpInteger || Op(x) == kOpFraction) {
    if (CasIsOne(x)) {
      CasFreeTree(node);
      return CasIntZero();
    }
    // Zero has to be caught here, since CasLogOfInteger would hand the node back as an unevaluated
    // logarithm.
    if (CasIsZero(x)) return CasFreeAndResultWord(node, kCasResultUndefined);
    if (Op(x) == kOpInteger) return CasLogOfInteger(node);
    // x points into node, so both parts are copied before node is freed. ln(3/4) becomes ln(3) -
    // 2·ln(2).
    CasNode* q = CasCopyTree(SecondArg(x));
    CasNode* p = CasCopyTree(CasFirstArg(x));
    CasFreeTree(node);
    return CasSub(CasLogOfInteger(LnNode(p)), CasLogOfInteger(LnNode(q)));
  }
  return CasExpandLogOfNumber(node);
}

// The power evaluator: which rewrite applies to base^exponent, and the
// powers of zero and with infinities.
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/arithmetic/arith_common.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/element_wise.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/runtime/kernel_state.h"
#include "algebra/core/matrices/matrix_arithmetic.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/numbers/exact/numeric_powers.h"
#include "algebra/numbers/relations/relations.h"

using namespace cas_arith;

namespace {

// The kernel's complex word, set from the setup at parse and switched by
// callers that need complex intermediates (CasComplexModeScope).
bool IsComplexMode() { return CasGetKernelComplexFlag() != 0; }

// This reads a flag stored on the node and does not walk the tree, so the answer is only as
// current as the last flag update. Null counts as not constant.
bool IsConstantNode(const CasNode* n) { return n != nullptr && (n->flags & kCasConstant) != 0; }

bool HasVariableOrString(const CasNode* n) { return CasTreeHasOpcode2(n, kOpVariable, kOpString) != 0; }

bool IsTruthOrContainer(const CasNode* n) {
  return CasIsRelationOrTruthWord(n) || Op(n) == kOpList || Op(n) == kOpTrue || Op(n) == kOpFalse ||
         CasResultWordHasCode(n, kCasResultTrue) || CasResultWordHasCode(n, kCasResultFalse);
}

// Bit 0 of the integer gives the parity. Any other node also yields false, so false alone does not
// mean even; callers check the opcode where that matters.
bool IsOddInteger(const CasNode* n) { return Op(n) == kOpInteger && BigIntTestBit(CasIntegerValue(n), 0) != 0; }

// 1 when n is a number built from pi or e: pi, e, or a product or power of
// numbers in which one occurs.
bool IsTranscendentalNumber(const CasNode* n) {
  if (Op(n) == kOpPi || Op(n) == kOpEuler) return true;
  // Sums and functions are not looked into, so 2 + pi is not recognised, while 2·pi is. In a
  // product or power, one argument such as x, neither a number nor itself accepted, makes the
  // whole answer false.
  if ((Op(n) != kOpProduct && Op(n) != kOpPower) || !CasHasArgs(n)) return false;
  bool found = false;
  auto visit = [&found](const CasNode* a) {
    if (Op(a) == kOpPi || Op(a) == kOpEuler) found = true;
    else if (!CasIsNumber(a) && !IsTranscendentalNumber(a)) return false;
    return true;
  };
  if (!visit(CasFirstArg(n))) return false;
  for (const CasArgCell* c = CasRestCells(n); c != nullptr; c = CasCellNext(c))
    if (!visit(CasCellItem(c))) return false;
  return found;
}

// The base -1 with a constant exponent; nullptr when no rule applies.
CasNode* PowerOfMinusOne(CasNode* node, CasNode* e) {
  // An integer exponent decides by its parity in either mode (a huge one
  // must not go through the number power).
  if (IsComplexMode() && Op(e) != kOpInteger) {
    // nullptr goes back before the node is split, so the caller still holds an intact power and
    // can try its later rules.
    if (!CasIsRealNumber(e)) return nullptr;
    CasNode* base;
    CasNode* exponent;
    CasSplitBinary(node, &base, &exponent);
    return CasPowerNumbers(base, exponent);
  }
  // In real mode a fraction needs an odd denominator, and then its numerator decides: (-1)^(2/3)
  // gives 1 and (-1)^(1/3) gives -1. (-1)^(1/2) returns nullptr, and the real-mode rule for
  // negative bases takes it up next.
  bool odd;
  if (Op(e) == kOpInteger) {
    odd = IsOddInteger(e);
  } else if (Op(e) == kOpFraction && !IsOddInteger(Second(e))) {
    return nullptr;
  } else if (Op(e) == kOpFraction) {
    odd = IsOddInteger(CasFirstArg(e));
  } else {
    return nullptr;
  }
  // The exponent is part of the node, so its parity has to be read before the node is freed.
  CasFreeTree(node);
  return odd ? CasIntMinusOne() : CasIntOne();
}

// Real mode, a negative constant base; nullptr when no rule applies.
CasNode* NegativeBaseRealMode(CasNode* node, const CasNode* base, const CasNode* e) {
  // The sign is judged on a copy, with products expanded and tiny parts zeroed, so the node itself
  // is unchanged when the base turns out not to be negative.
  CasNode* probe = CasCopyTree(base);
  if (Op(probe) == kOpProduct) probe = CasExpandProduct(CasIntOne(), probe);
  uint32_t changed = 0;
  probe = CasZeroTinyParts(probe, &changed);
  bool negative = CasSign(probe) == 2;
  CasFreeTree(probe);
  if (!negative) return nullptr;
  if (Op(e) == kOpFraction) {
    // An even denominator would need an even root of a negative value, which has no real result.
    // With an odd denominator the root is taken of the negated base: (-8)^(2/3) becomes 8^(2/3),
    // and (-8)^(1/3) becomes -(8^(1/3)). Negating first also keeps the inner CasPow from coming
    // back to this rule.
    if (!IsOddInteger(Second(e))) return CasFreeAndResultWord(node, kCasErrNonRealInCalc);
    bool oddNumerator = IsOddInteger(CasFirstArg(e));
    CasNode* b;
    CasNode* exponent;
    CasSplitBinary(node, &b, &exponent);
    CasNode* root = CasPow(CasNegateNumber(b), exponent);
    return oddNumerator ? CasNegateNumber(root) : root;
  }
  if (IsTranscendentalNumber(e)) return CasFreeAndResultWord(node, kCasErrNonRealInCalc);
  return nullptr;
}

// (-s)^n for a sum with a leading minus and an integer n.
CasNode* PowerOfNegatedSum(CasNode* node) {
  CasNode* sum;
  CasNode* n;
  CasSplitBinary(node, &sum, &n);
  CasNode* negated = CasExpandProduct(CasIntMinusOne(), sum);
  // The parity must be read before n is handed to the power on the next line. An odd n moves the
  // minus out, as in (-a - b)^3 = -(a + b)^3, and an even n drops it.
  CasNode* sign = IsOddInteger(n) ? CasIntMinusOne() : CasIntOne();
  CasNode* power = CasIsNumber(negated) ? CasPowerNumbers(negated, n) : CasMakePower(negated, n);
  return CasMul(sign, power);
}

// The power-split rule: b^(n + rest) = b^n · b^rest.
CasNode* SplitSumExponent(CasNode* node) {
  CasNode* base;
  CasNode* sum;
  CasSplitBinary(node, &base, &sum);
  CasNode* n;
  CasNode* rest;
  CasSplitBinary(sum, &n, &rest);
  // The base is needed in both powers, so the first gets a copy and the second consumes the
  // original. 3^(2 + x) becomes 3^2 · 3^x, and each part is evaluated on its own.
  CasNode* left = CasPow(CasCopyTree(base), n);
  return CasMul(left, CasPow(base, rest));
}

// Only the two arguments themselves are tested, not what lies inside them, so a product that
// contains a real does not count.
bool RealPresent(const CasNode* node) {
  return Op(CasFirstArg(node)) == kOpReal || Op(Second(node)) == kOpReal;
}

}  // namespace

// Unlike a bare CasMakePower, this sends the new power through the whole rule chain. The rewrites
// use it to recurse on simpler powers, and it consumes both arguments.
CasNode* CasPow(CasNode* base, CasNode* exponent) { return CasEvalPower(CasMakePower(base, exponent)); }

CasNode* CasEvalComplex(CasNode* complex) {
  if (Op(complex) != kOpComplex || complex->count != 2) return complex;
  CasNode* re = CasFirstArg(complex);
  CasNode* im = Second(complex);
  // A zero imaginary part reduces the pair to its real part, which is taken out of the node before
  // the rest is freed.
  if (CasIsZero(im)) {
    CasNode* a;
    CasNode* b;
    CasSplitBinary(complex, &a, &b);
    CasFreeTree(b);
    return a;
  }
  // The two tests differ when just one part is an approximate real. Both parts are then
  // approximated, so 1/2 + 2.5i becomes 0.5 + 2.5i and no pair mixes exact and approximate values.
  if ((Op(re) == kOpReal) != (Op(im) == kOpReal)) {
    complex->first = CasRefOf(CasApproximateTree(re));
    CasRestCells(complex)->item = CasRefOf(CasApproximateTree(im));
  }
  return complex;
}

// The node is consumed, and comes back itself when no rule fits. The first matching rule wins, so
// the order of the tests carries meaning. base and e are borrowed pointers into the node: a step
// that replaces an argument must update both the tree and the local pointer.
CasNode* CasEvalPower(CasNode* node) {
  CasBreakCheck();
  if (Op(node) != kOpPower || node->count != 2) return node;
  CasNode* base = CasFirstArg(node);
  CasNode* e = Second(node);
  // A matrix against a relation, a truth value or a list is a type error.
  if ((Op(e) == kOpMatrix && IsTruthOrContainer(base)) || (Op(base) == kOpMatrix && IsTruthOrContainer(e)))
    return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  // Screening of the arguments, then lists, matrices and relations.
  if (CasScreenArgs(&node)) return node;
  if (Op(base) == kOpList || Op(e) == kOpList) {
    if (Op(base) == kOpMatrix || Op(e) == kOpMatrix) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
    return CasMapBinaryOverContainers(node, kOpList);
  }
  if (Op(base) == kOpMatrix || Op(e) == kOpMatrix) return CasDistributeOverMatrices(node);
  // An inequality is accepted as the base but not as the exponent, so 2^(x < 3) is a type error.
  // An equation may stand on either side and is mapped over its two sides further down.
  if (CasIsInequalityOpcode(Op(e)) || Op(e) == kOpNotEqual) return CasFreeAndResultWord(node, kCasErrWrongArgumentType);
  if (Op(base) == kOpNotEqual) return CasPowerOfNotEqual(node);
  if (CasIsInequalityOpcode(Op(base))) return CasPowerOfInequality(node);
  if (Op(base) == kOpEqual || Op(e) == kOpEqual) {
    CasNode* r = CasMapBinaryOverContainers(node, kOpEqual);
    return Op(r) == kOpEqual ? CasNormalizeEquation(r) : r;
  }
  // Integral real exponents become exact; a real approximates the constants.
  if (Op(e) == kOpReal && CasIsIntegral(e)) {
    // 2^3.0 continues as 2^3. The parity rules below look for an integer opcode and would miss the
    // real. The old exponent is freed here, so e must be pointed at the new one.
    CasNode* exact = CasNewIntegerFromReal(CasRealValue(e));
    CasFreeTree(e);
    CasRestCells(node)->item = CasRefOf(exact);
    e = exact;
  }
  // A rational exponent is left exact, so 2.5^(1/2) keeps its fraction, while 2.5^pi gets an
  // approximated pi. The nested assignments refresh the local pointers together with the tree.
  if (RealPresent(node) && !CasIsRational(e)) {
    if (IsConstantNode(base)) node->first = CasRefOf(base = CasApproximateTree(base));
    if (IsConstantNode(e)) CasRestCells(node)->item = CasRefOf(e = CasApproximateTree(e));
  }
  // Infinities, zero and one.
  if (Op(base) == kOpInfinity) return CasPowerOfInfinity(node);
  if (Op(e) == kOpInfinity) return CasPowerToInfinity(node);
  {
    // A one-cell list on the stack lets the list scan test just the exponent. An exponent that is
    // itself infinite was dealt with above; one the scan still reports makes the power undefined.
    CasArgCell cell{CasRefOf(e), 0};
    if (CasCellsHaveInfinity(&cell)) return CasFreeAndResultWord(node, kCasResultUndefined);
  }
  // Zero as base has to be tested before zero as exponent. Otherwise 0^0 would become 1 below,
  // where CasPowerOfZero makes it undefined.
  if (CasIsZero(base)) return CasPowerOfZero(node);
  // u^0 and 1^u become 1, and say so to Taylor's formula (the mark).
  if (CasIsZero(e)) {
    CasFreeTree(node);
    CasSetPowerToOneMark(1);
    return CasIntOne();
  }
  // Both 1^u and u^1 return the base and drop the exponent, but only a base of one sets the mark.
  // Returning the node itself keeps an approximate 1.0 approximate.
  if (CasIsOne(base) || (CasIsOne(e) && Op(e) == kOpInteger)) {
    CasNode* b;
    CasNode* x;
    CasSplitBinary(node, &b, &x);
    if (CasIsOne(b)) CasSetPowerToOneMark(1);
    CasFreeTree(x);
    return b;
  }
  // The base -1.
  if (CasIsMinusOne(base) && Op(base) == kOpInteger && !HasVariableOrString(e)) {
    if (CasNode* r = PowerOfMinusOne(node, e)) return r;
  }
  // Real mode, negative constant bases.
  if (!IsComplexMode() && IsConstantNode(base) && IsConstantNode(e)) {
    if (CasNode* r = NegativeBaseRealMode(node, base, e)) return r;
  }
  // Products, numbers, e, 10, powers, abs and signum as the base.
  if (Op(base) == kOpProduct && CasIsRealNumber(e)) return CasPowerOfProduct(node);
  if (CasIsNumber(base) && CasIsNumber(e)) {
    CasNode* b;
    CasNode* x;
    CasSplitBinary(node, &b, &x);
    return CasPowerNumbers(b, x);
  }
  if (Op(base) == kOpEuler) return CasPowerOfE(node);
  if (CasIsIntegerEqual(base, 10)) return CasPowerOfTen(node);
  if (Op(base) == kOpPower) return CasPowerOfPower(node);
  if (Op(base) == kOpAbs) return CasPowerOfAbs(node);
  if (Op(base) == kOpSignum) return CasPowerOfSignum(node);
  // A sum with a leading minus to an integer power.
  if (Op(base) == kOpSum && Op(e) == kOpInteger && CasHasLeadingMinus(base)) return PowerOfNegatedSum(node);
  // Internal evaluation distributes powers of products.
  if (CasGetInternalEvaluation() == 2 && Op(base) == kOpProduct) return CasDistributePower(node);
  // With the power-split mark set, b^(n + rest) splits.
  if (CasGetPowerSplitMark() != 0 && CasGetAssistantMode() == 0 && CasGetExpansionMode() == 0 &&
      CasIsRealNumber(base) && CasNumberSign(base) > 0 && Op(e) == kOpSum && e->count == 2 &&
      Op(CasFirstArg(e)) == kOpInteger)
    return SplitSumExponent(node);
  // No rule applied, but an argument may have been replaced on the way, so the constant flag is
  // recomputed before the power is handed back.
  return CasUpdateConstantFlag(node);
}

// The sign of the exponent decides, or the sign of its real part when it is complex: 0^(2 + 3i) is
// 0, 0^(-1) is unsigned infinity, and both 0^0 and 0^(3i) are undefined.
CasNode* CasPowerOfZero(CasNode* node) {
  CasNode* e = Second(node);
  const CasNode* judged = Op(e) == kOpComplex ? CasFirstArg(e) : e;
  if (CasIsZero(judged) && Op(e) != kOpComplex) return CasFreeAndResultWord(node, kCasResultUndefined);
  if (CasIsRealNumber(judged)) {
    int sign = CasNumberSign(judged);
    if (sign == 0 && Op(e) == kOpComplex) return CasFreeAndResultWord(node, kCasResultUndefined);
    CasNode* base;
    CasNode* exponent;
    CasSplitBinary(node, &base, &exponent);
    CasFreeTree(exponent);
    if (sign > 0) return base;
    CasFreeTree(base);
    return CasUnsignedInfinity();
  }
  if (!IsConstantNode(e)) return node;
  // A constant such as pi - 4 has no directly readable sign, so an approximated copy replaces it
  // and the function runs once more. The approximation only picks the case; 0^(pi - 4) gives
  // unsigned infinity and no rounded value reaches the result.
  CasNode* approx = CasApproximateTree(CasCopyTree(e));
  if (CasIsNumber(approx)) {
    CasFreeTree(e);
    CasRestCells(node)->item = CasRefOf(approx);
    return CasPowerOfZero(node);
  }
  CasFreeTree(approx);
  return node;
}

CasNode* CasPowerOfInfinity(CasNode* node) {
  CasNode* inf;
  CasNode* x;
  CasSplitBinary(node, &inf, &x);
  // done frees both pieces after the result has been built. The two returns that bypass it hand
  // inf and x on to the new power or product instead.
  auto done = [&](CasNode* result) {
    CasFreeTree(inf);
    CasFreeTree(x);
    return result;
  };
  if (Op(x) == kOpComplex) {
    int sign = CasNumberSign(CasFirstArg(x));
    if (CasIsZero(CasFirstArg(x))) return done(CasNewResultWord(kCasResultUndefined));
    return done(sign > 0 ? CasUnsignedInfinity() : CasIntZero());
  }
  if (Op(x) == kOpInfinity) {
    // Plus infinity raised to plus infinity stays plus infinity, and any other direction of the
    // base loses its sign. A minus infinite exponent gives 0, and an unsigned one is undefined.
    if (CasIsPlusInfinity(x)) return done(CasIsPlusInfinity(inf) ? CasPlusInfinity() : CasUnsignedInfinity());
    if (CasIsMinusInfinity(x)) return done(CasIntZero());
    return done(CasNewResultWord(kCasResultUndefined));
  }
  if (CasIsZero(x)) {
    CasSetPowerToOneMark(1);
    return done(CasIntOne());
  }
  int sign = CasSign(x);
  if (sign == 2) return done(CasIntZero());
  // With an undecided sign, as for a plain variable, the power is put together again from the same
  // two pieces.
  if (sign != 1) return CasMakePower(inf, x);
  if (CasIsUnsignedInfinity(inf)) return done(CasUnsignedInfinity());
  // The direction is raised separately and then multiplied by infinity. With direction -1 and x =
  // 3, (-1)^3 gives -1, so the result is minus infinity. The copy is needed because inf is freed
  // first.
  CasNode* direction = CasCopyTree(InfinityDirection(inf));
  CasFreeTree(inf);
  return CasMul(CasPow(direction, x), CasPlusInfinity());
}

CasNode* CasPowerToInfinity(CasNode* node) {
  CasNode* b = CasFirstArg(node);
  CasNode* inf = Second(node);
  auto done = [&](CasNode* result) {
    CasFreeTree(node);
    return result;
  };
  bool plus = CasIsPlusInfinity(inf) != 0;
  bool minus = CasIsMinusInfinity(inf) != 0;
  if (CasIsZero(b)) {
    if (plus) return done(CasIntZero());
    if (minus) return done(CasUnsignedInfinity());
    return done(CasNewResultWord(kCasResultUndefined));
  }
  if (CasIsOne(b)) {
    CasSetPowerToOneMark(1);
    return done(CasIntOne());
  }
  if (CasIsRealNumber(b) && (plus || minus)) {
    CasNode* one = CasIntOne();
    int vsOne = CasCompareNumbers(b, one);
    CasFreeTree(one);
    int magnitude = CasCompareMagnitudeWithOne(b);
    bool positive = CasNumberSign(b) > 0;
    // Comparison codes 1 and 2 mean above and below one. 2^∞ is plus infinity, (1/2)^∞ is 0 and
    // (-2)^∞ is unsigned infinity; for a minus infinite exponent the roles of large and small
    // swap. The signed cases come first because 2 also has a magnitude above one. A base of -1
    // matches none and ends as undefined.
    if (plus) {
      if (vsOne == 1) return done(CasPlusInfinity());
      if (magnitude == 2) return done(CasIntZero());
      if (magnitude == 1) return done(CasUnsignedInfinity());
    } else {
      if (positive && vsOne == 2) return done(CasPlusInfinity());
      if (magnitude == 1) return done(CasIntZero());
      if (magnitude == 2) return done(CasUnsignedInfinity());
    }
  }
  // While solving, a base with a variable keeps its power; elsewhere x^∞ is undefined.
  if (CasInSolveContext() && CasTreeHasOpcode(b, kOpVariable)) return node;
  return done(CasNewResultWord(kCasResultUndefined));
}

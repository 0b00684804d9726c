// Exact number arithmetic: negation, absolute value, reciprocals, the order
// and sign of numbers, and integer parts.
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/runtime/kernel_modes.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/exact/make_rational.h"
#include "algebra/polynomial/terms/exact_fraction.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


CasNode* SecondArg(const CasNode* n) { return n->count >= 2 ? CasCellItem(CasRestCells(n)) : nullptr; }

bool IsWord(const CasNode* n) { return Op(n) == kOpResultWord; }

// On success the result goes into n itself and no new node is made; a nonzero status turns n into
// the failure.
CasNode* StoreReal(CasNode* n, const OBCD& x, uint32_t status) {
  if (status != 0) return CasFailWith(n, static_cast<uint16_t>(status));
  CasSetRealValue(n, x);
  return n;
}

// Negates one integer leaf in place.
void NegateLeaf(CasNode* integer) { integer->first = CasRefOf(BigIntNegate(CasIntegerValue(integer))); }

int CompareBig(const BigInt* a, const BigInt* b) { return BigIntCompare(a, b); }

}  // namespace

CasNode* CasNegateInteger(CasNode* x) {
  NegateLeaf(x);
  return x;
}

CasNode* CasNegateReal(CasNode* x) {
  OBCD out;
  CasRealNegate(&out, CasRealValue(x));
  CasSetRealValue(x, out);
  return x;
}

CasNode* CasNegateComplex(CasNode* x) {
  CasNode* re;
  CasNode* im;
  CasSplitBinary(x, &re, &im);
  re = CasNegateNumber(re);
  im = CasNegateNumber(im);
  // Both parts are negated before either is tested, so the part that is not returned can be freed
  // here.
  if (IsWord(re)) {
    CasFreeTree(im);
    return re;
  }
  if (IsWord(im)) {
    CasFreeTree(re);
    return im;
  }
  return CasNewBinaryConstant(kOpComplex, re, im);
}

CasNode* CasNegateNumber(CasNode* x) {
  if (x == nullptr || IsWord(x)) return x;
  switch (x->opcode) {
    case kOpInteger: return CasNegateInteger(x);
    case kOpFraction:
      // Only the numerator changes sign, so the denominator keeps the positive sign that
      // CasMakeRational gives it.
      NegateLeaf(CasFirstArg(x));
      return x;
    case kOpReal: return CasNegateReal(x);
    case kOpComplex: return CasNegateComplex(x);
    default: return CasExpandProduct(CasIntMinusOne(), x);
  }
}

CasNode* CasAbsReal(CasNode* x, int* sign) {
  *sign = 1;
  if (CasRealSignum(CasRealValue(x)) == -1) {
    *sign = -1;
    CasNegateReal(x);
  }
  return x;
}

CasNode* CasAbsNumber(CasNode* x, int* sign) {
  *sign = 1;
  if (x == nullptr || IsWord(x)) return x;
  if (x->opcode == kOpReal) return CasAbsReal(x, sign);
  // A fraction is tested and flipped through its numerator. Numbers of other kinds, such as
  // complex ones, come back unchanged with *sign 1, and so does zero.
  CasNode* integer = x->opcode == kOpInteger ? x : x->opcode == kOpFraction ? CasFirstArg(x) : nullptr;
  if (integer != nullptr && BigIntIsNegative(CasIntegerValue(integer))) {
    *sign = -1;
    NegateLeaf(integer);
  }
  return x;
}

CasNode* CasReciprocalInteger(CasNode* x) {
  // The value is copied out before the node holding it is freed. CasMakeRational then settles the
  // cases: -3 gives -1/3, 1 gives 1 and 0 gives the unsigned infinity.
  BigInt* n = BigIntCopy(CasIntegerValue(x));
  CasFreeTree(x);
  return CasMakeRational(BigIntFromByte(1), n);
}

CasNode* CasReciprocalFraction(CasNode* x) {
  BigInt* p;
  BigInt* q;
  CasSplitFractionValues(x, &p, &q);
  // Swapping can put a minus into the denominator, which CasMakeRational moves back: -2/3 becomes
  // 3/(-2), then -3/2. 1/4 becomes the integer 4.
  return CasMakeRational(q, p);
}

CasNode* CasReciprocalReal(CasNode* x) {
  // A decimal zero gives plus infinity, unlike the exact 0, which gives the unsigned one.
  if (CasRealIsZero(CasRealValue(x))) {
    CasFreeTree(x);
    return CasPlusInfinity();
  }
  uint32_t status = 0;
  OBCD out;
  CasRealReciprocalChecked(&out, CasRealValue(x), &status);
  return StoreReal(x, out, status);
}

CasNode* CasReciprocalComplex(CasNode* x) {
  CasNode* a;
  CasNode* b;
  CasSplitBinary(x, &a, &b);
  // Uses 1/(a + b·i) = (a - b·i)/(a² + b²): for 3 + 4·i the norm is 25, r is 1/25 and the result
  // is 3/25 - (4/25)·i. The squares take copies, as a and b are needed again below.
  CasNode* norm = CasAddNumbers(CasMultiplyNumbers(CasCopyTree(a), CasCopyTree(a)),
                                CasMultiplyNumbers(CasCopyTree(b), CasCopyTree(b)));
  CasNode* r = CasReciprocalNumber(norm);
  if (IsWord(r)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return r;
  }
  if (CasIsNumber(r)) {
    // r is copied here because the next line uses it up.
    CasNode* re = CasMultiplyNumbers(a, CasCopyTree(r));
    CasNode* im = CasMultiplyNumbers(CasNegateNumber(r), b);
    if (IsWord(re)) {
      CasFreeTree(im);
      return re;
    }
    if (IsWord(im)) {
      CasFreeTree(re);
      return im;
    }
    return CasEvalComplex(CasNewBinaryConstant(kOpComplex, re, im));
  }
  // A symbolic norm (an infinity): (r·a) + ((-1)·r·b)·i.
  CasNode* re = CasMul(CasCopyTree(r), a);
  CasNode* im = CasMul(CasMul(CasIntMinusOne(), r), b);
  return CasAdd(re, CasMul(im, CasImaginaryUnit()));
}

CasNode* CasReciprocalNumber(CasNode* x) {
  if (x == nullptr || IsWord(x)) return x;
  switch (x->opcode) {
    case kOpInteger: return CasReciprocalInteger(x);
    case kOpFraction: return CasReciprocalFraction(x);
    case kOpReal: return CasReciprocalReal(x);
    case kOpComplex: return CasReciprocalComplex(x);
    default: return CasPow(x, CasIntMinusOne());
  }
}

int CasCompareFractions(const CasNode* a, const CasNode* b) {
  // Two integers can be compared as they are; otherwise both sides are split into numerator and
  // denominator. The split takes its tree apart, so it gets copies, and a and b stay intact.
  if (Op(a) == kOpInteger && Op(b) == kOpInteger) return CompareBig(CasIntegerValue(a), CasIntegerValue(b));
  BigInt *an, *ad, *bn, *bd;
  CasSplitFractionValues(CasCopyTree(a), &an, &ad);
  CasSplitFractionValues(CasCopyTree(b), &bn, &bd);
  int r = RationalCompare(an, ad, bn, bd);
  BigIntFree(an);
  BigIntFree(ad);
  BigIntFree(bn);
  BigIntFree(bd);
  return r;
}

int CasCompareReals(const CasNode* a, const CasNode* b) {
  return CasRealOrder(CasRealValue(a), CasRealValue(b));
}

int CasCompareNumbers(const CasNode* a, const CasNode* b) {
  // 3 means that there is no order; 0, 1 and 2 stand for equal, greater and less.
  if (!CasIsRealNumber(a) || !CasIsRealNumber(b)) return 3;
  if (Op(a) == kOpReal && Op(b) == kOpReal) return CasCompareReals(a, b);
  if (Op(a) != kOpReal && Op(b) != kOpReal) return CasCompareFractions(a, b);
  CasNode* x = CasCopyTree(a);
  CasNode* y = CasCopyTree(b);
  // A decimal and an exact number are first brought to a common form, on copies: 0.5 and 1/2 come
  // out equal.
  CasCoerceNumbers(&x, &y);
  int r = Op(x) == kOpReal && Op(y) == kOpReal ? CasCompareReals(x, y) : 3;
  CasFreeTree(x);
  CasFreeTree(y);
  return r;
}

int CasCompareMagnitudes(const CasNode* a, const CasNode* b) {
  CasNode* x = CasCopyTree(a);
  CasNode* y = CasCopyTree(b);
  int sign;
  // -3 against 2 is compared as 3 against 2 and gives 1. The sign reported by CasAbsNumber is not
  // needed.
  if (CasNumberSign(x) < 0) x = CasAbsNumber(x, &sign);
  if (CasNumberSign(y) < 0) y = CasAbsNumber(y, &sign);
  int r = CasCompareNumbers(x, y);
  CasFreeTree(x);
  CasFreeTree(y);
  return r;
}

int CasMagnitudeExceedsOne(const CasNode* x) {
  CasNode* one = CasIntOne();
  int r = CasCompareMagnitudes(x, one);
  CasFreeTree(one);
  // The answer 3 for a number without order also gives 0 here, so 0 does not mean that the
  // magnitude is at most 1.
  return r == 1 ? 1 : 0;
}

int CasIsBelowOneInMagnitude(const CasNode* x) {
  CasNode* one = CasIntOne();
  int r = CasCompareMagnitudes(x, one);
  CasFreeTree(one);
  return r == 2 ? 1 : 0;
}

int CasNumberSign(const CasNode* x) {
  switch (Op(x)) {
    case kOpInteger:
      return BigIntIsZero(CasIntegerValue(x)) ? 0 : BigIntIsNegative(CasIntegerValue(x)) ? -1 : 1;
    case kOpFraction: return CasNumberSign(CasFirstArg(x));
    case kOpReal: return CasRealSignum(CasRealValue(x));
    case kOpPi:
    case kOpEuler: return 1;
    // Other kinds of node, complex numbers included, also give 0, so this answer does not prove
    // that x is zero.
    default: return 0;
  }
}

int CasIsNegativeNumber(const CasNode* x) {
  switch (Op(x)) {
    case kOpInteger: return BigIntIsNegative(CasIntegerValue(x)) ? 1 : 0;
    case kOpFraction: {
      bool n = BigIntIsNegative(CasIntegerValue(CasFirstArg(x)));
      // In assistant mode the denominator may carry a minus too, and two minus signs cancel:
      // (-1)/(-2) is not negative. Outside that mode just the numerator counts.
      if (CasGetAssistantMode() != 0 && Op(SecondArg(x)) == kOpInteger)
        n = n != BigIntIsNegative(CasIntegerValue(SecondArg(x)));
      return n ? 1 : 0;
    }
    case kOpReal: return CasRealSignum(CasRealValue(x)) == -1 ? 1 : 0;
    default: return 0;
  }
}

CasNode* CasFractionQuotient(CasNode* x) {
  BigInt* n;
  BigInt* d;
  CasSplitFractionValues(x, &n, &d);
  BigInt* remainder = nullptr;
  BigInt* q = BigIntDivMod(n, d, &remainder);
  BigIntFree(remainder);
  return CasNewIntegerNode(q);
}

CasNode* CasRealIntPart(CasNode* x) {
  OBCD out;
  // Rounds down, not towards zero: -2.5 gives -3.
  CasRealFloor(&out, CasRealValue(x));
  CasSetRealValue(x, out);
  return x;
}

CasNode* CasNumberIntPart(CasNode* x) {
  switch (Op(x)) {
    case kOpFraction: return CasFractionQuotient(x);
    case kOpReal: return CasRealIntPart(x);
    default: return x;
  }
}

CasNode* CasApproxIntPart(CasNode* expression) {
  uint32_t changed = 0;
  // Tiny parts are cleared before the integer part is taken; an imaginary part that remains is
  // dropped below.
  CasNode* x = CasZeroTinyParts(CasApproximateTree(expression), &changed);
  if (Op(x) == kOpComplex) {
    CasNode* re;
    CasNode* im;
    CasSplitBinary(x, &re, &im);
    CasFreeTree(im);
    x = re;
  }
  // Turned into a decimal so that an integer gives a decimal answer as well.
  if (Op(x) == kOpInteger) x = CasIntegerToReal(x);
  return CasNumberIntPart(x);
}

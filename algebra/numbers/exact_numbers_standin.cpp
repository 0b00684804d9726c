// Stand-in for the exact number arithmetic, until it arrives: integers and
// fractions exactly through the fraction operations, decimals (and a decimal
// met with an exact number) in decimal; complex numbers are not combined
// (their sum or product stays a sum or product node, and they have no order).

#include "algebra/core/constants.h"
#include "algebra/core/expression_node.h"
#include "algebra/numbers/bigint.h"
#include "algebra/numbers/exact_numbers.h"
#include "algebra/numbers/kernel_real.h"
#include "algebra/numbers/make_rational.h"
#include "algebra/polynomial/exact_fraction.h"

namespace {

constexpr uint8_t kOpSum = 13;

// Copies of the numerator and denominator of an integer or fraction.
void Parts(const CasNode* x, BigInt** n, BigInt** d) {
  // An integer n is read as n/1, so one set of fraction routines serves both kinds. Whatever is
  // not an integer is taken for a two-argument fraction, so callers must sort out decimals and
  // complex numbers first.
  if (x->opcode == kOpInteger) {
    *n = BigIntCopy(CasIntegerValue(x));
    *d = BigIntFromByte(1);
    return;
  }
  *n = BigIntCopy(CasIntegerValue(CasFirstArg(x)));
  *d = BigIntCopy(CasIntegerValue(CasCellItem(CasRestCells(x))));
}

// A decimal passes through unchanged, while an exact number is divided out, 3/4 becoming 0.75.
OBCD ToReal(const CasNode* x) {
  if (x->opcode == kOpReal) return CasRealValue(x);
  BigInt* n;
  BigInt* d;
  Parts(x, &n, &d);
  uint32_t status = 0;
  OBCD out;
  CasRatToReal(&out, n, d, &status);
  return out;
}

// One decimal operand is enough to make the whole result decimal: 1/2 + 1/3 gives the exact 5/6,
// but 1/2 + 0.25 gives the decimal 0.75.
CasNode* Combine(CasNode* a, CasNode* b, bool product) {
  // The operands become children of the new node here, so they must not be freed on this path.
  if (!CasIsRealNumber(a) || !CasIsRealNumber(b)) return CasNewBinary(product ? uint8_t{kOpProduct} : kOpSum, a, b);
  CasNode* result;
  if (a->opcode == kOpReal || b->opcode == kOpReal) {
    OBCD out;
    uint32_t status = 0;
    if (product)
      CasRealMultiplyChecked(&out, ToReal(a), ToReal(b), &status);
    else
      CasRealAddChecked(&out, ToReal(a), ToReal(b), &status);
    result = CasNewReal(out);
  } else {
    BigInt *an, *ad, *bn, *bd, *n, *d;
    Parts(a, &an, &ad);
    Parts(b, &bn, &bd);
    if (product)
      CasRatMultiply(an, ad, bn, bd, &n, &d);
    else
      CasRatAdd(an, ad, bn, bd, &n, &d);
    result = CasMakeRational(n, d);
  }
  // The operands can go only now, because ToReal and Parts read them while the result is being
  // computed.
  CasFreeTree(a);
  CasFreeTree(b);
  return result;
}

}  // namespace

CasNode* CasAddNumbers(CasNode* a, CasNode* b) { return Combine(a, b, false); }
CasNode* CasMultiplyNumbers(CasNode* a, CasNode* b) { return Combine(a, b, true); }

CasNode* CasReciprocalNumber(CasNode* x) {
  // An operand that is not real stays as the unevaluated power x^(-1), which takes x over.
  if (!CasIsRealNumber(x)) return CasNewBinary(kOpPower, x, CasIntMinusOne());
  CasNode* result;
  if (x->opcode == kOpReal) {
    OBCD out;
    uint32_t status = 0;
    CasRealReciprocalChecked(&out, CasRealValue(x), &status);
    result = CasNewReal(out);
  } else {
    BigInt *n, *d;
    Parts(x, &n, &d);
    // Numerator and denominator simply change places, so 3/4 becomes 4/3 and 5, read as 5/1,
    // becomes 1/5.
    result = CasMakeRational(d, n);
  }
  CasFreeTree(x);
  return result;
}

// Two exact numbers are compared exactly. As soon as one is a decimal both are compared in
// decimal, so a fraction counts as equal to a decimal when its converted value is neither less nor
// greater, as with 1/2 and 0.5.
int CasCompareNumbers(const CasNode* a, const CasNode* b) {
  if (!CasIsRealNumber(a) || !CasIsRealNumber(b)) return 3;
  if (a->opcode != kOpReal && b->opcode != kOpReal) {
    BigInt *an, *ad, *bn, *bd;
    Parts(a, &an, &ad);
    Parts(b, &bn, &bd);
    int r = CasRatCompare(an, ad, bn, bd);
    // The comparison only reads the four copies, so they are released here.
    BigIntFree(an);
    BigIntFree(ad);
    BigIntFree(bn);
    BigIntFree(bd);
    return r;
  }
  OBCD x = ToReal(a);
  OBCD y = ToReal(b);
  if (CasRealLess(x, y)) return 2;
  if (CasRealGreater(x, y)) return 1;
  return 0;
}

// Answers -1 for negative, unlike CasCompareNumbers, whose code 2 means less. A null or complex
// operand also gives 0, so 0 alone does not prove that the value is zero.
int CasNumberSign(const CasNode* x) {
  if (x == nullptr) return 0;
  switch (x->opcode) {
    case kOpInteger:
      return BigIntIsZero(CasIntegerValue(x)) ? 0 : BigIntIsNegative(CasIntegerValue(x)) ? -1 : 1;
    case kOpFraction:
      // The numerator alone decides, which relies on the denominator being positive.
      return CasNumberSign(CasFirstArg(x));
    case kOpReal:
      return CasRealSignum(CasRealValue(x));
    default:
      return 0;
  }
}

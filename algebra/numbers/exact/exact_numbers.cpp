// Exact number arithmetic: fractions, conversions between the number kinds,
// and the sums and products of numbers.
#include "algebra/numbers/exact/exact_numbers.h"

#include <utility>

#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint_real.h"
#include "algebra/numbers/exact/kernel_real.h"
#include "algebra/numbers/exact/make_rational.h"
#include "algebra/polynomial/terms/exact_fraction.h"
#include "algebra/core/tree/tree_shorthands.h"

namespace {


// Null when the node has fewer than two arguments. The result still belongs to n, so callers must
// not free it on its own.
CasNode* SecondArg(const CasNode* n) { return n->count >= 2 ? CasCellItem(CasRestCells(n)) : nullptr; }

bool IsWord(const CasNode* n) { return Op(n) == kOpResultWord; }

// Only state 4 is overflow. CasSetIntegerValue treats the other special states differently, so
// this test must not be widened to BigIntIsSpecial.
bool IsOverflow(const BigInt* b) { return BigIntState(b) == 4; }

// A decimal node for x, or a result word carrying status.
CasNode* RealOrWord(const OBCD& x, uint32_t status) {
  if (status != 0) return CasNewResultWord(static_cast<uint16_t>(status));
  return CasNewReal(x);
}

// Writes x into the decimal node n (freeing it for a result word).
CasNode* StoreReal(CasNode* n, const OBCD& x, uint32_t status) {
  if (status != 0) return CasFailWith(n, static_cast<uint16_t>(status));
  CasSetRealValue(n, x);
  return n;
}

// A new complex node of two parts; a zero imaginary part collapses it.
CasNode* MakeComplex(CasNode* re, CasNode* im) {
  // Words are looked for before the zero test, so a failed part becomes the whole result and the
  // other part is freed.
  if (IsWord(re)) {
    CasFreeTree(im);
    return re;
  }
  if (IsWord(im)) {
    CasFreeTree(re);
    return im;
  }
  // (2 + 3i) + (1 - 3i) arrives here as 3 and 0 and leaves as the plain number 3.
  if (CasIsZero(im)) {
    CasFreeTree(im);
    return re;
  }
  return CasNewBinaryConstant(kOpComplex, re, im);
}

// Hands out the parts of a complex node and frees the node.
void SplitComplex(CasNode* z, CasNode** re, CasNode** im) { CasSplitBinary(z, re, im); }

// First rule of the numeric operations: a result word absorbs the other operand.
CasNode* AbsorbWords(CasNode* a, CasNode* b) {
  if (IsWord(a)) return CasAbsorbIntoResultWord(b, a);
  if (IsWord(b)) return CasAbsorbIntoResultWord(a, b);
  // Null means that neither operand is a word and that the caller still owns both.
  return nullptr;
}

// Both operands integers or fractions: exact values.
void Values(const CasNode* x, BigInt** n, BigInt** d) {
  // The values are copied because the big integer routines take over what they are given; x stays
  // whole and its owner still frees it. An integer 7 is read as 7/1.
  if (Op(x) == kOpInteger) {
    *n = BigIntCopy(CasIntegerValue(x));
    *d = BigIntFromByte(1);
  } else {
    *n = BigIntCopy(CasIntegerValue(CasFirstArg(x)));
    *d = BigIntCopy(CasIntegerValue(SecondArg(x)));
  }
}

// The decimal value of an integer or fraction (status non-zero on failure).
OBCD ExactToReal(const CasNode* x, uint32_t* status) {
  BigInt* n;
  BigInt* d;
  Values(x, &n, &d);
  *status = 0;
  return RationalToReal(n, d, status);
}

using RealOp = OBCD* (*)(OBCD*, OBCD, OBCD, uint32_t*);

// Exact fractions combined by op; overflow falls back to decimals through
// realOp (a failure there gives the word 15).
CasNode* FractionOp(CasNode* a, CasNode* b, void (*op)(BigInt*, BigInt*, BigInt*, BigInt*, BigInt**, BigInt**),
                    RealOp realOp) {
  BigInt *an, *ad, *bn, *bd, *n, *d;
  Values(a, &an, &ad);
  Values(b, &bn, &bd);
  // a and b stay alive until the exact result is known to fit, because the decimal fallback below
  // reads them again.
  op(an, ad, bn, bd, &n, &d);
  if (!IsOverflow(n) && !IsOverflow(d)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasMakeRational(n, d);
  }
  BigIntFree(n);
  BigIntFree(d);
  uint32_t s1 = 0;
  uint32_t s2 = 0;
  uint32_t s3 = 0;
  OBCD x = ExactToReal(a, &s1);
  OBCD y = ExactToReal(b, &s2);
  CasFreeTree(a);
  CasFreeTree(b);
  OBCD out;
  // The operation runs only when both conversions succeeded. Otherwise out is never filled, and
  // the status test below returns before it could be read.
  if (s1 == 0 && s2 == 0) realOp(&out, x, y, &s3);
  if (s1 != 0 || s2 != 0 || s3 != 0) return CasNewResultWord(kCasErrOverflow);
  return CasNewReal(out);
}

// Both nodes must be decimals. The result is written into a's node, and b is freed only after its
// value has been read.
CasNode* RealOpNodes(CasNode* a, CasNode* b, RealOp op) {
  uint32_t status = 0;
  OBCD out;
  op(&out, CasRealValue(a), CasRealValue(b), &status);
  CasFreeTree(b);
  return StoreReal(a, out, status);
}

enum Kind { kNone, kInteger, kFraction, kDecimal, kComplex };

// Whatever is none of the four number kinds gives kNone, which CasCoerceNumbers takes as a sign to
// leave both operands alone.
Kind KindOf(const CasNode* n) {
  switch (Op(n)) {
    case kOpInteger: return kInteger;
    case kOpFraction: return kFraction;
    case kOpReal: return kDecimal;
    case kOpComplex: return kComplex;
    default: return kNone;
  }
}

}  // namespace

// Takes ownership of value, which must not be the big integer the node already holds, since that
// one is freed here. A node of another kind must have given up its children first, because only an
// old integer value is released.
CasNode* CasSetIntegerValue(CasNode* node, BigInt* value) {
  if (BigIntIsSpecial(value)) {
    bool overflow = IsOverflow(value);
    BigIntFree(value);
    if (overflow) CasRaiseError(kCasErrOverflow);
    return CasFreeAndResultWord(node, kCasResultUndefined);
  }
  if (node->opcode == kOpInteger && node->first != 0) BigIntFree(CasIntegerValue(node));
  node->opcode = kOpInteger;
  node->first = CasRefOf(value);
  // For an integer node count is the length of the big integer, not a number of arguments, so it
  // has to change together with first.
  node->count = value->length;
  // The flags are replaced, not added to, so marks from the node's earlier use do not survive.
  node->flags = kCasFinal | kCasConstant;
  return node;
}

// Reduces in place where it can: 6/4 keeps its node and becomes 3/2, while 6/3 becomes the integer
// 2. A node that is not a two-argument fraction comes back untouched.
CasNode* CasEvalFraction(CasNode* fraction) {
  if (Op(fraction) != kOpFraction || fraction->count != 2) return fraction;
  CasNode* num = CasFirstArg(fraction);
  CasNode* den = SecondArg(fraction);
  if (Op(num) != kOpInteger || Op(den) != kOpInteger) {
    // Not a pair of integers: the quotient of the two as a product.
    CasSplitBinary(fraction, &num, &den);
    return CasDiv(num, den);
  }
  BigInt* n;
  BigInt* d;
  RationalReduce(BigIntCopy(CasIntegerValue(num)), BigIntCopy(CasIntegerValue(den)), &n, &d);
  // A zero on either side, as in 0/5 or 5/0, skips the in-place path and is left to
  // CasMakeRational, after the old node is freed.
  if (!BigIntIsZero(n) && !BigIntIsZero(d)) {
    CasSetIntegerValue(num, n);
    // A denominator of 1 must not remain in a fraction node, so the node is taken apart and its
    // numerator returned alone.
    if (BigIntCompareInt32(d, 1) == 0) {
      BigIntFree(d);
      CasSplitBinary(fraction, &num, &den);
      CasFreeTree(den);
      return num;
    }
    CasSetIntegerValue(den, d);
    fraction->flags |= kCasFinal | kCasConstant;
    return fraction;
  }
  CasFreeTree(fraction);
  return CasMakeRational(n, d);
}

// The result need not be a fraction: 4 and 2 give the integer 2, so callers must look at the kind
// again.
CasNode* CasNewFraction(CasNode* numerator, CasNode* denominator) {
  return CasEvalFraction(CasNewBinaryConstant(kOpFraction, numerator, denominator));
}

void CasSplitFractionValues(CasNode* number, BigInt** numerator, BigInt** denominator) {
  Values(number, numerator, denominator);
  CasFreeTree(number);
}

// Built directly, because CasEvalFraction would turn n/1 straight back into an integer. The result
// breaks the rule that denominators are above 1 and should go right into a fraction operation.
CasNode* CasIntegerToFraction(CasNode* integer) {
  CasNode* f = CasNewBinaryConstant(kOpFraction, integer, CasIntOne());
  f->flags |= kCasFinal;
  return f;
}

CasNode* CasIntegerToReal(CasNode* integer) {
  uint32_t status = 0;
  OBCD x;
  BigIntToReal(&x, BigIntCopy(CasIntegerValue(integer)), &status);
  CasFreeTree(integer);
  return RealOrWord(x, status);
}

CasNode* CasFractionToReal(CasNode* fraction) {
  BigInt* n;
  BigInt* d;
  CasSplitFractionValues(fraction, &n, &d);
  // Only a nonzero numerator over zero is infinite; 0/0 goes on to RationalToReal, whose status
  // decides the outcome.
  if (BigIntIsZero(d) && !BigIntIsZero(n)) {
    BigIntFree(n);
    BigIntFree(d);
    return CasUnsignedInfinity();
  }
  uint32_t status = 0;
  OBCD x = RationalToReal(n, d, &status);
  return RealOrWord(x, status);
}

CasNode* CasNumberToReal(CasNode* number) {
  if (Op(number) == kOpInteger) return CasIntegerToReal(number);
  if (Op(number) == kOpFraction) return CasFractionToReal(number);
  return number;
}

// The node is made without MakeComplex, which would drop the zero imaginary part and undo the
// conversion.
CasNode* CasToComplexNumber(CasNode* number) {
  if (Op(number) == kOpComplex) return number;
  CasNode* zero = Op(number) == kOpReal ? CasRealZero() : CasIntZero();
  return CasNewBinaryConstant(kOpComplex, number, zero);
}

// Complex ranks above decimal, decimal above fraction, fraction above integer, and the lower
// operand is raised: 1/2 with 0.25 becomes 0.5 with 0.25. A conversion to decimal can fail and
// leave a result word in the slot, so callers must test for words again.
void CasCoerceNumbers(CasNode** a, CasNode** b) {
  Kind ka = KindOf(*a);
  Kind kb = KindOf(*b);
  if (ka == kb || ka == kNone || kb == kNone) return;
  if (ka == kComplex) {
    *b = CasToComplexNumber(*b);
  } else if (kb == kComplex) {
    *a = CasToComplexNumber(*a);
  } else if (ka == kDecimal) {
    *b = CasNumberToReal(*b);
  } else if (kb == kDecimal) {
    *a = CasNumberToReal(*a);
  } else if (ka == kInteger) {
    *a = CasIntegerToFraction(*a);
  } else {
    *b = CasIntegerToFraction(*b);
  }
}

// Both nodes must be integers. The sum goes into a's node, and an overflow is raised by
// CasSetIntegerValue, with no decimal fallback as in CasMultiplyIntegers.
CasNode* CasAddIntegers(CasNode* a, CasNode* b) {
  BigInt* sum = BigIntAdd(BigIntCopy(CasIntegerValue(a)), BigIntCopy(CasIntegerValue(b)));
  CasFreeTree(b);
  return CasSetIntegerValue(a, sum);
}

CasNode* CasAddFractions(CasNode* a, CasNode* b) { return FractionOp(a, b, RationalAdd, CasRealAddChecked); }
CasNode* CasAddReals(CasNode* a, CasNode* b) { return RealOpNodes(a, b, CasRealAddChecked); }

CasNode* CasAddComplex(CasNode* a, CasNode* b) {
  CasNode *ar, *ai, *br, *bi;
  SplitComplex(a, &ar, &ai);
  SplitComplex(b, &br, &bi);
  // The parts are added through the general routine because they may differ in kind, for example
  // an integer real part and a decimal one.
  CasNode* re = CasAddNumbers(ar, br);
  CasNode* im = CasAddNumbers(ai, bi);
  return MakeComplex(re, im);
}

CasNode* CasMultiplyIntegers(CasNode* a, CasNode* b) {
  BigInt* product = BigIntMultiply(BigIntCopy(CasIntegerValue(a)), BigIntCopy(CasIntegerValue(b)));
  // Overflow is tested before CasSetIntegerValue sees the product, since that would raise the
  // error instead of letting the decimal fallback run.
  if (!IsOverflow(product)) {
    CasFreeTree(b);
    return CasSetIntegerValue(a, product);
  }
  BigIntFree(product);
  uint32_t s1 = 0;
  uint32_t s2 = 0;
  uint32_t s3 = 0;
  OBCD x;
  OBCD y;
  OBCD out;
  BigIntToReal(&x, BigIntCopy(CasIntegerValue(a)), &s1);
  BigIntToReal(&y, BigIntCopy(CasIntegerValue(b)), &s2);
  CasFreeTree(a);
  CasFreeTree(b);
  if (s1 == 0 && s2 == 0) CasRealMultiplyChecked(&out, x, y, &s3);
  if (s1 != 0 || s2 != 0 || s3 != 0) return CasNewResultWord(kCasErrOverflow);
  return CasNewReal(out);
}

CasNode* CasMultiplyFractions(CasNode* a, CasNode* b) {
  return FractionOp(a, b, RationalMultiply, CasRealMultiplyChecked);
}

CasNode* CasMultiplyReals(CasNode* a, CasNode* b) { return RealOpNodes(a, b, CasRealMultiplyChecked); }

// Computes (ar·br - ai·bi) + (ar·bi + ai·br)i. For (1 + 2i)(3 + 4i), minusBd is -8, re is 3 - 8 =
// -5 and im is 4 + 6 = 10.
CasNode* CasMultiplyComplex(CasNode* a, CasNode* b) {
  CasNode *ar, *ai, *br, *bi;
  SplitComplex(a, &ar, &ai);
  SplitComplex(b, &br, &bi);
  CasNode* minusBd = CasNegateNumber(CasMultiplyNumbers(CasCopyTree(ai), CasCopyTree(bi)));
  // At this point the four parts are still owned here, as only copies were multiplied, so each is
  // freed before the word is returned.
  if (IsWord(minusBd)) {
    CasFreeTree(ar);
    CasFreeTree(ai);
    CasFreeTree(br);
    CasFreeTree(bi);
    return minusBd;
  }
  CasNode* re = CasAddNumbers(CasMultiplyNumbers(CasCopyTree(ar), CasCopyTree(br)), minusBd);
  // This is the last use of the four parts, so the originals are consumed. It has to follow the
  // products above, which copy them.
  CasNode* im = CasAddNumbers(CasMultiplyNumbers(ar, bi), CasMultiplyNumbers(ai, br));
  return MakeComplex(re, im);
}

CasNode* CasAddNumbers(CasNode* a, CasNode* b) {
  if (CasNode* word = AbsorbWords(a, b)) return word;
  if (!CasIsNumber(a) || !CasIsNumber(b)) return CasAdd(a, b);
  CasCoerceNumbers(&a, &b);
  // Repeated because making a large integer or fraction decimal may just have produced a result
  // word.
  if (CasNode* word = AbsorbWords(a, b)) return word;
  switch (KindOf(a)) {
    case kInteger: return CasAddIntegers(a, b);
    case kFraction: return CasAddFractions(a, b);
    case kDecimal: return CasAddReals(a, b);
    case kComplex: return CasAddComplex(a, b);
    default:
      CasFreeTree(b);
      return a;
  }
}

namespace {

// A decimal times a quotient of integers p/q: multiplied by p, then divided
// by q, so that 1.1/3 is the correctly rounded quotient (the decimal times
// the rounded 1/3 came out one unit low in its last digit). When p or q is
// no decimal, or the product overflows, the quotient is rounded first as
// before. Null when the operands are of other kinds.
CasNode* MultiplyDecimalByQuotient(CasNode* decimal, CasNode* fraction) {
  // The swap touches only the local pointers, so the caller's operands keep their order when null
  // is returned.
  if (KindOf(decimal) == kFraction) std::swap(decimal, fraction);
  if (KindOf(decimal) != kDecimal || KindOf(fraction) != kFraction) return nullptr;
  BigInt* n;
  BigInt* d;
  Values(fraction, &n, &d);
  uint32_t status = 0;
  OBCD p{}, q{};
  BigIntToReal(&p, n, &status);
  BigIntToReal(&q, d, &status);
  OBCD x = CasRealValue(decimal);
  if (status == 0) CasRealMultiplyChecked(&x, x, p, &status);
  if (status == 0) CasRealDivideChecked(&x, x, q, &status);
  // Nothing has been freed or changed so far: x is a separate value, and n and d were copies. The
  // caller can therefore go on with both operands.
  if (status != 0) return nullptr;
  CasFreeTree(fraction);
  return StoreReal(decimal, x, 0);
}

}  // namespace

CasNode* CasMultiplyNumbers(CasNode* a, CasNode* b) {
  if (CasNode* word = AbsorbWords(a, b)) return word;
  if (!CasIsNumber(a) || !CasIsNumber(b)) return CasMul(a, b);
  // Must come before CasCoerceNumbers, which would round the fraction to a decimal first and lose
  // the more accurate last digit.
  if (CasNode* product = MultiplyDecimalByQuotient(a, b)) return product;
  CasCoerceNumbers(&a, &b);
  if (CasNode* word = AbsorbWords(a, b)) return word;
  switch (KindOf(a)) {
    case kInteger: return CasMultiplyIntegers(a, b);
    case kFraction: return CasMultiplyFractions(a, b);
    case kDecimal: return CasMultiplyReals(a, b);
    case kComplex: return CasMultiplyComplex(a, b);
    default:
      CasFreeTree(b);
      return a;
  }
}

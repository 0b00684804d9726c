// The polynomial and structural gcd and the gcd and lcm commands.
#include "algebra/polynomial/gcd/polynomial_gcd.h"

#include <utility>

#include "algebra/core/evaluation/argument_screening.h"
#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/signs/sign_functions.h"
#include "algebra/core/signs/sign_knowledge.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/ordered_sets.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/tree_compare.h"
#include "algebra/core/tree/tree_predicates.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/exact/approximation.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/numbers/expressions/expression_sign.h"
#include "algebra/polynomial/gcd/modular_gcd.h"
#include "algebra/polynomial/terms/dense_integer_division.h"
#include "algebra/polynomial/terms/held_atoms.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "algebra/polynomial/terms/kernels.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// Greatest exponent for which CasGcdPowerCofactors repeats its gcd with the base, as each unit of
// the exponent may cost one round.
constexpr int32_t kPowerGcdLimit = 1000;
// Bound for exponents taken as machine integers and for the lower of the two degrees in
// CasTermsGcd; it is the largest value BigIntToInt16 can return.
constexpr int32_t kDegreeLimit = 32767;

bool IsOne(const CasNode* n) { return CasIsIntegerEqual(n, 1) != 0; }

// A power whose exponent is not an integer node or is a negative integer.
bool UnsuitablePower(const CasNode* n) {
  if (n->opcode != kOpPower || n->count != 2) return false;
  const CasNode* e = CasCellItem(CasRestCells(n));
  return e->opcode != kOpInteger || BigIntIsNegative(CasIntegerValue(e));
}

CasNode* Exponent(const CasNode* power) { return CasCellItem(CasRestCells(power)); }

// Detaches base and exponent of a power node (the node freed).
void SplitPower(CasNode* power, CasNode** base, CasNode** exponent) { CasSplitBinary(power, base, exponent); }

// An integer exponent 1 ≤ n ≤ 32767 as a machine integer, else 0.
int32_t SmallExponent(const CasNode* power) {
  const CasNode* e = Exponent(power);
  if (e->opcode != kOpInteger) return 0;
  const BigInt* v = CasIntegerValue(e);
  if (BigIntIsNegative(v) || BigIntIsZero(v) || BigIntCompareMagnitudeU16(v, kDegreeLimit) == 1) return 0;
  return BigIntToInt16(v);
}

CasNode* IntegerGcdNode(BigInt* a, BigInt* b) { return CasNewIntegerNode(BigIntGcd(a, b)); }

CasNode* PolyOrOne(CasNode* terms, CasNode* x) { return CasPolynomialFromTerms(terms, x); }

// The work of CasGcd, which answers from the rewrite memo when it can.
CasNode* Gcd(CasNode* a, CasNode* b);

}  // namespace

// Consumes a and b. The memo call is set up before Gcd runs, because Gcd consumes the two trees
// that form the key.
CasNode* CasGcd(CasNode* a, CasNode* b) {
  CasRewriteMemoCall memo(CasRewriteKind::kGcd, {a, b});
  if (memo.Found()) {
    CasFreeTree(a);
    CasFreeTree(b);
    return memo.Answer(0);
  }
  CasNode* g = Gcd(a, b);
  memo.Keep({g});
  return g;
}

namespace {

CasNode* Gcd(CasNode* a, CasNode* b) {
  CasDepthGuard guard;
  CasBreakCheck();
  if (CasTreeHasOpcode(a, kOpInfinity) || CasTreeHasOpcode(b, kOpInfinity)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasIntOne();
  }
  if (CasIsZero(a) || CasIsZero(b)) {
    // After the swap a is the zero argument. A number is returned with its sign unchanged, and two
    // zeros give 0, but a zero with a symbolic expression gives 1. CasPolynomialGcd and
    // CasGcdForCommand return the other argument there.
    if (!CasIsZero(a)) std::swap(a, b);
    CasFreeTree(a);
    if (b->opcode == kOpInteger || b->opcode == kOpFraction || CasIsRealNumber(b)) return b;
    CasFreeTree(b);
    return CasIntOne();
  }
  if (!UnsuitablePower(a) && !UnsuitablePower(b) &&
      (a->opcode == kOpPower || a->opcode == kOpProduct || b->opcode == kOpPower || b->opcode == kOpProduct)) {
    // Powers and products are handled factor by factor without expanding them first. The call
    // leaves the cofactors in a and b; only the gcd is wanted here, so they are freed.
    CasNode* g = CasGcdCofactors(&a, &b);
    CasFreeTree(a);
    CasFreeTree(b);
    return g;
  }
  return CasPolynomialGcd(CasEvaluateExpanded(a), CasEvaluateExpanded(b));
}

}  // namespace

// Returns g and replaces *a and *b by their cofactors, so that old *a = g·new *a and likewise for
// *b. The product and power helpers call back into this function and keep the same rule. Passing
// the slots in swapped order is harmless, as each cofactor is written to the slot its argument
// came from.
CasNode* CasGcdCofactors(CasNode** a, CasNode** b) {
  CasDepthGuard guard;
  CasBreakCheck();
  if ((*a)->opcode == kOpProduct) return CasGcdProductCofactors(a, b);
  // A power whose exponent is not an integer from 1 to 32767 matches no structural case, even
  // against a product, and falls through to expansion and the polynomial gcd.
  if ((*a)->opcode == kOpPower && SmallExponent(*a) >= 1) {
    if ((*b)->opcode == kOpProduct) return CasGcdProductCofactors(b, a);
    if ((*b)->opcode == kOpPower && SmallExponent(*b) >= 1) return CasGcdPowersCofactors(a, b);
    if ((*b)->opcode != kOpPower) return CasGcdPowerCofactors(a, b);
  } else if ((*a)->opcode != kOpPower) {
    if ((*b)->opcode == kOpProduct) return CasGcdProductCofactors(b, a);
    if ((*b)->opcode == kOpPower && SmallExponent(*b) >= 1) return CasGcdPowerCofactors(b, a);
  }
  *a = CasEvaluateExpanded(*a);
  *b = CasEvaluateExpanded(*b);
  // A failed evaluation is reported through the slots: the result word ends up in *a, *b becomes 1
  // and the gcd is 0, which callers can tell from a real gcd.
  if ((*a)->opcode == kOpResultWord) {
    CasFreeTree(*b);
    *b = CasIntOne();
    return CasIntZero();
  }
  if ((*b)->opcode == kOpResultWord) {
    CasFreeTree(*a);
    *a = *b;
    *b = CasIntOne();
    return CasIntZero();
  }
  // CasPolynomialGcd consumes its arguments, while the originals are still needed for the exact
  // divisions below.
  CasNode* g = CasPolynomialGcd(CasCopyTree(*a), CasCopyTree(*b));
  if (IsOne(g)) return g;
  *a = CasExactDivide(*a, CasCopyTree(g));
  *b = CasExactDivide(*b, CasCopyTree(g));
  return g;
}

// Each factor of *p is compared with what the earlier factors left of *c, so a common factor is
// not counted twice. For x·y and x·z the factor x gives gcd x and leaves z; y against z then gives
// 1, so g is x and the cofactors are y and z.
CasNode* CasGcdProductCofactors(CasNode** p, CasNode** c) {
  CasNode* g = CasIntOne();
  CasNode* cofactor = CasIntOne();
  CasArgCell* cells = CasArgsToCells(*p);
  while (cells != nullptr) {
    CasNode* f = CasCellItem(cells);
    cells = CasFreeCell(cells);
    CasNode* gi = CasGcdCofactors(&f, c);
    cofactor = CasMul(cofactor, f);
    g = CasMul(g, gi);
  }
  *p = cofactor;
  return g;
}

// Takes the gcd of the base with the rest of *c up to n times. For (x+1)^5 and x^2+2x+1 two rounds
// give x+1 each and the third gives 1, so g is (x+1)^2 and the cofactor is (x+1)·(x+1)^2 =
// (x+1)^3.
CasNode* CasGcdPowerCofactors(CasNode** p, CasNode** c) {
  int32_t n = SmallExponent(*p);
  // Returning 1 with both slots untouched still satisfies the cofactor rule.
  if (n <= 0 || n > kPowerGcdLimit) return CasIntOne();
  CasNode* b = nullptr;
  CasNode* e = nullptr;
  SplitPower(*p, &b, &e);
  CasFreeTree(e);
  *p = CasIntOne();
  CasNode* g = CasIntOne();
  int32_t i = 0;
  bool finished = false;
  while (i < n && !finished) {
    CasBreakCheck();
    ++i;
    CasNode* bi = CasCopyTree(b);
    CasNode* gi = CasGcdCofactors(&bi, c);
    *p = CasMul(*p, bi);
    // A gcd of 1 leaves nothing more for the base to share with *c, so further rounds would repeat
    // it. This round's base is already multiplied into *p and counted in i.
    if (IsOne(gi)) {
      CasFreeTree(gi);
      finished = true;
    } else {
      g = CasMul(g, gi);
    }
  }
  // The n - i copies of the base that were not tried go back as one power. This also settles who
  // owns b: the power takes it, or it is freed.
  if (i < n) *p = CasMul(*p, CasPow(b, CasNewIntegerFromInt32(n - i)));
  else CasFreeTree(b);
  return g;
}

// Works on the bases, with the smaller exponent m first. With a = g1·a' and b = g1·b', the gcd
// holds g1^m, and a'^m must still be compared with the unused b^(n-m). For (x^3+x^2)^2 and x^5, g1
// is x and gives x^2; (x^2+x)^2 against x^3 gives x^2 more, so the gcd is x^4.
CasNode* CasGcdPowersCofactors(CasNode** A, CasNode** B) {
  int32_t m = SmallExponent(*A), n = SmallExponent(*B);
  if (m > n) return CasGcdPowersCofactors(B, A);
  CasNode *a = nullptr, *b = nullptr, *ea = nullptr, *eb = nullptr;
  SplitPower(*A, &a, &ea);
  SplitPower(*B, &b, &eb);
  CasFreeTree(ea);
  CasFreeTree(eb);
  // The gcd call turns bp into a cofactor, while the unchanged b is needed for b^(n-m) below.
  CasNode* bp = CasCopyTree(b);
  CasNode* g1 = CasGcdCofactors(&a, &bp);
  *A = CasPow(a, CasNewIntegerFromInt32(m));
  // Bases without a common factor have powers without one, so the surplus power of b needs no
  // test.
  if (IsOne(g1)) {
    *B = CasPow(bp, CasNewIntegerFromInt32(n));
    CasFreeTree(b);
    return g1;
  }
  *B = CasPow(bp, CasNewIntegerFromInt32(m));
  CasNode* result = CasPow(g1, CasNewIntegerFromInt32(m));
  int32_t d = n - m;
  if (d > 0) {
    CasNode* c = CasPow(b, CasNewIntegerFromInt32(d));
    result = CasMul(result, CasGcdCofactors(A, &c));
    *B = CasMul(*B, c);
  } else {
    CasFreeTree(b);
  }
  return result;
}

// An integer can share only an integer factor with a polynomial, so the content decides: 12 and
// 8x+6 give gcd(12, 2) = 2.
CasNode* CasGcdWithInteger(CasNode* integer, CasNode* e) {
  BigInt* n = BigIntCopy(CasIntegerValue(integer));
  CasFreeTree(integer);
  BigInt* content = CasIntegerContent(e);
  return IntegerGcdNode(n, content);
}

// Consumes both arguments, which the callers here expand first. Numbers and fractions are settled
// before a main variable is chosen, so the term-list code below sees neither as a whole argument.
CasNode* CasPolynomialGcd(CasNode* a, CasNode* b) {
  CasDepthGuard guard;
  CasBreakCheck();
  if (CasIsZero(a)) {
    CasFreeTree(a);
    return b;
  }
  if (CasIsZero(b)) {
    CasFreeTree(b);
    return a;
  }
  if (a->opcode == kOpResultWord || b->opcode == kOpResultWord) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasIntOne();
  }
  if (CasTreesEqual(a, b)) {
    CasFreeTree(b);
    // Equal negative numbers give their absolute value, so -5 and -5 give 5; other equal
    // expressions keep their sign.
    if (CasIsNumber(a) && CasHasLeadingMinus(a)) return CasExpandProduct(CasIntMinusOne(), a);
    return a;
  }
  if (a->opcode == kOpFraction) {
    CasNode *p = nullptr, *q = nullptr;
    CasSplitBinary(a, &p, &q);
    if (b->opcode != kOpFraction) return CasDiv(CasPolynomialGcd(p, b), q);
    CasNode *r = nullptr, *s = nullptr;
    CasSplitBinary(b, &r, &s);
    // For p/q and r/s the gcd is gcd(p, r) over the lcm of q and s, formed as q·s divided by their
    // gcd. With 3/4 and 9/10 this is 3 over 40/2, that is 3/20.
    CasNode* qs = CasPolynomialGcd(CasCopyTree(q), CasCopyTree(s));
    return CasDiv(CasPolynomialGcd(p, r), CasDiv(CasMul(q, s), qs));
  }
  if (b->opcode == kOpFraction) {
    CasNode *r = nullptr, *s = nullptr;
    CasSplitBinary(b, &r, &s);
    return CasDiv(CasPolynomialGcd(r, a), s);
  }
  if (a->opcode == kOpInteger && b->opcode == kOpInteger) {
    CasNode* g = IntegerGcdNode(BigIntCopy(CasIntegerValue(a)), BigIntCopy(CasIntegerValue(b)));
    CasFreeTree(a);
    CasFreeTree(b);
    return g;
  }
  if (a->opcode == kOpInteger) return CasGcdWithInteger(a, b);
  if (b->opcode == kOpInteger) return CasGcdWithInteger(b, a);
  CasNode* ka = CasCollectKernels(a);
  CasNode* kb = CasCollectKernels(b);
  CasNode* x = nullptr;
  // The first kernel of a's list that b also has.
  if (ka->count > 0) {
    if (CasSortedContains(kb, CasFirstArg(ka))) x = CasCopyTree(CasFirstArg(ka));
    for (const CasArgCell* c = CasRestCells(ka); x == nullptr && c != nullptr; c = CasCellNext(c))
      if (CasSortedContains(kb, CasCellItem(c))) x = CasCopyTree(CasCellItem(c));
  }
  CasFreeTree(ka);
  CasFreeTree(kb);
  // Without a shared kernel the common factor can only be a number, so the gcd of the two integer
  // contents is enough.
  if (x == nullptr) return IntegerGcdNode(CasIntegerContent(a), CasIntegerContent(b));
  CasNode* A = CasPolynomialTermsNoExpand(a, x);
  CasNode* B = CasPolynomialTermsNoExpand(b, x);
  if (!CasTermsHaveNaturalDegrees(A) || !CasTermsHaveNaturalDegrees(B)) {  // not polynomial in x
    CasFreeTree(A);
    CasFreeTree(B);
    CasFreeTree(x);
    return CasIntOne();
  }
  if (A->count == 0) {
    CasFreeTree(A);
    return PolyOrOne(B, x);
  }
  if (B->count == 0) {
    CasFreeTree(B);
    return PolyOrOne(A, x);
  }
  CasNode* G = CasTermsGcd(A, B);
  // CasTermsGcd can return a bare coefficient instead of a term list, hence the opcode test. The
  // sign is read before the next call consumes G. Only a leading coefficient that is a negative
  // number causes a change of sign; a symbolic one is left as it is.
  bool negative = G->opcode == kOpList && G->count > 0 && CasIsNegativeNumber(CasCellItem(CasRestCells(CasFirstArg(G))));
  CasNode* g = CasPolynomialFromTerms(G, x);
  if (negative) g = CasExpandProduct(CasIntMinusOne(), g);
  return g;
}

// The subresultant sequence on term lists, both consumed. Contents are taken off first and their
// gcd c is multiplied back at the end. CasGcd on the contents may lead back here for a further
// variable, so the depth guard is needed.
CasNode* CasTermsGcd(CasNode* A, CasNode* B) {
  CasDepthGuard guard;
  CasNode* F1 = A;
  CasNode* F2 = B;
  // The comparison answers 2 for less and 1 for greater. After the swap F1 has the higher or equal
  // degree, as the pseudo-remainder and delta require.
  if (BigIntCompare(CasTermsDegreeBig(F1), CasTermsDegreeBig(F2)) == 2) std::swap(F1, F2);
  if (BigIntCompareMagnitudeU16(CasTermsDegreeBig(F2), kDegreeLimit) == 1) {
    CasFreeTree(F1);
    CasFreeTree(F2);
    return CasIntOne();
  }
  // The call makes the list primitive in place and returns the content it removed.
  CasNode* c1 = CasTermsPrimitivePart(F1);
  CasNode* c2 = CasTermsPrimitivePart(F2);
  CasNode* c = CasGcd(c1, c2);
  int32_t n2 = CasTermsDegree(F2);
  // A primitive list of degree 0 has nothing left to share, so only the contents count.
  if (n2 == 0) {
    CasFreeTree(F1);
    CasFreeTree(F2);
    return c;
  }
  uint32_t aborted = 0;
  // A primitive linear F2 either divides F1 or has no factor in common with it, so one
  // pseudo-remainder decides. An aborted division counts as not dividing.
  if (n2 == 1) {
    CasNode* R = CasTermsPseudoRemainder(F1, CasCopyTree(F2), &aborted);
    bool divides = aborted == 0 && R->count == 0;
    CasFreeTree(R);
    if (divides) return CasTermsScale(F2, c);
    CasFreeTree(F2);
    return c;
  }
  if (CasIntTermsProvedCoprime(F1, F2)) {
    // The sequence below would end on a constant remainder.
    CasFreeTree(F1);
    CasFreeTree(F2);
    CasNode* one = CasNewNode(kOpList, 0);
    CasTermsSetCoefficient(one, 0, CasIntOne());
    return CasTermsScale(one, c);
  }
  // delta is the degree difference of the current pair; g and h carry the scale factors from one
  // round to the next and start at 1.
  BigInt* delta = BigIntSubtract(BigIntCopy(CasTermsDegreeBig(F1)), BigIntCopy(CasTermsDegreeBig(F2)));
  CasNode* g = CasIntOne();
  CasNode* h = CasIntOne();
  for (;;) {
    CasBreakCheck();
    CasNode* R = nullptr;
    if (CasIsSmallIntegerTermList(F1) && CasIsSmallIntegerTermList(F2)) {
      // The dense routine leaves F1 to be freed here, whereas CasTermsPseudoRemainder consumes it.
      // When both the dense and the modular way fail, R is still null and the general remainder
      // below is used.
      if (CasIntTermsPseudoRemainderDense(F1, F2, &R)) {
        CasFreeTree(F1);
      } else if (CasNode* G = CasIntTermsModularGcd(F1, F2)) {
        // The integers of the sequence outgrow the big integer here, and
        // its remainders would turn to decimals: the gcd is found modulo
        // primes instead.
        CasFreeTree(F1);
        CasFreeTree(F2);
        CasFreeTree(g);
        CasFreeTree(h);
        BigIntFree(delta);
        return CasTermsScale(G, c);
      }
    }
    if (R == nullptr) R = CasTermsPseudoRemainder(F1, CasCopyTree(F2), &aborted);
    // A nonzero constant remainder means the primitive parts have no common factor, so the result
    // is the constant list 1 scaled by c. An aborted remainder gives the same result.
    if (aborted != 0 || (R->count != 0 && CasTermsCompareDegree(R, 0) == 0)) {
      CasFreeTree(F2);
      CasFreeTree(R);
      CasFreeTree(g);
      CasFreeTree(h);
      BigIntFree(delta);
      CasNode* one = CasNewNode(kOpList, 0);
      CasTermsSetCoefficient(one, 0, CasIntOne());
      return CasTermsScale(one, c);
    }
    if (R->count == 0) {
      CasFreeTree(R);
      break;
    }
    F1 = F2;
    F2 = R;
    CasNode* d = CasNewIntegerCopy(delta);
    // Dividing by g·h^δ removes a factor the pseudo-remainder is known to contain and holds back
    // coefficient growth. It must use the old g and h, which are updated only afterwards. With
    // degrees 8, 6, 4 and leading coefficient 3 in the second list, the first divisor is 1; then g
    // = 3 and h = 3^2 = 9, so the next divisor is 3·9^2 = 243.
    CasTermsExactDivideScalar(F2, CasEvaluateExpanded(CasMul(CasPow(CasCopyTree(h), CasCopyTree(d)), CasCopyTree(g))));
    CasFreeTree(g);
    g = CasTermsLeadingCoefficient(F1);
    // h := h^(1−δ)·g^δ
    CasNode* hPart = CasPow(h, CasSub(CasIntOne(), CasCopyTree(d)));
    h = CasEvaluate(CasMul(hPart, CasPow(CasCopyTree(g), d)));
    BigIntFree(delta);
    // Taken after the shift of F1 and F2, so it belongs to the pair of the next round.
    delta = BigIntSubtract(BigIntCopy(CasTermsDegreeBig(F1)), BigIntCopy(CasTermsDegreeBig(F2)));
  }
  CasFreeTree(g);  // F1 was consumed by the last pseudo-remainder
  CasFreeTree(h);
  BigIntFree(delta);
  // Called for its effect on F2: the content gathered during the sequence is removed and dropped,
  // since the true content of the gcd is c.
  CasFreeTree(CasTermsPrimitivePart(F2));
  return CasTermsScale(F2, c);
}

// The order of the tests sets the answers for special values: an undefined argument wins over the
// rest, a non-real one gives 1 even beside an infinity, two arguments with infinity give plus
// infinity and just one gives 1. Zero then returns the other argument unchanged.
CasNode* CasGcdForCommand(CasNode* a, CasNode* b) {
  auto undefinedLike = [](const CasNode* n) {
    return CasIsUnsignedInfinity(n) || n->opcode == kOpResultWord || n->opcode == kOpUndefined;
  };
  if (undefinedLike(a) || undefinedLike(b)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasNewNode(kOpUndefined, 0);
  }
  if (CasIsNonReal(a) || CasIsNonReal(b)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasIntOne();
  }
  bool ia = CasTreeHasOpcode(a, kOpInfinity) != 0, ib = CasTreeHasOpcode(b, kOpInfinity) != 0;
  if (ia || ib) {
    CasFreeTree(a);
    CasFreeTree(b);
    return ia && ib ? CasPlusInfinity() : CasIntOne();
  }
  if (CasIsZero(a)) {
    CasFreeTree(a);
    return b;
  }
  if (CasIsZero(b)) {
    CasFreeTree(b);
    return a;
  }
  bool structural = a->opcode == kOpPower || a->opcode == kOpProduct || b->opcode == kOpPower || b->opcode == kOpProduct;
  if (!structural) return CasPolynomialGcd(CasEvaluateExpanded(a), CasEvaluateExpanded(b));
  CasNode* g = CasGcdCofactors(&a, &b);
  CasFreeTree(a);
  CasFreeTree(b);
  return g;
}

// Finds q, r and m with m·a = q·b + r, where m avoids fractions in the coefficients; for example
// 4·x^2 = (2x-1)·(2x+1) + 1. Consumes a, b and x, and sets both outputs on each way out. When no
// division is made the quotient is 0 and the multiplier 1.
CasNode* CasPseudoDivide(CasNode* a, CasNode* b, CasNode* x, CasNode** remainder, CasNode** multiplier) {
  auto nothing = [&](CasNode* rem) {
    *remainder = rem;
    *multiplier = CasIntOne();
    CasFreeTree(x);
    return CasIntZero();
  };
  if (a == nullptr || CasIsZero(a) || a->opcode == kOpResultWord || b->opcode == kOpResultWord) {
    CasFreeTree(a);
    CasFreeTree(b);
    return nothing(CasIntZero());
  }
  CasNode* A = CasPolynomialTerms(CasRealsToFractions(a), x);
  CasNode* B = CasPolynomialTerms(CasRealsToFractions(b), x);
  if (!CasTermsHaveNaturalDegrees(A) || !CasTermsHaveNaturalDegrees(B) || B->count == 0) {
    // Not polynomial in x, or a zero divisor: no division is made.
    CasFreeTree(B);
    return nothing(CasPolynomialFromTerms(A, CasCopyTree(x)));
  }
  // A divisor of higher degree leaves the dividend whole as the remainder.
  if (A->count == 0 || BigIntCompare(CasTermsDegreeBig(B), CasTermsDegreeBig(A)) == 1) {
    CasFreeTree(B);
    return nothing(CasPolynomialFromTermsWithContent(A, CasCopyTree(x)));
  }
  CasNode* R = nullptr;
  CasNode* m = nullptr;
  CasNode* q = CasTermsPseudoDivide(A, B, &R, &m);
  if (m->opcode == kOpResultWord) {
    CasFreeTree(m);
    CasFreeTree(q);
    CasFreeTree(R);
    return nothing(CasIntZero());
  }
  // The identity can be divided by a factor that m, q and R share. With m = 4 and contents 6 for q
  // and 2 for R, d is 2 and e is 2, so m becomes 2 and both lists are halved.
  if (!IsOne(m)) {
    CasNode* cq = CasTermsContent(q);
    if (!IsOne(cq)) {
      CasNode* d = CasGcd(CasCopyTree(m), cq);
      if (!IsOne(d)) {
        // A zero remainder does not limit the common factor, so d itself stands in for its
        // content.
        CasNode* cr = R->count == 0 ? CasCopyTree(d) : CasTermsContent(R);
        // CasGcd consumes d and cr: whether cr was one is read before, as the
        // cell it freed may come back holding the gcd.
        bool crIsOne = IsOne(cr);
        CasNode* e = crIsOne ? cr : CasGcd(d, cr);
        if (crIsOne) CasFreeTree(d);
        if (!IsOne(e)) {
          m = CasExactDivide(m, CasCopyTree(e));
          CasTermsExactDivideScalar(q, CasCopyTree(e));
          CasTermsExactDivideScalar(R, CasCopyTree(e));
        }
        CasFreeTree(e);
      } else {
        CasFreeTree(d);
      }
    } else {
      CasFreeTree(cq);
    }
  }
  *multiplier = m;
  *remainder = CasPolynomialFromTermsWithContent(R, CasCopyTree(x));
  return CasPolynomialFromTermsWithContent(q, x);
}

namespace {

// Steps shared by gcd and lcm: a matrix argument, the argument screen, an
// application evaluation, held grouping and reals. true when *slot is the
// answer.
bool ScreenGcdArgs(CasNode** slot) {
  CasNode* node = *slot;
  // With another argument count nothing is screened; both callers test the count again and return
  // the node unevaluated.
  if (node->count != 2) return false;
  if (CasFirstArg(node)->opcode == kOpMatrix || CasCellItem(CasRestCells(node))->opcode == kOpMatrix) {
    *slot = CasFailWith(node, kCasErrWrongArgumentType);
    return true;
  }
  if (CasIsRelationOrTruthWord(CasFirstArg(node)) || CasIsRelationOrTruthWord(CasCellItem(CasRestCells(node)))) {
    *slot = CasFailWith(node, kCasErrWrongArgumentType);
    return true;
  }
  if (CasScreenBinary(slot, 1, 1)) return true;
  // The screen may have replaced the node, so the local pointer is read again.
  node = *slot;
  if (CasInAppEvaluation()) return true;
  if (CasTreeHasOpcode2(node, kOpGrouping, kOpHeldProduct)) {
    *slot = CasEvaluate(CasReleaseHeldOperators(node));
    return true;
  }
  // The slot now holds fractions in place of reals. Only a result word ends the work here;
  // otherwise the caller goes on with the converted arguments.
  if (CasTreeHasOpcode(node, kOpReal)) return CasArgsRealsToFractions(slot)->opcode == kOpResultWord;
  return false;
}

}  // namespace

CasNode* CasEvalGcd(CasNode* node) {
  if (ScreenGcdArgs(&node)) return node;
  if (node->count != 2) return node;
  CasNode *a = nullptr, *b = nullptr;
  CasSplitBinary(node, &a, &b);
  // Parts that are not polynomial are held as atoms, so the gcd can treat them like variables;
  // they are released once it is known.
  CasNode* g = CasGcdForCommand(CasHoldNonPolynomialParts(a), CasHoldNonPolynomialParts(b));
  g = CasReleaseHeldAtoms(g);
  if ((g->flags & kCasConstant) == 0) return g;
  // A constant gcd is given as its absolute value.
  if (g->opcode == kOpInfinity) return g;
  // A number can be negated directly, while another constant goes through the abs operator, which
  // has to find its sign.
  if (CasIsNumber(g)) return CasIsNegativeNumber(g) ? CasExpandProduct(CasIntMinusOne(), g) : g;
  return CasApplyOperator(CasNewUnary(kOpAbs, g));
}

// Computes b·(a/g) with g the gcd, after infinities, zeros, non-real values and signs have been
// dealt with. For 4 and 6, g is 2 and the result is 6·(4/2) = 12.
CasNode* CasEvalLcm(CasNode* node) {
  if (ScreenGcdArgs(&node)) return node;
  if (node->count != 2) return node;
  CasNode *a = nullptr, *b = nullptr;
  CasSplitBinary(node, &a, &b);
  auto undefinedLike = [](const CasNode* n) {
    return CasIsUnsignedInfinity(n) || n->opcode == kOpResultWord || n->opcode == kOpUndefined;
  };
  if (undefinedLike(a) || undefinedLike(b)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return CasNewNode(kOpUndefined, 0);
  }
  if (CasSign(a) == 0 || CasSign(b) == 0) {
    // After the swap a is the zero argument and becomes the result, unless the other one contains
    // an infinity, which makes the result undefined.
    if (CasSign(a) != 0) std::swap(a, b);
    bool undefined = CasTreeHasOpcode(b, kOpInfinity) != 0;
    CasFreeTree(b);
    if (undefined) {
      CasFreeTree(a);
      return CasNewNode(kOpUndefined, 0);
    }
    return a;
  }
  if (CasTreeHasOpcode(a, kOpInfinity) || CasTreeHasOpcode(b, kOpInfinity)) return CasEvaluateExpanded(CasMul(a, b));
  a = CasRealsToFractions(a);
  b = CasRealsToFractions(b);
  if (CasIsNonReal(a) || CasIsNonReal(b)) return CasMul(a, b);
  // CasSign answers 2 for a negative value; such arguments are negated so that the product at the
  // end does not take over their sign.
  if (CasSign(a) == 2) a = CasExpandProduct(CasIntMinusOne(), a);
  if (CasSign(b) == 2) b = CasExpandProduct(CasIntMinusOne(), b);
  CasNode* ha = CasHoldNonPolynomialParts(a);
  CasNode* hb = CasHoldNonPolynomialParts(b);
  CasNode* g = CasGcdForCommand(CasCopyTree(ha), CasCopyTree(hb));
  // CasGcdCofactors gives 0 when an evaluation ended in a result word, so this test also keeps the
  // exact division below from dividing by zero.
  if (g->opcode == kOpResultWord || CasIsZero(g)) {
    CasFreeTree(ha);
    CasFreeTree(hb);
    return g;
  }
  // When g equals one argument, that argument divides the other, which is then the lcm itself.
  if (CasTreesEqual(g, ha)) {
    CasFreeTree(g);
    CasFreeTree(ha);
    return CasReleaseHeldAtoms(hb);
  }
  if (CasTreesEqual(g, hb)) {
    CasFreeTree(g);
    CasFreeTree(hb);
    return CasReleaseHeldAtoms(ha);
  }
  // The division is made while the parts are still held, so that g and ha contain the same atoms;
  // the release comes after it.
  return CasMul(CasReleaseHeldAtoms(hb), CasReleaseHeldAtoms(CasExactDivide(ha, g)));
}

namespace {

CasNode* ConstantTerms(CasNode* c) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasTermsSetCoefficient(list, 0, c);
  return list;
}

// 1 when the node is the integer 1 (freed then), else 0.
bool FreeIfOne(CasNode* n) {
  if (!IsOne(n)) return false;
  CasFreeTree(n);
  return true;
}

}  // namespace

// Euclid's algorithm by pseudo-division, returning g with s·a + t·b = k·g. With A and B the inputs
// after the swap below, each round keeps s0·A + t0·B = l0·a and s1·A + t1·B = l1·b. The scales l0
// and l1 stand in for fractions. Consumes a and b.
CasNode* CasTermsExtendedGcd(CasNode* a, CasNode* b, CasNode** s, CasNode** t, CasNode** k) {
  // The coefficient gcds below recurse through the further kernels.
  CasDepthGuard guard;
  CasNode** sOut = s;
  CasNode** tOut = t;
  // The higher degree must come first. The output pointers are swapped too, so s still belongs to
  // the caller's first argument.
  if (b->count != 0 && (a->count == 0 || BigIntCompare(CasTermsDegreeBig(a), CasTermsDegreeBig(b)) == 2)) {
    std::swap(a, b);
    std::swap(sOut, tOut);
  }
  CasNode* s0 = ConstantTerms(CasIntOne());
  CasNode* s1 = CasNewNode(kOpList, 0);
  CasNode* t0 = CasNewNode(kOpList, 0);
  CasNode* t1 = ConstantTerms(CasIntOne());
  CasNode* l0 = CasIntOne();
  CasNode* l1 = CasIntOne();
  while (b->count != 0) {
    CasBreakCheck();
    CasNode* r = nullptr;
    CasNode* m = nullptr;
    CasNode* q = CasTermsPseudoDivide(a, CasCopyTree(b), &r, &m);
    CasNode* c = CasTermsPrimitivePart(r);
    CasNode* mu = CasMul(CasCopyTree(l1), m);
    CasNode* ql = CasTermsScale(CasCopyTree(q), CasCopyTree(l0));
    // From m·a = q·b + r, multiplying the first row by l1·m and subtracting l0·q times the second
    // leaves l0·l1·r. The content c was taken out of r, so the new scale l2 is c·l0·l1. s1 and t1
    // are copied because they become the first row of the next round.
    CasNode* s2 = CasTermsSubtract(CasTermsScale(s0, CasCopyTree(mu)), CasTermsMultiply(CasCopyTree(ql), CasCopyTree(s1)));
    CasNode* t2 = CasTermsSubtract(CasTermsScale(t0, CasCopyTree(mu)), CasTermsMultiply(ql, CasCopyTree(t1)));
    CasFreeTree(q);
    CasFreeTree(mu);
    CasNode* l2 = CasMul(c, CasMul(CasCopyTree(l0), CasCopyTree(l1)));
    a = b;
    b = r;
    s0 = s1;
    s1 = s2;
    t0 = t1;
    t1 = t2;
    CasFreeTree(l0);
    l0 = l1;
    l1 = l2;
  }
  // b is now the zero remainder and its row is no longer needed; a holds the gcd.
  CasFreeTree(b);
  CasFreeTree(s1);
  CasFreeTree(t1);
  CasFreeTree(l1);
  // Reduce the scale by what s and t have in common with it.
  if (!IsOne(l0)) {
    CasNode* cs = CasTermsContent(s0);
    if (!FreeIfOne(cs)) {
      CasNode* ct = CasTermsContent(t0);
      if (!FreeIfOne(ct)) {
        CasNode* d = CasGcd(cs, ct);
        if (!FreeIfOne(d)) {
          CasNode* e = CasGcd(CasCopyTree(l0), d);
          if (!FreeIfOne(e)) {
            l0 = CasExactDivide(l0, CasCopyTree(e));
            CasTermsExactDivideScalar(s0, CasCopyTree(e));
            CasTermsExactDivideScalar(t0, e);
          }
        }
      } else {
        CasFreeTree(cs);
      }
    }
  }
  *sOut = s0;
  *tOut = t0;
  *k = l0;
  return a;
}

// Returns g with s·a + t·b = k·g and consumes a and b, but x is only read and is therefore copied
// for each conversion. A null or zero argument gives the other one as the gcd, with factor 1 for
// it.
CasNode* CasExtendedGcd(CasNode* a, CasNode* b, const CasNode* x, CasNode** s, CasNode** t, CasNode** k) {
  if (a == nullptr || CasIsZero(a)) {
    CasFreeTree(a);
    *s = CasIntZero();
    *t = CasIntOne();
    *k = CasIntOne();
    return b;
  }
  if (b == nullptr || CasIsZero(b)) {
    CasFreeTree(b);
    *t = CasIntZero();
    *s = CasIntOne();
    *k = CasIntOne();
    return a;
  }
  CasNode* A = CasPolynomialTerms(a, x);
  CasNode* B = CasPolynomialTerms(b, x);
  // With s, t and k all 0 the identity still holds, but it says nothing about a and b; k = 0 tells
  // the caller so.
  if (!CasTermsHaveNaturalDegrees(A) || !CasTermsHaveNaturalDegrees(B)) {  // not polynomials in x: gcd 1
    CasFreeTree(A);
    CasFreeTree(B);
    *s = CasIntZero();
    *t = CasIntZero();
    *k = CasIntZero();
    return CasIntOne();
  }
  CasNode* cA = CasTermsPrimitivePart(A);
  CasNode* cB = CasTermsPrimitivePart(B);
  CasNode *S = nullptr, *T = nullptr;
  CasNode* G = CasTermsExtendedGcd(A, B, &S, &T, k);
  CasNode* g = CasPolynomialFromTermsWithContent(G, CasCopyTree(x));
  S = CasPolynomialFromTermsWithContent(S, CasCopyTree(x));
  T = CasPolynomialFromTermsWithContent(T, CasCopyTree(x));
  CasNode* c = CasGcd(CasCopyTree(cA), CasCopyTree(cB));
  // Puts the contents back. With contents 4 and 6, c is 2 and cA and cB become 2 and 3. Then s =
  // 3·S and t = 2·T bring both products to the common scale 12, which is k's new factor 6 times
  // the 2 that goes into the gcd.
  if (!IsOne(c)) {
    cA = CasExactDivide(cA, CasCopyTree(c));
    cB = CasExactDivide(cB, CasCopyTree(c));
  }
  *k = CasMul(CasCopyTree(cA), CasMul(CasCopyTree(cB), *k));
  *s = CasMul(cB, S);
  *t = CasMul(cA, T);
  return CasMul(c, g);
}

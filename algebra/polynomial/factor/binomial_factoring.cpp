// Binomials a·x^n + b split as A^n − C^n = ∏ Φ_d(A, C) when a and b have
// exact n-th roots, and the exact roots of integers, powers and products.
#include "algebra/polynomial/factor/binomial_factoring.h"

#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/result_codes.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/result_word.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/exact/exact_numbers.h"
#include "algebra/polynomial/factor/cyclotomic.h"
#include "algebra/polynomial/terms/polynomial_terms.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// n of the fraction 1/n.
int16_t RootIndex(const CasNode* reciprocal) {
  if (reciprocal->opcode == kOpFraction) return BigIntToInt16(CasIntegerValue(CasCellItem(CasRestCells(reciprocal))));
  // A reciprocal that is no fraction is 1 itself, the value of 1/n for n = 1.
  return 1;
}

// The flag of a root that came out as r: 1 for an integer, n div q for a
// power with a fraction exponent p/q other than 1/n, else 0.
int16_t RootFlag(const CasNode* r, int16_t n, bool integerIsExact) {
  if (r->opcode == kOpInteger) return integerIsExact ? 1 : 0;
  if (r->opcode != kOpPower) return 0;
  const CasNode* exponent = CasCellItem(CasRestCells(r));
  if (exponent->opcode == kOpInteger) return 1;
  if (exponent->opcode != kOpFraction) return 0;
  const BigInt* p = CasIntegerValue(CasFirstArg(exponent));
  int16_t q = BigIntToInt16(CasIntegerValue(CasCellItem(CasRestCells(exponent))));
  // An exponent of exactly 1/n means nothing came out of the root, as with 2^(1/3) for n = 3, so
  // the flag is 0. If the root of 4 for n = 6 comes out as 2^(1/3), then q = 3 and the flag is 6
  // div 3 = 2: x^6 − 4 can still be split as a difference of squares.
  if (BigIntCompareInt16(p, 1) == 0 && q == n) return 0;
  return q != 0 ? static_cast<int16_t>(n / q) : 0;
}

// A copy of the denominator q of a power's fraction exponent (1 otherwise).
int16_t ExponentDenominator(const CasNode* r) {
  if (r->opcode != kOpPower) return 1;
  const CasNode* exponent = CasCellItem(CasRestCells(r));
  if (exponent->opcode != kOpFraction) return 1;
  return BigIntToInt16(CasIntegerValue(CasCellItem(CasRestCells(exponent))));
}

// A'^m − C'^m for A'^m = (A·x)^n and C'^m = C^n, C the root with flag γ.
CasNode* PowerDifference(CasNode* A, CasNode* C, int16_t gamma, int16_t n, const CasNode* x, bool negateC) {
  CasNode* u = CasMul(A, CasCopyTree(x));
  int16_t m = n;
  // A partial root is raised to q to clear its fraction exponent, and the base A·x must be raised
  // with it to keep the same difference. For x^6 − 4 with C = 2^(1/3) and γ = 2: q = 3, C becomes
  // 2, u becomes x^3 and m = 2, giving (x^3)^2 − 2^2.
  if (gamma > 1) {
    // C = base^(p/q): C' = C^q (the base when p = 1), A' = (A·x)^q, m = n / q.
    int16_t q = ExponentDenominator(C);
    m = gamma;
    C = CasPow(C, CasNewInteger(q));
    u = CasPow(u, CasNewInteger(q));
  }
  // The sign is applied after C has been raised to q. It turns the difference into a sum only for
  // odd m, which the caller checks before passing negateC.
  if (negateC) C = CasMul(CasIntMinusOne(), C);
  return CasFactorPowerDifference(m, u, C);
}

}  // namespace

CasNode* CasExactRootOfNumber(CasNode* integer, const CasNode* reciprocal, int16_t* flag) {
  // The evaluated power's shape tells whether the root is exact, so the flag is read from r and
  // not worked out from the integer.
  CasNode* r = CasPow(integer, CasCopyTree(reciprocal));
  *flag = RootFlag(r, RootIndex(reciprocal), true);
  return r;
}

// Divides the exponent by n inside the given node and derives the flag from the new exponent. With
// n = 3, y^6 becomes y^2 and the flag is 1; with n = 6, y^2 becomes y^(1/3) and the flag is 2. An
// exponent that does not come out as an integer or a fraction leaves the flag at 0.
CasNode* CasExactRootOfPower(CasNode* power, const CasNode* reciprocal, int16_t* flag) {
  CasArgCell* slot = CasRestCells(power);
  CasNode* exponent = CasMul(CasCellItem(slot), CasCopyTree(reciprocal));
  int16_t n = RootIndex(reciprocal);
  *flag = 0;
  if (exponent->opcode == kOpInteger) {
    *flag = 1;
  } else if (exponent->opcode == kOpFraction) {
    const BigInt* p = CasIntegerValue(CasFirstArg(exponent));
    int16_t q = BigIntToInt16(CasIntegerValue(CasCellItem(CasRestCells(exponent))));
    if (!(BigIntCompareInt16(p, 1) == 0 && q == n) && q != 0) *flag = static_cast<int16_t>(n / q);
  }
  slot->item = CasRefOf(exponent);
  // The exponent has just been replaced in place, so the node must lose its final mark before it
  // is evaluated again.
  power->flags = static_cast<uint8_t>(power->flags & ~kCasFinal);
  return CasEvalPower(power);
}

// Always consumes e. The returned tree is a usable root only if the flag is not 0, so callers test
// the flag as well as the result word, and free the tree when they reject it.
CasNode* CasExactRoot(CasNode* e, const CasNode* reciprocal, int16_t* flag) {
  CasDepthGuard guard;
  *flag = 0;
  if (e->opcode == kOpInteger) return CasExactRootOfNumber(e, reciprocal, flag);
  if (e->opcode == kOpPower) return CasExactRootOfPower(e, reciprocal, flag);
  if (e->opcode == kOpProduct) {
    CasNode* product = CasNewNode(kOpProduct, 0);
    CasArgCell* cells = CasArgsToCells(e);
    int16_t all = 1;
    while (cells != nullptr) {
      CasNode* factor = CasCellItem(cells);
      cells = CasFreeCell(cells);
      // Once one factor fails, the remaining ones are appended without taking their roots, and a
      // factor that gave a result word is dropped. With flag 0 the product is therefore neither
      // the root nor the original e.
      if (all == 1) {
        int16_t f = 0;
        CasNode* root = CasExactRoot(factor, reciprocal, &f);
        // Only flag 1 is accepted here: partial roots of different factors may need different
        // exponents q, and a single flag could not describe them.
        if (root->opcode == kOpResultWord || f != 1) {
          all = 0;
          if (root->opcode == kOpResultWord) {
            CasFreeTree(root);
            continue;
          }
        }
        CasAppendArg(product, root);
      } else {
        CasAppendArg(product, factor);
      }
    }
    *flag = all;
    return CasEvalProduct(product);
  }
  CasFreeTree(e);
  return CasNewResultWord(kCasResultNoClosedForm);
}

CasNode* CasFactorBinomial(CasNode* e, const CasNode* x, uint32_t* done) {
  *done = 0;
  // The terms are taken from a copy because e must go back untouched whenever the binomial does
  // not qualify.
  CasNode* terms = CasPolynomialTerms(CasCopyTree(e), x);
  if (terms->opcode != kOpList || terms->count != 2 || !CasTermsHaveNaturalDegrees(terms) ||
      CasTermsCompareDegree(terms, 2) == 2) {
    CasFreeTree(terms);
    return e;
  }
  int16_t n = CasTermsDegree(terms);
  CasNode* a = CasTermsLeadingCoefficient(terms);
  CasNode* b = CasPolyCoefficient(terms, 0);
  CasFreeTree(terms);
  bool negated = false;
  // A negative leading coefficient is moved out so that its root is taken of a positive number.
  // For 8 − x^3 this gives a = 1 and b = −8, hence x^3 − 8 = (x − 2)(x^2 + 2x + 4), and the −1 is
  // multiplied back in at the end.
  if (CasIsNumber(a) && CasIsNegativeNumber(a)) {
    a = CasMul(CasIntMinusOne(), a);
    b = CasMul(CasIntMinusOne(), b);
    negated = true;
  }
  // Two terms do not guarantee a constant term: x^5 − x has none, so b is 0 and e is returned as
  // it came.
  if (CasIsZero(b)) {
    CasFreeTree(a);
    CasFreeTree(b);
    return e;
  }
  CasNode* reciprocal = CasDiv(CasIntOne(), CasNewInteger(n));
  int16_t alpha = 0;
  CasNode* A = CasExactRoot(a, reciprocal, &alpha);
  CasNode* result = nullptr;
  // The leading coefficient needs a root with flag 1; a partial root is accepted only for the
  // constant.
  if (alpha == 1) {
    int16_t gamma = 0;
    // C^n has to equal −b, because a·x^n + b = (A·x)^n − C^n. For 8x^3 − 27: A = 2, C = 3, and the
    // factors are 2x − 3 and 4x^2 + 6x + 9.
    CasNode* C = CasExactRoot(CasMul(CasIntMinusOne(), CasCopyTree(b)), reciprocal, &gamma);
    if (gamma != 0 && C->opcode != kOpResultWord) {
      result = PowerDifference(A, C, gamma, n, x, false);
      // PowerDifference has consumed A, and the null keeps the cleanup below from freeing it a
      // second time.
      A = nullptr;
    } else {
      CasFreeTree(C);
      if (n % 2 == 1) {
        // a·x^n + b = (A·x)^n − (−C)^n with C the n-th root of b (n odd).
        C = CasExactRoot(CasCopyTree(b), reciprocal, &gamma);
        // An odd power is needed to carry the minus sign through, since (−C)^m = −C^m only for odd
        // m. For x^3 + 8 this branch takes C = 2 and factors x^3 − (−2)^3 into (x + 2)(x^2 − 2x +
        // 4).
        if (gamma != 0 && C->opcode != kOpResultWord && (gamma == 1 || gamma % 2 == 1)) {
          result = PowerDifference(A, C, gamma, n, x, true);
          A = nullptr;
        } else {
          CasFreeTree(C);
        }
      }
    }
  }
  if (A != nullptr) CasFreeTree(A);
  CasFreeTree(b);
  CasFreeTree(reciprocal);
  if (result == nullptr) return e;
  CasFreeTree(e);
  *done = 1;
  if (negated) result = CasExpandProduct(CasIntMinusOne(), result);
  return result;
}

CasNode* CasFactorTermListBinomials(CasNode* list, CasNode* x) {
  if (list->count == 0) {
    CasFreeTree(list);
    CasFreeTree(x);
    return CasIntZero();
  }
  CasArgCell* cells = CasArgsToCells(list);
  CasNode* product = nullptr;
  bool first = true;
  while (cells != nullptr) {
    CasNode* terms = CasCellItem(cells);
    cells = CasFreeCell(cells);
    CasNode* factor = CasPolynomialFromTerms(terms, CasCopyTree(x));
    // The first polynomial goes into the product as rebuilt, and a result word is multiplied in
    // without being searched for a binomial.
    if (!first && factor->opcode != kOpResultWord) {
      uint32_t done = 0;
      factor = CasFactorBinomial(factor, x, &done);
    }
    product = first ? factor : CasMulSimplifyingOnes(product, factor);
    first = false;
  }
  CasFreeTree(x);
  return product;
}

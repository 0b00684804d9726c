// Homogeneous cyclotomic polynomials: a prime power by its geometric sum,
// two primes by one exact division, three or more by the Möbius product;
// the radical's polynomial is then made homogeneous in u and v.
#include "algebra/polynomial/factor/cyclotomic.h"

#include <vector>

#include "algebra/core/powers/powers.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// The distinct prime factors of n in increasing order.
std::vector<int16_t> PrimeFactors(int16_t n) {
  BigInt* value = BigIntFromInt32(n);
  CasNode* list = CasFactorInteger(value);
  BigIntFree(value);
  std::vector<int16_t> primes;
  if (list->count != 0) {
    const CasNode* pair = CasFirstArg(list);
    const CasArgCell* cell = CasRestCells(list);
    // A list keeps its first item apart from the cells of the rest, so the end test sits in the
    // middle of the loop. Only the prime of each pair is used; its exponent is ignored.
    for (;;) {
      primes.push_back(BigIntToInt16(CasIntegerValue(CasFirstArg(pair))));
      if (cell == nullptr) break;
      pair = CasCellItem(cell);
      cell = CasCellNext(cell);
    }
  }
  CasFreeTree(list);
  return primes;
}

// x^d − 1 as a term list.
CasNode* XdMinusOne(int16_t d) {
  CasNode* list = CasNewNode(kOpList, 0);
  CasIntTermsSetCoefficient(list, d, BigIntFromByte(1));
  CasIntTermsSetCoefficient(list, 0, BigIntFromInt32(-1));
  return list;
}

// The sum of coefficient·u^degree over the list (consumed); u only read.
CasNode* RebuildIn(CasNode* list, const CasNode* u) {
  CasNode* sum = CasIntZero();
  if (list->count != 0) {
    const CasNode* pair = CasFirstArg(list);
    const CasArgCell* cell = CasRestCells(list);
    for (;;) {
      CasNode* degree = CasCopyTree(CasFirstArg(pair));
      CasNode* c = CasCopyTree(CasCellItem(CasRestCells(pair)));
      // The coefficients may already hold powers of v at this point, so the sum is built with the
      // general tree arithmetic and not with the integer term lists.
      sum = CasAdd(sum, CasMul(c, CasPow(CasCopyTree(u), degree)));
      if (cell == nullptr) break;
      pair = CasCellItem(cell);
      cell = CasCellNext(cell);
    }
  }
  CasFreeTree(list);
  return sum;
}

}  // namespace

CasNode* CasTermsTimesXdMinusOne(const CasNode* list, CasNode* d) {
  int16_t degree = BigIntToInt16(CasIntegerValue(d));
  CasFreeTree(d);
  // The multiplication consumes its operands, hence the copy of a list that the caller keeps.
  return CasIntTermsMultiply(CasCopyTree(list), XdMinusOne(degree));
}

// Changes the list in place, substituting u^q and filling each term up to the full degree with
// powers of v. For Φ_6 = u^2 − u + 1 and q = 2, the degrees 2, 1, 0 become 4, 2, 0 and the
// coefficients 1, −v^2, v^4, which is Φ_12(u, v) = u^4 − u^2·v^2 + v^4.
CasNode* CasHomogenize(CasNode* list, const CasNode* v, CasNode* q) {
  int32_t step = BigIntToInt16(CasIntegerValue(q));
  CasFreeTree(q);
  if (list->count == 0) return list;
  // The top degree must be read before the loop, which overwrites the degrees; top and d are both
  // degrees from before the scaling by q.
  int32_t top = CasTermsDegree(list);
  CasNode* pair = CasFirstArg(list);
  CasArgCell* cell = CasRestCells(list);
  for (;;) {
    CasNode* degree = CasFirstArg(pair);
    int32_t d = BigIntToInt16(CasIntegerValue(degree));
    if (step != 1) {
      BigIntFree(CasIntegerValue(degree));
      degree->first = CasRefOf(BigIntFromInt32(d * step));
    }
    // The leading term already has full degree and gets no power of v.
    if (d != top) {
      CasArgCell* slot = CasRestCells(pair);
      CasNode* c = CasCellItem(slot);
      slot->item = CasRefOf(CasMul(c, CasPow(CasCopyTree(v), CasNewIntegerFromInt32(step * (top - d)))));
    }
    if (cell == nullptr) break;
    pair = CasCellItem(cell);
    cell = CasCellNext(cell);
  }
  return list;
}

CasNode* CasCyclotomicHomogeneous(int16_t n, const CasNode* u, const CasNode* v) {
  if (n <= 1) return CasSub(CasCopyTree(u), CasCopyTree(v));
  std::vector<int16_t> primes = PrimeFactors(n);
  // Φ_n(u) equals Φ_r(u^q) for the radical r, the product of the distinct primes, and q = n / r.
  // So n = 12 needs only the polynomial for r = 6, with q = 2.
  int32_t radical = 1;
  for (int16_t p : primes) radical *= p;
  int16_t q = static_cast<int16_t>(n / radical);
  if (primes.size() == 1) {
    int16_t p = primes[0];
    CasNode* sum = CasIntZero();
    for (int16_t i = 0; i < p; ++i) {
      // For n = 9 (p = 3, q = 3) the terms are u^6, u^3·v^3 and v^6; for n = 8 (p = 2, q = 4) they
      // are u^4 and v^4.
      CasNode* term = CasMul(CasPow(CasCopyTree(u), CasNewIntegerFromInt32((p - 1 - i) * q)),
                             CasPow(CasCopyTree(v), CasNewIntegerFromInt32(i * q)));
      sum = CasAdd(sum, term);
    }
    return sum;
  }
  CasNode* terms = nullptr;
  if (primes.size() == 2) {
    // Φ_r(u) = (u^r − 1)(u − 1) / ((u^p₁ − 1)(u^p₂ − 1)).
    CasNode* numerator = CasIntTermsMultiply(XdMinusOne(static_cast<int16_t>(radical)), XdMinusOne(1));
    CasNode* denominator = CasIntTermsMultiply(XdMinusOne(primes[0]), XdMinusOne(primes[1]));
    terms = CasTermsExactQuotient(numerator, denominator);
  } else {
    // Möbius: Φ_r(u) = ∏_{d | r} (u^d − 1)^μ(r/d), the factors with μ = +1
    // multiplied first, then those with μ = −1 divided out.
    size_t k = primes.size();
    terms = CasIntTermsOne();
    // Multiplying everything in the first pass keeps each later division exact. An int16_t n has
    // at most six distinct primes (2·3·5·7·11·13 = 30030), so there are at most 64 subsets per
    // pass.
    for (int pass = 0; pass < 2; ++pass) {
      for (uint32_t mask = 0; mask < (1u << k); ++mask) {
        CasBreakCheck();
        int32_t d = 1;
        size_t left = 0;
        for (size_t i = 0; i < k; ++i) {
          if (mask & (1u << i)) d *= primes[i];
          else ++left;
        }
        // The sign depends on the number of primes missing from d. For r = 30, d = 30, 2, 3 and 5
        // are multiplied, while 15, 10, 6 and 1 are divided out, leaving degree 40 − 32 = 8.
        bool plus = (left % 2) == 0;
        if (pass == 0 && plus) {
          CasNode* next = CasTermsTimesXdMinusOne(terms, CasNewIntegerFromInt32(d));
          CasFreeTree(terms);
          terms = next;
        } else if (pass == 1 && !plus) {
          terms = CasTermsExactQuotient(terms, XdMinusOne(static_cast<int16_t>(d)));
        }
      }
    }
  }
  // Homogenizing comes last because it puts powers of v into the coefficients, while the products
  // and quotients above work on integer ones.
  return RebuildIn(CasHomogenize(terms, v, CasNewInteger(q)), u);
}

CasNode* CasFactorPowerDifference(int16_t n, CasNode* u, CasNode* v) {
  if (n <= 1) return CasSub(u, v);
  CasNode* product = CasNewNode(kOpProduct, 0);
  CasAppendArg(product, CasCyclotomicHomogeneous(n, u, v));
  // Φ_n is already in the product, and a proper divisor is at most n/2, so this bound reaches all
  // the others without meeting n again. For n = 6 the factors are Φ_6, then Φ_1, Φ_2 and Φ_3: u^2
  // − u·v + v^2, u − v, u + v and u^2 + u·v + v^2.
  for (int16_t i = 1; i <= (n + 1) / 2; ++i)
    if (n % i == 0) CasAppendArg(product, CasCyclotomicHomogeneous(i, u, v));
  CasFreeTree(u);
  CasFreeTree(v);
  return CasEvalProduct(product);
}

// Dense working forms of integer term lists and the residue arithmetic of
// the modular division, monic form and gcd for primes below 32768.
#include "algebra/polynomial/factor/modular/int_terms_dense.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/modular/modular_arithmetic.h"

namespace {

// The degree and coefficient nodes of a pair; raises 15 unless both are
// integer nodes.
void ReadPair(const CasNode* pair, const CasNode** degree, const CasNode** coefficient) {
  if (pair == nullptr || pair->opcode != kOpList || pair->count != 2) CasRaiseError(kCasErrOverflow);
  *degree = CasFirstArg(pair);
  *coefficient = CasCellItem(CasRestCells(pair));
  if ((*degree)->opcode != kOpInteger || (*coefficient)->opcode != kOpInteger) CasRaiseError(kCasErrOverflow);
}

// Walks the pairs of a term list, calling visit(degree, coefficient) with a
// 16-bit degree (0..32767; 4 raised beyond, 15 for a negative degree).
template <class Visit>
void ForEachPair(const CasNode* list, Visit&& visit) {
  // A null pointer or a node that is not a list raises an error here, whereas an empty list is
  // valid and stands for zero.
  if (list == nullptr || list->opcode != kOpList) CasRaiseError(kCasErrOverflow);
  if (list->count == 0) return;
  const CasNode* pair = CasFirstArg(list);
  const CasArgCell* cell = CasRestCells(list);
  for (;;) {
    const CasNode* degree = nullptr;
    const CasNode* coefficient = nullptr;
    ReadPair(pair, &degree, &coefficient);
    int16_t d = BigIntToInt16(CasIntegerValue(degree));
    // The visitors turn the degree into a size_t index, where a negative value would wrap to a
    // huge one, so it has to be stopped before the visit.
    if (d < 0) CasRaiseError(kCasErrOverflow);
    visit(d, CasIntegerValue(coefficient));
    if (cell == nullptr) break;
    pair = CasCellItem(cell);
    cell = CasCellNext(cell);
  }
}

}  // namespace

CasBigPoly CasBigPolyFromTerms(const CasNode* list) {
  CasBigPoly poly;
  ForEachPair(list, [&](int16_t d, const BigInt* c) {
    // With descending degrees the first pair sets the full size and later ones only fill slots.
    // The new slots are null, which already means zero.
    if (poly.size() <= static_cast<size_t>(d)) poly.resize(static_cast<size_t>(d) + 1, nullptr);
    // If a degree occurs twice the later pair wins, and the copy made for the earlier one is
    // freed.
    if (poly[static_cast<size_t>(d)] != nullptr) BigIntFree(poly[static_cast<size_t>(d)]);
    poly[static_cast<size_t>(d)] = BigIntCopy(c);
  });
  CasBigPolyTrim(poly);
  return poly;
}

CasNode* CasBigPolyToTerms(CasBigPoly& poly) {
  CasNode* list = CasNewNode(kOpList, 0);
  // Walking down from the top yields the descending order that the term-list searches rely on. The
  // array {2, null, 5} becomes [[2, 5], [0, 2]].
  for (size_t i = poly.size(); i-- > 0;) {
    BigInt* c = poly[i];
    // The number now belongs to the new node or is freed just below, so the slot must not keep
    // pointing at it.
    poly[i] = nullptr;
    if (c == nullptr) continue;
    if (BigIntIsZero(c)) {
      BigIntFree(c);
      continue;
    }
    CasNode* pair = CasNewNode(kOpList, 0);
    CasAppendArg(pair, CasNewIntegerFromInt32(static_cast<int32_t>(i)));
    CasAppendArg(pair, CasNewIntegerNode(c));
    CasAppendArg(list, pair);
  }
  poly.clear();
  return list;
}

void CasBigPolyFree(CasBigPoly& poly) {
  for (BigInt* c : poly)
    if (c != nullptr) BigIntFree(c);
  poly.clear();
}

void CasBigPolyTrim(CasBigPoly& poly) {
  // Only the top is shortened. Zeros further down have to stay, because an entry's index is its
  // degree.
  while (!poly.empty() && (poly.back() == nullptr || BigIntIsZero(poly.back()))) {
    if (poly.back() != nullptr) BigIntFree(poly.back());
    poly.pop_back();
  }
}

int16_t CasSmallModulus(const BigInt* p) {
  // The magnitude comparisons ignore the sign, hence the separate test for negative values. 2 and
  // 32767 are accepted, while 1, 0 and 32768 answer 0, which sends callers to the big-integer
  // path. Whether p is prime is not tested.
  if (BigIntIsNegative(p) || BigIntCompareMagnitudeU16(p, 32767) == 1 || BigIntCompareMagnitudeU8(p, 1) != 1) return 0;
  return BigIntToInt16(p);
}

int16_t CasResidueOf(const BigInt* value, int16_t p) {
  // The remainder is below p and so fits in 16 bits, however large value is.
  BigInt* r = BigIntMod(BigIntCopy(value), BigIntFromInt32(p));
  const int16_t residue = BigIntToInt16(r);
  BigIntFree(r);
  return residue;
}

CasResiduePoly CasResiduesFromTerms(const CasNode* list, int16_t p) {
  CasResiduePoly poly;
  ForEachPair(list, [&](int16_t d, const BigInt* c) {
    if (poly.size() <= static_cast<size_t>(d)) poly.resize(static_cast<size_t>(d) + 1, 0);
    poly[static_cast<size_t>(d)] = CasResidueOf(c, p);
  });
  // A leading coefficient divisible by p becomes 0, so the array may end below the list's degree:
  // 5x^2 + x modulo 5 keeps only two entries.
  CasResiduesTrim(poly);
  return poly;
}

CasNode* CasResiduesToTerms(const CasResiduePoly& poly) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (size_t i = poly.size(); i-- > 0;) {
    if (poly[i] == 0) continue;
    CasNode* pair = CasNewNode(kOpList, 0);
    CasAppendArg(pair, CasNewIntegerFromInt32(static_cast<int32_t>(i)));
    CasAppendArg(pair, CasNewIntegerFromInt32(poly[i]));
    CasAppendArg(list, pair);
  }
  return list;
}

void CasResiduesTrim(CasResiduePoly& poly) {
  while (!poly.empty() && poly.back() == 0) poly.pop_back();
}

CasResiduePoly CasResiduesMultiply(const CasResiduePoly& a, const CasResiduePoly& b, int16_t p) {
  CasResiduePoly product;
  if (a.empty() || b.empty()) return product;
  product.assign(a.size() + b.size() - 1, 0);
  // Each addition is reduced at once, so entries stay in 0..p−1 and the result needs no later
  // reduction. Modulo 5, (3x + 2)·(4x + 1) gives 2 at x^0, 3 + 3 = 6, so 1, at x^1, and 12, so 2,
  // at x^2.
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == 0) continue;
    for (size_t j = 0; j < b.size(); ++j)
      product[i + j] = ModAdd16(product[i + j], ModMul16(a[i], b[j], p), p);
  }
  CasResiduesTrim(product);
  return product;
}

CasResiduePoly CasResiduesDivide(CasResiduePoly& a, const CasResiduePoly& b, int16_t p) {
  CasResiduesTrim(a);
  int32_t m = CasResiduesDegree(a);
  int32_t n = CasResiduesDegree(b);
  CasResiduePoly q;
  // An empty divisor has degree −1 and is caught here too: the quotient is then empty and a stays
  // as it is.
  if (n < 0 || m < n) return q;
  int16_t inverse = ModInverse16(b[static_cast<size_t>(n)], p);
  q.assign(static_cast<size_t>(m - n + 1), 0);
  // Modulo 7, divide x^2 + 3x + 5 by 2x + 1, where the inverse of 2 is 4. For k = 1, qk = 4 and
  // a[1] = 3 − 4 = 6. For k = 0, qk = 6·4 = 3 and a[0] = 5 − 3 = 2. The quotient is 4x + 3 and the
  // remainder 2.
  for (int32_t k = m - n; k >= 0; --k) {
    int16_t qk = ModMul16(a[static_cast<size_t>(n + k)], inverse, p);
    q[static_cast<size_t>(k)] = qk;
    if (qk == 0) continue;
    // The loop starts below the entry that qk cancels. That entry is not read again and keeps its
    // old value until the resize after the loop cuts it off.
    for (int32_t j = n + k - 1; j >= k; --j)
      a[static_cast<size_t>(j)] = ModSub16(a[static_cast<size_t>(j)], ModMul16(qk, b[static_cast<size_t>(j - k)], p), p);
  }
  a.resize(static_cast<size_t>(n));
  CasResiduesTrim(a);
  CasResiduesTrim(q);
  return q;
}

void CasResiduesMonic(CasResiduePoly& poly, int16_t p) {
  CasResiduesTrim(poly);
  // Leaving on an empty array also keeps zero from being passed to the inversion.
  if (poly.empty() || poly.back() == 1) return;
  int16_t inverse = ModInverse16(poly.back(), p);
  for (int16_t& c : poly) c = ModMul16(c, inverse, p);
}

CasResiduePoly CasResiduesGcd(CasResiduePoly a, CasResiduePoly b, int16_t p) {
  CasResiduesTrim(a);
  CasResiduesTrim(b);
  if (CasResiduesDegree(a) < CasResiduesDegree(b)) a.swap(b);
  while (!b.empty()) {
    // One entry in a trimmed array is a non-zero constant, which divides everything over a field,
    // so the gcd is 1 and the last division can be skipped.
    if (b.size() == 1) return CasResiduePoly{1};
    // Only the remainder left in a matters, and the quotient is dropped. After the swap the old
    // divisor is in a and the remainder, of smaller degree, in b, so the loop must end.
    CasResiduesDivide(a, b, p);
    a.swap(b);
  }
  // The remainders are not normalised on the way, so the leading residue is made 1 only here. Two
  // zero inputs pass through as the empty array.
  CasResiduesMonic(a, p);
  return a;
}

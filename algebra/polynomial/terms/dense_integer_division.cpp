/*
 * Divides polynomials with big integer coefficients held in dense arrays indexed by degree, where
 * a null entry stands for zero. The term list entry points check both lists, turn them into
 * arrays, divide in place on the dividend's array and build new lists from what is left.
 * Pseudo-division scales by the divisor's leading coefficient so that no division of integers is
 * needed, while the exact quotient divides by it at each step. The loops stop at the first special
 * integer, and the arrays are freed on success and failure alike.
 */
#include "algebra/polynomial/terms/dense_integer_division.h"

#include <cstdint>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"

bool CasIsSmallIntegerTermList(const CasNode* list) {
  // The degree bound keeps the dense array at 32768 entries or fewer. The sign has a test of its
  // own because the comparison with 32767 looks only at the magnitude.
  if (list == nullptr || list->opcode != kOpList) return false;
  for (uint32_t i = 0; i < list->count; ++i) {
    const CasNode* pair = CasGetArg(const_cast<CasNode*>(list), i);
    if (pair->opcode != kOpList || pair->count != 2) return false;
    const CasNode* degree = CasGetArg(const_cast<CasNode*>(pair), 0);
    const CasNode* c = CasGetArg(const_cast<CasNode*>(pair), 1);
    if (degree->opcode != kOpInteger || c->opcode != kOpInteger) return false;
    const BigInt* d = CasIntegerValue(degree);
    if (BigIntIsNegative(d) || BigIntCompareMagnitudeU16(d, 32767) == 1 || BigIntIsSpecial(CasIntegerValue(c)))
      return false;
  }
  return true;
}

namespace {

// The big integer operations consume their operands, so a coefficient that stays in an array must
// be passed as a copy.
BigInt* Copy(const BigInt* v) { return v == nullptr ? BigIntFromByte(0) : BigIntCopy(v); }

// x·y − u·v, consumed copies taken here; null entries are 0.
BigInt* Eliminate(const BigInt* x, const BigInt* y, const BigInt* u, const BigInt* v) {
  return BigIntSubtract(BigIntMultiply(Copy(x), Copy(y)), BigIntMultiply(Copy(u), Copy(v)));
}

bool IsZero(const BigInt* v) { return v == nullptr || BigIntIsZero(v); }

// Frees the entry it replaces, so value must be fully computed first and no pointer to the old
// entry may be used afterwards.
void Put(CasBigPoly& poly, size_t j, BigInt* value) {
  if (poly[j] != nullptr) BigIntFree(poly[j]);
  poly[j] = value;
}

uint32_t Width(const BigInt* v) { return v == nullptr ? 0 : v->length; }

void Widen(uint32_t* widest, const BigInt* v) {
  if (widest != nullptr && Width(v) > *widest) *widest = Width(v);
}

// The division on term lists: on arrays, then back to lists.
bool PseudoDivide(const CasNode* a, const CasNode* b, CasNode** quotient, CasNode** remainder,
                  CasNode** multiplier) {
  if (!CasIsSmallIntegerTermList(a) || !CasIsSmallIntegerTermList(b)) return false;
  CasBigPoly pa = CasBigPolyFromTerms(a);
  CasBigPoly pb = CasBigPolyFromTerms(b);
  CasBigPoly q;
  BigInt* l = nullptr;
  // On success pa itself has become the remainder. l is filled only when a quotient is asked for.
  const bool ok = CasBigPolyPseudoDivide(pa, pb, quotient != nullptr ? &q : nullptr, &l, nullptr);
  if (ok) {
    *remainder = CasBigPolyToTerms(pa);
    if (quotient != nullptr) {
      *quotient = CasBigPolyToTerms(q);
      *multiplier = CasNewIntegerNode(l);
      l = nullptr;
    }
  }
  // Reached with l still set only if the integer was not handed to the multiplier's node.
  if (l != nullptr) BigIntFree(l);
  CasBigPolyFree(q);
  CasBigPolyFree(pa);
  CasBigPolyFree(pb);
  return ok;
}

}  // namespace

// The pseudo-division's steps: for k from deg a − deg b down, every lower
// coefficient a[j] becomes l·a[j] − t·b[j−k], t the coefficient of degree
// deg b + k. The quotient (t·l^k at k) and the multiplier l^(k + 1) are
// formed only when asked for.
bool CasBigPolyPseudoDivide(CasBigPoly& pa, const CasBigPoly& pb, CasBigPoly* quotient, BigInt** multiplier,
                            uint32_t* widest) {
  const int32_t m = CasBigPolyDegree(pa);
  const int32_t n = CasBigPolyDegree(pb);
  bool ok = n >= 1 && m >= n;
  const BigInt* l = ok ? pb[static_cast<size_t>(n)] : nullptr;
  const bool monic = ok && BigIntCompareInt16(l, 1) == 0;
  for (const BigInt* v : pa) Widen(widest, v);
  for (const BigInt* v : pb) Widen(widest, v);
  // l^0 … l^(m − n + 1): the quotient's scales and the multiplier.
  CasBigPoly powers;
  // The list ends up with m − n + 2 powers. The quotient uses those up to l^(m − n), and the last
  // one is the multiplier.
  if (ok && quotient != nullptr) {
    powers.push_back(BigIntFromByte(1));
    for (int32_t k = 1; ok && k <= m - n + 1; ++k) {
      powers.push_back(BigIntMultiply(BigIntCopy(powers.back()), BigIntCopy(l)));
      ok = !BigIntIsSpecial(powers.back());
      Widen(widest, powers.back());
    }
  }
  CasBigPoly unused;
  CasBigPoly& q = quotient != nullptr ? *quotient : unused;
  if (ok && quotient != nullptr) q.assign(static_cast<size_t>(m - n + 1), nullptr);
  // Dividing x^2 by 2x + 1 starts with powers 1, 2, 4. At k = 1, t = 1 gives the quotient
  // coefficient 2 and the array becomes 0 − x; at k = 0, t = −1 gives −1 and leaves 1. So 4·x^2 =
  // (2x − 1)(2x + 1) + 1.
  for (int32_t k = m - n; ok && k >= 0; --k) {
    CasBreakCheck();
    // t points into pa and stays valid through the inner loop, which replaces only entries below n
    // + k.
    const BigInt* t = pa[static_cast<size_t>(n + k)];
    if (quotient != nullptr) {
      BigInt* qk = BigIntMultiply(Copy(t), BigIntCopy(powers[static_cast<size_t>(k)]));
      ok = !BigIntIsSpecial(qk);
      Widen(widest, qk);
      Put(q, static_cast<size_t>(k), qk);
    }
    // With l = 1 only the degrees that b reaches change; else every lower
    // coefficient is multiplied by l.
    const int32_t low = monic ? k : 0;
    for (int32_t j = n + k - 1; ok && j >= low; --j) {
      const auto jj = static_cast<size_t>(j);
      const BigInt* bjk = j >= k ? pb[static_cast<size_t>(j - k)] : nullptr;
      // With both values zero the update gives zero whatever b holds, so sparse input costs
      // little.
      if (IsZero(t) && IsZero(pa[jj])) continue;
      BigInt* r = Eliminate(l, pa[jj], t, bjk);
      ok = !BigIntIsSpecial(r);
      Widen(widest, r);
      Put(pa, jj, r);
    }
  }
  if (ok) {
    // The loop leaves the eliminated leading coefficients in place, since each was read as t. They
    // must be cleared before pa is a remainder of degree below n.
    for (size_t j = static_cast<size_t>(n); j < pa.size(); ++j) Put(pa, j, nullptr);
    CasBigPolyTrim(pa);
    if (quotient != nullptr) {
      CasBigPolyTrim(q);
      *multiplier = BigIntCopy(powers.back());
    }
  }
  if (quotient != nullptr) CasBigPolyFree(powers);
  return ok;
}


bool CasIntTermsPseudoRemainderDense(const CasNode* a, const CasNode* b, CasNode** result) {
  return PseudoDivide(a, b, nullptr, result, nullptr);
}

bool CasIntTermsPseudoDivideDense(const CasNode* a, const CasNode* b, CasNode** quotient, CasNode** remainder,
                                  CasNode** multiplier) {
  return PseudoDivide(a, b, quotient, remainder, multiplier);
}

// The caller must know that b divides a. A non-integer quotient coefficient is detected, but
// coefficients of a below degree n are never brought up to date or tested.
bool CasIntTermsExactQuotientDense(const CasNode* a, const CasNode* b, CasNode** result) {
  if (!CasIsSmallIntegerTermList(a) || !CasIsSmallIntegerTermList(b)) return false;
  CasBigPoly pa = CasBigPolyFromTerms(a);
  CasBigPoly pb = CasBigPolyFromTerms(b);
  const int32_t m = CasBigPolyDegree(pa);
  const int32_t n = CasBigPolyDegree(pb);
  bool ok = n >= 1 && m >= n;
  // The size is computed only when ok holds, because m − n + 1 could otherwise be negative.
  CasBigPoly q(ok ? static_cast<size_t>(m - n + 1) : 0, nullptr);
  const BigInt* l = ok ? pb[static_cast<size_t>(n)] : nullptr;
  for (int32_t k = m - n; ok && k >= 0; --k) {
    CasBreakCheck();
    BigInt* rest = nullptr;
    BigInt* qk = BigIntDivMod(Copy(pa[static_cast<size_t>(n + k)]), BigIntCopy(l), &rest);
    ok = !BigIntIsSpecial(qk) && rest != nullptr && BigIntIsZero(rest);
    if (rest != nullptr) BigIntFree(rest);
    // q owns qk from here, even after a failed division, so the cleanup frees it. The inner loop
    // may still read it because this entry is not replaced again.
    Put(q, static_cast<size_t>(k), qk);
    // Later steps read only entries of degree n and above, so the updates that would form the
    // remainder are left out.
    const int32_t low = k > n ? k : n;
    for (int32_t j = n + k - 1; ok && j >= low; --j) {
      const auto jj = static_cast<size_t>(j);
      const BigInt* bjk = pb[static_cast<size_t>(j - k)];
      if (IsZero(qk) || IsZero(bjk)) continue;
      BigInt* r = BigIntSubtract(Copy(pa[jj]), BigIntMultiply(BigIntCopy(qk), BigIntCopy(bjk)));
      ok = !BigIntIsSpecial(r);
      Put(pa, jj, r);
    }
  }
  if (ok) {
    CasBigPolyTrim(q);
    *result = CasBigPolyToTerms(q);
  }
  CasBigPolyFree(q);
  CasBigPolyFree(pa);
  CasBigPolyFree(pb);
  return ok;
}

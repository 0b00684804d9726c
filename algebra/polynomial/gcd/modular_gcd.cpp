#include "algebra/polynomial/gcd/modular_gcd.h"

#include <cstdint>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/integers/integer_factors.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"
#include "algebra/polynomial/terms/dense_integer_division.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "algebra/polynomial/terms/term_lists.h"

namespace {

// The joined modulus stays below this length, so that the candidate and
// its check by division keep within the big integer.
constexpr uint32_t kModulusBytes = 120;

// The primes tried, from the top of the prime table down (32749 first).
constexpr uint32_t kPrimesTried = 400;

int16_t TopPrime(uint32_t i) { return static_cast<int16_t>(CasPrimeAt(kCasPrimeCount - 1 - i)); }

// Whether p keeps both degrees (divides neither leading coefficient).
bool KeepsDegrees(const CasResiduePoly& ra, const CasResiduePoly& rb, int32_t da, int32_t db) {
  return CasResiduesDegree(ra) == da && CasResiduesDegree(rb) == db;
}

// h (residues of a monic gcd times gamma, modulo p) joined to the values
// held modulo m: each entry becomes the value modulo m·p in (−m·p/2, m·p/2].
void Join(CasBigPoly& held, const BigInt* m, const CasResiduePoly& h, int16_t p) {
  const int16_t mInverse = ModInverse16(CasResidueOf(m, p), p);
  BigInt* mp = BigIntMultiply(BigIntCopy(m), BigIntFromInt32(p));
  for (size_t i = 0; i < held.size(); ++i) {
    const int16_t now = CasResidueOf(held[i], p);
    const int16_t t = ModMul16(ModSub16(h[i], now, p), mInverse, p);
    BigInt* joined = BigIntAdd(held[i], BigIntMultiply(BigIntCopy(m), BigIntFromInt32(t)));
    held[i] = BigIntModSymmetric(BigIntMod(joined, BigIntCopy(mp)), BigIntCopy(mp));
  }
  BigIntFree(mp);
}

bool SameValues(const CasBigPoly& a, const CasBigPoly& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (BigIntCompare(a[i], b[i]) != 0) return false;
  return true;
}

CasBigPoly CopyOf(const CasBigPoly& a) {
  CasBigPoly c;
  for (const BigInt* v : a) c.push_back(v == nullptr ? nullptr : BigIntCopy(v));
  return c;
}

// The primitive part with a positive leading coefficient, as a term list.
CasNode* PrimitiveTerms(const CasBigPoly& values) {
  BigInt* content = BigIntFromByte(0);
  for (const BigInt* v : values)
    if (v != nullptr) content = BigIntGcd(content, BigIntAbs(BigIntCopy(v)));
  if (BigIntIsNegative(values.back())) content = BigIntNegate(content);
  CasBigPoly primitive;
  for (const BigInt* v : values) {
    BigInt* rest = nullptr;
    primitive.push_back(v == nullptr ? nullptr : BigIntDivMod(BigIntCopy(v), BigIntCopy(content), &rest));
    if (rest != nullptr) BigIntFree(rest);
  }
  BigIntFree(content);
  CasBigPolyTrim(primitive);
  return CasBigPolyToTerms(primitive);
}

// Whether the primitive divisor divides the dividend over the integers: a
// zero pseudo-remainder says so over the rationals, and Gauss's lemma
// carries it to the integers.
bool Divides(const CasNode* divisor, const CasNode* dividend) {
  CasNode* remainder = nullptr;
  if (CasTermsDegree(dividend) < CasTermsDegree(divisor) ||
      !CasIntTermsPseudoRemainderDense(dividend, divisor, &remainder))
    return false;
  const bool zero = remainder->count == 0;
  CasFreeTree(remainder);
  return zero;
}

}  // namespace

bool CasIntTermsProvedCoprime(const CasNode* a, const CasNode* b) {
  if (!CasIsSmallIntegerTermList(a) || !CasIsSmallIntegerTermList(b)) return false;
  const int32_t da = CasTermsDegree(a);
  const int32_t db = CasTermsDegree(b);
  if (da < 1 || db < 1) return false;
  for (uint32_t i = 0; i < 2; ++i) {
    const int16_t p = TopPrime(i);
    const CasResiduePoly ra = CasResiduesFromTerms(a, p);
    const CasResiduePoly rb = CasResiduesFromTerms(b, p);
    if (KeepsDegrees(ra, rb, da, db) && CasResiduesDegree(CasResiduesGcd(ra, rb, p)) == 0) return true;
  }
  return false;
}

CasNode* CasIntTermsModularGcd(const CasNode* a, const CasNode* b) {
  if (!CasIsSmallIntegerTermList(a) || !CasIsSmallIntegerTermList(b)) return nullptr;
  const int32_t da = CasTermsDegree(a);
  const int32_t db = CasTermsDegree(b);
  if (da < 1 || db < 1) return nullptr;
  CasNode* la = CasTermsLeadingCoefficient(a);
  CasNode* lb = CasTermsLeadingCoefficient(b);
  // The gcd's leading coefficient divides gamma: the joined values are
  // those of gamma times the monic gcd, whose primitive part is the gcd.
  BigInt* gamma = BigIntGcd(BigIntAbs(BigIntCopy(CasIntegerValue(la))), BigIntAbs(BigIntCopy(CasIntegerValue(lb))));
  CasFreeTree(la);
  CasFreeTree(lb);
  CasBigPoly held;
  CasBigPoly before;
  BigInt* m = nullptr;
  int32_t degree = (da < db ? da : db) + 1;
  CasNode* found = nullptr;
  for (uint32_t i = 0; i < kPrimesTried; ++i) {
    CasBreakCheck();
    const int16_t p = TopPrime(i);
    const CasResiduePoly ra = CasResiduesFromTerms(a, p);
    const CasResiduePoly rb = CasResiduesFromTerms(b, p);
    if (!KeepsDegrees(ra, rb, da, db)) continue;
    CasResiduePoly g = CasResiduesGcd(ra, rb, p);
    const int32_t dg = CasResiduesDegree(g);
    if (dg == 0) {
      CasNode* one = CasNewNode(kOpList, 0);
      CasTermsSetCoefficient(one, 0, CasIntOne());
      found = one;
      break;
    }
    if (dg > degree) continue;  // p shares a factor the integers do not
    const int16_t scale = CasResidueOf(gamma, p);
    for (auto& c : g) c = ModMul16(c, scale, p);
    if (dg < degree) {
      // Every earlier prime kept a factor too many.
      degree = dg;
      CasBigPolyFree(held);
      CasBigPolyFree(before);
      if (m != nullptr) BigIntFree(m);
      for (int16_t c : g) held.push_back(BigIntModSymmetric(BigIntFromInt32(c), BigIntFromInt32(p)));
      m = BigIntFromInt32(p);
      continue;
    }
    Join(held, m, g, p);
    m = BigIntMultiply(m, BigIntFromInt32(p));
    if (BigIntIsSpecial(m) || m->length > kModulusBytes) break;
    // Once a prime leaves the joined values as they were, they are most
    // likely the gcd's: the division decides.
    if (SameValues(held, before)) {
      CasNode* candidate = PrimitiveTerms(held);
      if (Divides(candidate, a) && Divides(candidate, b)) {
        found = candidate;
        break;
      }
      CasFreeTree(candidate);
    }
    CasBigPolyFree(before);
    before = CopyOf(held);
  }
  CasBigPolyFree(held);
  CasBigPolyFree(before);
  if (m != nullptr) BigIntFree(m);
  BigIntFree(gamma);
  return found;
}

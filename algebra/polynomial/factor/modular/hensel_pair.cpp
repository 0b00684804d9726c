// Lifting a pair of modular factors with the leading coefficient of f
// imposed on both, until the error vanishes or the modulus passes 2·l·B,
// and the search over subsets of the modular factors.
#include "algebra/polynomial/factor/modular/hensel_pair.h"

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/error_trap.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/factor/modular/factor_subsets.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"
#include "algebra/polynomial/factor/modular/mod_term_lists.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

namespace {

CasNode* Symmetric(CasNode* list, const BigInt* m) {
  return CasIntTermsSymmetricMod(CasIntTermsReduceMod(list, BigIntCopy(m)), BigIntCopy(m));
}

// The residues (0..p-1) as a term list in the symmetric range, as Symmetric
// gives it.
CasNode* SymmetricResidues(const CasResiduePoly& residues, const BigInt* p) {
  return CasIntTermsSymmetricMod(CasResiduesToTerms(residues), BigIntCopy(p));
}

}  // namespace

CasNode* CasModMatchLeadingCoefficient(CasNode* g, const BigInt* l, const BigInt* m) {
  BigInt* inverse = BigIntInverseMod(CasIntTermsLeadingCoefficient(g), BigIntCopy(m));
  BigInt* factor = BigIntMod(BigIntMultiply(BigIntCopy(l), inverse), BigIntCopy(m));
  CasNode* scaled = CasTermsScaleMod(g, CasNewIntegerNode(factor), CasNewIntegerCopy(m));
  return CasIntTermsSymmetricMod(scaled, BigIntCopy(m));
}

int CasHenselLiftPair(const CasNode* f, CasNode* g0, CasNode* h0, const BigInt* bound, const BigInt* p, CasNode** G,
                      CasNode** H) {
  *G = nullptr;
  *H = nullptr;
  BigInt* l = CasIntTermsLeadingCoefficient(f);
  CasNode* F = nullptr;
  int code = CasGuard([&] { F = CasIntTermsScaleBig(CasCopyTree(f), l); });
  if (code != 0 && code != kCasErrOverflow) CasRaiseError(static_cast<int16_t>(code));
  if (code != 0) {  // l·f beyond the big integers: the pair is rejected, not lifted
    CasFreeTree(g0);
    CasFreeTree(h0);
    BigIntFree(l);
    return 0;
  }
  CasNode* g = CasModMatchLeadingCoefficient(g0, l, p);
  CasNode* h = CasModMatchLeadingCoefficient(h0, l, p);
  CasNode* s = nullptr;
  CasNode* t = nullptr;
  CasFreeTree(CasModTermsExtendedGcd(CasCopyTree(g), CasCopyTree(h), BigIntCopy(p), &s, &t));
  s = CasIntTermsSymmetricMod(s, BigIntCopy(p));
  t = CasIntTermsSymmetricMod(t, BigIntCopy(p));
  // Only s·c and t·c modulo p are needed: for a prime that fits 16 bits
  // they are formed over residues instead of over the big integers.
  const int16_t small = CasSmallModulus(p);
  const CasResiduePoly sr = small != 0 ? CasResiduesFromTerms(s, small) : CasResiduePoly{};
  const CasResiduePoly tr = small != 0 ? CasResiduesFromTerms(t, small) : CasResiduePoly{};
  CasNode* lifted = CasIntTermsSetLeadingCoefficient(CasCopyTree(g), BigIntCopy(l));
  CasNode* other = CasIntTermsSetLeadingCoefficient(CasCopyTree(h), BigIntCopy(l));
  CasNode* e = CasIntTermsSubtractProduct(CasCopyTree(F), CasCopyTree(lifted), CasCopyTree(other));
  BigInt* m = BigIntCopy(p);
  BigInt* limit = BigIntMultiply(BigIntDouble(BigIntAbs(BigIntCopy(l))), BigIntCopy(bound));
  while (e->count != 0 && BigIntCompare(m, limit) == 2) {
    CasBreakCheck();
    CasNode* c = CasIntTermsDivideBig(e, m);
    CasNode* a = nullptr;
    CasNode* b = nullptr;
    if (small != 0) {
      const CasResiduePoly cr = CasResiduesFromTerms(c, small);
      CasFreeTree(c);
      a = SymmetricResidues(CasResiduesMultiply(sr, cr, small), p);
      b = SymmetricResidues(CasResiduesMultiply(tr, cr, small), p);
    } else {
      a = Symmetric(CasIntTermsMultiply(CasCopyTree(s), CasCopyTree(c)), p);
      b = Symmetric(CasIntTermsMultiply(CasCopyTree(t), c), p);
    }
    CasNode* r = nullptr;
    CasNode* q = CasModTermsDivide(a, CasCopyTree(h), BigIntCopy(p), &r);
    CasNode* tau = Symmetric(CasIntTermsAddProduct(b, q, CasCopyTree(g)), p);
    r = CasIntTermsSymmetricMod(r, BigIntCopy(p));
    lifted = CasIntTermsAdd(CasIntTermsScaleBig(tau, m), lifted);
    other = CasIntTermsAdd(CasIntTermsScaleBig(r, m), other);
    m = BigIntMultiply(m, BigIntCopy(p));
    e = CasIntTermsSubtractProduct(CasCopyTree(F), CasCopyTree(lifted), CasCopyTree(other));
  }
  bool ok = e->count == 0;
  CasFreeTree(e);
  CasFreeTree(F);
  CasFreeTree(g);
  CasFreeTree(h);
  CasFreeTree(s);
  CasFreeTree(t);
  BigIntFree(m);
  BigIntFree(limit);
  if (!ok) {
    CasFreeTree(lifted);
    CasFreeTree(other);
    BigIntFree(l);
    return 0;
  }
  BigInt* content = CasTermsIntegerGcd(lifted);  // lifted divided by it in place
  other = CasIntTermsDivideBig(CasIntTermsScaleBig(other, content), l);
  BigIntFree(content);
  BigIntFree(l);
  *G = lifted;
  *H = other;
  return 1;
}

int CasRecombineFactors(const CasNode* f, const CasNode* factors, int16_t target, const BigInt* bound, const BigInt* p,
                        CasNode** G, CasNode** H, uint32_t* mask) {
  *G = nullptr;
  *H = nullptr;
  *mask = 0;
  uint32_t n = factors->count;
  if (n < 2) return 0;
  if (n > kCasMaxRecombinedFactors) {
    // Too many modular factors for subsets, but a linear factor of f lifts
    // from one modular factor alone: only those n candidates are tried (a
    // product of many linear factors would otherwise stay whole).
    if (target != 1 || n > kCasMaxSingleLiftFactors) return 0;
    for (uint32_t i = 0; i < n; ++i) {
      CasBreakCheck();
      const uint32_t candidate = 1u << i;
      if (CasSubsetDegreeSum(factors, candidate) != 1) continue;
      CasNode* selected = nullptr;
      CasNode* others = nullptr;
      CasSplitFactorsByMask(factors, candidate, &selected, &others);
      CasNode* g0 = Symmetric(CasIntTermsProduct(selected), p);
      CasNode* h0 = Symmetric(CasIntTermsProduct(others), p);
      if (CasHenselLiftPair(f, g0, h0, bound, p, G, H)) {
        *mask = candidate;
        return 1;
      }
    }
    return 0;
  }
  for (uint32_t candidate = 1; candidate + 1 < (1u << n); ++candidate) {
    CasBreakCheck();
    if (CasSubsetDegreeSum(factors, candidate) != target) continue;
    CasNode* selected = nullptr;
    CasNode* others = nullptr;
    CasSplitFactorsByMask(factors, candidate, &selected, &others);
    CasNode* g0 = Symmetric(CasIntTermsProduct(selected), p);
    CasNode* h0 = Symmetric(CasIntTermsProduct(others), p);
    if (CasHenselLiftPair(f, g0, h0, bound, p, G, H)) {
      *mask = candidate;
      return 1;
    }
  }
  return 0;
}

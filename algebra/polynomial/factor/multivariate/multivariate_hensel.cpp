// Wang's multivariate Hensel construction for two factors. The leading
// coefficient l of f in x is handled by lifting l·f, whose two factors both
// get l as their leading coefficient at every stage (l/lc(U)·U and
// l/lc(W)·W are polynomials when f = U·W); the primitive parts in x of the
// lifted factors are then the true factors.
#include "algebra/polynomial/factor/multivariate/multivariate_hensel.h"

#include <algorithm>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/tree_depth.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/polynomial/factor/modular/hensel_bezout.h"
#include "algebra/polynomial/gcd/square_free.h"

namespace {

struct Lifting {
  const CasLiftSetting& setting;
  CasBig modulus;             // p^k
  CasSparsePoly u0, w0;       // the univariate images with l(a) as leading coefficient
  CasSparsePoly s, t;         // s·w0 + t·u0 ≡ 1 (mod p^k)
  int32_t bound = 0;          // the largest degree of l·f in an evaluation variable
};

CasSparsePoly Mod(const CasSparsePoly& a, const Lifting& L) { return CasSparseSymmetricMod(a, L.modulus); }

CasSparsePoly LeadingCoefficient(const CasSparsePoly& f) { return CasSparseCoefficient(f, 0, CasSparseDegree(f, 0)); }

// q and r with a = q·b + r modulo m, deg r < deg b; polynomials in x alone
// whose divisor has a leading coefficient prime to m.
void DivideMod(const CasSparsePoly& a, const CasSparsePoly& b, const CasBig& m, CasSparsePoly* q, CasSparsePoly* r) {
  *q = CasSparseZero(a.vars);
  *r = CasSparseSymmetricMod(a, m);
  int32_t db = CasSparseDegree(b, 0);
  CasBig inverse = CasBigInverseMod(b.terms.front().c, m);
  while (!r->terms.empty() && r->terms.front().e[0] >= db) {
    CasBreakCheck();
    CasMonomial lead{r->terms.front().e, CasBigSymmetricMod(r->terms.front().c * inverse, m)};
    lead.e[0] -= db;
    CasSparsePoly term = CasSparseZero(a.vars);
    term.terms.push_back(lead);
    *q = CasSparseAdd(*q, term);
    *r = CasSparseSymmetricMod(CasSparseSub(*r, CasSparseMul(term, b)), m);
  }
}

// σ and τ with σ·w + τ·u ≡ c modulo p^k and the ideal of the points of the
// variables 1 … r; u and w are the current factors in x and those variables.
void Diophantine(const Lifting& L, const CasSparsePoly& u, const CasSparsePoly& w, const CasSparsePoly& c, uint32_t r,
                 CasSparsePoly* sigma, CasSparsePoly* tau) {
  CasDepthGuard guard;
  if (r == 0) {
    // s·c = q·u0 + σ gives σ·w0 + (t·c + q·w0)·u0 = c with deg σ < deg u0.
    CasSparsePoly q;
    DivideMod(CasSparseMul(L.s, c), L.u0, L.modulus, &q, sigma);
    *tau = Mod(CasSparseAdd(CasSparseMul(L.t, c), CasSparseMul(q, L.w0)), L);
    return;
  }
  const CasBig& a = L.setting.point[r];
  CasSparsePoly u1 = Mod(CasSparseEvaluate(u, r, a), L);
  CasSparsePoly w1 = Mod(CasSparseEvaluate(w, r, a), L);
  Diophantine(L, u1, w1, Mod(CasSparseEvaluate(c, r, a), L), r - 1, sigma, tau);
  CasSparsePoly e = Mod(CasSparseSub(c, CasSparseAdd(CasSparseMul(*sigma, w), CasSparseMul(*tau, u))), L);
  CasSparsePoly mu = CasSparseConstant(c.vars, CasBig::Of(1));
  CasSparsePoly step = CasSparseLinear(c.vars, r, a);
  for (int32_t i = 1; i <= L.bound && !CasSparseIsZero(e); ++i) {
    CasBreakCheck();
    mu = CasSparseMul(mu, step);
    CasSparsePoly ci = Mod(CasSparseTaylorCoefficient(e, r, a, i), L);
    if (CasSparseIsZero(ci)) continue;
    CasSparsePoly si, ti;
    Diophantine(L, u1, w1, ci, r - 1, &si, &ti);
    si = Mod(CasSparseMul(si, mu), L);
    ti = Mod(CasSparseMul(ti, mu), L);
    *sigma = Mod(CasSparseAdd(*sigma, si), L);
    *tau = Mod(CasSparseAdd(*tau, ti), L);
    e = Mod(CasSparseSub(e, CasSparseAdd(CasSparseMul(si, w), CasSparseMul(ti, u))), L);
  }
}

// The primitive part in x of a factor, through the kernel's contents of
// expressions; 0 when the expression does not convert back.
int PrimitivePart(const CasSparsePoly& a, const CasLiftSetting& setting, CasSparsePoly* out) {
  CasNode* content = nullptr;
  CasNode* primitive = CasPrimitivePartIn(CasSparseToTree(a, setting.variables), setting.variables[0], &content, 0);
  CasFreeTree(content);
  int ok = CasSparseFromTree(primitive, setting.variables, out);
  CasFreeTree(primitive);
  return ok;
}

// The image scaled to the leading coefficient la modulo m.
CasSparsePoly WithLeading(const CasSparsePoly& image, const CasBig& la, const CasBig& m) {
  CasBig scale = CasBigSymmetricMod(la * CasBigInverseMod(image.terms.front().c, m), m);
  return CasSparseSymmetricMod(CasSparseScale(image, scale), m);
}

}  // namespace

int CasMultivariateHenselLift(const CasSparsePoly& f, const CasLiftSetting& setting, const CasSparsePoly& u,
                              const CasSparsePoly& w, CasSparsePoly* U, CasSparsePoly* W) {
  const uint32_t m = f.vars - 1;
  Lifting L{setting, CasBig(BigIntPower(setting.p.Copy(), BigIntFromInt32(setting.k))), {}, {}, {}, {}, 0};
  CasSparsePoly l = LeadingCoefficient(f);
  CasSparsePoly F = CasSparseMul(l, f);
  for (uint32_t v = 1; v <= m; ++v) L.bound = std::max(L.bound, CasSparseDegree(F, v));

  // The images I[j] keep the variables 1 … j; I[0] is univariate.
  std::vector<CasSparsePoly> images(m + 1);
  images[m] = Mod(F, L);
  for (uint32_t j = m; j >= 1; --j) images[j - 1] = Mod(CasSparseEvaluate(images[j], j, setting.point[j]), L);
  std::vector<CasSparsePoly> leading(m + 1);  // l with the variables after j at their points
  leading[m] = Mod(l, L);
  for (uint32_t j = m; j >= 1; --j) leading[j - 1] = Mod(CasSparseEvaluate(leading[j], j, setting.point[j]), L);
  if (leading[0].terms.empty()) return 0;
  const CasBig la = leading[0].terms.front().c;

  L.u0 = WithLeading(u, la, L.modulus);
  L.w0 = WithLeading(w, la, L.modulus);
  CasNode* s = nullptr;
  CasNode* t = nullptr;
  CasHenselLiftBezout(CasSparseToIntTerms(L.w0), CasSparseToIntTerms(L.u0), setting.p.Copy(), setting.k, &s, &t);
  L.s = Mod(CasSparseFromIntTerms(s, f.vars), L);
  L.t = Mod(CasSparseFromIntTerms(t, f.vars), L);
  CasFreeTree(s);
  CasFreeTree(t);

  CasSparsePoly A = L.u0, B = L.w0;
  for (uint32_t j = 1; j <= m; ++j) {
    const CasBig& a = setting.point[j];
    CasSparsePoly A0 = A, B0 = B;
    A = CasSparseReplaceLeading(A, leading[j]);
    B = CasSparseReplaceLeading(B, leading[j]);
    CasSparsePoly e = Mod(CasSparseSub(images[j], CasSparseMul(A, B)), L);
    CasSparsePoly mu = CasSparseConstant(f.vars, CasBig::Of(1));
    CasSparsePoly step = CasSparseLinear(f.vars, j, a);
    int32_t degree = CasSparseDegree(images[j], j);
    for (int32_t i = 1; i <= degree && !CasSparseIsZero(e); ++i) {
      CasBreakCheck();
      mu = CasSparseMul(mu, step);
      CasSparsePoly c = Mod(CasSparseTaylorCoefficient(e, j, a, i), L);
      if (CasSparseIsZero(c)) continue;
      CasSparsePoly sigma, tau;
      Diophantine(L, A0, B0, c, j - 1, &sigma, &tau);
      A = Mod(CasSparseAdd(A, CasSparseMul(sigma, mu)), L);
      B = Mod(CasSparseAdd(B, CasSparseMul(tau, mu)), L);
      e = Mod(CasSparseSub(images[j], CasSparseMul(A, B)), L);
    }
    if (!CasSparseIsZero(e)) return 0;
  }
  if (!CasSparseEqual(CasSparseMul(A, B), F)) return 0;
  if (!PrimitivePart(A, setting, U) || !PrimitivePart(B, setting, W) || CasSparseIsZero(*U)) return 0;
  if (U->terms.front().c.IsNegative()) *U = CasSparseNegate(*U);
  CasSparsePoly product = CasSparseMul(*U, *W);
  if (CasSparseEqual(product, CasSparseNegate(f))) {
    *W = CasSparseNegate(*W);
    return 1;
  }
  return CasSparseEqual(product, f) ? 1 : 0;
}

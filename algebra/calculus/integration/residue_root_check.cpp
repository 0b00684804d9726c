// A quick proof, modulo small primes, that the residue method of the log
// part can find no root: the resultant r(t) = res_x(n − t·q', q) has a root
// the method uses only when r has a factor of degree 1 or 2 over the
// rationals. Modulo a prime p that keeps q's degree and leaves q squarefree,
// r is a non-zero multiple of the characteristic polynomial of b = n/q' in
// Z/p[x]/(q), whose leading coefficient stays non-zero, so every rational
// factor of r of degree k reduces to a factor of degree k. When the minimal
// polynomial of b has no root in the field of p² elements, r has no factor
// of degree 1 or 2, and the resultant (most of the time of a large q, e.g.
// a cyclotomic factor of 1 + x^98 of degree 84) need not be formed at all.
#include <cstdint>
#include <vector>

#include "algebra/calculus/integration/integration_rules.h"
#include "algebra/calculus/integration/method_support.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/evaluation/expansion.h"
#include "algebra/core/input/argument_lists.h"
#include "algebra/core/runtime/heap_alloc.h"
#include "algebra/core/tree/constants.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/rewrite_memo.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/integers/bigint.h"
#include "algebra/numbers/modular/modular_arithmetic.h"
#include "algebra/polynomial/factor/modular/int_terms_dense.h"
#include "algebra/polynomial/terms/polynomial_terms.h"

namespace {

// Primes below 32768 tried in turn: a polynomial with no low-degree factor
// over the rationals keeps none modulo most primes, so a few suffice. Each
// is 1 modulo 4, so that i is a residue and the proof also covers factors
// with Gaussian rational coefficients, which Complex mode may split off.
constexpr int16_t kPrimes[] = {32749, 32717, 32713, 32693, 32653, 32633, 32621, 32609,
                               32573, 32569, 32561, 32537, 32533, 32497, 32441, 32429};
// Beyond this degree of q the check would cost more than it saves.
constexpr int32_t kMaxDegree = 400;

// a reduced modulo the monic m, in place.
void ReduceMonic(CasResiduePoly& a, const CasResiduePoly& m, int16_t p) {
  CasResiduesTrim(a);
  const size_t dm = m.size() - 1;
  while (a.size() > dm) {
    const int16_t c = a.back();
    const size_t shift = a.size() - 1 - dm;
    if (c != 0)
      for (size_t j = 0; j < dm; ++j) a[shift + j] = ModSub16(a[shift + j], ModMul16(c, m[j], p), p);
    a.pop_back();
    CasResiduesTrim(a);
  }
}

// a·b modulo the monic m. Products of residues below 2^15 summed 2^33 at a
// time stay within 64 bits, so the sums are reduced only where they are
// read: once a coefficient of the product, and once the top of the working
// remainder.
CasResiduePoly MulMod(const CasResiduePoly& a, const CasResiduePoly& b, const CasResiduePoly& m, int16_t p) {
  if (a.empty() || b.empty()) return {};
  std::vector<int64_t> w(a.size() + b.size() - 1, 0);
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == 0) continue;
    for (size_t j = 0; j < b.size(); ++j) w[i + j] += int64_t{a[i]} * b[j];
  }
  for (auto& c : w) c %= p;
  const size_t dm = m.size() - 1;
  for (size_t top = w.size(); top-- > dm;) {
    const int64_t c = w[top] % p;
    if (c == 0) continue;
    const size_t shift = top - dm;
    for (size_t j = 0; j < dm; ++j) w[shift + j] -= c * m[j];
  }
  CasResiduePoly product(w.size() < dm ? w.size() : dm);
  for (size_t j = 0; j < product.size(); ++j) product[j] = static_cast<int16_t>(((w[j] % p) + p) % p);
  CasResiduesTrim(product);
  return product;
}


// The residue of a rational coefficient node; false for any other node or
// a denominator divisible by p.
bool CoefficientResidue(const CasNode* c, int16_t p, int16_t* out) {
  if (c->opcode == kOpInteger) {
    *out = CasResidueOf(CasIntegerValue(c), p);
    return true;
  }
  if (c->opcode != kOpFraction || c->count != 2) return false;
  const CasNode* num = CasArgOf(c, 0);
  const CasNode* den = CasArgOf(c, 1);
  if (num->opcode != kOpInteger || den->opcode != kOpInteger) return false;
  const int16_t d = CasResidueOf(CasIntegerValue(den), p);
  if (d == 0) return false;
  *out = ModMul16(CasResidueOf(CasIntegerValue(num), p), ModInverse16(d, p), p);
  return true;
}

// The term list's coefficients as pairs (degree, coefficient node), or
// false when a coefficient is not rational or a degree is out of range.
struct RationalPoly {
  std::vector<int32_t> degrees;
  std::vector<const CasNode*> coefficients;
};

bool ReadTerms(const CasNode* list, RationalPoly* poly) {
  if (list == nullptr || list->opcode != kOpList) return false;
  for (uint32_t i = 0; i < list->count; ++i) {
    const CasNode* pair = CasArgOf(list, i);
    if (pair->opcode != kOpList || pair->count != 2) return false;
    const CasNode* degree = CasArgOf(pair, 0);
    const CasNode* c = CasArgOf(pair, 1);
    if (degree->opcode != kOpInteger || BigIntCompareInt32(CasIntegerValue(degree), 0) == 2 ||
        BigIntCompareInt32(CasIntegerValue(degree), kMaxDegree) == 1)
      return false;
    if (c->opcode != kOpInteger && c->opcode != kOpFraction) return false;
    poly->degrees.push_back(BigIntToInt32(CasIntegerValue(degree)));
    poly->coefficients.push_back(c);
  }
  return true;
}

bool Reduce(const RationalPoly& poly, int16_t p, CasResiduePoly* out) {
  out->clear();
  for (size_t i = 0; i < poly.degrees.size(); ++i) {
    int16_t r = 0;
    if (!CoefficientResidue(poly.coefficients[i], p, &r)) return false;
    const auto d = static_cast<size_t>(poly.degrees[i]);
    if (out->size() <= d) out->resize(d + 1, 0);
    (*out)[d] = static_cast<int16_t>(((*out)[d] + r) % p);
  }
  CasResiduesTrim(*out);
  return true;
}

CasResiduePoly Derivative(const CasResiduePoly& f, int16_t p) {
  CasResiduePoly d;
  for (size_t i = 1; i < f.size(); ++i) d.push_back(ModMul16(f[i], static_cast<int16_t>(i % p), p));
  CasResiduesTrim(d);
  return d;
}

// The inverse of a modulo the monic m over Z/p, or empty when they share a
// factor; by the extended Euclidean algorithm, s0·a ≡ r0 and s1·a ≡ r1.
CasResiduePoly InverseMod(CasResiduePoly a, const CasResiduePoly& m, int16_t p) {
  ReduceMonic(a, m, p);
  CasResiduePoly r0 = m;
  CasResiduePoly r1 = a;
  CasResiduePoly s0;
  CasResiduePoly s1{1};
  while (!r1.empty()) {
    // r0 = quotient·r1 + rem, s2 = s0 − quotient·s1, one leading term at a time.
    const int16_t inv = ModInverse16(r1.back(), p);
    CasResiduePoly rem = r0;
    CasResiduePoly s2 = s0;
    while (rem.size() >= r1.size()) {
      const int16_t c = ModMul16(rem.back(), inv, p);
      const size_t shift = rem.size() - r1.size();
      for (size_t j = 0; j < r1.size(); ++j) rem[shift + j] = ModSub16(rem[shift + j], ModMul16(c, r1[j], p), p);
      if (s2.size() < s1.size() + shift) s2.resize(s1.size() + shift, 0);
      for (size_t j = 0; j < s1.size(); ++j) s2[shift + j] = ModSub16(s2[shift + j], ModMul16(c, s1[j], p), p);
      CasResiduesTrim(rem);
    }
    CasResiduesTrim(s2);
    r0.swap(r1);
    r1.swap(rem);
    s0.swap(s1);
    s1.swap(s2);
  }
  if (r0.size() != 1) return {};
  const int16_t scale = ModInverse16(r0[0], p);
  for (auto& c : s0) c = ModMul16(c, scale, p);
  ReduceMonic(s0, m, p);
  return s0;
}

// The minimal polynomial over Z/p of b in Z/p[x]/(q) (q of degree d), by the
// first linear relation among 1, b, b², …; monic, low degree first.
CasResiduePoly MinimalPolynomial(const CasResiduePoly& b, const CasResiduePoly& q, int16_t p) {
  const size_t d = static_cast<size_t>(CasResiduesDegree(q));
  // Echelon rows: each a reduced power vector and the combination of powers
  // of b (coefficient k of b^k) that it equals.
  std::vector<std::vector<int16_t>> rows;
  std::vector<std::vector<int16_t>> combos;
  std::vector<size_t> pivots;
  CasResiduePoly power{1};
  for (size_t k = 0; k <= d; ++k) {
    std::vector<int16_t> v(d, 0);
    for (size_t i = 0; i < power.size() && i < d; ++i) v[i] = power[i];
    std::vector<int16_t> combo(d + 1, 0);
    combo[k] = 1;
    for (size_t r = 0; r < rows.size(); ++r) {
      const int16_t f = v[pivots[r]];
      if (f == 0) continue;
      for (size_t i = 0; i < d; ++i) v[i] = ModSub16(v[i], ModMul16(f, rows[r][i], p), p);
      for (size_t i = 0; i <= d; ++i) combo[i] = ModSub16(combo[i], ModMul16(f, combos[r][i], p), p);
    }
    size_t pivot = d;
    for (size_t i = 0; i < d; ++i)
      if (v[i] != 0) {
        pivot = i;
        break;
      }
    if (pivot == d) {
      CasResiduePoly mu(combo.begin(), combo.end());
      CasResiduesMonic(mu, p);
      return mu;
    }
    const int16_t inv = ModInverse16(v[pivot], p);
    for (auto& c : v) c = ModMul16(c, inv, p);
    for (auto& c : combo) c = ModMul16(c, inv, p);
    rows.push_back(std::move(v));
    combos.push_back(std::move(combo));
    pivots.push_back(pivot);
    power = MulMod(power, b, q, p);
  }
  return {};
}

// true when mu has no root in the field of p² elements: gcd(mu, t^(p²) − t) = 1.
bool NoRootInSquareField(const CasResiduePoly& mu, int16_t p) {
  const uint64_t exponent = static_cast<uint64_t>(p) * static_cast<uint64_t>(p);
  CasResiduePoly result{1};
  CasResiduePoly base{0, 1};
  ReduceMonic(base, mu, p);
  int top = 63;
  while (top >= 0 && ((exponent >> top) & 1) == 0) --top;
  for (int bit = top; bit >= 0; --bit) {
    result = MulMod(result, result, mu, p);
    if ((exponent >> bit) & 1) result = MulMod(result, base, mu, p);
  }
  if (result.size() < 2) result.resize(2, 0);
  result[1] = ModSub16(result[1], 1, p);
  CasResiduesTrim(result);
  // gcd(mu, result) by the Euclidean algorithm: coprime when it ends on a
  // non-zero constant.
  CasResiduePoly a = mu;
  CasResiduePoly b = result;
  while (!b.empty()) {
    CasResiduesMonic(b, p);
    ReduceMonic(a, b, p);
    a.swap(b);
  }
  return a.size() == 1;
}

// The proof for one prime: 1 proved, 0 not proved. A q with a factor of
// degree 1 or 2 modulo p puts a component of b in the field of p² elements,
// so such a prime cannot prove anything: screen tells it from q alone first
// (the cost of the last step, against the minimal polynomial's of degree³).
bool ProvedModulo(const RationalPoly& n, const RationalPoly& q, int16_t p, bool screen) {
  CasResiduePoly nr;
  CasResiduePoly qr;
  if (!Reduce(n, p, &nr) || !Reduce(q, p, &qr)) return false;
  int32_t full = 0;
  for (int32_t deg : q.degrees) full = deg > full ? deg : full;
  const int32_t d = CasResiduesDegree(qr);
  if (d != full || d < 3 || d >= p) return false;
  CasResiduesMonic(qr, p);  // b is then scaled by a residue: its roots' field is the same
  if (screen && !NoRootInSquareField(qr, p)) return false;
  const CasResiduePoly dq = Derivative(qr, p);
  const CasResiduePoly dqInverse = InverseMod(dq, qr, p);
  if (dqInverse.empty()) return false;  // q not squarefree modulo p
  const CasResiduePoly b = MulMod(nr, dqInverse, qr, p);
  const CasResiduePoly mu = MinimalPolynomial(b, qr, p);
  if (CasResiduesDegree(mu) <= 2) return false;
  return NoRootInSquareField(mu, p);
}

// Whether the proof holds at p depends on how q splits modulo p whenever
// b generates q's field, which is the rule, so the prime that proved the
// last check of a denominator is tried first for the next numerator over
// it (integration by parts reaches one log part with several). Only the
// order of the primes changes; a proof at any prime holds. Denominators
// are told apart by their residues modulo the first prime.
struct PrimeHint {
  CasResiduePoly q;
  int16_t prime = 0;
};
thread_local PrimeHint g_hints[8];
thread_local size_t g_nextHint = 0;

PrimeHint* HintFor(const CasResiduePoly& q) {
  for (PrimeHint& h : g_hints)
    if (h.prime != 0 && h.q == q) return &h;
  return nullptr;
}

bool ProvedModuloSome(const RationalPoly& n, const RationalPoly& q) {
  CasResiduePoly key;
  const bool keyed = Reduce(q, kPrimes[0], &key);
  PrimeHint* hint = keyed ? HintFor(key) : nullptr;
  const int16_t first = hint != nullptr ? hint->prime : 0;
  if (first != 0 && ProvedModulo(n, q, first, false)) return true;
  for (int16_t p : kPrimes) {
    if (p == first || !ProvedModulo(n, q, p, true)) continue;
    if (hint == nullptr && keyed) {
      hint = &g_hints[g_nextHint];
      g_nextHint = (g_nextHint + 1) % (sizeof g_hints / sizeof g_hints[0]);
      hint->q = key;
    }
    if (hint != nullptr) hint->prime = p;
    return true;
  }
  return false;
}

}  // namespace

bool CasResiduesHaveNoLowRoots(const CasNode* n, const CasNode* q, const CasNode* x) {
  // The integration methods reach the same log part several times, often
  // with the numerator scaled (which scales b and leaves its roots' field):
  // the answer is kept for the numerator made monic.
  CasNode* monic = CasEvaluateExpanded(CasDiv(CasCopyTree(n), CasLeadingCoefficientAnyExponent(n, x)));
  CasRewriteMemoCall memo(CasRewriteKind::kResidueRootCheck, {monic, q, x});
  CasFreeTree(monic);
  if (memo.Found()) {
    CasNode* kept = memo.Answer(0);
    const bool answer = !CasIsZero(kept);
    CasFreeTree(kept);
    return answer;
  }
  CasNode* nTerms = CasPolynomialTerms(CasCopyTree(n), x);
  CasNode* qTerms = CasPolynomialTerms(CasCopyTree(q), x);
  RationalPoly nPoly;
  RationalPoly qPoly;
  bool proved = false;
  if (ReadTerms(nTerms, &nPoly) && ReadTerms(qTerms, &qPoly)) {
    proved = ProvedModuloSome(nPoly, qPoly);
  }
  CasFreeTree(nTerms);
  CasFreeTree(qTerms);
  CasNode* answer = proved ? CasIntOne() : CasIntZero();
  memo.Keep({answer});
  CasFreeTree(answer);
  return proved;
}

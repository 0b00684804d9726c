// Φ_m of degree d is monic, palindromic, with constant term 1, and
// φ(m) = d; m/φ(m) stays below 6 for every m below 10^7, so the candidates
// m lie in d < m ≤ 6d + 6. Each candidate's coefficients are the Möbius
// product of the x^e − 1 over the divisors e of m, formed as a power series
// cut above degree d, and compared with the list's. Splitting divides by
// every Φ_m of degree up to d in turn (m/φ(m) < 6 bounds m the same way).
#include "algebra/polynomial/factor/modular/cyclotomic_recognition.h"

#include <cstdint>
#include <vector>

#include "algebra/core/input/argument_lists.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/numbers/integers/bigint.h"

namespace {

constexpr int32_t kMaxDegree = 4000;
// Splitting tries every Φ_m up to the degree: bounded lower, to keep it a
// few milliseconds.
constexpr int32_t kMaxSplitDegree = 400;
// Coefficients beyond this are not those of a Φ_m of the degrees above.
constexpr int32_t kMaxCoefficient = 1 << 20;

// The list's coefficients from degree 0, or empty when one is not a small
// integer or a degree is out of range.
std::vector<int64_t> SmallCoefficients(const CasNode* list) {
  std::vector<int64_t> c;
  if (list == nullptr || list->opcode != kOpList) return {};
  for (uint32_t i = 0; i < list->count; ++i) {
    const CasNode* pair = CasGetArg(const_cast<CasNode*>(list), i);
    if (pair->opcode != kOpList || pair->count != 2) return {};
    const CasNode* degree = CasGetArg(const_cast<CasNode*>(pair), 0);
    const CasNode* value = CasGetArg(const_cast<CasNode*>(pair), 1);
    if (degree->opcode != kOpInteger || value->opcode != kOpInteger) return {};
    const BigInt* d = CasIntegerValue(degree);
    const BigInt* v = CasIntegerValue(value);
    if (BigIntCompareInt32(d, 0) == 2 || BigIntCompareInt32(d, kMaxDegree) == 1) return {};
    if (BigIntCompareMagnitudeU32(v, kMaxCoefficient) == 1) return {};
    const auto k = static_cast<size_t>(BigIntToInt32(d));
    if (c.size() <= k) c.resize(k + 1, 0);
    c[k] += BigIntToInt32(v);
  }
  while (!c.empty() && c.back() == 0) c.pop_back();
  return c;
}

// Euler's φ and the Möbius function of n by trial division.
void Totient(int32_t n, int32_t* phi, int32_t* mu) {
  int32_t rest = n;
  *phi = n;
  *mu = 1;
  for (int32_t p = 2; p * p <= rest; ++p) {
    if (rest % p != 0) continue;
    int32_t k = 0;
    while (rest % p == 0) {
      rest /= p;
      ++k;
    }
    *phi -= *phi / p;
    *mu = k > 1 ? 0 : -*mu;
  }
  if (rest > 1) {
    *phi -= *phi / rest;
    *mu = -*mu;
  }
}

// Φ_m's coefficients up to degree d as a series: the product of
// (1 − x^e)^μ(m/e) over the divisors e of m (the signs of x^e − 1 cancel,
// since the μ(m/e) sum to 0 for m > 1).
std::vector<int64_t> CyclotomicSeries(int32_t m, size_t d) {
  std::vector<int64_t> s(d + 1, 0);
  s[0] = 1;
  for (int32_t e = 1; e <= m; ++e) {
    if (m % e != 0) continue;
    int32_t phi = 0;
    int32_t mu = 0;
    Totient(m / e, &phi, &mu);
    const auto step = static_cast<size_t>(e);
    if (mu == 1) {  // times 1 − x^e
      for (size_t i = d; i >= step && i <= d; --i) s[i] -= s[i - step];
    } else if (mu == -1) {  // over 1 − x^e: times 1 + x^e + x^2e + …
      for (size_t i = step; i <= d; ++i) s[i] += s[i - step];
    }
  }
  return s;
}

// f / g for a monic g when the division is exact (f replaced by the
// quotient), else false with f unchanged.
bool DivideExactly(std::vector<int64_t>& f, const std::vector<int64_t>& g) {
  if (g.size() > f.size()) return false;
  std::vector<int64_t> r = f;
  const size_t dg = g.size() - 1;
  std::vector<int64_t> q(f.size() - dg, 0);
  for (size_t k = q.size(); k-- > 0;) {
    const int64_t c = r[k + dg];
    q[k] = c;
    if (c == 0) continue;
    if (c > kMaxCoefficient || c < -kMaxCoefficient) return false;
    for (size_t j = 0; j <= dg; ++j) r[k + j] -= c * g[j];
  }
  for (size_t j = 0; j < dg; ++j)
    if (r[j] != 0) return false;
  f = std::move(q);
  return true;
}

CasNode* TermsFromCoefficients(const std::vector<int64_t>& c) {
  CasNode* list = CasNewNode(kOpList, 0);
  for (size_t i = c.size(); i-- > 0;) {
    if (c[i] == 0) continue;
    CasNode* pair = CasNewNode(kOpList, 0);
    CasAppendArg(pair, CasNewIntegerFromInt32(static_cast<int32_t>(i)));
    CasAppendArg(pair, CasNewIntegerFromInt32(static_cast<int32_t>(c[i])));
    CasAppendArg(list, pair);
  }
  return list;
}

}  // namespace

bool CasIntTermsSplitCyclotomic(const CasNode* list, CasNode* factors, CasNode** rest) {
  *rest = nullptr;
  std::vector<int64_t> f = SmallCoefficients(list);
  if (f.size() < 3 || f.back() != 1 || (f[0] != 1 && f[0] != -1)) return false;
  if (static_cast<int32_t>(f.size()) - 1 > kMaxSplitDegree) return false;
  const auto degree = static_cast<int32_t>(f.size() - 1);
  bool found = false;
  for (int32_t m = 3; m <= 6 * degree + 6 && f.size() >= 3; ++m) {
    int32_t phi = 0;
    int32_t mu = 0;
    Totient(m, &phi, &mu);
    if (phi > static_cast<int32_t>(f.size()) - 1) continue;
    const std::vector<int64_t> g = CyclotomicSeries(m, static_cast<size_t>(phi));
    while (f.size() >= g.size() && DivideExactly(f, g)) {
      CasAppendArg(factors, TermsFromCoefficients(g));
      found = true;
    }
  }
  if (found) *rest = TermsFromCoefficients(f);
  return found;
}

bool CasIntTermsAreCyclotomic(const CasNode* list) {
  const std::vector<int64_t> c = SmallCoefficients(list);
  if (c.size() < 3) return false;
  const size_t d = c.size() - 1;
  if (c[d] != 1 || c[0] != 1) return false;
  for (size_t i = 0; i <= d / 2; ++i)
    if (c[i] != c[d - i]) return false;
  const auto degree = static_cast<int32_t>(d);
  for (int32_t m = degree + 1; m <= 6 * degree + 6; ++m) {
    int32_t phi = 0;
    int32_t mu = 0;
    Totient(m, &phi, &mu);
    if (phi != degree) continue;
    if (CyclotomicSeries(m, d) == c) return true;
  }
  return false;
}

// Multivariate factorisation by Wang's evaluation-and-lifting method: the
// main variable, the content in it, the search for an evaluation point
// whose image keeps the degree and is square-free modulo a lifting prime,
// the factors of the image over the integers, and the subset search that
// lifts candidate splittings by increasing degree.
#include "algebra/polynomial/factor/multivariate/factor_multivariate.h"

#include "algebra/core/evaluation/evaluator.h"
#include "algebra/core/arithmetic/sums_products.h"
#include "algebra/core/runtime/break_check.h"
#include "algebra/core/runtime/kernel_flags.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/polynomial/factor/modular/factor_bound.h"
#include "algebra/polynomial/factor/factor_polynomial.h"
#include "algebra/polynomial/factor/modular/int_factoring.h"
#include "algebra/polynomial/factor/modular/int_term_lists.h"
#include "algebra/polynomial/terms/integer_gcd.h"
#include "algebra/polynomial/factor/multivariate/multivariate_hensel.h"
#include "algebra/polynomial/factor/multivariate/sparse_polynomial.h"
#include "algebra/polynomial/gcd/square_free.h"

namespace {

constexpr int32_t kLiftingPrimes[] = {32717, 32719, 32749};

// The application-evaluation mark cleared for the duration and set again.
class AppEvaluationPause {
 public:
  AppEvaluationPause() : was_(CasInAppEvaluation() != 0) {
    if (was_) CasLeaveAppEvaluation();
  }
  ~AppEvaluationPause() {
    if (was_) CasEnterAppEvaluation();
  }
  AppEvaluationPause(const AppEvaluationPause&) = delete;
  AppEvaluationPause& operator=(const AppEvaluationPause&) = delete;

 private:
  bool was_;
};

CasSparsePoly LeadingCoefficient(const CasSparsePoly& f) { return CasSparseCoefficient(f, 0, CasSparseDegree(f, 0)); }

CasSparsePoly EvaluateAll(const CasSparsePoly& f, const std::vector<CasBig>& point) {
  CasSparsePoly image = f;
  for (uint32_t v = 1; v < f.vars; ++v) image = CasSparseEvaluate(image, v, point[v]);
  return image;
}

// The coefficient bound of the Kronecker substitute of f: y1 := x^(d+1),
// each further variable x to the product of the degrees so far; 0 when the
// substitute's degree leaves 16 bits or the bound cannot be computed.
int KroneckerBound(const CasSparsePoly& f, CasBig* bound) {
  std::vector<int32_t> weight(f.vars, 1);
  int32_t e = CasSparseDegree(f, 0) + 1;
  for (uint32_t v = 1; v < f.vars; ++v) {
    weight[v] = e;
    e *= CasSparseDegree(f, v) + 1;
    if (e > 32767) return 0;
  }
  CasSparsePoly substitute = CasSparseZero(f.vars);
  for (const CasMonomial& t : f.terms) {
    std::vector<int32_t> exponents(f.vars, 0);
    for (uint32_t v = 0; v < f.vars; ++v) exponents[0] += weight[v] * t.e[v];
    substitute.terms.push_back({exponents, t.c});
  }
  CasSparseNormalize(&substitute);
  CasNode* list = CasSparseToIntTerms(substitute);
  uint32_t status = 0;
  *bound = CasBig(CasFactorCoefficientBound(list, &status));
  CasFreeTree(list);
  return status == 0;
}

// 1 when p divides neither the leading coefficient of the image nor leaves
// it with a square factor modulo p.
bool GoodPrime(const CasSparsePoly& image, int32_t p) {
  CasBig prime = CasBig::Of(p);
  if (CasBigSymmetricMod(image.terms.front().c, prime).IsZero()) return false;
  CasNode* list = CasSparseToIntTerms(image);
  BigInt* q = BigIntFromInt32(p);
  bool good = CasModIsNotSquareFree(list, q) == 0;
  BigIntFree(q);
  CasFreeTree(list);
  return good;
}

// The point of the first accepted evaluation tuple, its image and lifting
// prime; 0 after kCasMaxEvaluationTuples refused tuples.
int FindEvaluationPoint(const CasSparsePoly& f, std::vector<CasBig>* point, CasSparsePoly* image, int32_t* prime) {
  const int m = static_cast<int>(f.vars) - 1;
  const int32_t n = CasSparseDegree(f, 0);
  std::vector<uint16_t> values(m, 1);
  int s = m;
  CasFirstComposition(values.data(), m, s);
  point->assign(f.vars, CasBig::Of(0));
  for (int tried = 0; tried < kCasMaxEvaluationTuples; ++tried) {
    CasBreakCheck();
    for (int v = 0; v < m; ++v) (*point)[v + 1] = CasBig::Of(values[v]);
    *image = EvaluateAll(f, *point);
    if (CasSparseDegree(*image, 0) == n)
      for (int32_t p : kLiftingPrimes)
        if (GoodPrime(*image, p)) {
          *prime = p;
          return 1;
        }
    if (!CasNextComposition(values.data(), m, s)) CasFirstComposition(values.data(), m, ++s);
  }
  return 0;
}

// The factors of positive degree of the image over the integers.
std::vector<CasSparsePoly> ImageFactors(const CasSparsePoly& image) {
  BigInt* content = BigIntFromByte(0);
  for (const CasMonomial& t : image.terms) content = BigIntGcd(content, t.c.Copy());
  CasBig g(BigIntAbs(content));
  CasSparsePoly primitive = CasSparseZero(image.vars);
  for (const CasMonomial& t : image.terms) {
    BigInt* rest = nullptr;
    primitive.terms.push_back({t.e, CasBig(BigIntDivMod(t.c.Copy(), g.Copy(), &rest))});
    BigIntFree(rest);
  }
  uint32_t changed = 0;
  CasNode* list = CasFactorIntTerms(CasSparseToIntTerms(primitive), 1, &changed);
  std::vector<CasSparsePoly> factors;
  for (CasNode* item : CasArgVector(list))
    if (CasIntTermsDegree(item) >= 1) factors.push_back(CasSparseFromIntTerms(item, image.vars));
  CasFreeTree(list);
  return factors;
}

int32_t SubsetDegree(const std::vector<CasSparsePoly>& factors, uint32_t mask) {
  int32_t d = 0;
  for (size_t i = 0; i < factors.size(); ++i)
    if (mask & (1u << i)) d += CasSparseDegree(factors[i], 0);
  return d;
}

CasSparsePoly SubsetProduct(const std::vector<CasSparsePoly>& factors, uint32_t mask, bool selected, uint32_t vars) {
  CasSparsePoly p = CasSparseConstant(vars, CasBig::Of(1));
  for (size_t i = 0; i < factors.size(); ++i)
    if (((mask >> i) & 1u) == (selected ? 1u : 0u)) p = CasSparseMul(p, factors[i]);
  return p;
}

// The lifting exponent for the factors of l·f, l its leading coefficient in
// x; 0 when the coefficient bound cannot be computed.
int16_t LiftingExponent(const CasSparsePoly& f, const CasBig& p) {
  CasBig bound;
  if (!KroneckerBound(CasSparseMul(LeadingCoefficient(f), f), &bound)) return 0;
  CasBig twice = bound + bound;
  int16_t k = CasLiftingExponent(p.get(), twice.get());
  return k >= 32000 ? 0 : k;
}

// The true factors of f found from the image factors, by increasing
// degree of the candidates; the unsplit rest last.
std::vector<CasSparsePoly> FactorSearch(CasSparsePoly f, std::vector<CasSparsePoly> factors, CasLiftSetting* setting) {
  std::vector<CasSparsePoly> found;
  int lifts = 0;
  int32_t delta = 1;
  setting->k = LiftingExponent(f, setting->p);
  while (setting->k != 0 && factors.size() >= 2 && 2 * delta <= CasSparseDegree(f, 0)) {
    const uint32_t masks = (1u << factors.size()) - 1;
    bool split = false;
    for (uint32_t mask = 1; mask < masks && !split; ++mask) {
      CasBreakCheck();
      if (SubsetDegree(factors, mask) != delta) continue;
      if (++lifts > kCasMaxLiftings) {
        found.push_back(f);
        return found;
      }
      CasSparsePoly U, W;
      if (!CasMultivariateHenselLift(f, *setting, SubsetProduct(factors, mask, true, f.vars),
                                     SubsetProduct(factors, mask, false, f.vars), &U, &W))
        continue;
      found.push_back(U);
      f = W;
      std::vector<CasSparsePoly> rest;
      for (size_t i = 0; i < factors.size(); ++i)
        if (!(mask & (1u << i))) rest.push_back(factors[i]);
      factors = rest;
      setting->k = LiftingExponent(f, setting->p);
      split = true;
    }
    if (!split) ++delta;
  }
  found.push_back(f);
  return found;
}

// The factors of f, primitive in x, whose leading term is positive.
std::vector<CasSparsePoly> FactorPrimitive(const CasSparsePoly& f, const std::vector<const CasNode*>& variables) {
  if (CasSparseDegree(f, 0) < 2) return {f};
  CasLiftSetting setting;
  setting.variables = variables;
  CasSparsePoly image;
  int32_t prime = 0;
  if (!FindEvaluationPoint(f, &setting.point, &image, &prime)) return {f};
  std::vector<CasSparsePoly> factors = ImageFactors(image);
  if (factors.size() < 2 || factors.size() > kCasMaxImageFactors) return {f};
  setting.p = CasBig::Of(prime);
  return FactorSearch(f, factors, &setting);
}

}  // namespace

void CasFirstComposition(uint16_t* values, int n, int s) {
  if (n < 1) return;
  values[0] = static_cast<uint16_t>(s - n + 1);
  for (int i = 1; i < n; ++i) values[i] = 1;
}

int CasNextComposition(uint16_t* values, int n, int s) {
  if (n < 2) {
    if (n < 1 || s < 1 || values[0] == s) return 0;
    values[0] = static_cast<uint16_t>(s);
    return 1;
  }
  int rest = s - values[n - 1];
  if (CasNextComposition(values, n - 1, rest)) return 1;
  if (rest > n - 1) {
    ++values[n - 1];
    CasFirstComposition(values, n - 1, s - values[n - 1]);
    return 1;
  }
  return 0;
}

size_t CasMainVariable(const CasNode* e, const std::vector<CasNode*>& kernels) {
  size_t best = 0;
  int32_t bestDegree = -1;
  for (size_t i = 0; i < kernels.size(); ++i) {
    int32_t d = CasDegree(e, kernels[i]);
    if (d == 1) return i;
    if (d > bestDegree) best = i, bestDegree = d;
  }
  return best;
}

CasNode* CasFactorMultivariate(CasNode* e, CasNode* kernels) {
  AppEvaluationPause pause;
  std::vector<CasNode*> k = CasArgVector(kernels);
  if (k.size() < 2) {
    CasFreeTree(kernels);
    return e;
  }
  size_t main = CasMainVariable(e, k);
  std::vector<const CasNode*> variables{k[main]};
  for (size_t i = 0; i < k.size(); ++i)
    if (i != main) variables.push_back(k[i]);

  CasNode* content = nullptr;
  CasNode* primitive = CasPrimitivePartIn(CasCopyTree(e), variables[0], &content, 0);
  CasSparsePoly f;
  int ok = CasSparseFromTree(primitive, variables, &f) && !CasSparseIsZero(f);
  CasFreeTree(primitive);
  if (!ok) {
    CasFreeTree(content);
    CasFreeTree(kernels);
    return e;
  }
  CasFreeTree(e);
  bool negative = f.terms.front().c.IsNegative();
  if (negative) f = CasSparseNegate(f);
  std::vector<CasSparsePoly> factors = FactorPrimitive(f, variables);
  if (negative) factors.back() = CasSparseNegate(factors.back());

  CasNode* result = nullptr;
  if (factors.size() == 1) {
    result = CasSparseToTree(factors[0], variables);
  } else {
    result = CasNewNode(kOpProduct, 0);
    for (const CasSparsePoly& factor : factors) CasAppendArg(result, CasSparseToTree(factor, variables));
    result = CasEvaluate(result);
  }
  CasFreeTree(kernels);
  if (CasIsOne(content)) {
    CasFreeTree(content);
    return result;
  }
  return CasMul(CasFactorPolynomial(content), result);
}

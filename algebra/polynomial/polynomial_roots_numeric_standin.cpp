// Stand-in for the solver's numeric polynomial root finder, until it
// arrives: the simultaneous (Aberth) iteration on host doubles, polished by
// Newton steps, for polynomials whose coefficients are numbers. The real
// finder goes through the statistics engine's solver.
#include "algebra/polynomial/polynomial_roots_numeric.h"

#include <cmath>
#include <complex>
#include <vector>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/arg_mapping.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/opcodes.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/numbers/approximation.h"
#include "algebra/polynomial/polynomial_terms.h"
#include "algebra/polynomial/term_lists.h"
#include "numbers/engine/host_double.h"

namespace {

using Complex = std::complex<double>;

// Upper bound on sweeps; the loop leaves earlier once the largest relative step of a sweep falls
// below 1e-15.
constexpr int kMaxIterations = 500;

// The value of a numeric node (integer, fraction, decimal or complex).
bool NumericValue(const CasNode* n, Complex* out) {
  if (CasIsZero(n)) {
    *out = 0.0;
    return true;
  }
  // Approximation runs on a copy, freed below, so the caller's node is only read.
  CasNode* a = CasApproximateTree(CasCopyTree(n));
  bool ok = true;
  if (a->opcode == kOpReal) {
    OBCD v = CasRealValue(a);
    *out = Complex(BcdObcdToDouble(&v), 0.0);
  } else if (a->opcode == kOpComplex && a->count == 2) {
    // The parts go through this same function; the real value of each becomes one component of the
    // result.
    std::vector<CasNode*> parts = CasArgVector(a);
    Complex re, im;
    ok = NumericValue(parts[0], &re) && NumericValue(parts[1], &im);
    *out = Complex(re.real(), im.real());
  } else {
    ok = false;
  }
  CasFreeTree(a);
  return ok && std::isfinite(out->real()) && std::isfinite(out->imag());
}

// Evaluates polynomial and derivative in one pass. The derivative must be updated first because it
// needs the previous p: for {1, 0, -4} at z = 3, p runs 1, 3, 5 and d runs 0, 1, 6.
Complex Horner(const std::vector<Complex>& c, Complex z, Complex* derivative) {
  Complex p = 0, d = 0;
  for (const Complex& a : c) {
    d = d * z + p;
    p = p * z + a;
  }
  *derivative = d;
  return p;
}

CasNode* NumberNode(double re, double im) {
  OBCD r, i;
  BcdObcdFromDouble(re, &r);
  if (im == 0.0) return CasNewReal(r);
  BcdObcdFromDouble(im, &i);
  return CasNewComplexReal(r, i);
}

}  // namespace

CasNode* CasPolynomialRootsNumeric(CasNode* polynomial, const CasNode* variable, int16_t n, uint32_t realOnly) {
  CasNode* roots = CasNewNode(kOpList, 0);
  CasNode* terms = CasPolynomialTerms(polynomial, variable);
  std::vector<Complex> c(static_cast<size_t>(n) + 1, 0.0);  // highest degree first
  bool ok = n >= 1 && terms->opcode == kOpList && CasTermsHaveNaturalDegrees(terms) && CasTermsDegree(terms) == n;
  // Degree d lands in c[n - d]; an absent degree keeps its initial 0. So x^3 - 2 gives {1, 0, 0,
  // -2}.
  for (int32_t d = 0; ok && d <= n; ++d) {
    CasNode* coefficient = CasPolyCoefficient(terms, d);
    if (coefficient != nullptr) ok = NumericValue(coefficient, &c[n - d]);
    CasFreeTree(coefficient);
  }
  CasFreeTree(terms);
  if (!ok || c[0] == 0.0) return roots;
  bool realCoefficients = true;
  for (const Complex& a : c) realCoefficients = realCoefficients && a.imag() == 0.0;
  // Starting points on a circle of the Cauchy radius, off the real axis.
  double radius = 0;
  // No root is larger in modulus than 1 + max |c[k] / c[0]|; for x^2 - 4 the radius is 5. The
  // leading coefficient was checked above because it divides here.
  for (int32_t k = 1; k <= n; ++k) radius = std::max(radius, std::abs(c[k] / c[0]));
  radius += 1;
  std::vector<Complex> z(n);
  for (int32_t k = 0; k < n; ++k) z[k] = std::polar(radius, 2 * M_PI * k / n + 0.4);
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    CasBreakCheck();
    double largest = 0;
    for (int32_t k = 0; k < n; ++k) {
      Complex d;
      Complex p = Horner(c, z[k], &d);
      // An exact root stays where it is, which also avoids 0 / 0 at a multiple root.
      if (p == 0.0) continue;
      Complex ratio = p / d, sum = 0;
      for (int32_t j = 0; j < n; ++j)
        if (j != k) sum += 1.0 / (z[k] - z[j]);
      // Newton's step corrected by the repulsion of the other estimates, so that two of them do
      // not settle on one simple root. z[k] changes in place, and later k in the same sweep
      // already see it.
      Complex step = ratio / (1.0 - ratio * sum);
      z[k] -= step;
      largest = std::max(largest, std::abs(step) / std::max(1.0, std::abs(z[k])));
    }
    if (largest < 1e-15) break;
  }
  for (Complex& r : z) {
    // Rounding leaves tiny imaginary parts on real roots. This must precede the realOnly test,
    // which would otherwise drop a root such as 2 + 1e-12i.
    if (realCoefficients && std::abs(r.imag()) <= 1e-10 * std::max(1.0, std::abs(r))) r = Complex(r.real(), 0.0);
    // One non-finite estimate discards the whole list, so callers never get a partial set of
    // roots.
    if (!std::isfinite(r.real()) || !std::isfinite(r.imag())) {
      CasFreeTree(roots);
      return CasNewNode(kOpList, 0);
    }
    if (realOnly && r.imag() != 0.0) continue;
    CasAppendArg(roots, CasNewBinaryRaw(kOpEqual, CasCopyTree(variable), NumberNode(r.real(), r.imag())));
  }
  return roots;
}

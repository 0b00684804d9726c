// The numeric eigenvalue road: the matrix reduced to upper Hessenberg form
// by Householder reflections, then shifted QR steps (Givens rotations, the
// Wilkinson shift, an exceptional shift now and then) on the active block,
// deflating 1-by-1 and 2-by-2 blocks as their subdiagonal entries vanish.
// The work is on complex doubles; the values come back as decimals.
#include <cmath>

#include "algebra/core/runtime/break_check.h"
#include "algebra/core/tree/expression_node.h"
#include "algebra/core/tree/value_predicates.h"
#include "algebra/matrix/eigen/eigen_values.h"
#include "algebra/matrix/eigen/eigen_work.h"
#include "algebra/matrix/matrices/matrix_elements.h"
#include "algebra/numbers/exact/approximation.h"
#include "numbers/engine/host_double.h"

using Complex = std::complex<double>;

namespace {

// The value is stored before the finite test, so out holds a usable number only when the result is
// true.
bool DecimalOf(const CasNode* n, double* out) {
  if (n->opcode != kOpReal) return false;
  const OBCD v = CasRealValue(n);
  *out = BcdObcdToDouble(&v);
  return std::isfinite(*out);
}

// Recurses into the two parts of a complex node, so parts that are complex themselves fold into
// one pair.
bool ApproximatedNumber(const CasNode* n, EigenNumber* out) {
  if (n->opcode == kOpReal) return DecimalOf(n, &out->re) && ((out->im = 0), true);
  if (n->opcode == kOpComplex && n->count == 2) {
    const CasNode* re = CasFirstArg(n);
    const CasNode* im = CasLastArg(n);
    EigenNumber a, b;
    if (!ApproximatedNumber(re, &a) || !ApproximatedNumber(im, &b)) return false;
    // This is a + i b with both parts complex: for a = 1 and b = 2 + 3i the pair becomes -2 + 2i.
    out->re = a.re - b.im;
    out->im = a.im + b.re;
    return true;
  }
  return false;
}

// The two eigenvalues of [[a, b], [c, d]].
void TwoByTwo(Complex a, Complex b, Complex c, Complex d, Complex* first, Complex* second) {
  // For [[2, 1], [1, 2]] half is 2 and root is sqrt(0 + 1) = 1, so the values are 3 and 1.
  const Complex half = (a + d) / 2.0;
  const Complex root = std::sqrt((a - d) * (a - d) / 4.0 + b * c);
  *first = half + root;
  *second = half - root;
}

// Applies every reflection from the left and from the right, a similarity, so the eigenvalues stay
// the same. For n below 3 the loop does not run, as such a matrix already has the form.
void HessenbergReduce(EigenMatrix& h, int32_t n) {
  for (int32_t k = 0; k + 2 < n; ++k) {
    std::vector<Complex> v;
    double alpha = 0;
    for (int32_t i = k + 1; i < n; ++i) {
      v.push_back(h[i][k]);
      alpha += std::norm(h[i][k]);
    }
    alpha = std::sqrt(alpha);
    // The column is already zero below the diagonal, and going on would divide by a zero norm2.
    if (alpha == 0) continue;
    const Complex phase = std::abs(v[0]) == 0 ? Complex(1) : v[0] / std::abs(v[0]);
    // Adding alpha in the direction of v[0] avoids cancellation. For the column (3, 4) alpha is 5,
    // v becomes (8, 4) and beta 2 / 80, and the reflection turns the column into (-5, 0).
    v[0] += phase * alpha;
    double norm2 = 0;
    for (const Complex& z : v) norm2 += std::norm(z);
    if (norm2 == 0) continue;
    const double beta = 2 / norm2;
    // From the left: rows k+1..n-1.
    for (int32_t j = k; j < n; ++j) {
      Complex s = 0;
      for (int32_t i = k + 1; i < n; ++i) s += std::conj(v[i - k - 1]) * h[i][j];
      s *= beta;
      for (int32_t i = k + 1; i < n; ++i) h[i][j] -= v[i - k - 1] * s;
    }
    // From the right: columns k+1..n-1.
    for (int32_t i = 0; i < n; ++i) {
      Complex s = 0;
      for (int32_t j = k + 1; j < n; ++j) s += h[i][j] * v[j - k - 1];
      s *= beta;
      for (int32_t j = k + 1; j < n; ++j) h[i][j] -= s * std::conj(v[j - k - 1]);
    }
    // Exact zeros replace the rounding residue; QRStep relies on nothing standing below the first
    // subdiagonal.
    for (int32_t i = k + 2; i < n; ++i) h[i][k] = 0;
  }
}

// One shifted QR step on the block lo..hi of h.
void QRStep(EigenMatrix& h, int32_t lo, int32_t hi, Complex mu) {
  // The shift comes off the diagonal here and goes back on at the end, which keeps the
  // eigenvalues. Entries outside lo..hi are left stale: with a zero subdiagonal at lo the matrix
  // is block triangular, and they do not affect the eigenvalues.
  for (int32_t i = lo; i <= hi; ++i) h[i][i] -= mu;
  std::vector<Complex> cs, sn;
  for (int32_t k = lo; k < hi; ++k) {
    const Complex a = h[k][k], b = h[k + 1][k];
    const double r = std::hypot(std::abs(a), std::abs(b));
    Complex c = 1, s = 0;
    if (r != 0) {
      // Row k then gets r on the diagonal and row k + 1 gets -s a + c b = 0 below it.
      c = a / r;
      s = b / r;
    }
    // Rows k, k+1 rotated: [conj(c) conj(s); -s c].
    for (int32_t j = k; j <= hi; ++j) {
      const Complex x = h[k][j], y = h[k + 1][j];
      h[k][j] = std::conj(c) * x + std::conj(s) * y;
      h[k + 1][j] = -s * x + c * y;
    }
    cs.push_back(c);
    sn.push_back(s);
  }
  // The conjugate rotations follow from the right once R is complete. Column k + 1 of R ends at
  // row k + 1, so stopping there restores the Hessenberg form.
  for (int32_t k = lo; k < hi; ++k) {
    const Complex c = cs[k - lo], s = sn[k - lo];
    for (int32_t i = lo; i <= std::min(k + 1, hi); ++i) {
      const Complex x = h[i][k], y = h[i][k + 1];
      h[i][k] = x * c + y * s;
      h[i][k + 1] = -x * std::conj(s) + y * std::conj(c);
    }
  }
  for (int32_t i = lo; i <= hi; ++i) h[i][i] += mu;
}

}  // namespace

bool EigenNumberOf(const CasNode* n, EigenNumber* out) {
  if (ApproximatedNumber(n, out)) return true;
  if (n->opcode != kOpInteger && !CasIsNumber(n)) return false;
  // n is only read, so a copy is approximated and freed here.
  CasNode* a = CasApproximateTree(CasCopyTree(n));
  const bool ok = ApproximatedNumber(a, out);
  CasFreeTree(a);
  return ok;
}

OBCD EigenDecimal(double d) {
  OBCD x;
  // Negative zero compares equal to 0 and is replaced by plain zero.
  BcdObcdFromDouble(d == 0 ? 0.0 : d, &x);
  return x;
}

CasNode* EigenNode(Complex z) {
  if (z.imag() == 0) return CasNewReal(EigenDecimal(z.real()));
  return CasNewComplexReal(EigenDecimal(z.real()), EigenDecimal(z.imag()));
}

bool EigenMatrixOf(const CasNode* m, int32_t n, EigenMatrix* out) {
  out->assign(static_cast<size_t>(n), std::vector<Complex>(static_cast<size_t>(n)));
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) {
      // Element positions count from 1, and the returned node is freed here. On a false result out
      // is only partly filled.
      CasNode* e = CasGetMatrixElement(m, i + 1, j + 1);
      EigenNumber z;
      const bool ok = EigenNumberOf(e, &z);
      CasFreeTree(e);
      if (!ok) return false;
      (*out)[i][j] = Complex(z.re, z.im);
    }
  return true;
}

// Gives an empty list for a matrix that is not numeric and a short one when the iteration gives
// up, so a caller must compare the count with n.
CasNode* CasHessenbergQR(const CasNode* m, int32_t n) {
  CasNode* list = CasNewNode(kOpList, 0);
  EigenMatrix h;
  if (!EigenMatrixOf(m, n, &h)) return list;
  HessenbergReduce(h, n);
  std::vector<Complex> found;
  int32_t hi = n - 1;
  int steps = 0;
  constexpr double kEpsilon = 1e-15;
  while (hi >= 0) {
    CasBreakCheck();
    int32_t lo = hi;
    while (lo > 0) {
      const double s = std::abs(h[lo][lo - 1]);
      double scale = std::abs(h[lo - 1][lo - 1]) + std::abs(h[lo][lo]);
      if (scale == 0) scale = 1;
      // The test is relative to the neighbouring diagonal entries. The stored zero makes later
      // scans stop at this split again.
      if (s <= kEpsilon * scale) {
        h[lo][lo - 1] = 0;
        break;
      }
      --lo;
    }
    if (lo == hi) {
      found.push_back(h[hi][hi]);
      --hi;
      steps = 0;
      continue;
    }
    if (lo == hi - 1) {
      Complex first, second;
      TwoByTwo(h[hi - 1][hi - 1], h[hi - 1][hi], h[hi][hi - 1], h[hi][hi], &first, &second);
      found.push_back(first);
      found.push_back(second);
      hi -= 2;
      steps = 0;
      continue;
    }
    // Thirty steps without a split: give up with what was found.
    if (++steps > 30) break;
    Complex mu;
    // Steps 10, 20 and 30 use a shift off the usual choice, to leave a cycle the Wilkinson shift
    // may be caught in.
    if (steps % 10 == 0) {
      mu = h[hi][hi] + 0.75 * std::abs(h[hi][hi - 1]) * Complex(1, 1);
    } else {
      Complex first, second;
      TwoByTwo(h[hi - 1][hi - 1], h[hi - 1][hi], h[hi][hi - 1], h[hi][hi], &first, &second);
      // The Wilkinson shift is the eigenvalue of the trailing 2-by-2 block that lies nearer to the
      // corner entry.
      mu = std::abs(first - h[hi][hi]) <= std::abs(second - h[hi][hi]) ? first : second;
    }
    QRStep(h, lo, hi, mu);
  }
  for (const Complex& z : found) list = CasAppendArg(list, EigenNode(z));
  return list;
}

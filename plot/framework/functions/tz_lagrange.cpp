/*
 * Evaluates the polynomial through a table of points without computing its coefficients. The base
 * class copies the points; each evaluation allocates two work columns, fills them from the values
 * and reduces them in place, adding one correction per column to the value at the nearest point.
 */
#include "plot/framework/functions/tz_lagrange.h"

#include <new>

#include "numbers/obcd_values.h"

TZInterpolatingFunction::TZInterpolatingFunction(const OBCD* px, const OBCD* py, int32_t n) {
  if (n <= 0) return;
  xs = new (std::nothrow) OBCD[n];
  ys = new (std::nothrow) OBCD[n];
  // Either array may have failed alone, so both are released. count stays 0, and Evaluate then
  // answers zero.
  if (xs == nullptr || ys == nullptr) {
    delete[] xs;
    delete[] ys;
    xs = ys = nullptr;
    return;
  }
  for (int32_t i = 0; i < n; ++i) {
    xs[i] = px[i];
    ys[i] = py[i];
  }
  count = n;
}

TZInterpolatingFunction::~TZInterpolatingFunction() {
  delete[] xs;
  delete[] ys;
  xs = nullptr;
  ys = nullptr;
}

TZFunction* TZLagrange::Clone() const { return new TZLagrange(xs, ys, count); }

int32_t TZLagrange::NearestIndex(OBCD x) const {
  int32_t best = 0;
  OBCD bestDistance{};
  for (int32_t i = 0; i < count; ++i) {
    const OBCD d = ObcdAbs(ObcdMinus(x, xs[i]));
    if (i == 0 || ObcdLess(d, bestDistance)) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void TZLagrange::InitTableau(OBCD* c, OBCD* d) {
  for (int32_t i = 0; i < count; ++i) c[i] = d[i] = ys[i];
}

// Works in place, so rows must be taken upward: row i reads c[i + 1] before the next row
// overwrites it.
void TZLagrange::UpdateTableau(OBCD* c, OBCD* d, OBCD x, int32_t i, int32_t m) {
  const OBCD ho = ObcdMinus(xs[i], x);
  const OBCD hp = ObcdMinus(xs[i + m], x);
  const OBCD w = ObcdMinus(c[i + 1], d[i]);
  const OBCD f = ObcdDivide(w, ObcdMinus(ho, hp));
  d[i] = ObcdMultiply(hp, f);
  c[i] = ObcdMultiply(ho, f);
}

OBCD TZLagrange::Evaluate(OBCD x) {
  const int32_t n = count;
  OBCD y = ObcdZero();
  if (n <= 0) return y;
  auto* c = new (std::nothrow) OBCD[n];
  auto* d = new (std::nothrow) OBCD[n];
  if (c == nullptr || d == nullptr) {
    delete[] c;
    delete[] d;
    return ObcdFromClass(0);
  }
  const int32_t ns = NearestIndex(x);
  InitTableau(c, d);
  y = ys[ns];
  // Neville's path through the tableau: from the nearest point outward.
  int32_t ci = ns, di = ns - 1, k = 2 * ns;
  for (int32_t m = 1; m < n; ++m) {
    for (int32_t i = 0; i < n - m; ++i) UpdateTableau(c, d, x, i, m);
    OBCD dy;
    if (k < n - m) {
      dy = c[ci];
    } else {
      dy = d[di];
      --di;
      --ci;
      k -= 2;
    }
    // OneSidedLimit reads this after the call as its measure of convergence.
    lastCorrection = dy;
    y = ObcdPlus(y, dy);
  }
  delete[] c;
  delete[] d;
  return y;
}

/*
 * Solves a square system by elimination on a private augmented copy, then by back substitution
 * from the last row up. Callers must check the result before they use x.
 */
#include "plot/math/linear_system.h"

#include <utility>
#include <vector>

#include "numbers/obcd_text.h"
#include "numbers/obcd_values.h"

int32_t SolveLinearSystem(int32_t n, const OBCD* a, const OBCD* b, OBCD* x, uint32_t* singular, int32_t stride) {
  *singular = 1;
  if (n < 1) return 1;
  static const OBCD limit = [] {
    OBCD v{};
    BcdFromDecimalText("1E-30", &v);
    return v;
  }();
  const size_t size = static_cast<size_t>(n);
  std::vector<std::vector<OBCD>> m(size, std::vector<OBCD>(size + 1));
  for (size_t i = 0; i < size; ++i) {
    for (size_t j = 0; j < size; ++j) m[i][j] = a[i * static_cast<size_t>(stride) + j];
    m[i][size] = b[i];
  }
  for (size_t s = 0; s < size; ++s) {
    size_t pivot = s;
    for (size_t i = s + 1; i < size; ++i)
      if (ObcdGreater(ObcdAbs(m[i][s]), ObcdAbs(m[pivot][s]))) pivot = i;
    // Tested before the row is used, so neither the elimination nor the back substitution divides
    // by a pivot under the limit.
    if (ObcdLess(ObcdAbs(m[pivot][s]), limit)) return 1;
    std::swap(m[s], m[pivot]);
    for (size_t i = s + 1; i < size; ++i) {
      // f is taken first because the inner loop overwrites m[i][s] in its first step.
      const OBCD f = ObcdDivide(m[i][s], m[s][s]);
      for (size_t j = s; j <= size; ++j) m[i][j] = ObcdMinus(m[i][j], ObcdTimes(f, m[s][j]));
    }
  }
  for (size_t i = size; i-- > 0;) {
    OBCD sum = m[i][size];
    for (size_t j = i + 1; j < size; ++j) sum = ObcdMinus(sum, ObcdTimes(m[i][j], x[j]));
    x[i] = ObcdDivide(sum, m[i][i]);
  }
  *singular = 0;
  return 0;
}

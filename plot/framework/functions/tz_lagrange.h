// The polynomial through a table of points: TZInterpolatingFunction holds
// the abscissae and values (its own copies), TZLagrange evaluates the
// polynomial through all of them by Neville's scheme and keeps the last
// correction it added as an error estimate. Two equal abscissae give the
// undefined value (a division by zero), which spreads into the result.
#pragma once

#include <cstdint>

#include "plot/framework/functions/tz_function.h"

class TZInterpolatingFunction : public TZFunction {
 public:
  // Copies the n points; the caller keeps its arrays.
  TZInterpolatingFunction(const OBCD* xs, const OBCD* ys, int32_t n);
  TZInterpolatingFunction(const TZInterpolatingFunction&) = delete;
  TZInterpolatingFunction& operator=(const TZInterpolatingFunction&) = delete;
  ~TZInterpolatingFunction() override;

  OBCD* xs = nullptr;
  OBCD* ys = nullptr;
  int32_t count = 0;
};

class TZLagrange : public TZInterpolatingFunction {
 public:
  TZLagrange(const OBCD* px, const OBCD* py, int32_t n) : TZInterpolatingFunction(px, py, n) {}
  OBCD Evaluate(OBCD x) override;
  TZFunction* Clone() const override;
  // C[i] = D[i] = ys[i].
  virtual void InitTableau(OBCD* c, OBCD* d);
  // One correction step of Neville's scheme at column m, row i.
  virtual void UpdateTableau(OBCD* c, OBCD* d, OBCD x, int32_t i, int32_t m);
  // The index of the abscissa nearest x; the first of equally near ones.
  int32_t NearestIndex(OBCD x) const;

  OBCD lastCorrection{};
};

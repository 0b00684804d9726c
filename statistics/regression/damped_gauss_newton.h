// Levenberg-Marquardt (a damped Gauss-Newton method) for the iterative
// fits: from the parameters their own method reached, steps that lower the
// residual sum of squares until none does, so that a fit reported as found
// is the least-squares optimum near its start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numbers/engine/bcd_records.h"

// A model of at most four parameters: evaluate writes the count residuals
// r_i(theta) and, when jacobian is not null, dr_i/dtheta_j (row i, then
// column j); false when a value is not finite.
struct StatResidualModel {
  int parameters = 0;
  size_t count = 0;
  bool (*evaluate)(const void* context, const OBCD* theta, OBCD* residuals, OBCD* jacobian) = nullptr;
  const void* context = nullptr;
};

// theta improved in place and *rss its residual sum of squares (theta is
// left as it was when no step lowers the sum). 0, 1 on Break, 4, or 53 when
// the model cannot be evaluated at the start.
uint16_t StatDampedGaussNewton(const StatResidualModel& model, OBCD* theta, OBCD* rss);

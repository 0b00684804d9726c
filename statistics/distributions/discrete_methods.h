// The two methods the discrete distributions (Poisson, binomial, geometric)
// share over their own cumulative and point kernels: the probability of an
// interval as a difference of cumulative values, summed point by point when
// that difference cancels, and the inverse by bisection over the integers.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

struct StatDiscreteKernels {
  // F(k) = P(X <= k) and f(k) = P(X = k) into out; each answers its code.
  uint16_t (*cumulative)(const void* context, const OBCD& k, OBCD* out);
  uint16_t (*point)(const void* context, const OBCD& k, OBCD* out);
  const void* context;
};

// P(lower <= X <= upper): bounds must be integers (16), lower not above
// upper (16); a negative lower counts as 0, a negative upper gives 0. When
// F(upper) - F(lower - 1) cancels to 0 while F(lower - 1) is not 0, the
// points are summed, but only over intervals narrower than `widest`.
uint16_t StatDiscreteCdfRange(const StatDiscreteKernels& kernels, OBCD lower, OBCD upper, const OBCD& widest,
                              OBCD* out);

// The least integer x in (lo, hi] with F(x) >= area, where F(lo) < area <=
// F(hi), starting at the probe x; polls Break before the first and after
// every step.
uint16_t StatDiscreteBisection(const StatDiscreteKernels& kernels, const OBCD& area, OBCD lo, OBCD hi, OBCD x,
                               OBCD* out);

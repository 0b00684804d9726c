// The numeric derivative of a TZFunction: the limit of chord slopes as the
// step goes to zero, taken by halving the step and extrapolating the slopes
// to a zero step with the polynomial through the last few (TZLagrange).
// Higher orders nest the limit. Left and right limits that differ are
// averaged (a corner gives the mean slope); a side that meets a value that
// is no finite number gives up, and so does the derivative: its value is
// then undefined.
#pragma once

#include <cstdint>

#include "plot/framework/functions/tz_function.h"

// (f(t) − f(anchor)) / (t − anchor); undefined at the anchor itself.
class TZChordGradient : public TZFunction {
 public:
  TZChordGradient(TZFunction* f, OBCD anchor);
  OBCD Evaluate(OBCD t) override;
  TZFunction* Clone() const override;

  TZFunction* function;
  OBCD anchor;
  OBCD anchorValue;
};

class TZApproximateDerivative : public TZFunction {
 public:
  TZApproximateDerivative(TZFunction* f, int32_t n) : function(f), order(n) {}
  OBCD Evaluate(OBCD t) override;
  TZFunction* Clone() const override;
  OBCD FirstDerivativeAt(OBCD x);
  OBCD HigherDerivativeAt(OBCD x);

  TZFunction* function;
  int32_t order;
};

// The status of a limit.
enum : int32_t {
  kLimitNone = 1,
  kLimitFound = 2,
};

// The limit of the chord at x: side 0 two-sided, −1 from the left, +1 from
// the right. Its status goes to *status.
OBCD DerivativeLimit(TZFunction& chord, OBCD x, int32_t side, int32_t* status);
OBCD OneSidedLimit(TZFunction& chord, OBCD x, int32_t side, int32_t* status);

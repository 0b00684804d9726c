/*
 * Computes cost, selling price or margin from the other two, working on the built-in engine and,
 * for cost and margin, returning to the caller's mode for the last multiplication. The returned
 * status is that of the last operation only.
 */
#include "algebra/matrix/financial/prices.h"

#include "algebra/matrix/financial/fin_conventions.h"
#include "algebra/matrix/financial/fin_values.h"

using namespace fin;

namespace {

// 1 - MRG / 100.
OBCD KeptShare(const OBCD& margin) { return Sub(Int(1), Scale(margin, -2)); }

}  // namespace

// With margin 25 and sell 80 the cost is 0.75 * 80 = 60.
uint16_t FinCost(OBCD* out, OBCD margin, OBCD sell) {
  FinEngineModeScope mode;
  OBCD x = KeptShare(margin);
  mode.Restore();
  const uint16_t status = BcdMultiply(&x, &sell);
  *out = x;
  return status;
}

uint16_t FinSell(OBCD* out, OBCD cost, OBCD margin) {
  FinEngineModeScope mode;
  const OBCD share = KeptShare(margin);
  const uint16_t status = BcdDivide(&cost, &share);
  *out = cost;
  return status;
}

// With cost 60 and sell 80 the ratio is 0.75, so the margin is 100 * 0.25 = 25.
uint16_t FinMargin(OBCD* out, OBCD cost, OBCD sell) {
  FinEngineModeScope mode;
  OBCD x = Sub(Int(1), Div(cost, sell));
  mode.Restore();
  const OBCD hundred = Int(100);
  const uint16_t status = BcdMultiply(&x, &hundred);
  *out = x;
  return status;
}

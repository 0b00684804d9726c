/*
 * Computes a default histogram step from the data's range and starts the dialog for start and
 * step, unless an installed hook answers in its place.
 */
#include "apps/statistics/graphs/histogram_interval.h"

#include "apps/statistics/graphs/set_interval_dialog.h"
#include "numbers/obcd_values.h"
#include "numbers/rounding.h"

namespace {
SetIntervalAnswerHook g_answerHook = nullptr;
}  // namespace

OBCD DefaultHistogramStep(const OBCD& low, const OBCD& high) {
  OBCD floorLow = low;
  BcdIntg(&floorLow);
  // With low 1.5 and high 11 the step is (11 - 1) / 9 = 1.1111...; scaled it is 11111.11...,
  // rounded 11111, scaled back 1.1111. Equal whole values give 0 and so end as 1.
  OBCD step = ObcdDivideByInt(ObcdMinus(high, floorLow), 9);
  // Four decimal places, halves away from zero.
  BcdScalePow10(&step, 4);
  BcdRoundToInteger(&step);
  BcdScalePow10(&step, -4);
  ObcdNormalize(step);
  if (ObcdIsZero(step)) step = ObcdFromInt(1);
  return step;
}

void SetSetIntervalAnswerHook(SetIntervalAnswerHook hook) { g_answerHook = hook; }

uint32_t RunSetIntervalDialog(bool closeAborts) {
  if (g_answerHook != nullptr) return g_answerHook(closeAborts);
  return ExecuteSetInterval(closeAborts);
}

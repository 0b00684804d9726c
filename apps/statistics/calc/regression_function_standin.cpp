// Stands in for copying a regression formula into a graph function (the
// graph functions y1 to y20 with their default colours are built later):
// until then no formula is copied.
#include "apps/statistics/calc/regression_function_standin.h"

void CopyRegressionToGraphFunction(const StatCalcSetup&, int32_t, bool) {}

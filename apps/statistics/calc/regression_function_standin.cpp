// Stands in for copying a regression formula into a graph function: the
// graph functions are reached through the graph window layer's
// StoreGraphFunctionText and NotifyGraphFunctionsChanged
// (plot/graphwindow/graph_app_services.h), but the statistics graphs'
// formula builder that writes the formula text is built later; until then
// no formula is copied.
#include "apps/statistics/calc/regression_function_standin.h"

void CopyRegressionToGraphFunction(const StatCalcSetup&, int32_t, bool) {}

// Copying a regression formula into a graph function.
#pragma once

#include <cstdint>

#include "statistics/commands/app_services.h"

// Stores the fitted formula of the request as the graph function "y"+n
// (n 1 to 20; 0 copies nothing). regression_function_standin.cpp stands in
// for it until the graph functions are built.
void CopyRegressionToGraphFunction(const StatCalcSetup& request, int32_t function, bool parametric);

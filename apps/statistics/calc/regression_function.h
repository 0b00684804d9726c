// Copying a regression formula into a graph function.
#pragma once

#include <cstdint>

#include "statistics/commands/app_services.h"

// Stores the fitted formula of the request (types 3 to 14) as the graph
// function "y"+n (n 1 to 20; 0 copies nothing) in the function's default
// colour, selected, and tells the graph editors.
void CopyRegressionToGraphFunction(const StatCalcSetup& request, int32_t function, bool parametric);
// Stores the fitted formula of the request as Picture Plot's graph formula
// "py"+n of "system" (n 1 to 5; 0 copies nothing) in the function's default
// colour. A formula that cannot be stored leaves the old one as it was.
void CopyRegressionToPicturePlotFunction(const StatCalcSetup& request, int32_t function);

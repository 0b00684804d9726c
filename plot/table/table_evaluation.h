// The values of one table row for one function: y = f(x) and x = f(y) with
// their derivative, polar r with dr/dθ and dy/dx, parametric xt and yt with
// dx/dt, dy/dt and dy/dx. Derivatives are numeric (central differences,
// extrapolated to a zero step).
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/engine/plot_graph_record.h"

namespace graphtable {

// The function's columns at the variable value v into out (up to five); a
// value where the function is undefined is stored as the undefined number.
// 0, or the kernel's code of an evaluation that failed otherwise.
int32_t EvaluateTableFunction(const PlotGraphRecord& function, const OBCD& v, uint32_t derivative, OBCD out[5]);

}  // namespace graphtable

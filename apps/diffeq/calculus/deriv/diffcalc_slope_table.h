// The Deriv page's numbers without its windows: the table function f' (the
// condition of f kept outside diff), the table "iadctble" built from the
// collected x values, and the regression of the collected slopes. The
// derivative module, the derivative graph and qvprobe diffcalc share them.
#pragma once

#include <cstdint>

#include "plot/table/function_table.h"
#include "storage/objects/qv_string.h"

namespace diffcalc {

// "diff(f)", or "diff(g)|c" for f = g|c (split at the first "|").
QVString DerivativeText(const QVString& f);
// The table's function entry of f' for the stored f: a y= function, number 1.
PlotGraphRecord DerivativeEntry();
// "iadctble" made from "iadctblx", one row a collected x with x and the
// table's functions at x: 0; 33 without the list; 4 when the matrix cannot
// be made; or the first error of a row (the matrix then deleted). An empty
// list leaves no matrix.
int32_t BuildSlopeTable(graphtable::FunctionTable& table);
// The regression of the command (1311 linear, 1309 quadratic, 1308 cubic,
// 1302 sinusoidal) through "iadctblx" and "iadctbly", as display text in
// formula: 0, 4 or 53 when the lists are refused, or the statistics
// engine's code.
int32_t FitCollectedSlopes(uint16_t command, QVString* formula);

}  // namespace diffcalc

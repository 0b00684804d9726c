// The curve a G-Solve search works on: the function table's entry parsed
// into an expression image once a search and freed at its end, its value
// at x (the graph functions' evaluation: undefined where the curve has no
// value) and its numeric derivative (the same difference quotient as the
// function-graph windows' searches).
#pragma once

#include <cstdint>

#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "numbers/engine/bcd_records.h"
#include "plot/graphwindow/engine/graph_sweep_curve.h"

struct GSolveCurve {
  CurveImagePtr image;
};

// 0, or the parse's code (4 without a code) with an empty curve.
uint32_t ParseGSolveCurve(const GSolveFunctionEntry& entry, GSolveCurve* curve);
// 0 with y (undefined where the curve has none), or the evaluation's code.
uint32_t EvaluateGSolveCurve(const GSolveCurve& curve, const OBCD& x, OBCD* y);
// 0 with dy/dx at x (undefined where it cannot be formed), or the code.
uint32_t GSolveCurveDerivative(const GSolveCurve& curve, const OBCD& x, OBCD* slope);

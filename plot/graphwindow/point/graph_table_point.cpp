// A point of a table graph read from one row of the numeric table's result
// matrix "FResult" (folder "system"): column 1 the table's variable, then
// each function's columns in the table's order, (the value, or x and y of a
// parametric function) and, with the derivative setting on, its
// derivatives.
#include <cstdint>

#include "numbers/obcd.h"
#include "plot/graphwindow/engine/graph_numeric_guards.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/point/graph_point_evaluation.h"
#include "plot/graphwindow/point/graph_record_making.h"

namespace {

constexpr const char* kTableFolder = "system";
constexpr const char* kTableResult = "\xe4\x2f";  // FResult

// Element (row, column) of the result matrix, both 1-based; a missing one
// reads as an undefined number.
OBCD TableValue(int32_t row, int32_t column) {
  OBCD value{};
  if (row < 1 || column < 1 ||
      ReadMatrixElementNumber(kTableFolder, kTableResult, static_cast<uint32_t>(row - 1),
                              static_cast<uint32_t>(column - 1), &value) != 0)
    BcdSetUndefined(&value);
  return value;
}

}  // namespace

void GraphPlotEngine::LoadTablePoint(GraphPointState& point, int32_t graph, int32_t row) {
  const PlotGraphRecord* g = Graph(graph);
  if (g == nullptr) return;
  const bool derivative = (axisFlags_ & kAxisDerivative) != 0;
  const OBCD variable = TableValue(row, 1);
  const uint32_t flags = g->typeFlags;
  if ((flags & kGraphFunctionOfX) != 0) {
    // value at 2g + 2 (g + 2 without derivatives), dy/dx beside it.
    point.x = variable;
    point.y = TableValue(row, derivative ? 2 * graph + 2 : graph + 2);
    if (derivative) point.slope = TableValue(row, 2 * graph + 3);
    return;
  }
  if ((flags & kGraphFunctionOfY) != 0) {
    point.y = variable;
    point.x = TableValue(row, derivative ? 2 * graph + 2 : graph + 2);
    if (derivative) ComputeSlopeAtPoint(graph, point, point.element);
    return;
  }
  if ((flags & kGraphParametric) != 0) {
    // xt and yt, then dx/dt, dy/dt and dy/dx with the derivatives.
    const int32_t base = derivative ? 5 * graph + 2 : 2 * graph + 2;
    point.t = variable;
    point.x = TableValue(row, base);
    point.y = TableValue(row, base + 1);
    WriteCursorVariable(kCursorT, point.t);
    if (derivative) {
      point.rate1 = TableValue(row, 5 * graph + 4);
      point.rate2 = TableValue(row, 5 * graph + 5);
      point.slope = TableValue(row, 5 * graph + 6);
    }
    return;
  }
  // Polar: r, then dr/dtheta and dy/dx with the derivatives.
  point.t = variable;
  point.value = TableValue(row, derivative ? 3 * graph + 2 : graph + 2);
  if (derivative) {
    point.rate1 = TableValue(row, 3 * graph + 3);
    point.slope = TableValue(row, 3 * graph + 4);
  }
  BcdSetUndefined(&point.x);
  BcdSetUndefined(&point.y);
  if (IsFiniteValue(point.value) && IsFiniteValue(point.t)) PolarToRectangular(&point.x, &point.y, point.value, point.t);
  WriteCursorVariable(kCursorTheta, point.t);
  WriteCursorVariable(kCursorR, point.value);
}

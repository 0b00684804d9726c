// The pointer modes of the chart window's drawing area: the chart modes of
// plot/charts/modes, served by CalcGraphModuleWindow itself. The select
// mode picks a series, a point or a curve under the pointer (the highlight
// follows the pointer while it is down) and hands a pick on the selection
// to the drag mode, which drags the selection's outline along the
// directions the selected point may move and writes the new value into the
// sheet on release. The wait-for-drop mode (while the window is not
// active) takes functions dragged from another window and released over
// the chart.
#pragma once

#include <cstdint>

#include "plot/charts/modes/chart_pointer_modes.h"

// Mode kinds (the commands that install them).
inline constexpr int32_t kChartSelectModeKind = 2114;
inline constexpr int32_t kChartDragModeKind = ChartDragMode::kKind;
inline constexpr int32_t kChartWaitForDropModeKind = ChartWaitForDropMode::kKind;

// The window is the host: the select mode is of its kind.
using CalcGraphSelectMode = ChartSelectMode;
using CalcGraphDragMode = ChartDragMode;
using CalcGraphWaitForDropMode = ChartWaitForDropMode;

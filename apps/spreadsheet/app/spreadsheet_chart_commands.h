// The Spreadsheet's chart commands: a chart type from the Graph menu
// (2255-2267) or the toolbar's drop-down (2633 with the type) builds a new
// chart of the selection behind a chart undo record and shows it in the
// chart window beside the sheet; 2640 builds a scatter chart and shows the
// last calculation's results in the result window; the chart window is
// opened again after an undo of a chart change.
#pragma once

#include <cstdint>

class SpreadSheetModuleWindow;
struct PegMessage;

// The chart type of a chart command (0 for other ids).
int32_t ChartTypeOfSheetCommand(uint16_t command);
// True when the message was a chart command (it is then consumed).
bool HandleSheetChartCommand(SpreadSheetModuleWindow& window, const PegMessage& message);
// Opens the chart window beside the sheet, or shows the sheet's chart in
// the one already open (fresh: the view fits the data); true when a window
// was opened.
bool OpenChartWindow(SpreadSheetModuleWindow& window, bool fresh);
// The open chart window shows the sheet's chart anew (after the series
// orientation or the colour link changed); nothing without one.
void RefreshChartWindow(SpreadSheetModuleWindow& window);
// After an undo of a chart change: the sheet redrawn without a chart, else
// its chart shown again.
void ShowChartAfterUndo(SpreadSheetModuleWindow& window);

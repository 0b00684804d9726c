// Stand-ins for the chart window's pointer modes and its fitting and
// styling commands until the chart interaction is built: the select, drag
// and wait-for-drop modes are installed where the window needs them and
// report their kinds, but ignore the pen; Paste pastes nothing; the
// regression commands, Show Outliers, Bin Width and Style do nothing.
#pragma once

#include <cstdint>

#include "framework/tz_window_modes.h"

class CalcGraphModuleWindow;

// Mode kinds (the commands that install them).
inline constexpr int32_t kChartSelectModeKind = 2114;
inline constexpr int32_t kChartWaitForDropModeKind = 2115;

class ChartPenModeStandin : public TZWMode {
 public:
  ChartPenModeStandin(TZWindowWithPMode* window, int32_t kind) : TZWMode(window), kind_(kind) {}
  int32_t Kind() override { return kind_; }
  TZWMode* Clone() override { return new ChartPenModeStandin(GetWindow(), kind_); }

 private:
  int32_t kind_;
};

// The commands of the chart's fitting and styling (regressions 2281-2288
// and 2303-2306, 2293 Bin Width, 2294 Show Outliers, 2653 Style) and Paste:
// true when the id is one of them (the message is then consumed).
bool RunChartCommandStandin(CalcGraphModuleWindow& window, uint16_t command);

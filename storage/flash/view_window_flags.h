// The graph applications' logarithmic-axis settings of the View Window:
// bytes 1 (x) and 2 (y) of the "ViewWindow" record in the main-memory folder
// "system". Stand-in for the graph applications' own accessors, which will
// replace this file when they land; a missing record reads as 0.
#pragma once

#include <cstdint>

uint8_t IsViewWindowXLog();
uint8_t IsViewWindowYLog();
void SetViewWindowXLog(uint8_t value);
void SetViewWindowYLog(uint8_t value);

// The statistics result window (window 3208) as DispStat opens it: the
// results collected from the result variables shown in a window of the
// application frame. sw_disp_stat_window_standin.cpp stands in for it until
// the result window is built.
#pragma once

#include <cstdint>

#include "statistics/commands/app_services.h"

inline constexpr uint16_t kDispStatWindowId = 3208;

// Opens the window with the collected record; 0 or an error code.
int32_t OpenDispStatWindow(const StatCalcSetup& record);

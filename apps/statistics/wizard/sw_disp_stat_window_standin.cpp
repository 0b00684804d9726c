// Stands in for the statistics result window (window 3208, SWDispStatWindow)
// that DispStat opens with the collected results. Until it is built the
// results are collected and checked but no window opens.
#include "apps/statistics/wizard/sw_disp_stat_window.h"

int32_t OpenDispStatWindow(const StatCalcSetup&) { return 0; }

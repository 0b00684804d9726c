// Asks the statistics graph window to leave its current mode (trace,
// G-Solve, a sketch) after a statistics graph preparation failed or asks
// the user for something. graph_window_leave_mode_standin.cpp stands in
// for it until the statistics graph window is built.
#pragma once

void GraphWindowLeaveMode();

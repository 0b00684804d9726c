// Asks the statistics graph window to leave its current mode (trace,
// G-Solve, a sketch) after a statistics graph preparation failed or asks
// the user for something; nothing when no statistics graph window is open.
#pragma once

void GraphWindowLeaveMode();

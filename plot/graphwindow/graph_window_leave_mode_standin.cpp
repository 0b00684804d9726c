// Stands in for the statistics graph window's GraphWindowLeaveMode: until
// that window exists there is no mode to leave, so nothing happens.
#include "plot/graphwindow/graph_window_leave_mode.h"

void GraphWindowLeaveMode() {}

// Stand-in for the Graph & Table summary's automatic View Window: it finds
// no suitable function (1), so a graph drawn with the View Window state
// flag set falls back to the Initial View Window. The summary installs the
// real one through the services' computeAutoViewWindow.
#include "plot/graphwindow/auto_view_window.h"

uint32_t DefaultComputeAutoViewWindow(const char*) { return 1; }

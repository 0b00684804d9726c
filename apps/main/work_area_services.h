// Services of other applications that the work area calls, declared here
// until their owners are built (see the *_standin.cpp files beside it).
#pragma once

#include <cstdint>

#include "plot/graphwindow/graph_window_access.h"

class QVModuleWindow;

// The window kinds of the graph windows that may stand beside the work area
// (kGraphWindowKind, 204, is the graph window's own).

// The graph window's quiet-drawing flag: while set it redraws without the
// busy indicator.
void SetGraphQuietDrawing(QVModuleWindow* graph, bool on);

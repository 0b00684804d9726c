// What the work area knows of the graph windows that stand beside it: their
// window kinds and their quiet drawing (work_area_rotation.cpp).
#pragma once

#include <cstdint>

#include "plot/graphwindow/engine/graph_window_access.h"

class QVModuleWindow;

// The window kinds of the graph windows that may stand beside the work area
// (kGraphWindowKind, 204, is the graph window's own).

// The graph window's quiet-drawing flag: while set it redraws without the
// busy indicator.
void SetGraphQuietDrawing(QVModuleWindow* graph, bool on);

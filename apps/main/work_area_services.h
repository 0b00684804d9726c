// Services of other applications that the work area calls, declared here
// until their owners are built (see the *_standin.cpp files beside it).
#pragma once

#include <cstdint>

class QVModuleWindow;

// The window kinds of the graph windows that may stand beside the work area.
constexpr uint8_t kGraphWindowKind = 204;
constexpr uint8_t kGraphWindowKind2 = 222;

// The graph window's quiet-drawing flag: while set it redraws without the
// busy indicator.
void SetGraphQuietDrawing(QVModuleWindow* graph, bool on);

// The framework demo's drawing canvas: a module window whose client area is
// one canvas in a rubber-line mode. A pen drag shows a black feedback line
// from the pen-down point to the pen; lifting the pen or cancelling the mode
// leaves the canvas as it was.
#pragma once

#include <cstdint>

struct PegMenuDescription;
class QVMainFrame;
class QVModuleWindow;

// The demo frame's command that opens the canvas in the first slot, and the
// canvas window's command that cancels its mode (a new rubber-line mode
// takes over, with any feedback on show taken away first).
constexpr uint16_t kDemoOpenCanvas = 2101;
constexpr uint16_t kDemoCancelCanvasMode = 2102;

// A new canvas module window for the frame with the given menu.
QVModuleWindow* NewDemoCanvasView(QVMainFrame* frame, const PegMenuDescription* menu);

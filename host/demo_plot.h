// The framework demo's plot: a module window whose client area is one
// GeomWindow showing y = x² through an expression function, so that the
// drawing window and its modes can be driven headless and in the desktop
// window. Its dump prints `geom x XMIN XMAX y YMIN YMAX axes=N mode=KIND`.
#pragma once

#include <cstdint>

struct PegMenuDescription;
class GeomWindow;
class QVMainFrame;
class QVModuleWindow;

// The demo frame's command that opens the plot in the first slot.
constexpr uint16_t kDemoOpenPlot = 2105;
// The window kind of the plot view (its dump's key).
constexpr uint8_t kDemoPlotWindowKind = 227;

// A new plot module window for the frame with the given menu.
QVModuleWindow* NewDemoPlotView(QVMainFrame* frame, const PegMenuDescription* menu);
// The drawing window of a plot view, else null.
GeomWindow* DemoPlotGeomWindow(QVModuleWindow* view);
// Registers the plot view's dump.
void RegisterDemoPlotDump();

// The framework demo's plot: a module window whose client area is one
// GeomWindow showing y = x² through an expression function, so that the
// drawing window and its modes can be driven headless and in the desktop
// window. Its dump prints `geom x XMIN XMAX y YMIN YMAX axes=N mode=KIND`,
// for the demo's chart then `bar P S L T R B 0xCCCC` a drawn column and
// `mark P S X Y SHAPE 0xCCCC` a drawn point mark, `sector P FROM TO 0xCCCC`
// a drawn pie sector (its drawing angles), `box S L T R B 0xCCCC` a drawn
// box and `outlier S K X Y open|solid` a drawn outlier.
// With it the demo's palette, a floating tool bar.
#pragma once

#include <cstdint>

struct PegMenuDescription;
class GeomWindow;
class PegThing;
struct QVDropDownItem;
class QVMainFrame;
class QVModuleWindow;

// The demo frame's commands that open the plot in the first slot and show
// the palette (a floating tool bar of seven demo buttons in three rows).
constexpr uint16_t kDemoOpenPlot = 2105;
constexpr uint16_t kDemoShowPalette = 2106;
// The commands that open the plot showing a column chart, a pie, two box
// plots and a histogram over a demo sheet.
constexpr uint16_t kDemoOpenChart = 2107;
constexpr uint16_t kDemoOpenPie = 2108;
constexpr uint16_t kDemoOpenBoxes = 2109;
// (2110 to 2112 are the demo toolbar's buttons.)
constexpr uint16_t kDemoOpenHistogram = 2113;
// The window kind of the plot view (its dump's key).
constexpr uint8_t kDemoPlotWindowKind = 227;

// A new plot module window for the frame with the given menu (chart: the
// chart type of a demo chart, 5, 11, 13 or 14, instead of y = x²).
QVModuleWindow* NewDemoPlotView(QVMainFrame* frame, const PegMenuDescription* menu, int32_t chart = 0);
// The drawing window of a plot view, else null.
GeomWindow* DemoPlotGeomWindow(QVModuleWindow* view);
// Registers the dumps of the plot view and of the demo's first window: the
// plot's view line and, while the palette is shown, `palette rows=R
// columns=C selected=S`.
void RegisterDemoPlotDump(uint8_t firstWindowKind);
// Shows the demo palette of the buttons (made once, owned here) with no
// button selected; the owner gets its signals.
void ShowDemoPalette(PegThing* owner, const QVDropDownItem* items);
// Takes the palette off the screen and deletes it (the demo's frame ends).
void DeleteDemoPalette();

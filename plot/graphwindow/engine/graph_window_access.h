// What the plot engine reads of the graph window that owns it: the
// full-height flag, the graph layers of its bitmap window, the menus it
// updates when the graph table changes; and the engine of a module window
// that is a graph window (window kind 204).
#pragma once

#include <cstdint>

class GraphWindow;
class GraphPlotEngine;
class QVModuleWindow;
struct ViewWindowRecord;

constexpr uint8_t kGraphWindowKind = 204;
// The table window beside it (plot/table's), to which the graph window
// hands the values typed in it; also its id in the window factory.
constexpr uint8_t kTableWindowKind = 205;
// The graph window's variants (its WindowKind word, Graph & Table's own
// being 204): the sequence graph, the conics graph and the statistics graph.
constexpr uint32_t kSequenceGraphVariant = 3000;
constexpr uint32_t kConicsGraphVariant = 3001;
constexpr uint32_t kStatisticsGraphVariant = 3002;

bool GraphWindowIsFullHeight(const GraphWindow* window);
// The window shows a background picture.
bool GraphWindowHasPicture(const GraphWindow* window);
// The View Window stored with the background picture, with its log flags:
// false when the picture carries none (the record untouched).
bool GraphWindowPictureViewWindow(const GraphWindow* window, ViewWindowRecord& out, bool& xLog, bool& yLog);
// The layer's pixel buffer (null when the window has none).
uint8_t* GraphWindowLayer(const GraphWindow* window, int layer);
void GraphWindowUpdateMenus(GraphWindow* window);
// Whether drawing is suspended (the menus are then left alone).
bool GraphWindowDrawingSuspended(const GraphWindow* window);
GraphPlotEngine* GraphWindowEngine(QVModuleWindow* window);

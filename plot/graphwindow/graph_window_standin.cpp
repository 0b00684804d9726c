// Stand-in for the graph window's accessors (graph_window_access.h) until
// the graph window itself (GraphWindow with its bitmap window and layers) is
// built: no window is full-height, none has layers or menus, and no module
// window is a graph window yet.
#include "plot/graphwindow/graph_window_access.h"

bool GraphWindowIsFullHeight(const GraphWindow*) { return false; }
uint8_t* GraphWindowLayer(const GraphWindow*, int) { return nullptr; }
void GraphWindowUpdateMenus(GraphWindow*) {}
bool GraphWindowDrawingSuspended(const GraphWindow*) { return false; }
GraphPlotEngine* GraphWindowEngine(QVModuleWindow*) { return nullptr; }

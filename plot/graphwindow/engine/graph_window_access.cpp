// The plot engine's view of its graph window.
#include "plot/graphwindow/engine/graph_window_access.h"

#include "framework/qv_module_window.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_window.h"

bool GraphWindowIsFullHeight(const GraphWindow* window) { return window != nullptr && window->IsFullHeight(); }

bool GraphWindowHasPicture(const GraphWindow* window) { return window != nullptr && window->HasPicture(); }

// Null for a null window as well as for one without a bitmap window, so callers test just the
// returned pointer.
uint8_t* GraphWindowLayer(const GraphWindow* window, int layer) {
  return window != nullptr && window->BitmapWindow() != nullptr ? window->BitmapWindow()->LayerBytes(layer)
                                                                 : nullptr;
}

void GraphWindowUpdateMenus(GraphWindow* window) {
  if (window != nullptr) window->UpdateMenus();
}

bool GraphWindowDrawingSuspended(const GraphWindow* window) { return window != nullptr && window->IsDrawing(); }

// The kind is tested before the cast because static_cast checks nothing itself; other module
// windows give null.
GraphPlotEngine* GraphWindowEngine(QVModuleWindow* window) {
  return window != nullptr && window->type_code == kGraphWindowKind ? static_cast<GraphWindow*>(window)->Engine()
                                                                    : nullptr;
}

// All three conditions are tested before the first assignment, so on false the record and both log
// flags keep the caller's values.
bool GraphWindowPictureViewWindow(const GraphWindow* window, ViewWindowRecord& out, bool& xLog, bool& yLog) {
  if (window == nullptr || !window->HasPicture() || !window->PictureViewWindow().present) return false;
  out = window->PictureViewWindow().record;
  xLog = window->PictureViewWindow().xLog;
  yLog = window->PictureViewWindow().yLog;
  return true;
}

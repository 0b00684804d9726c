// Stand-in for the Graph & Table application's registration of the graph
// window (window id 204), which moves there when that application is built:
// Main's window drop-down opens a graph window beside the work area, or
// brings the shown one forward. Also the graph window's quiet-drawing flag,
// which Main sets while the screen turns.
#include "apps/main/main_application.h"
#include "apps/main/work_area_services.h"
#include "framework/qv_main_frame.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/graph_window_access.h"
#include "system/applications.h"
#include "system/messages.h"

namespace {

constexpr int32_t kInsufficientMemory = 4;

QVModuleWindow* CreateGraphWindow(uint16_t, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) return nullptr;
  if (QVModuleWindow* shown = frame->FindWindowByKind(kGraphWindowKind)) {
    frame->ActivateWindow(shown, focus);
    return shown;
  }
  auto* window = new GraphWindow(frame->GetSplitRect(frame->ActiveWindow()), frame, 0);
  if (!window->IsComplete()) {
    delete window;
    shell::ShowErrorBox(kInsufficientMemory, 0);
    return nullptr;
  }
  return window;
}

}  // namespace

void RegisterGraphWindowFactory() { shell::RegisterModuleWindow(kGraphWindowKind, CreateGraphWindow); }

void SetGraphQuietDrawing(QVModuleWindow* graph, bool on) {
  if (graph != nullptr && graph->type_code == kGraphWindowKind) static_cast<GraphWindow*>(graph)->SetQuietDrawing(on);
}

/*
 * Puts a graph window beside the table and hands it the command. Without a frame, or without an
 * active window to place a new one by, it returns null and sends nothing.
 */
#include "plot/table/table_graph_window.h"

#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/table/function_table.h"
#include "system/messages.h"

namespace graphtable {

QVModuleWindow* OpenGraphWindowBesideTable(uint16_t command, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* graph = frame->FindWindowByKind(kGraphWindowKind);
  if (graph != nullptr) {
    frame->ActivateWindow(graph, focus);
  } else {
    QVModuleWindow* active = frame->ActiveWindow();
    if (active == nullptr) return nullptr;
    auto* window = new GraphWindow(frame->GetSplitRect(active), frame, 0);
    // An incomplete window has not reached the frame yet, so it is deleted here before the box is
    // shown.
    if (!window->IsComplete()) {
      delete window;
      shell::ShowErrorBox(kTableNoMemory, 0);
      return nullptr;
    }
    // Into the other half: the table stays where it is.
    frame->ReplaceWindow(active, window, focus);
    graph = window;
  }
  // Both branches meet here, so a window shown already gets the command like a new one. The direct
  // call means it has handled the command before the caller gets the pointer.
  PegMessage start(kMsgCommand, graph, nullptr);
  start.iData = command;
  graph->HandleMessage(start);
  return graph;
}

}  // namespace graphtable

/*
 * Shows the sequence graph by reusing a visible graph window or putting a new one into the frame,
 * then sends it the opening command. Null is returned without a frame, without an active window or
 * when the new window is incomplete.
 */
#include "apps/graphtable/sequence/sequence_graph_opening.h"

#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr int32_t kSequenceGraphNoMemory = 4;

}  // namespace

QVModuleWindow* OpenSequenceGraphWindow(uint16_t command, QVMainFrame* frame, bool focus, intptr_t) {
  if (frame == nullptr) frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* active = frame->ActiveWindow();
  if (active == nullptr) return nullptr;
  QVModuleWindow* graph = nullptr;
  // The window kind alone would also match graph windows of other variants, so the variant is
  // checked as well, after the type test that makes the cast valid.
  for (QVModuleWindow* shown : {active, frame->GetOtherWindow(active)})
    if (shown != nullptr && shown->type_code == kGraphWindowKind &&
        static_cast<GraphWindow*>(shown)->WindowKind() == kSequenceGraphVariant)
      graph = shown;
  if (graph != nullptr) {
    frame->ActivateWindow(graph, focus);
  } else {
    auto* window = new SequenceGraphWindow(frame->GetSplitRect(active), frame);
    // Checked before the frame takes the window, so a failed one can simply be deleted while the
    // frame keeps its windows.
    if (!window->IsComplete()) {
      delete window;
      shell::ShowErrorBox(kSequenceGraphNoMemory, 0);
      return nullptr;
    }
    frame->ReplaceWindow(active, window, focus);
    graph = window;
  }
  PegMessage start(kMsgCommand, graph, nullptr);
  start.iData = command;
  graph->HandleMessage(start);
  return graph;
}

}  // namespace graphtable

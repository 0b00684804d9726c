// A notebook strip's graph window: the applications that register a strip
// window of the graph kinds (the graph, the statistics graph, the conics
// graph) build it the same way.
#pragma once

#include <utility>

#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "guikit/core/peg_rect.h"

// A window of class Window (a GraphWindow) built in rect on the frame with
// the further constructor arguments, its opener the frame's active window
// (the notebook); null, nothing kept, when it could not be completed.
template <class Window, class... Arguments>
QVModuleWindow* NewStripGraphWindow(const PegRect& rect, QVMainFrame* frame, Arguments&&... arguments) {
  if (frame == nullptr) return nullptr;
  auto* window = new Window(rect, frame, std::forward<Arguments>(arguments)...);
  if (!window->IsComplete()) {
    delete window;
    return nullptr;
  }
  window->SetOpener(frame->ActiveWindow());
  return window;
}

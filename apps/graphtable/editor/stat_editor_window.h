// StatEditorWindow: the function editor of Graph & Table opened from the
// Statistics application (window id 3204), with its own menu bar (File,
// Edit, Type), its own toolbar (Draw, the list editor, the type drop-down,
// View Window) and its own Draw: the edited functions stored, then the
// statistics graph window when any statistics graph is prepared, else the
// ordinary graph window.
#pragma once

#include <cstdint>

#include "apps/graphtable/editor/graph_editor_window.h"
#include "system/window_kinds.h"

namespace graphtable {

inline constexpr uint16_t kCmdStatEditorDraw = 3091;

class StatEditorWindow : public GraphEditorWindow {
 public:
  using GraphEditorWindow::GraphEditorWindow;
  ~StatEditorWindow() override;
  int32_t HandleMessage(const PegMessage& message) override;
  void FillToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  // Stores the current sheet's lines; then opens 3093 with the quietly
  // prepared statistics graphs, or 3097 when none is prepared. False when
  // a line was refused (nothing opens).
  bool DrawFunctionsAndGraphs();
};

// The window factory's entry of 3204: brought forward when shown, else made
// as the primary window.
QVModuleWindow* CreateStatEditor(uint16_t id, QVMainFrame* frame, bool focus, intptr_t argument);

}  // namespace graphtable

// The Graph & Table application: its frame, which opens the function
// editor (window 208) as its primary and base window, its registration at
// table index 5 ("GRAPH") with the window factory's ids 208 (the editor)
// and 204 (the graph window, in the lower half of the split view; opened by
// the editor's draw commands 3097, 3089 and 3197 it gets that command), and
// the editor's text form for `qvprobe screen`.
#pragma once

#include <cstdio>

#include "framework/qv_main_frame.h"

class PegPresentationManager;

namespace graphtable {

class GraphEditorWindow;

inline constexpr int kGraphTableApplicationIndex = 5;

class GraphTableAplWindow : public QVMainFrame {
 public:
  explicit GraphTableAplWindow(const PegRect& rect);
  GraphEditorWindow* Editor() const { return editor_; }

 private:
  GraphEditorWindow* editor_ = nullptr;
};

void LaunchGraphTableApplication(PegPresentationManager* manager);
void RegisterGraphTableApplication();
// The active editor's text form (tools/qvprobe/README.md); false when
// another window is active or a box or dialog is on top.
bool DumpGraphEditor(std::FILE* out);

}  // namespace graphtable

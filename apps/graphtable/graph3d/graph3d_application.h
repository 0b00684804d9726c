// The 3D Graph application: its frame, which opens the surface editor
// (window 209) as its primary and base window; its registration at table
// index 17 ("3DGRAPH") with the window factory's ids 209 (the editor), 207
// and 3101 (the 3D graph window, full height; 3101 draws the selected
// surfaces); the 3D part of the graph applications' data reset; and the
// text forms of the editor and the 3D graph window for `qvprobe screen`.
#pragma once

#include <cstdio>

#include "framework/qv_main_frame.h"

class PegPresentationManager;

namespace graphtable {

class DDDGraphEditorWindow;

inline constexpr int k3DGraphApplicationIndex = 17;

class Graph3DAplWindow : public QVMainFrame {
 public:
  explicit Graph3DAplWindow(const PegRect& rect);
  DDDGraphEditorWindow* Editor() const { return editor_; }

 private:
  DDDGraphEditorWindow* editor_ = nullptr;
};

void Launch3DGraphApplication(PegPresentationManager* manager);
void Register3DGraphApplication();
bool Dump3DGraphEditor(std::FILE* out);
bool Dump3DGraphWindow(std::FILE* out);

}  // namespace graphtable

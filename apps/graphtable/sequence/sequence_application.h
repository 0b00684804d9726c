// The Sequence application: its frame, which opens the sequence editor
// (window 210) as its primary and base window; its registration at table
// index 6 ("SEQ") with the window factory's ids of its windows (the editor
// 210, the recursion table 3003 and its display commands 3104 to 3108, the
// range dialog 3006, the sequence graph window as 3010, 3111, 3112 and
// 3189); and the editor's text form for `qvprobe screen`.
#pragma once

#include <cstdio>

#include "framework/qv_main_frame.h"

class PegPresentationManager;

namespace graphtable {

class SequenceEditorWindow;

inline constexpr int kSequenceApplicationIndex = 6;

class SequenceAplWindow : public QVMainFrame {
 public:
  explicit SequenceAplWindow(const PegRect& rect);
  SequenceEditorWindow* Editor() const { return editor_; }

 private:
  SequenceEditorWindow* editor_ = nullptr;
};

void LaunchSequenceApplication(PegPresentationManager* manager);
void RegisterSequenceApplication();
// The active editor's text form (tools/qvprobe/README.md); false when
// another window is active or a box or dialog is on top.
bool DumpSequenceEditor(std::FILE* out);

}  // namespace graphtable

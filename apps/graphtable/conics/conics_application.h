// The Conics application: its frame, which opens the conics editor (window
// 211) as its primary and base window; its registration at table index 10
// ("CONICS") with the window factory's ids 211 (the editor), 3098 (the
// conics graph window, in the lower half of the split view, drawing the
// stored equation; the editor opens it for Dynamic Graph itself); the hooks
// the conics graph window asks (its G-Solve items and computations); and
// the editor's text form for `qvprobe screen`.
#pragma once

#include <cstdio>

#include "framework/qv_main_frame.h"

class PegPresentationManager;

namespace graphtable {

class ConicsEditorWindow;

inline constexpr int kConicsApplicationIndex = 10;

class ConicsAplWindow : public QVMainFrame {
 public:
  explicit ConicsAplWindow(const PegRect& rect);
  ConicsEditorWindow* Editor() const { return editor_; }

 private:
  ConicsEditorWindow* editor_ = nullptr;
};

void LaunchConicsApplication(PegPresentationManager* manager);
// The conics graph window of the frame, made beside the editor in the
// split view's lower half when there is none, and activated; command 3098
// draws the stored equation, 3097 opens it for Dynamic Graph.
QVModuleWindow* OpenConicsGraphWindow(uint16_t command, QVMainFrame* frame, bool focus, intptr_t argument);
void RegisterConicsApplication();
// The conics graph window's hooks: the kinds' G-Solve masks and items and
// the analysis's computations.
void InstallConicsGraphServices();
// The active conics editor's text form: `conics TEXT` and `stored TEXT`
// (`stored` alone without "ConicsEq"); false when another window is active.
bool DumpConicsEditor(std::FILE* out);

}  // namespace graphtable

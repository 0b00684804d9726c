// The Numeric Solver application: its frame NumSolveAplWindow, its
// registration at table index 12 ("NUMSOLVE") with window id 217 in the
// window factory, and the window's dump for `qvprobe screen`.
#pragma once

#include <cstdio>

#include "framework/qv_main_frame.h"

class NumSolveWindow;
class PegPresentationManager;

constexpr int kNumSolveApplicationIndex = 12;

// The application's frame: it opens the Numeric Solver window over the
// module area as its primary and base window.
class NumSolveAplWindow : public QVMainFrame {
 public:
  explicit NumSolveAplWindow(const PegRect& rect);
  NumSolveWindow* Window() const { return window_; }

 private:
  NumSolveWindow* window_ = nullptr;
};

void LaunchNumSolveApplication(PegPresentationManager* manager);
void RegisterNumSolveApplication();
// The active Numeric Solver window's text form (tools/qvprobe/README.md);
// false when another window is active or a box or dialog is on top (the
// host's dump shows those).
bool DumpNumSolveWindow(std::FILE* out);

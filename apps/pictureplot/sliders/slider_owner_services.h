// What Picture Plot's graph window (PicturePlotGraphModuleWindow) gives the
// slider animation: the window's own operations beyond those G-Solve uses,
// implemented by the window's analysis part
// (window/picture_plot_graph_analysis.h).
#pragma once

#include <cstdint>

#include "apps/pictureplot/gsolve/gsolve_window_services.h"

class PegThing;

class PPSliderOwnerServices : public PPGSolveWindowServices {
 public:
  // The graph window itself: the animation timer's owner.
  virtual PegThing* Window() = 0;
  // The owner PicturePlotModuleWindow (kind 244), and whether it is the
  // frame's active window.
  virtual PegThing* OwnerModuleWindow() = 0;
  virtual bool OwnerIsActive() = 0;
  // Inside one drawing pass: the graph's live objects marked deleted and
  // purged, its ranges refreshed, the view kept (SnapshotView,
  // SaveViewToChartSettings), the edit child deleted and the graph redrawn;
  // then AddFormulaCurve for each stored function to draw.
  virtual void DropFormulaCurves() = 0;
  virtual void AddFormulaCurve(int32_t index) = 0;
  virtual void BeginDrawing() = 0;
  virtual void EndDrawing() = 0;
  virtual void RedrawGraph() = 0;
  virtual void SaveViewToChartSettings() = 0;
  // The menu bar refreshed (before each animation step).
  virtual void RefreshMenuBar() = 0;
  // RefreshStatusText(true), the status-enabled flag, and the window's
  // RemoveCursor (a G-Solve cursor goes, state 0 unless it is 38).
  virtual void RefreshStatusText(bool) = 0;
  virtual void SetStatusEnabled(bool) = 0;
  virtual void RemoveCursor() = 0;
  // The graph editor (PPGraphDialog::Run): true with new formula entries.
  virtual bool RunGraphEditor(int32_t* analysisState) = 0;
};

// What Picture Plot's graph window (PicturePlotGraphModuleWindow) gives
// G-Solve and the variable sliders: the window's own operations they call.
// The window's analysis part (window/picture_plot_graph_analysis.h)
// implements them over the window; the tests give a small fake.
#pragma once

#include <cstdint>
#include <string>

#include "apps/pictureplot/gsolve/gsolve_records.h"
#include "storage/objects/qv_string.h"

class PegThing;

class PPGSolveWindowServices {
 public:
  virtual ~PPGSolveWindowServices() = default;
  // SyncViewWindow, then the View Window record and the plot area laid
  // out for the window's height (LayoutPlotArea).
  virtual GSolveView SolveView() = 0;
  // The text of the curve G-Solve solves: the graph's only formula curve,
  // else the selected regression curve; false when there is neither.
  virtual bool CurveToSolve(std::string* text) = 0;
  // A field of the window's status bar (1 the text field, 6 the slider's).
  virtual void SetStatusField(int32_t field, const QVString& text) = 0;
  // The geometry window: the cursor's parent, which takes the focus.
  virtual PegThing* GeometryWindow() = 0;
  // The window's analysis state (0, 6 choosing, 7 a result shown, 38 ...).
  virtual int32_t& AnalysisState() = 0;
  virtual void CloseSliderWindow(bool restoreFocus) = 0;
  virtual void ResetToSelectMode(bool redraw) = 0;
  // Invalidates and redraws the window.
  virtual void Redraw() = 0;
};

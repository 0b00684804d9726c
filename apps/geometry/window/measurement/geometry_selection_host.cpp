/*
 * Answers the selections' calls by forwarding each one to the window, its drawing or its
 * measurement panel, and keeps no results of its own here.
 */
#include "apps/geometry/window/measurement/geometry_selection_host.h"

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/commands/geometry_constructions.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "geometry/constraints/constraint_engine.h"

namespace geomapp {

// Looked up on each call, so the engine is that of the drawing the window holds at that moment.
constraint_engine& GeometryWindowSelectionHost::Engine() { return window_.Drawing()->Engine(); }

// A flag, not a count: after two opens, a single close already clears it.
void GeometryWindowSelectionHost::SetDialogOpen(bool open) { window_.dialogOpen = open ? 1 : 0; }

void GeometryWindowSelectionHost::SaveUndoPoint() { window_.Drawing()->SaveUndoPoint(); }

void GeometryWindowSelectionHost::FinishSelectionEdit() {
  window_.Drawing()->NotifyChangedFrom(&window_);
  window_.MakeCurrent();
  window_.RefreshView();
}

uint32_t GeometryWindowSelectionHost::RunTextDialog(LMORef* math) { return window_.TextEntryDialog(math); }

uint16_t GeometryWindowSelectionHost::EditGeneralTransform(OBCD (*values)[2][3], bool filled) {
  return window_.EditGeneralTransform(values, filled);
}

void GeometryWindowSelectionHost::UpdateCodeButton() { window_.measurement.UpdateMeasurementKindButton(); }

// True means only that both objects were given; whether the curves meet is not reported.
bool GeometryWindowSelectionHost::IntersectLineAndCircle(gobject* line, gobject* circle) {
  if (line == nullptr || circle == nullptr) return false;
  ConstructCurveMeetings(*window_.Drawing(), line, circle);
  return true;
}

}  // namespace geomapp

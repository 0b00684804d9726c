// Stand-in for the drawing of the differential-equation graph (the
// direction field, the start marks and the error report after drawing):
// until it lands, drawing computes and draws the solution curves of the
// active conditions and clears the dirty flags.
#include "plot/fieldgraph/field_graph.h"
#include "system/busy_state.h"

void VFieldGraph::Draw(TZWorldWindow& w) {
  lastError = 0;
  ComputeAllCurves(&w, conditions);
  fieldDirty = 0;
  curvesDirty = 0;
  shell::IdleNotify();
}

void VFieldGraph::Redraw(TZWorldWindow& w) {
  SyncConditionKind();
  Draw(w);
}

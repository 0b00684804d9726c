// Stand-in for the notebook's undo records, which a later change builds
// with the notebook's undo, files, hot links and strip selection: the
// bracket only counts its nesting and makes no group, so every operation
// takes its path without undo.
#include "apps/main/notebook/worksheaf_module_window.h"

void WorksheafModuleWindow::BeginUndoGroup() { ++undoNesting_; }

void WorksheafModuleWindow::EndUndoGroup() {
  if (undoNesting_ > 0) --undoNesting_;
}

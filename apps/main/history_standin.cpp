// Stand-in for the work area's stored history (SaveHistory, LoadHistory),
// until the Main application's history, navigation, pen and drop, Delete,
// Clear All and toolbar actions are built: nothing is read, and saving
// succeeds without writing, so a work area starts with one empty entry line
// and the history item never exists yet.
#include "apps/main/runcas_module_window.h"

bool RUNCASModuleWindow::SaveHistory() { return true; }

bool RUNCASModuleWindow::LoadHistory() { return false; }

// Stand-ins for calls of the work area into later parts of the Main
// application and the math objects:
// - RefreshStatusBar, SyncBaseModeFromLine, UpdateWindowMenu: until the
//   Main toolbar, Base-N and window drop-downs, Edit and Action menus and
//   status bar are built (nothing to refresh yet);
// - InsertActionMenuCommand: until the math objects' menu commands into
//   math windows are built;
// - InteractiveMenuHandler: until the Interactive menu is built.
// Each takes no message and changes nothing.
#include "apps/main/runcas_module_window.h"

void RUNCASModuleWindow::RefreshStatusBar() {}

void SyncBaseModeFromLine(RUNCASModuleWindow*, PegThing*) {}

void UpdateWindowMenu(RUNCASModuleWindow*) {}

bool InsertActionMenuCommand(const PegMessage&, PegThing*) { return false; }

bool InteractiveMenuHandler(const PegMessage&, PegThing*) { return false; }

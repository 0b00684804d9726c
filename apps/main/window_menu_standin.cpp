// Stand-in for the swap of the window drop-downs on the work area's toolbar
// when the screen turns back to portrait (ShowPortraitWindowMenu), until the
// Main toolbar and its drop-downs are built: the toolbar carries none yet.
#include "apps/main/work_area_services.h"

void ShowPortraitWindowMenu(RUNCASModuleWindow*) {}

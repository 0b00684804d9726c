// Stand-in for StoreBaseModeInLine of the Main toolbar's Base-N drop-down
// (which keeps the Base-N mode in the focused line's decimal override),
// until the Main toolbar, Base-N and window drop-downs are built: it
// changes nothing.
#include "apps/main/runcas_module_window.h"

void StoreBaseModeInLine(RUNCASModuleWindow*, PegThing*) {}

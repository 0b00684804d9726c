// Stand-in for the graph window's quiet-drawing flag (SetGraphQuietDrawing),
// until the graph window is built: no graph window can stand beside the work
// area yet, so there is no flag to set.
#include "apps/main/work_area_services.h"

void SetGraphQuietDrawing(QVModuleWindow*, bool) {}

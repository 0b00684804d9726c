// Stand-in for the Program output console, until it is built: showing it
// does nothing.
#include "apps/program/prog_console.h"

void ProgConsoleShow() {}

// Stands in for the Interactive popups of the diff, integral, fMin/fMax,
// list, solve, dSolve, Laplace, Fourier, distribution and financial items
// until they are built: none is made, so those items are not handled.
#include "apps/main/interactive_menu.h"

RUNCASIntractive* CreateInteractivePopup(uint16_t, const char*, char*) { return nullptr; }

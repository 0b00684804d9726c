// Stands in for the distribution (637 to 657, 673 to 675) and financial (678
// to 703) popups of the Interactive menu until they are built: none is
// made, so those items are not handled.
#include "apps/main/interactive_popup_standin.h"

RUNCASIntractive* CreateTransformOrTablePopup(uint16_t, const char*, char*) { return nullptr; }

// Stands in for the distribution popup of the Interactive menu (items 637 to
// 657 and 673 to 675) until it is built: none is made, so those items are
// not handled.
#include "apps/main/interactive_popup_standin.h"

RUNCASIntractive* CreateTransformOrTablePopup(uint16_t, const char*, char*) { return nullptr; }

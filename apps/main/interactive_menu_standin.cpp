// Stands in for the Interactive menu's dispatcher until it is built: the
// menu's items are on the menu bar, and their clicks are not taken, so they
// do nothing.
#include "guikit/core/peg_message.h"

class PegThing;

bool InteractiveMenuHandler(const PegMessage&, PegThing*) { return false; }

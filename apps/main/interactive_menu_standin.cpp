// Stands in for the Interactive menu until it is built: its items are on
// the menu bar and their clicks are not taken, so they do nothing; the
// selection an Interactive command would take is never too long.
#include "guikit/core/peg_message.h"

class PegThing;

bool InteractiveMenuHandler(const PegMessage&, PegThing*) { return false; }

bool InteractiveSelectionTooLong() { return false; }

// What the shared dialogs have in common: "OK" (1002) and "Cancel" (1003),
// each 98 × 35 pixels, at the client's bottom-left and bottom-right, not
// taking the focus.
#pragma once

#include <cstdint>

class PegThing;

namespace graphtable {

// One button of that look at x, 40 pixels above the client's bottom; its
// text is the message's, else the fallback.
void AddDialogButton(PegThing* dialog, uint16_t id, int32_t message, const char* fallback, int x);

void AddOkCancelButtons(PegThing* dialog);

}  // namespace graphtable

// What the shared dialogs have in common: "OK" (1002) and "Cancel" (1003),
// each 98 × 35 pixels, at the client's bottom-left and bottom-right, not
// taking the focus.
#pragma once

class PegThing;

namespace graphtable {

void AddOkCancelButtons(PegThing* dialog);

}  // namespace graphtable

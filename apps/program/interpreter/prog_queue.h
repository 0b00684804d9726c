// The GUI kit's queue during a program run: after every statement the
// messages already queued are dispatched. A close request that arrives
// meanwhile stops the run with Break and is posted again once the run ends,
// so that the calculator closes after the program has unwound.
#pragma once

namespace prog {

void DispatchQueuedMessages();
bool CloseRequestPending();
// Posts a held close request again (nothing when none is held).
void RepostCloseRequest();

}  // namespace prog

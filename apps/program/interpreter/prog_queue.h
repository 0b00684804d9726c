// The GUI kit's queue during a program run: after every statement the
// messages already queued are dispatched. A request to end what runs (a
// close, a pause of the application, a Break, the abandon signal) that
// arrives meanwhile stops the run with Break and is posted again once the
// run ends, so that it is acted on after the program has unwound.
#pragma once

namespace prog {

void DispatchQueuedMessages();
bool CloseRequestPending();
// Posts the held requests again, in their order (nothing when none is held).
void RepostCloseRequest();

}  // namespace prog

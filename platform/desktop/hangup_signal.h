// A hang-up (SIGHUP: the terminal the program was started from closed, the
// user logged out) asks the desktop window to close, as its close button
// does, so that the run ends with the state saved and its lock released
// instead of the process ending at once. The signal only sets a flag; the
// window's event reading turns it into one close.
#pragma once

namespace platform {

// Installs the handler (once per process; later calls do nothing).
void WatchHangUp();
// Whether a hang-up arrived since the last call; clears it.
bool TakeHangUp();

}  // namespace platform

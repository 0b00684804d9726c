// The Probability application's registration: window id 231 in the window
// factory (Main's window drop-down opens it; it has no icon of its own), the
// window's dump and the set-up dialog's dump for `qvprobe screen`.
#pragma once

#include <cstdio>

class PegThing;

void RegisterProbabilityApplication();
// The active Probability window's text form (tools/qvprobe/README.md);
// false when another window is active.
bool DumpProbabilityWindow(std::FILE* out);
// The set-up dialog's text form: title, fields, radio buttons and check
// boxes; false for any other dialog.
bool DumpProbabilityInputPopup(PegThing* dialog, std::FILE* out);

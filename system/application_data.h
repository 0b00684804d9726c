// Resetting the applications' data by section: the settings records the
// graph applications keep in "system" and the setup bytes that go with them.
#pragma once

#include <cstdint>

namespace shell {

// Sections: "Graph" (the graph applications: the lists "Graph2D" of 2,
// "ViewWindow" of 3, "Graph3D" of 1 and "Sequence" of 5 zero elements in
// "system", setup bytes 31 and 30 back to 0, then ResetGraphViewDefaults)
// and "Sequence" (byte 30 and the
// "Sequence" list), "Stat List" (list1 to list6 of "system" empty, "LISTSYS"
// and "STATSYS" of 10 entries at their defaults, "LISTCAL" deleted) and "Stat
// Result" ("STATANS" deleted, "STATCALC" cleared, the result variables
// deleted). 0, 1 for a section with nothing to reset
// here, or the store's code.
// After the shell's own part of a section, the resets the applications
// registered for it run in the order they were registered; the first
// failing one's code is answered (a section the shell does not know is then
// one of theirs).
int32_t ResetApplicationData(const char* section);

// An application's part of a section: 0 or an error code. Registering the
// same function for a section again changes nothing; at most 16 are kept.
using ApplicationDataResetFn = int32_t (*)();
void RegisterApplicationDataReset(const char* section, ApplicationDataResetFn reset);
void ClearApplicationDataResets();

// The View Window's reset to its Initial preset, which the graph window
// layer installs (null: the default, which does nothing).
using ViewWindowResetFn = void (*)();
void SetViewWindowResetHook(ViewWindowResetFn hook);
// The 3D View Window's reset to its defaults, which the 3D graph's
// application installs; run after the View Window's (null: nothing).
void SetViewWindow3DResetHook(ViewWindowResetFn hook);
// The graph defaults of a fresh calculator: the View Window resets, then the
// cursor variables xc, yc, rc, θc and tc of "system" holding 0 (trace and
// analysis only overwrite them). ResetApplicationData("Graph") and the
// recreation of the shell's defaults run it.
void ResetGraphViewDefaults();
// The function table's range of a fresh calculator (part of the above):
// FStart 1, FEnd 5, FStep 1 in "system".
void ResetTableRange();

}  // namespace shell

// A small test application on the framework (an application frame with one
// module window: an editable field, merged menu bar with Edit and View, a
// tool bar of three picture buttons, a status bar), whose command 2100 opens
// a second module window beside the first and command 2103 runs a small
// auto-fit dialog and command 2104 a progress window. `qvprobe screen --demo` registers it in the shell's application
// table and starts it; it takes a free place in the table.
#pragma once

#include <cstdint>

class PegPresentationManager;

constexpr uint16_t kDemoOpenSecondWindow = 2100;
// Runs an auto-fit dialog with one number field that takes 1 to 10.
constexpr uint16_t kDemoOpenRangeDialog = 2103;
// Opens a progress window whose bar a timer advances by 5 % every two ticks
// up to 100 %.
constexpr uint16_t kDemoOpenProgress = 2104;
// The Edit menu's entries: the standard copy and paste buttons' ids.
constexpr uint16_t kDemoCopy = 1027;
constexpr uint16_t kDemoPaste = 1028;
// Shows or hides the soft keypad, as the frame's keypad button does.
constexpr uint16_t kDemoToggleKeypad = 46;
// Runs the geometry's graph-object dialog for a new polar graph.
constexpr uint16_t kDemoGraphObject = 2115;
// The table index the demo takes (a free one: no application uses it yet).
constexpr int kDemoApplicationIndex = 19;

void LaunchDemoApplication(PegPresentationManager* manager);
// Registers the demo at kDemoApplicationIndex with the caption "Demo".
void RegisterDemoApplication();

// A small test application on the framework (an application frame with one
// module window: merged menu bar, a tool bar of three picture buttons, a
// status bar), whose command 2100 opens a second module window beside the
// first. `qvprobe screen --demo` registers it in the shell's application
// table and starts it; it stands in the table until real applications exist.
#pragma once

#include <cstdint>

class PegPresentationManager;

constexpr uint16_t kDemoOpenSecondWindow = 2100;
// The table index the demo takes (Main's until Main exists) and its caption.
constexpr int kDemoApplicationIndex = 1;

void LaunchDemoApplication(PegPresentationManager* manager);
// Registers the demo at kDemoApplicationIndex with the caption "Demo".
void RegisterDemoApplication();

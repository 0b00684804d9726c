// Stand-in for the application launcher of the system shell, which a later
// step builds: starts a small application on the framework (an application
// frame with one module window: merged menu bar, a tool bar of three
// picture buttons, a status bar), whose command 2100 opens a second module
// window beside the first.
#pragma once

#include <cstdint>

class PegPresentationManager;

constexpr uint16_t kDemoOpenSecondWindow = 2100;

void LaunchDemoApplication(PegPresentationManager* manager);

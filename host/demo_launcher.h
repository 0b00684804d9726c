// Stand-in for the application launcher of the system shell, which a later
// step builds: creates a small tree of framed windows as the manager's child,
// so that the host's run, its input and its snapshots can be exercised.
#pragma once

class PegPresentationManager;

void LaunchDemoApplication(PegPresentationManager* manager);

// A tree of the GUI kit's widgets (framed windows, a menu bar with a
// pull-down, a drop-down button, buttons, a one-line text field, a status
// bar) as the manager's child, on which the host tests exercise the run,
// its input and its snapshots.
#pragma once

class PegPresentationManager;

void LaunchWidgetDemo(PegPresentationManager* manager);

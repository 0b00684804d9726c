// The toolbar services the Main application's windows share: a button
// appended to the frame's toolbar (its button row, or the toolbar itself),
// and a drop-down that no toolbar holds deleted.
#pragma once

class PegThing;
class QVDropDownButton;

void AppendToToolbar(PegThing* toolbar, PegThing* button, bool redraw);
// Deletes the drop-down when it has no parent (its queued messages go with
// it); the pointer is cleared either way.
void DeleteLoose(QVDropDownButton*& button);

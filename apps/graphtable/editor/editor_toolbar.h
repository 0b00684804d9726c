// The toolbar pieces the graph applications' windows share: a tool button
// showing a label's picture, and adding a button to a module window's
// toolbar.
#pragma once

#include <cstdint>

class PegBitmapButton;
class PegThing;

namespace graphtable {

// A picture button of the toolbar's size with the label's picture; it
// sends its id as a clicked signal.
PegBitmapButton* LabelledToolButton(uint16_t id, const char* label);
// Appends the button to the toolbar (as a tool button where the toolbar is
// the framework's window, else as a plain child).
void AppendToolbarButton(PegThing* toolbar, PegThing* button);

}  // namespace graphtable

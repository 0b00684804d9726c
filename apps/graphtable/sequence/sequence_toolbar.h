// The toolbar pieces the Sequence application's windows share: the table
// display drop-down's items (commands 3104 to 3108), a labelled tool
// button, and adding a button to a module window's toolbar.
#pragma once

#include <cstdint>

class PegBitmapButton;
class PegThing;
struct QVDropDownItem;

namespace graphtable {

inline constexpr uint16_t kSequenceDisplayCount = 5;

// The five display items, ended by an empty item.
const QVDropDownItem* SequenceDisplayItems();
PegBitmapButton* SequenceToolButton(uint16_t id, const char* label);
void AppendToolbarButton(PegThing* toolbar, PegThing* button);

}  // namespace graphtable

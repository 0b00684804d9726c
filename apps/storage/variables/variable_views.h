// The variable display window's pop-ups: the value views by item type
// (ViewValDataPOPUP, a text box; ViewNaturalDisplayPOPUP, the value as a
// formula in a math window; an application document's names) and the type
// chooser GetDispValType.
#pragma once

#include <cstdint>

// Shows the item's value in the pop-up of its type (nothing for types
// without a view, an executable program among them).
void ViewVariable(const char* folder, const char* name, uint8_t type, const uint8_t* data, uint32_t size);
// GetDispValType: "Variable Type" with the filter items in a combo box; on
// OK (1002) the chosen item number is in filter.
uint16_t RunVariableTypeChooser(uint8_t& filter);

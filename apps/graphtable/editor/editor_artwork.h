// The Graph & Table editor's own pictures, drawn in code: the check box of
// a line (24 x 24, ticked or empty) and the sample of a line style (31 x 9)
// in the line's colour.
#pragma once

#include <cstdint>

class PegThing;

namespace graphtable {

void DrawCheckBox(PegThing* caller, int16_t left, int16_t top, bool ticked);
// Styles: 0 normal, 1 thick, 2 broken, 3 dot, 4 thin dot, 5 dashed, 6 thin.
void DrawStyleSample(PegThing* caller, int16_t left, int16_t top, uint8_t style, uint16_t colour);

}  // namespace graphtable

// The Program's graph drawings on the graph window: DrawGraph of a text or
// of the selected graph functions (all in one colour through a temporary
// swap of their attribute words), and the sketches derived from a stored
// graph function (Inverse, TangentLine, NormalLine) drawn by the cursor
// modes' own routines.
#pragma once

#include <cstdint>

#include "numbers/engine/bcd_records.h"

// For the 20 functions of the current sheet: with save, each existing one's
// attribute word goes into saved[i - 1] and becomes value; without save, it
// becomes saved[i - 1] again. A missing function keeps its saved entry.
void SwapGraphFunctionAttributes(uint16_t saved[20], uint16_t value, bool save);

// A token text (null: the selected functions of the current sheet, each in
// its own colour with ownColours, else all in colour) drawn in the graph
// window; listDefined draws the text as a list-defined function of x. 0, or
// 135 after a settings redraw or a failed draw (the window drawn again, its
// draw command cleared).
uint32_t DrawGraphsForProgram(const uint8_t* text, bool listDefined, uint16_t colour, bool ownColours);

// The inverse of graph function number (x and y exchanged), and the tangent
// or normal of it at x, in the colour: 0, 135 after a settings redraw, 16
// when no function has the number, else the drawing's code (1 when the plot
// failed; 18 when the point or its slope is not finite).
uint32_t ProgramInverse(int32_t number, uint16_t colour);
uint32_t ProgramTangentOrNormal(int32_t number, const OBCD& x, uint16_t colour, bool tangent);

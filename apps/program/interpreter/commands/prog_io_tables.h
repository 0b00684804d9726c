// The tables of the input and output commands: the RGB565 colours of the
// colour keywords of Print and Locate, and the code GetKey reports for each
// key index, and the graph types of the graph-function names Define
// registers (generated from data/ into generated/io_tables.inc).
#pragma once

#include <cstdint>

namespace prog {

// The colour of the keyword (calculator text, e.g. "ColorRed"); false when
// the text is no colour keyword.
bool OutputColourOf(const char* keyword, uint16_t* colour);
// The number of colour keywords and the keyword of one (0 to count - 1).
uint32_t OutputColourCount();
const char* OutputColourKeyword(uint32_t index);

// The graph type of a graph-function name's prefix ("y", "xt", "Xst" ...,
// letter case ignored); false for another prefix.
bool GraphFunctionTypeOf(const char* prefix, uint32_t* type);

// The code GetKey reports for a key index (0 outside 8 to 42), and the first
// key index that reports code (-1 for none): how a host that feeds key codes
// marks the key a program waits for.
uint16_t ProgWaitKeyCode(int index);
int ProgWaitKeyIndexOfCode(uint16_t code);
inline constexpr int kProgFirstWaitKey = 8;
inline constexpr int kProgLastWaitKey = 42;

}  // namespace prog

// The tables of the graph commands (generated from data/ into
// generated/graph_tables.inc): the colour keywords with their RGB565
// colours and sketch-colour indexes, the GraphType texts and the line style
// of each style command.
#pragma once

#include <cstdint>
#include <string>

namespace prog {

// A colour argument's token text (the keyword's token, or the keyword
// spelled out): its colour and sketch-colour index; false for another text.
bool GraphColourOf(const std::string& raw, uint16_t* colour, uint8_t* sketch = nullptr);
// The setup value (0 to 11) of a GraphType text, whose letters may be
// written as their two-byte forms; -1 for another text.
int32_t GraphTypeIndex(const std::string& text);
// The line style a style command (by keyword) sets; -1 for another word.
int32_t LineStyleOf(const char* keyword);

}  // namespace prog

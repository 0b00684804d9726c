// The tables of the graph commands (generated from data/ into
// generated/graph_tables.inc): the colour keywords with their RGB565
// colours and sketch-colour indexes, the GraphType texts, the line style
// of each style command and the SeqType texts.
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
// The sequence type (0 to 3 a recursion kind, 4 explicit) of a SeqType
// text; -1 for another text.
int32_t SequenceTypeOf(const std::string& text);

}  // namespace prog

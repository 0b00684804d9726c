// What the table windows share (the function table's, the recursion
// table's and the summary table's): a cell's text fitted to its width and
// the start of the turn to landscape.
#pragma once

#include <cstdint>
#include <string>

class QVModuleWindow;
struct PegMessage;

namespace graphtable {

// The text fitted to width pixels of the font (0 unless given): unchanged
// when narrower, else cut and ended by the ellipsis "\xee\x8f".
std::string FitTextToWidth(const std::string& text, int32_t width, uint8_t font = 0);

// The start of a table window's turn to landscape (the rotation request):
// refused with the rotation box when the frame cannot turn; else drawing is
// held until the redraw after the turn (*pending set) and the base turns.
int32_t BeginTableTurn(QVModuleWindow& window, const PegMessage& message, uint8_t* pending);

}  // namespace graphtable

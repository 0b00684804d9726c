// Modify (3007, the graph window's state 30): a drawn graph's equation in
// the text line, where editing it, or nudging the selected number with the
// left and right keys by the step of "GconWStep", plots the changed curve
// on the second overlay (layer 6) over the unchanged graphs; up and down
// move to the previous or next graph of the form y = f(x). The stored
// function never changes: the edited text lives only in the text line and
// in a temporary record that exists while its curve is plotted.
#pragma once

#include <cstdint>
#include <string>

class GraphPlotEngine;

// 0 with Modify running; 2 when there is no graph to modify (nothing
// shown); 3 after a failed plot (shown, the graph records discarded).
uint32_t StartModify(GraphPlotEngine& engine);
// A key in Modify: 0 stay, 2 leave (Esc: the changed curve and the text
// line cleared), 3 after an error (shown, the graph records discarded).
uint32_t HandleModifyKey(GraphPlotEngine& engine, uint16_t key);
// The selected text nudged by the step (subtracted when down): the
// kernel's printed result, or "" when it gives none.
std::string NudgeModifyText(const std::string& selected, bool down);

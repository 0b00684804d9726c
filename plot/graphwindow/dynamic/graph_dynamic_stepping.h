// Folder plot/graphwindow/dynamic: Modify and Dynamic Graph — a drawn
// graph's equation changed in place, the stepping of Dynamic Graph's
// variables, its slider window and the graphs drawn for it. It calls the
// graph window, the plot engine, the kernel, the framework's controls and
// the kit.
//
// Dynamic Graph's stepping (the graph window's state 29): up to two
// variables, named by the elements of "Modify" in folder "system", run
// between the start and end values by the steps of the system variables
// GconWStart ... GconHStep; the left and right keys step the horizontal
// one (W), up and down the vertical one (H), and every step stores the
// variable and draws the graphs again with it (the conic in the conics
// window). In Auto mode ("Graph2D" element 1) one key animates the
// variable back and forth. The floating slider window steps its one
// variable through the same redraw.
#pragma once

#include <cstdint>
#include <string>

#include "numbers/engine/bcd_records.h"

class GraphPlotEngine;
class GraphWindow;

// The six range variables in the order GconWStart, GconWEnd, GconWStep,
// GconHStart, GconHEnd, GconHStep.
struct DynamicGraphRanges {
  OBCD value[6]{};
};
inline constexpr const char* kDynamicRangeTokens[6] = {"\xE4\x26", "\xE4\x27", "\xE4\x28",
                                                       "\xE4\x29", "\xE4\x2A", "\xE4\x2B"};
void ReadDynamicGraphRanges(DynamicGraphRanges* ranges);
// Element 0 (horizontal) or 1 (vertical) of "Modify"; "a" and "b" while
// the list does not exist.
std::string DynamicGraphVariableName(uint32_t element);
// Writes the element (cut to 8 bytes), making the list with "a" and "b"
// first when it does not exist: 0 or the storage code.
int32_t WriteDynamicGraphVariableName(uint32_t element, const std::string& name);
// Whether the Dynamic Graph mode is Auto ("Graph2D" element 1 not 0).
bool IsDynamicGraphAuto();

// The start: the ranges checked (28 for an end not above its start, a zero
// step or more than 32766 steps, before anything changes), a step pointing
// away from its end negated and written back, the point state made with
// W = WStart and H = HStart, the variables created holding them (24 when
// the user refuses to overwrite an existing item; the one-variable flag
// leaves the vertical one alone, and the one variable of the slider window
// is its own, so nothing is asked) and the graphs drawn. 0 with the mode
// running; any other code was shown (24 needs no box) and nothing runs.
uint32_t StartDynamicGraph(GraphPlotEngine& engine, uint32_t windowCommand, bool oneVariable);
// A key in the mode: 0 stay, 2 leave (Esc, or a drawing failure already
// shown). Keys other than Esc and the four cursor keys change nothing.
uint32_t DynamicGraphKey(GraphPlotEngine& engine, uint16_t key, uint32_t windowCommand);
// The conics window's conic in place of the drawn one, classified and
// drawn again from its equation (with the variables' current values): with
// the slider window, the plot engine's slider expression (a degenerate
// conic then draws nothing); else the last equation drawn. 0 or the code.
uint32_t DrawConicAgain(GraphWindow& window);
// The slider window's rows (and with them the engine's slider expression)
// brought up to the variables' values before Dynamic Graph draws.
void RefreshSliderRows(GraphWindow& window);
// The graphs (the conic in the conics window, command 3001) drawn again
// with the variables' current values: 0, or 2 after a failure (its error
// shown, the window drawn from scratch).
uint32_t RedrawForDynamicGraph(GraphPlotEngine& engine, uint32_t windowCommand);

// The derivative-trace graph: kind 3 of the graph view (IADiffCalcGraphModule)
// beside the D Trace page's table. It draws f, f' and f'' as the curve set
// says (3 f and f', 6 f' and f'', 7 all three; f stays in the engine when
// hidden) and its trace cursor sits on the table's x values only: Left and
// Right move it one table row, the table's cursor moves it along (command
// 3316), a drag moves it by whole steps, and an x typed in Trace ("Enter
// Value") is taken only when it is a table x. Zoom In halves the step "iadctipt",
// Zoom Out doubles it; the View Window dialog and a pan set it to ten dots.
#pragma once

#include <cstdint>
#include <cstdio>

#include "numbers/engine/bcd_records.h"

namespace diffcalc {

class IADiffCalcGraphModule;

// The kind block: the x a Left or Right aims at, the first word of the last
// command 3316 (0 after a refresh), the cursor drag and whether the first
// refresh is still to put the view into Trace.
struct TraceKindBlock {
  OBCD stepTarget{};
  int32_t tableCommandData = 0;
  uint8_t dragging = 0;
  int32_t pressX = 0;
  uint8_t firstRefreshPending = 1;
};

// The graphs of the curve set (command 3313 to 3315, or 0 for the stored or
// kept one) plotted: -1 while an analysis runs, else 0 or the first code.
int32_t SetupDerivativeTraceGraphs(IADiffCalcGraphModule* module, uint16_t command);
// The cursor moved to the x of the table's current row and drawn.
void FollowTraceTableRow(IADiffCalcGraphModule* module);
// A cursor outside the View Window moved to the in-view table x nearest
// the middle of the view.
void PlaceDerivativeTraceInView(IADiffCalcGraphModule* module);
// The zoom rule: the step halved (Zoom In) or doubled, stored with the View
// Window record, the table told: 0 or 4.
int32_t ZoomDerivativeTrace(IADiffCalcGraphModule* module, bool in);
void ApplyDerivativeTraceKind(IADiffCalcGraphModule* module);
// `trace x=X step=S` of the dump.
void DumpDerivativeTrace(IADiffCalcGraphModule& module, std::FILE* out);

}  // namespace diffcalc

// The derivative graph: kind 2 of the graph view (IADiffCalcGraphModule)
// beside the Deriv page's table. It traces f with the keys, the cursor pad
// or a drag of the cursor; each EXE collects the traced x into "iadctblx",
// lets the table compute f'(x) and plots the point (x, f'(x)) (at most 30,
// no x twice). With four points or more the collected slopes can be fitted
// by a regression ("iadcregr") or compared with a typed guess of f'
// ("iadcdete"); both are drawn with f and the points.
#pragma once

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "numbers/engine/bcd_records.h"

namespace diffcalc {

class IADiffCalcGraphModule;

inline constexpr int32_t kMaxCollectedPoints = 30;

// The kind block of the derivative graph: the trace cursor's x kept over
// redraws, the plotted points (x, slope), the cursor drag and the pointer x
// recorded by moves.
struct DerivativeKindBlock {
  OBCD currentX{};
  std::vector<std::pair<OBCD, OBCD>> points;
  uint8_t dragging = 0;
  int32_t pointerX = 0;
  // Set until the first refresh put the view into Trace.
  uint8_t firstRefreshPending = 1;
};

// The whole picture: f, the predicted and the regression function, the
// collected points read from the table, the trace cursor and (with drawPad)
// the cursor pad. -1 when checkBusy is set and an analysis runs; else 0 or
// the plotting code.
int32_t RedrawDerivativePicture(IADiffCalcGraphModule* module, bool checkBusy, bool drawPad);
// A trace step: EXE (13) collects the traced point (149 at the 31st), 608
// and 609 move the cursor, 0 redraws it; 0 or the code.
int32_t DerivativeTraceKey(IADiffCalcGraphModule* module, uint16_t key, bool drawPad);
// The trace cursor's x moved to the middle column when it left the View
// Window; the cursor drawn again there.
void PlaceTraceInView(IADiffCalcGraphModule* module);
// The plotted point of a deleted table row dropped and the picture redrawn.
void DropCollectedPoint(IADiffCalcGraphModule* module, int32_t index);
// The trace cursor's x.
OBCD DerivativeCursorX(IADiffCalcGraphModule* module);
void ApplyDerivativeKind(IADiffCalcGraphModule* module);
// Message type 74: the picture redrawn keeping the cursor's x.
int32_t DerivativeRedrawMessage(IADiffCalcGraphModule* module);
// `points N` of the dump.
void DumpDerivativePoints(IADiffCalcGraphModule& module, std::FILE* out);

}  // namespace diffcalc

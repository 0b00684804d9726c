/*
 * Draws and measures what the graph views add over a plotted graph, and closes off temporary
 * states. It keeps no state of its own: module state, cursor and engine are read afresh on each
 * call. The pen test and the screen position of a pad button share one rectangle calculation, so
 * hits follow the pad when its origin moves.
 */
#include "apps/diffeq/calculus/graph/diffcalc_page_graph.h"

#include "apps/diffeq/calculus/graph/diffcalc_graph_tool.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "system/messages.h"

namespace diffcalc {

void ReportPageGraphCode(int32_t code) {
  // -1 is what the graph tool answers when it has no engine, so it counts as nothing drawn rather
  // than as an error.
  if (code != 0 && code != -1) shell::ShowErrorBox(code, 0);
}

void DrawTraceCross(IADiffCalcGraphModule* module, uint8_t* layer, int32_t rowOffset) {
  GraphPlotEngine* engine = module->Engine();
  if (layer == nullptr || engine == nullptr || module->Tool() == nullptr || module->StateCode() != kGraphTrace) return;
  const PlotArea& area = engine->Area();
  const DiffCalcCursor& cursor = module->Tool()->Cursor();
  // Tested in plot coordinates, before rowOffset is added; a centre on the border still counts as
  // inside.
  if (cursor.column < area.left || cursor.column > area.right || cursor.row < area.top || cursor.row > area.bottom)
    return;
  const int32_t r = cursor.row + rowOffset;
  // Starting at 2 leaves the centre pixel and its direct neighbours untouched, so the traced point
  // stays visible. With the cursor at column 100 the horizontal arms cover 94 to 98 and 102 to
  // 106.
  for (int32_t d = 2; d <= 6; ++d) {
    WriteLayerPixel(cursor.column - d, r, layer, kTraceCrossColour);
    WriteLayerPixel(cursor.column + d, r, layer, kTraceCrossColour);
    WriteLayerPixel(cursor.column, r - d, layer, kTraceCrossColour);
    WriteLayerPixel(cursor.column, r + d, layer, kTraceCrossColour);
  }
}

PegRect PadButtonOnScreen(IADiffCalcGraphModule* module, uint16_t key) {
  const PegPoint origin = module->PadOrigin();
  const PegPoint at = CursorPadButtonOffset(key);
  const int32_t left = origin.x + at.x, top = module->outer.top + origin.y + at.y;
  return PegRect::Make(left, top, left + kPadButton - 1, top + kPadButton - 1);
}

uint16_t PadKeyUnderPen(IADiffCalcGraphModule* module, const PegPoint& pen, std::initializer_list<uint16_t> keys) {
  for (uint16_t key : keys)
    if (PadButtonOnScreen(module, key).ContainsXY(pen.x, pen.y)) return key;
  return 0;
}

void LeaveTemporaryState(IADiffCalcGraphModule* module, int32_t stateBefore) {
  // Tests the state the caller noted earlier, not the present one, which handling the pen-up may
  // have changed.
  if (stateBefore == kGraphTemporary) module->SetStateCode(module->SavedState());
}

}  // namespace diffcalc

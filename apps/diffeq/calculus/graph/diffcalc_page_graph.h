// What the graph views of the Deriv and D Trace pages share (kinds 2 and 3
// of IADiffCalcGraphModule), some of it with the Tangent view: the error
// report after drawing, the page window beside the view, the trace
// cursor's cross in the mark layer, the cursor pad's buttons under the pen,
// and the end of a zoom box drawn with the pen.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "apps/diffeq/calculus/diffcalc_base_window.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_module.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_rect.h"
#include "plot/graphwindow/graph_bitmap_window.h"

namespace diffcalc {

// The layer the views draw their marks and the trace cursor's cross in.
inline constexpr int kPageMarkLayer = GraphBitmapWindow::kLayer6;
inline constexpr uint16_t kTraceCrossColour = 0x0000;

// A code of drawing or tracing in the error box (0 and -1 show nothing).
void ReportPageGraphCode(int32_t code);

// The page window beside the view when it is the page's module, or null.
template <typename Page>
Page* PagePartner(IADiffCalcGraphModule* module) {
  QVMainFrame* frame = module->Frame();
  return dynamic_cast<Page*>(frame != nullptr ? frame->GetOtherWindow(module) : nullptr);
}

// In Trace, with the cursor inside the plot area: its cross (arms from 2 to
// 6 pixels) into the mark layer, rowOffset pixels down.
void DrawTraceCross(IADiffCalcGraphModule* module, uint8_t* layer, int32_t rowOffset);

// The screen rectangle of the pad's button for a key (13, 606 to 609).
PegRect PadButtonOnScreen(IADiffCalcGraphModule* module, uint16_t key);
// The first of the keys whose pad button lies under the pen, or 0.
uint16_t PadKeyUnderPen(IADiffCalcGraphModule* module, const PegPoint& pen, std::initializer_list<uint16_t> keys);

// After a pen-up that ended a pan or a zoom box: the temporary state (the
// box drawn) gives way to the state the box was chosen from.
void LeaveTemporaryState(IADiffCalcGraphModule* module, int32_t stateBefore);

}  // namespace diffcalc

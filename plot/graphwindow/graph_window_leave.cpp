// Leaving an interactive function: the one operation that ends trace,
// analysis, sketch, Modify and the picture and pan functions and brings the
// graph window back to its plain graph view: the overlays, the point state
// and the extra drawn graphs go, the result fields of the integrals between
// roots or intersections stay unless every overlay is to go.
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"

namespace {

// The integral commands whose result fields stay on the graph.
bool KeepsResultFields(uint32_t command) { return command >= 3213 && command <= 3218; }

}  // namespace

uint32_t GraphWindow::CancelFunctionMode(bool redraw, bool removeAllOverlays, bool, bool keepStatisticsSelection) {
  if (state_ == 0) {
    if (textLine_ != nullptr && textLine_->DataGet() != nullptr && textLine_->DataGet()[0] != 0) {
      textLine_->SetText("");
      textLine_->Invalidate();
      textLine_->Draw();
    }
  } else {
    GraphPointState* point = engine_ != nullptr ? engine_->Point() : nullptr;
    const uint32_t command = point != nullptr ? point->command : 0;
    if (engine_ != nullptr) {
      // The cursor goes, with its fields unless an integral's results stay
      // (an abandoned choice of the graph takes them with it); then the
      // blink, the label, the auxiliary lines and the pan handle.
      if (point != nullptr) engine_->RemoveCursor(analysisAbandoned_ != 0 || !KeepsResultFields(command));
      engine_->RemoveBlink();
      engine_->RemoveCoordinateLabel();
      engine_->RemoveAuxiliaryLines();
      engine_->RemovePanCursor();
    }
    if (bitmap_ != nullptr) {
      bitmap_->ClearLayer(GraphBitmapWindow::kLayer3);
      bitmap_->ClearLayer(GraphBitmapWindow::kLayer6);
    }
    const uint32_t remembered = KeepsResultFields(command) ? command : 0;
    if (point != nullptr) {
      engine_->SetPoint(nullptr);
      engine_->SetLastAnalysisCommand(remembered);
      // No integral bound outlives its function.
      engine_->SetBoundMarking(false, ObcdZero());
    }
    state_ = 0;
    // At most 30 drawn graphs remain: the extra entries of the function go.
    if (engine_ != nullptr) {
      if (engine_->GraphCount() == kMaxDrawnGraphs) engine_->RemoveLastDrawnGraph();
      if (engine_->GraphCount() == kMaxDrawnGraphs - 1) engine_->RemoveLastDrawnGraph();
    }
    if (PegMessageQueue* queue = PegGetMessageQueue(); queue != nullptr && bitmap_ != nullptr)
      queue->PurgeObject(bitmap_);
    if (redraw) {
      Invalidate();
      Draw();
    }
    // The result fields of an integral between roots or intersections stay.
    if (!KeepsResultFields(remembered)) {
      RemoveValueFields();
      RemoveTitleBoxes();
    }
    // A draw-only view has no function left running: its mode control
    // goes back to its first entry unless the caller keeps it.
    if (IsDrawOnlyView() && !keepStatisticsSelection) SelectModeEntry(0);
    state_ = IsDrawOnlyView() ? 0 : 1;
  }
  if (removeAllOverlays) {
    RemoveTitleBoxes();
    RemoveValueFields();
  }
  analysisAbandoned_ = 0;
  SetGraphCursorOverrideColor(-1);
  constructing_ = 0;
  if (engine_ == nullptr) return 0;
  ViewWindowRecord scratch{};
  return engine_->LoadViewWindow(scratch, false);
}

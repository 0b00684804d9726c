// The chart window's side of its pointer modes: picking, the selection's
// pixel rectangle, dragged coordinates rounded to a short number within a
// pixel, applying a drag to the sheet, and the drop of a function dragged
// from another window.
#include "apps/spreadsheet/charts/calc_graph_module_window.h"

#include <memory>
#include <string>

#include "apps/spreadsheet/charts/chart_modes.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_values.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/graphs/chart_pointer_services.h"
#include "plot/charts/regression/scaled_function.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_undo.h"
#include "storage/objects/qv_string.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// Gives the pointer modes their way into the chart and the sheet. A drag distance in pixels is
// turned into a coordinate by PixelToWorldX and PixelToWorldY, from which ShowDragValue makes a
// preview and ApplyDrag a lasting change. A dropped object comes from ChartDropObject and ends in
// PasteObject, which adds it to the chart as a curve. Most steps fetch the chart afresh and do
// nothing, or return an empty answer, when there is none.
constexpr uint32_t kCannotModifyText = 1506;

}  // namespace

int32_t CalcGraphModuleWindow::SelectModeKind() { return kChartSelectModeKind; }

// The mask has bit 1 for movement along x and bit 2 for movement along y; 0 means the selection
// cannot be dragged.
uint16_t CalcGraphModuleWindow::DragDirections() {
  CalcGraph* chart = Chart();
  return chart != nullptr ? static_cast<uint16_t>(chart->GetSelectedPositionMask()) : 0;
}

PegClipboard* CalcGraphModuleWindow::MakeSelectionClipboard() {
  CalcGraph* chart = Chart();
  return chart != nullptr ? chart->CopySelectionObject() : nullptr;
}

bool CalcGraphModuleWindow::PickObjectAt(const QVPoint& position, bool select) {
  CalcGraph* chart = Chart();
  if (chart == nullptr || geom_ == nullptr) return false;
  const ChartPick pick = PickChartAt(*geom_, *chart, position, select, pickTolerance_);
  // Redraws on a change of selection, which is separate from the returned hit: the caller learns
  // only whether something lies under the pointer.
  if (pick.changed) Redraw();
  return pick.hit;
}

QVRect CalcGraphModuleWindow::GetSelectionPixelRect() {
  return ChartSelectionPixelRect(Chart(), geom_ != nullptr ? geom_->World() : nullptr, geom_->client);
}

// Starts from the selected position and yields two results: the new coordinate is returned and the
// movement is left in change.
OBCD CalcGraphModuleWindow::PixelToWorldX(int32_t dx, OBCD& change) {
  OBCDPoint p;
  CalcGraph* chart = Chart();
  if (chart != nullptr) chart->GetSelectedPosition(p);
  return SnappedPixelMove(p.x, dx, geom_->World()->xPixelsPerUnit, false, change);
}

OBCD CalcGraphModuleWindow::PixelToWorldY(int32_t dy, OBCD& change) {
  OBCDPoint p;
  CalcGraph* chart = Chart();
  if (chart != nullptr) chart->GetSelectedPosition(p);
  return SnappedPixelMove(p.y, dy, geom_->World()->yPixelsPerUnit, true, change);
}

void CalcGraphModuleWindow::ShowDragValue(int32_t dx, int32_t dy) {
  CalcGraph* chart = Chart();
  if (chart == nullptr) return;
  OBCD cx{}, cy{};
  const OBCD x = PixelToWorldX(dx, cx), y = PixelToWorldY(dy, cy);
  QVString text;
  chart->FormatPosition(text, x, y);
  // An empty text from FormatPosition means there is no position to show, so the message takes its
  // place.
  SetStatusText(text.Text()[0] != '\0' ? text.Text() : shell::MessageTextOr(kCannotModifyText, "Cannot modify formula"));
  statusTextShown_ = 1;
}

void CalcGraphModuleWindow::ApplyDrag(int32_t dx, int32_t dy) {
  CalcGraph* chart = Chart();
  if (chart == nullptr) return;
  const int32_t mask = chart->GetSelectedPositionMask();
  OBCD cx{}, cy{};
  // An axis missing from the mask keeps its initial change, so a mask of 1 passes on only the x
  // movement.
  if ((mask & 2) != 0) PixelToWorldY(dy, cy);
  if ((mask & 1) != 0) PixelToWorldX(dx, cx);
  auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
  // The undo record must exist before DragSelection runs; if it fails, the chart is only redrawn.
  if (mask == 0 || sheet == nullptr || !PushUndo(sheet)) {
    Redraw();
    return;
  }
  // The last argument is the width of one pixel in world units: at 20 pixels per unit it is 0.05.
  chart->DragSelection(cx, cy, ObcdDivide(ObcdFromInt(1), geom_->World()->xPixelsPerUnit));
  Redraw();
  RefreshAfterChartDrag(Frame());
}

bool CalcGraphModuleWindow::PasteObject(const PegClipboard* clipboard) {
  CalcGraph* chart = Chart();
  std::unique_ptr<CGScaledFunction> curve = chart != nullptr ? MakePastedChartCurve(clipboard, *chart) : nullptr;
  if (curve == nullptr) return false;
  shell::BusyBegin();
  BeginOperation(kChartUndoCurves);
  // Ownership of the curve passes to the chart here, after the undo operation has begun.
  chart->AddObject(curve.release());
  StoreView();
  Redraw();
  MakeCurrent();
  return true;
}


bool CalcGraphModuleWindow::CanDrop() { return ChartDropObject(Chart(), this) != nullptr; }

bool CalcGraphModuleWindow::DropAt(const QVPoint&) {
  // The object is fetched anew for the drop and freed on return, and the drop position plays no
  // part.
  const std::unique_ptr<PegClipboard> dropped = ChartDropObject(Chart(), this);
  return dropped != nullptr && PasteObject(dropped.get());
}

void CalcGraphModuleWindow::ToggleDropHighlight() {
  ToggleChartDropHighlight(geom_);
}

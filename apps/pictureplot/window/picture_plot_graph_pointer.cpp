// The graph window's pointer services, which its pointer modes call: the
// pick rectangle, selecting under the pen with the coordinate status text,
// the selection's screen rectangle, dragging a plotted point into its
// cells, and objects dropped from another window (the protocol shared with
// the chart window).
#include "apps/pictureplot/window/picture_plot_graph_pointer.h"

#include <memory>

#include "apps/pictureplot/graph/pp_calc_graph.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "numbers/obcd_values.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/graphs/chart_pointer_services.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/sheet_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/documents/sheet_undo.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kPPPointerMsgCannotModify = 1506;
constexpr int32_t kPPPointerAnalysisCursorShown = 7;
// The work state set by Play; ApplyDrag refuses to move points in it.
constexpr int32_t kPPPointerWorkStatePlayback = 1;

}  // namespace

// The scale is handed on as pixels per unit, the inverse of the pixel width: at 20 pixels per
// unit, one pixel is 0.05 wide.
OBCD SnapXValue(const GeomWindow& window, const OBCD& x) {
  const TZWorldWindow* world = window.World();
  return world != nullptr ? SnapToPixel(x, world->xPixelsPerUnit) : x;
}

OBCD SnapYValue(const GeomWindow& window, const OBCD& y) {
  const TZWorldWindow* world = window.World();
  return world != nullptr ? SnapToPixel(y, world->yPixelsPerUnit) : y;
}

// Without a world window there is no scale to widen by, so the rectangle shrinks to the point
// itself.
OBCDRect PicturePlotGraphModuleWindow::PickRectAround(const OBCDPoint& p) {
  TZWorldWindow* world = geom_ != nullptr ? geom_->World() : nullptr;
  return world != nullptr ? ChartPickRect(*world, p, pickTolerance_) : OBCDRect(p, p);
}

// Two selections are kept: the window's selection_ and the chart's own, which follows only when
// alsoGraphSelection is set. If the pick fails, both and the status text stay as they were.
void PicturePlotGraphModuleWindow::SelectAtPoint(const QVPoint& point, bool alsoGraphSelection) {
  PPCalcGraph* graph = PPGraph();
  ChartPickedElement picked;
  if (graph == nullptr || geom_ == nullptr || !PickChartElement(*geom_, graph->Chart(), point, pickTolerance_, &picked))
    return;
  CalcGraph& chart = graph->Chart();
  GeometrySelection* element = picked.element;
  const OBCDPoint& at = picked.world;
  if (element != selection_.Get()) {
    selection_ = GeometrySelectionRef(element);
    if (alsoGraphSelection) chart.SetSelection(element);
    // Redrawn only when one of the selections changes, so moving the pen along the same element
    // updates just the coordinates.
    RedrawGraph();
  } else if (alsoGraphSelection && chart.GetSelection() != element) {
    // The window already had this element from a call without alsoGraphSelection; the chart's
    // selection now catches up.
    chart.SetSelection(element);
    RedrawGraph();
  }
  QVString text;
  text.Format("x,y:(%f,%f)", at.x, at.y);
  if (first_child != nullptr && !text.IsEmpty()) SetStatusText(text.Text());
}

// Gives an empty rectangle at the origin when there is no drawing area.
void PicturePlotGraphModuleWindow::GetSelectionScreenRect(PegRect& out) {
  PPCalcGraph* graph = PPGraph();
  if (geom_ == nullptr) {
    out = PegRect::Make(0, 0, 0, 0);
    return;
  }
  const QVRect r = ChartSelectionPixelRect(graph != nullptr ? &graph->Chart() : nullptr, geom_->World(), geom_->client);
  out = PegRect::Make(r.left, r.top, r.right, r.bottom);
}

// Turns a drag of n pixels into a change in world units; the last argument of ChartDragChange
// chooses the axis, false here and true for the vertical one. Zero without a graph or drawing
// area, so a drag then changes nothing.
OBCD PicturePlotGraphModuleWindow::HorizontalDragOffset(int32_t n) {
  PPCalcGraph* graph = PPGraph();
  return graph != nullptr && geom_ != nullptr ? ChartDragChange(*geom_, graph->Chart(), n, false) : ObcdZero();
}

OBCD PicturePlotGraphModuleWindow::VerticalDragOffset(int32_t n) {
  PPCalcGraph* graph = PPGraph();
  return graph != nullptr && geom_ != nullptr ? ChartDragChange(*geom_, graph->Chart(), n, true) : ObcdZero();
}

// Shows where the selection would land without moving it; ApplyDrag makes the change.
void PicturePlotGraphModuleWindow::PreviewDrag(int32_t dx, int32_t dy) {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr) return;
  CalcGraph& chart = graph->Chart();
  OBCDPoint anchor;
  QVString text;
  if (chart.GetSelectedPositionMask() != 0 && chart.GetSelectedPosition(anchor))
    chart.FormatPosition(text, ObcdPlus(anchor.x, HorizontalDragOffset(dx)), ObcdPlus(anchor.y, VerticalDragOffset(dy)));
  // The text is still empty when the selection has no position that can be dragged, and the
  // message takes its place.
  SetStatusText(text.IsEmpty() ? shell::MessageTextOr(kPPPointerMsgCannotModify, "Cannot modify formula") : text.Text());
}

namespace {

// The cells of the point (its sheet row) copied from the plot's work copy
// of the sheet into the owner's sheet, which the user sees.
void WriteDraggedCellsToOwner(PicturePlotModuleWindow* owner, int32_t point) {
  QVSpreadSheetDocument* sheet = owner != nullptr ? owner->Sheet() : nullptr;
  QVSpreadSheetDocument* work = owner != nullptr ? owner->WorkDocument() : nullptr;
  // With one shared document the drag has already changed the cells the user sees, so there is
  // nothing to copy.
  if (sheet == nullptr || work == nullptr || work == sheet) return;
  const int32_t row = point + 1;
  for (int32_t column = 1; column <= 2; ++column) {
    const SheetCell* cell = work->CellAt(row, column);
    // Cloned so that the two documents do not share a cell; an empty cell in the work copy empties
    // the one in the sheet.
    sheet->SetCellAt(row, column, cell != nullptr ? cell->Clone() : nullptr);
  }
  RecalculateSheet(sheet);
}

}  // namespace

// Carries out the drag that PreviewDrag describes. It changes the document behind the plot first,
// then copies the point's cells to the owner's sheet.
void PicturePlotGraphModuleWindow::ApplyDrag(int32_t dx, int32_t dy) {
  PPCalcGraph* graph = PPGraph();
  if (graph == nullptr || OwnerWorkState() == kPPPointerWorkStatePlayback) return;
  if (analysisState_ == kPPPointerAnalysisCursorShown) RemoveCursor();
  CalcGraph& chart = graph->Chart();
  const int32_t mask = chart.GetSelectedPositionMask();
  // Bit 1 of the mask lets x move and bit 2 lets y move, so a mask of 2 keeps x fixed however far
  // the pen went sideways.
  const OBCD offsetY = (mask & 2) != 0 ? VerticalDragOffset(dy) : ObcdZero();
  const OBCD offsetX = (mask & 1) != 0 ? HorizontalDragOffset(dx) : ObcdZero();
  int32_t point = 0, series = 0;
  const bool selected = chart.GetSelectedPoint(point, series);
  auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
  bool moved = false;
  // The undo step is recorded before the cells change, and without it the drag is not made.
  if (mask != 0 && sheet != nullptr && PushUndo(sheet)) {
    TZWorldWindow* world = geom_->World();
    // The last argument is the world width of one pixel: 0.05 at 20 pixels per unit.
    chart.DragSelection(offsetX, offsetY, ObcdDivide(ObcdFromInt(1), world->xPixelsPerUnit));
    if (selected && AxesKind() == 0) WriteDraggedCellsToOwner(owner_, point);
    moved = true;
  }
  RedrawGraph();
  // Left out when nothing moved, since the document is then unchanged.
  if (moved) RefreshAfterChartDrag(Frame());
}

// ---- drops ----------------------------------------------------------------------------------------

bool PicturePlotGraphModuleWindow::CanAcceptDrop() {
  PPCalcGraph* graph = PPGraph();
  // The object is made only to see whether there is one and is freed at once; DropAt makes its
  // own.
  return ChartDropObject(graph != nullptr ? &graph->Chart() : nullptr, this) != nullptr;
}

// The place of the drop is ignored. The object is owned here and freed on return; PasteObject only
// borrows it.
bool PicturePlotGraphModuleWindow::DropAt(const QVPoint&) {
  CurrentGraph();
  PPCalcGraph* graph = PPGraph();
  const std::unique_ptr<PegClipboard> dropped = ChartDropObject(graph != nullptr ? &graph->Chart() : nullptr, this);
  return dropped != nullptr && PasteObject(dropped.get());
}

void PicturePlotGraphModuleWindow::ToggleDropHighlight() {
  ToggleChartDropHighlight(geom_);
}

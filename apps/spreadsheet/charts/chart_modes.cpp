// The chart window's pointer modes and the window's operations behind
// them: picking, the selection's pixel rectangle, dragged coordinates
// rounded to a short number within a pixel, applying a drag to the sheet,
// and the drop of a function dragged from another window.
#include "apps/spreadsheet/charts/chart_modes.h"

#include <memory>
#include <string>

#include "apps/spreadsheet/charts/calc_graph_module_window.h"
#include "framework/clipboard_capture.h"
#include "framework/qv_main_frame.h"
#include "geometry/math/obcd_rect.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd_values.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/graphs/chart_pointer_services.h"
#include "plot/charts/regression/scaled_function.h"
#include "plot/framework/tz_world_window.h"
#include "sheet/model/sheet_document.h"
#include "sheet/model/sheet_undo.h"
#include "storage/objects/qv_string.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

// Runs the chart's pointer handling as modes that replace one another. A press on an object in the
// select mode builds a drag mode, which follows the pointer with a box and commits the total
// movement on release. The wait-for-drop mode instead takes a release that began elsewhere as a
// drop. The modes hold only pointer state and call the window for picking, conversion and changes.
// Boxes and highlights are drawn by toggling, so each one shown must be toggled once more at the
// same place to vanish.
constexpr uint32_t kCannotModifyText = 1506;

}  // namespace

// Drawing the same box a second time removes it, so callers must pass the unchanged rectangle to
// erase it.
void ToggleChartBox(TZWindow* window, const QVRect& box) {
  if (window == nullptr) return;
  const uint32_t tl = PegPackPoint(box.left, box.top), tr = PegPackPoint(box.right, box.top);
  const uint32_t br = PegPackPoint(box.right, box.bottom), bl = PegPackPoint(box.left, box.bottom);
  window->DrawLine(QVSegment(tl, tr), false);
  window->DrawLine(QVSegment(tr, br), false);
  window->DrawLine(QVSegment(br, bl), false);
  window->DrawLine(QVSegment(bl, tl), false);
}

// ---- the select mode ----

void CalcGraphSelectMode::OnPointerDown(TZEvent* event) {
  // A second press before the release is ignored, so the first press point stays in force.
  if (pointerDown_ != 0 || window_ == nullptr) return;
  window_->SetStatusText("");
  pointerDown_ = 1;
  if (TZWindowWithPMode* geom = GetWindow()) geom->SetPointerOwner();
  downAt_ = event->point;
  if (!window_->PickObjectAt(downAt_, false)) return;
  CalcGraph* chart = window_->Chart();
  const int32_t mask = chart != nullptr ? chart->GetSelectedPositionMask() : 0;
  box_ = window_->GetSelectionPixelRect();
  // The drag mode gets its own copy of the box, and it must match the one drawn next, or its first
  // toggle would leave marks behind.
  auto* drag = new CalcGraphDragMode(GetWindow(), window_, box_, static_cast<uint16_t>(mask));
  // The drag mode erases the box when it ends.
  ToggleChartBox(GetWindow(), box_);
  boxDrawn_ = 1;
  TZWindowWithPMode* geom = GetWindow();
  geom->pendingMode.Assign(drag);
  // The window switches to the drag mode and hands it the press.
  TZEvent again = *event;
  geom->HandleEvent(&again);
}

void CalcGraphSelectMode::OnPointerMove(TZEvent* event) {
  if (pointerDown_ == 0 || window_ == nullptr) return;
  const int32_t dx = event->point.x - downAt_.x, dy = event->point.y - downAt_.y;
  // Moves of one pixel are ignored: (1, -1) does nothing and (2, 0) picks. The point of comparison
  // moves only after a pick, so slow single-pixel steps still add up.
  if (dx < 2 && dx > -2 && dy < 2 && dy > -2) return;
  downAt_ = event->point;
  window_->PickObjectAt(downAt_, false);
}

void CalcGraphSelectMode::OnPointerUp(TZEvent* event) {
  if (pointerDown_ == 0 || window_ == nullptr) return;
  pointerDown_ = 0;
  // Picking with select set means that a release over empty space clears the selection, unlike the
  // picks made while moving.
  window_->PickObjectAt(event->point, true);
  window_->ShowSelectionText();
}

void CalcGraphSelectMode::OnPointerLeave(TZEvent* event) { OnPointerUp(event); }

void CalcGraphSelectMode::GetDragData(PegClipboard*& out) {
  TZWindowWithPMode* geom = GetWindow();
  CalcGraph* chart = window_ != nullptr ? window_->Chart() : nullptr;
  // Data is offered only during a press that this window owns; otherwise out keeps what it had.
  if (geom == nullptr || chart == nullptr || pointerDown_ == 0 || !geom->IsPointerOwner()) return;
  // The caller's earlier clipboard is freed here before its pointer is replaced, so out must be
  // null or own its object.
  delete out;
  out = chart->CopySelectionObject();
}

// ---- the drag mode ----

void CalcGraphDragMode::OnPointerDown(TZEvent* event) {
  dragging_ = 1;
  start_ = last_ = event->point;
  // A zero movement shows the starting value before the pointer has moved.
  if (window_ != nullptr) window_->ShowDragValue(0, 0);
}

void CalcGraphDragMode::OnPointerMove(TZEvent* event) {
  if (dragging_ == 0 || window_ == nullptr) return;
  current_ = event->point;
  // The box moves by the step since last_, and only along permitted axes: with directions_ 1,
  // going from (100, 50) to (107, 60) shifts it by (7, 0).
  const int32_t dx = (directions_ & 1) != 0 ? current_.x - last_.x : 0;
  const int32_t dy = (directions_ & 2) != 0 ? current_.y - last_.y : 0;
  if (dx != 0 || dy != 0) {
    ToggleChartBox(GetWindow(), box_);
    box_.Offset(PegPackPoint(static_cast<int16_t>(dx), static_cast<int16_t>(dy)));
    ToggleChartBox(GetWindow(), box_);
    last_ = current_;
  }
  // Takes the whole distance from the press, not the last step, because the window computes from
  // the selection's unmoved position.
  window_->ShowDragValue(current_.x - start_.x, current_.y - start_.y);
}

void CalcGraphDragMode::OnPointerUp(TZEvent* event) {
  if (window_ == nullptr) return;
  // No drag is running, for instance after the pointer left, so there is no box to erase and
  // nothing to apply.
  if (dragging_ == 0) {
    window_->SelectTool();
    return;
  }
  dragging_ = 0;
  // The box is erased before the pick or the drag redraws the chart; toggling it afterwards would
  // draw it anew.
  ToggleChartBox(GetWindow(), box_);
  current_ = event->point;
  const int32_t dx = current_.x - start_.x, dy = current_.y - start_.y;
  // A press and release at the same point counts as a click and selects instead of moving.
  if (dx == 0 && dy == 0)
    window_->PickObjectAt(current_, true);
  else
    window_->ApplyDrag(dx, dy);
  window_->ShowSelectionText();
  window_->SelectTool();
}

void CalcGraphDragMode::OnPointerLeave(TZEvent*) {
  // Leaving abandons the drag: the box goes and ApplyDrag is not called, so the sheet keeps its
  // values. leftWindow_ stops a further leave from assigning another select mode.
  if (dragging_ == 0 || leftWindow_ != 0 || window_ == nullptr) return;
  ToggleChartBox(GetWindow(), box_);
  dragging_ = 0;
  GetWindow()->pendingMode.Assign(new CalcGraphSelectMode(GetWindow(), window_, true));
  leftWindow_ = 1;
  window_->ShowSelectionText();
}

// ---- the wait-for-drop mode ----

CalcGraphWaitForDropMode::~CalcGraphWaitForDropMode() = default;

void CalcGraphWaitForDropMode::OnPointerDown(TZEvent*) { pointerDownHere_ = 1; }

void CalcGraphWaitForDropMode::OnPointerUp(TZEvent* event) {
  if (window_ == nullptr) return;
  // A release that follows a press in this window is an ordinary click, so it only clears the
  // flag.
  if (pointerDownHere_ != 0) {
    pointerDownHere_ = 0;
    return;
  }
  // The highlight goes before the drop, since pasting redraws the chart beneath it.
  if (highlightShown_ != 0) {
    window_->ToggleDropHighlight();
    highlightShown_ = 0;
  }
  window_->DropAt(event->point);
}

void CalcGraphWaitForDropMode::OnPointerEnter(TZEvent*) {
  // highlightShown_ is tested first because a second toggle would remove the highlight, and
  // CanDrop has to ask the drag source.
  if (window_ == nullptr || highlightShown_ != 0 || !window_->CanDrop()) return;
  window_->ToggleDropHighlight();
  highlightShown_ = 1;
}

void CalcGraphWaitForDropMode::OnPointerLeave(TZEvent*) {
  if (window_ != nullptr && highlightShown_ != 0) {
    window_->ToggleDropHighlight();
    highlightShown_ = 0;
  }
  // Forgets the press, so that a pointer coming back from another window can drop.
  pointerDownHere_ = 0;
}

// ---- the window's side ----

bool CalcGraphModuleWindow::PickObjectAt(const QVPoint& position, bool select) {
  CalcGraph* chart = Chart();
  TZWorldWindow* world = geom_ != nullptr ? geom_->World() : nullptr;
  if (chart == nullptr || world == nullptr) return false;
  // The position counts from the client area's corner: with that corner at (40, 30), the point
  // (10, 5) becomes (50, 35) before conversion to world units.
  const QVPoint screen(static_cast<int16_t>(position.x + geom_->client.left),
                       static_cast<int16_t>(position.y + geom_->client.top));
  const OBCDPoint at = world->ScreenToWorld(screen);
  const OBCDRect area = ChartPickRect(*world, at, pickTolerance_);
  bool same = false, second = false;
  GeometrySelection* result = chart->PickAt(area, at, same, second);
  const bool hit = result != nullptr;
  // A new selection that the chart does not take is freed here.
  GeometrySelectionRef held(same ? nullptr : result);
  // A miss replaces the selection with none only when select is set; while hovering, the old
  // selection stays. If the pick returns the selection already held, nothing is set or redrawn.
  if (!same && (select || hit)) {
    chart->SetSelection(result);
    Redraw();
  }
  return hit;
}

QVRect CalcGraphModuleWindow::GetSelectionPixelRect() {
  return ChartSelectionPixelRect(Chart(), geom_ != nullptr ? geom_->World() : nullptr, geom_->client);
}

// ShowDragValue uses the returned coordinate and ApplyDrag the change, so both must describe the
// same snapped move.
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
  SetStatusText(text.Text()[0] != '\0' ? text.Text() : shell::MessageTextOr(kCannotModifyText, "Cannot modify formula"));
  statusTextShown_ = 1;
}

void CalcGraphModuleWindow::ApplyDrag(int32_t dx, int32_t dy) {
  CalcGraph* chart = Chart();
  if (chart == nullptr) return;
  const int32_t mask = chart->GetSelectedPositionMask();
  OBCD cx{}, cy{};
  // Both changes are worked out before DragSelection, while the selected position is still the one
  // the drag began from.
  if ((mask & 2) != 0) PixelToWorldY(dy, cy);
  if ((mask & 1) != 0) PixelToWorldX(dx, cx);
  auto* sheet = dynamic_cast<QVSpreadSheetDocument*>(Document());
  if (mask == 0 || sheet == nullptr || !PushUndo(sheet)) {
    Redraw();
    return;
  }
  chart->DragSelection(cx, cy, ObcdDivide(ObcdFromInt(1), geom_->World()->xPixelsPerUnit));
  Redraw();
  RefreshAfterChartDrag(Frame());
}

bool CalcGraphModuleWindow::PasteObject(const PegClipboard* clipboard) {
  CalcGraph* chart = Chart();
  std::unique_ptr<CGScaledFunction> curve = chart != nullptr ? MakePastedChartCurve(clipboard, *chart) : nullptr;
  // A clipboard that yields no curve ends here, before an undo operation is begun.
  if (curve == nullptr) return false;
  shell::BusyBegin();
  BeginOperation(kChartUndoCurves);
  chart->AddObject(curve.release());
  StoreView();
  Redraw();
  MakeCurrent();
  return true;
}


bool CalcGraphModuleWindow::CanDrop() {
  CalcGraph* chart = Chart();
  if (chart == nullptr || !chart->CanAcceptObject()) return false;
  // The source's answer serves only as a test and is freed at once; DropAt asks again for the
  // object it pastes.
  std::unique_ptr<PegClipboard> answer(AskDragSourceForObject(this));
  return answer != nullptr;
}

bool CalcGraphModuleWindow::DropAt(const QVPoint&) {
  CalcGraph* chart = Chart();
  if (chart == nullptr || !chart->CanAcceptObject()) return false;
  std::unique_ptr<PegClipboard> answer(AskDragSourceForObject(this));
  return answer != nullptr && PasteObject(answer.get());
}

void CalcGraphModuleWindow::ToggleDropHighlight() {
  ToggleChartDropHighlight(geom_);
}

// The pointer modes of a chart's drawing area: select, drag, wait for a
// drop.
#include "plot/charts/modes/chart_pointer_modes.h"

#include "guikit/core/kit_clipboard.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/peg_thing.h"

void ToggleChartFeedback(TZWindow* window, const QVRect& box) {
  if (window == nullptr) return;
  const uint32_t tl = PegPackPoint(box.left, box.top), tr = PegPackPoint(box.right, box.top);
  const uint32_t br = PegPackPoint(box.right, box.bottom), bl = PegPackPoint(box.left, box.bottom);
  window->DrawLine(QVSegment(tl, tr), false);
  window->DrawLine(QVSegment(tr, br), false);
  window->DrawLine(QVSegment(br, bl), false);
  window->DrawLine(QVSegment(bl, tl), false);
}

// ---- select ----

void ChartSelectMode::OnPointerDown(TZEvent* event) {
  TZWindowWithPMode* geom = GetWindow();
  if (pressed != 0 || window == nullptr || geom == nullptr) return;
  window->ClearStatusText();
  pressed = 1;
  lastPoint = event->point;
  if (ForwardToTrace(event)) return;
  geom->SetPointerOwner();
  if (!window->PickAt(event->point, false)) return;
  StartDrag(event);
}

bool ChartSelectMode::ForwardToTrace(TZEvent* event) {
  // The trace mode works on the window it was made for (the trace's own
  // view), which takes the pen while the window traces.
  TZWMode* trace = FollowsTrace() && window != nullptr ? window->TraceMode() : nullptr;
  TZWindowWithPMode* traceWindow = trace != nullptr ? trace->GetWindow() : nullptr;
  if (traceWindow == nullptr || traceWindow == GetWindow()) return false;
  TZEvent again = *event;
  traceWindow->HandleEvent(&again);
  // That window is not on the screen: the pen stays with this drawing
  // area, which hands every event on.
  if ((traceWindow->status & kStatusHasCapture) != 0) traceWindow->ReleasePointer();
  return true;
}

void ChartSelectMode::StartDrag(TZEvent* event) {
  TZWindowWithPMode* geom = GetWindow();
  feedbackRect = window->SelectionPixelRect();
  auto* drag = new ChartDragMode(geom, feedbackRect, window, window->DragDirections());
  feedbackShown = 1;
  // The drag mode removes the rectangle when it ends.
  ToggleChartFeedback(geom, feedbackRect);
  geom->pendingMode.Assign(drag);
  // The window switches to the drag mode and hands it the press.
  TZEvent again = *event;
  geom->HandleEvent(&again);
}

void ChartSelectMode::OnPointerUp(TZEvent* event) {
  if (pressed == 0 || window == nullptr) return;
  pressed = 0;
  if (ForwardToTrace(event)) return;
  Release(event);
}

void ChartSelectMode::Release(TZEvent* event) {
  window->PickAt(event->point, true);
  window->UpdateStatusLabel(false);
}

void ChartSelectMode::OnPointerMove(TZEvent* event) {
  if (pressed == 0 || window == nullptr || ForwardToTrace(event)) return;
  // The pick follows the pen once it has moved more than a pixel.
  const int32_t dx = event->point.x - lastPoint.x, dy = event->point.y - lastPoint.y;
  if (dx <= 1 && dx >= -1 && dy <= 1 && dy >= -1) return;
  lastPoint = event->point;
  window->PickAt(event->point, false);
}

void ChartSelectMode::GetDragData(PegClipboard*& out) {
  TZWindowWithPMode* geom = GetWindow();
  if (geom == nullptr || window == nullptr || pressed == 0 || !geom->IsPointerOwner()) return;
  delete out;
  out = window->MakeSelectionClipboard();
}

// ---- drag ----

void ChartDragMode::OnPointerDown(TZEvent* event) {
  pressed = 1;
  startPoint = lastPoint = event->point;
  if (window != nullptr) window->ShowDragStatus(0, 0);
}

void ChartDragMode::OnPointerMove(TZEvent* event) {
  if (pressed == 0 || window == nullptr) return;
  currentPoint = event->point;
  // The outline moves only along the allowed directions; the status shows
  // the whole offset.
  const int32_t dx = (directions & 1) != 0 ? currentPoint.x - lastPoint.x : 0;
  const int32_t dy = (directions & 2) != 0 ? currentPoint.y - lastPoint.y : 0;
  if (dx != 0 || dy != 0) {
    ToggleChartFeedback(GetWindow(), feedbackRect);
    feedbackRect.Offset(PegPackPoint(static_cast<int16_t>(dx), static_cast<int16_t>(dy)));
    ToggleChartFeedback(GetWindow(), feedbackRect);
    lastPoint = currentPoint;
  }
  window->ShowDragStatus(currentPoint.x - startPoint.x, currentPoint.y - startPoint.y);
}

void ChartDragMode::OnPointerUp(TZEvent* event) {
  if (window == nullptr) return;
  if (pressed == 0) {
    if (window->ResetsSelectModeOnStrayRelease()) window->ResetSelectMode(true);
    return;
  }
  pressed = 0;
  ToggleChartFeedback(GetWindow(), feedbackRect);
  currentPoint = event->point;
  const int32_t dx = currentPoint.x - startPoint.x, dy = currentPoint.y - startPoint.y;
  if (dx == 0 && dy == 0)
    window->PickAt(currentPoint, true);
  else
    window->ApplyDrag(dx, dy);
  window->UpdateStatusLabel(false);
  window->ResetSelectMode(true);
}

void ChartDragMode::OnPointerLeave(TZEvent*) {
  TZWindowWithPMode* geom = GetWindow();
  if (pressed == 0 || leftWindow != 0 || window == nullptr || geom == nullptr) return;
  ToggleChartFeedback(geom, feedbackRect);
  pressed = 0;
  // Pressed, the select mode answers the drag query while the pen is
  // outside, so the selection can be dropped on another window.
  auto* select = new ChartSelectMode(geom, window);
  select->pressed = 1;
  geom->pendingMode.Assign(select);
  leftWindow = 1;
  window->UpdateStatusLabel(false);
}

// ---- wait for a drop ----

void ChartWaitForDropMode::OnPointerUp(TZEvent* event) {
  if (window == nullptr) return;
  // The release of a press made here is no drop.
  if (pressedHere != 0) {
    pressedHere = 0;
    return;
  }
  if (highlighted != 0) {
    window->ToggleDropHighlight();
    highlighted = 0;
  }
  window->AcceptDrop(event->point);
}

void ChartWaitForDropMode::OnPointerEnter(TZEvent*) {
  if (window == nullptr || highlighted != 0 || !window->CanAcceptDrop()) return;
  window->ToggleDropHighlight();
  highlighted = 1;
}

void ChartWaitForDropMode::OnPointerLeave(TZEvent*) {
  if (window != nullptr && highlighted != 0) {
    window->ToggleDropHighlight();
    highlighted = 0;
  }
  pressedHere = 0;
}

/*
 * Implements the exchangeable interaction modes of a canvas and the reference-counted handle that
 * keeps them alive. The window holds a current and a pending mode; each event passing through
 * HandleEvent first promotes the pending one and then goes to the current one. The rubber-band
 * mode tracks a drag between two points and shows it with feedback that is hidden before the
 * points change and shown again afterwards.
 */
#include "framework/canvas/tz_window_modes.h"

#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"

void TZWModeRef::Release() {
  TZWMode* mode = mode_;
  // Emptied before the delete, so code run by the mode's destructor finds no dangling pointer
  // here.
  mode_ = nullptr;
  if (mode == nullptr) return;
  if (mode->count > 1) {
    --mode->count;
  } else {
    delete mode;
  }
}

void TZWModeRef::Assign(TZWMode* mode) {
  // Without this test, assigning the mode already held with a count of 1 would delete it and then
  // store the dead pointer.
  if (mode == mode_) return;
  Release();
  mode_ = mode;
  if (mode_ != nullptr) ++mode_->count;
}

void TZWModeRef::MakeUnique() {
  if (mode_ == nullptr || mode_->count <= 1) return;
  // With a count of 3 the shared mode drops to 2 and the other holders keep it; this handle goes
  // on with the clone. If Clone gives null, the handle ends up empty.
  --mode_->count;
  mode_ = mode_->Clone();
  if (mode_ != nullptr) ++mode_->count;
}

void TZWModeRef::CopyUnique(TZWModeRef& out) const {
  // Sharing first raises the count to at least 2 when out is another handle, which makes
  // MakeUnique clone. An empty handle leaves out empty.
  out.Assign(mode_);
  out.MakeUnique();
}

// ---- the window -----------------------------------------------------------

void TZWindowWithPMode::PromotePending() {
  if (pendingMode.Get() == nullptr) return;
  currentMode.Release();
  // The pending handle is released only after this, so a mode held by it alone goes from 1 to 2
  // and back to 1 instead of being deleted.
  currentMode.Assign(pendingMode.Get());
  pendingMode.Release();
}

int32_t TZWindowWithPMode::HandleEvent(TZEvent* event) {
  // A mode left pending by a handler therefore takes over at the next event, not in the middle of
  // the current one.
  PromotePending();
  return TZWindow::HandleEvent(event);
}

void TZWindowWithPMode::SetMode(TZWMode* mode) {
  // Taken before the pending handle is released, because mode may be the pending one. Releasing
  // that handle also keeps an older pending mode from replacing this one at the next event.
  currentMode.Assign(mode);
  if (mode != nullptr) mode->SetWindow(this);
  pendingMode.Release();
}

void TZWindowWithPMode::AnswerDragDataRequest(const PegMessage& message) {
  PegClipboard** out = message.Pointer<PegClipboard*>();
  if (out == nullptr) return;
  TZWModeRef mode;
  TakePendingMode(mode);
  // Without a mode the requester's pointer is left untouched.
  if (mode.Get() != nullptr) mode->GetDragData(*out);
}

void TZWindowWithPMode::TakePendingMode(TZWModeRef& out) {
  PromotePending();
  // The window keeps its own reference; the caller gets a second one.
  out.Assign(currentMode.Get());
}

void TZWindowWithPMode::DrawWithFeedback() {
  PegScreen* screen = PegGetScreen();
  // This outer bracket encloses the one in QVFrameWindow::Draw, so the feedback joins the same
  // drawing. It comes last to lie on top of the children.
  if (screen != nullptr) screen->BeginDraw(this);
  QVFrameWindow::Draw();
  TZWModeRef hold(currentMode);
  if (hold.Get() != nullptr) hold->DrawFeedback();
  if (screen != nullptr) screen->EndDraw();
}

// Each forwarding holds the mode for the time of its call, so a mode that
// assigns a pending mode lives until its handler returns.
void TZWindowWithPMode::OnPointerDownEvent(TZEvent* event) {
  TZWModeRef hold(currentMode);
  if (hold.Get() != nullptr) hold->OnPointerDown(event);
}

void TZWindowWithPMode::OnPointerUpEvent(TZEvent* event) {
  TZWModeRef hold(currentMode);
  if (hold.Get() != nullptr) hold->OnPointerUp(event);
}

void TZWindowWithPMode::OnPointerMoveEvent(TZEvent* event) {
  TZWModeRef hold(currentMode);
  if (hold.Get() != nullptr) hold->OnPointerMove(event);
}

int32_t TZWindowWithPMode::OnCharEvent(TZEvent* event) {
  TZWModeRef hold(currentMode);
  return hold.Get() != nullptr ? hold->OnChar(event) : 0;
}

int32_t TZWindowWithPMode::OnKeyEvent(TZEvent* event) {
  TZWModeRef hold(currentMode);
  return hold.Get() != nullptr ? hold->OnKey(event) : 0;
}

// Enter and leave reach the mode through this and the next method, since HandleEvent does not
// dispatch them. No pending mode is promoted on this path.
void TZWindowWithPMode::DispatchModeEvent4(TZEvent* event) {
  TZWModeRef hold(currentMode);
  if (hold.Get() != nullptr) hold->OnPointerEnter(event);
}

void TZWindowWithPMode::DispatchModeEvent5(TZEvent* event) {
  TZWModeRef hold(currentMode);
  if (hold.Get() != nullptr) hold->OnPointerLeave(event);
}

// ---- rubber band ------------------------------------------------------------

void TZWRubberBandMode::OnPointerDown(TZEvent* event) {
  // A second press during a drag is ignored, so the anchor stays where the drag began.
  if (dragging != 0) return;
  dragging = 1;
  anchor = current = event->point;
  ShowFeedback();
}

void TZWRubberBandMode::OnPointerMove(TZEvent* event) {
  if (dragging == 0) return;
  // Must run while anchor and current still hold the drawn shape, because a shape is erased by
  // drawing it again at the same points.
  HideFeedback();
  current = event->point;
  if (TZWindowWithPMode* window = GetWindow()) {
    QVCompactRect area;
    area.left = 0;
    area.top = 0;
    // The area is client-relative: a client from 10 to 109 gives a right edge of 99.
    area.right = static_cast<int16_t>(window->client.right - window->client.left);
    area.bottom = static_cast<int16_t>(window->client.bottom - window->client.top);
    QVSegment clipped;
    int visible = 0;
    QVSegment::Clip(QVSegment(anchor.Packed(), current.Packed()), area, clipped, visible);
    // Clipping follows the line between the points: from (0, 0) to (198, 100) with a right edge of
    // 99, current becomes (99, 50). The anchor can move too and stays moved. If no part is
    // visible, both points remain as they are.
    if (visible != 0) {
      anchor = QVPoint::FromPacked(clipped.start);
      current = QVPoint::FromPacked(clipped.end);
    }
  }
  ShowFeedback();
}

void TZWRubberBandMode::OnPointerUp(TZEvent* event) {
  if (dragging == 0) return;
  HideFeedback();
  // The release point is stored unclipped, and both points stay readable after the drag.
  current = event->point;
  dragging = 0;
}

void TZWRubberRectangleMode::DrawShape() {
  TZWindowWithPMode* window = GetWindow();
  if (window == nullptr) return;
  // The corners are sorted so that a drag in any direction gives the same four lines. With no
  // height the top and bottom lines coincide and cancel each other out.
  const int16_t left = anchor.x < current.x ? anchor.x : current.x;
  const int16_t right = anchor.x < current.x ? current.x : anchor.x;
  const int16_t top = anchor.y < current.y ? anchor.y : current.y;
  const int16_t bottom = anchor.y < current.y ? current.y : anchor.y;
  window->DrawLine(QVSegment(PegPackPoint(left, top), PegPackPoint(right, top)), false);
  window->DrawLine(QVSegment(PegPackPoint(right, bottom), PegPackPoint(right, top)), false);
  window->DrawLine(QVSegment(PegPackPoint(left, bottom), PegPackPoint(right, bottom)), false);
  window->DrawLine(QVSegment(PegPackPoint(left, bottom), PegPackPoint(left, top)), false);
}

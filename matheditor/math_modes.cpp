// The interaction modes of the math editor window and the window's pointer
// services they use: selecting with the pen, extending a selection,
// dragging a selected sub-expression to another place (in this window or
// another one), waiting for a dragged one, the drop caret that follows the
// pen, and the auto-scroll that moves the window inside its parent while a
// selection or a drag passes the parent's left or right edge.
#include "matheditor/math_modes.h"

#include <algorithm>

#include "framework/draw_bracket.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/framework_services.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "matheditor/math_window.h"
#include "mathobjects/two_d/bracketed_math_objects.h"
#include "mathobjects/two_d/limit_angle_math_objects.h"

namespace {

// The timers of the drag: the window's own auto-scroll timer, and the timer
// the drop caret arms on the frame's child that holds the window.
constexpr uint16_t kAutoScrollTimer = 2;
constexpr uint16_t kDropFeedbackTimer = 1011;
// Auto-scroll: the first step after 9 ticks, then every 9; each step puts
// the pen 40 pixels beyond the parent's edge.
constexpr uint32_t kAutoScrollTicks = 9;
constexpr int16_t kAutoScrollReach = 40;
// The drop feedback timer: first after 9 ticks, then every 4.
constexpr uint32_t kDropFeedbackFirst = 9;
constexpr int32_t kDropFeedbackEvery = 4;
constexpr uint8_t kScrollBits = kMathScrollingLeft | kMathScrollingRight;

// The window's ancestor that is a direct child of the application frame, or
// null (no frame, or the window lies outside it).
PegThing* FrameChildOf(PegThing* thing) {
  // The frame as a kit object: a mode may end while the frame is being torn down.
  PegThing* frame = GetMainFrameThing();
  if (frame == nullptr || thing == nullptr) return nullptr;
  for (PegThing* t = thing; t != nullptr; t = t->parent)
    if (t->parent == frame) return t;
  return nullptr;
}

// The drop caret's timer lasts while the pen drags over the window: it is
// killed when the pen is released or leaves and when the mode ends.
void KillDropFeedbackTimer(MathWindowQV* window) {
  PegMessageQueue* queue = PegGetMessageQueue();
  PegThing* holder = FrameChildOf(window);
  if (queue != nullptr && holder != nullptr) queue->KillTimer(holder, kDropFeedbackTimer);
}

// What a mode leaves behind when it ends: no capture, no auto-scroll.
void EndPointerWork(MathWindowQV* window) {
  if (window == nullptr) return;
  window->ReleaseAllCaptures();
  window->StopAutoScroll();
}

void QueueForParent(MathWindowQV* window, uint16_t type, bool replacing, const QVPoint* point) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr || window->parent == nullptr) return;
  PegMessage message(type, window->parent, window);
  if (point != nullptr) message.SetPoint(point->x, point->y);
  if (replacing) {
    queue->PushReplacing(message);
  } else {
    queue->Push(message);
  }
}

// The content position at a point of the window's client area (the start
// of the content when no object answers).
MathPosition PositionAt(MathWindowQV* window, const QVPoint& point) {
  MathPosition at;
  window->Content->PositionAtPoint(at, point);
  if (!at.object.IsSet()) at = MathPosition(window->Content, 0);
  return at;
}

bool HoldsCapture(const MathWindowQV* window) { return (window->status & kStatusHasCapture) != 0; }

}  // namespace

// ---- select mode ----

MathSelectModeQV::MathSelectModeQV(MathWindowQV* window, uint8_t pressed) : TZWMode(window), Pressed(pressed) {}

MathSelectModeQV::~MathSelectModeQV() {
  // A press that started a drag leaves the capture to the drag mode.
  if (Dragging == 0) EndPointerWork(Window());
}

MathWindowQV* MathSelectModeQV::Window() { return static_cast<MathWindowQV*>(GetWindow()); }

void MathSelectModeQV::OnPointerDown(TZEvent* event) {
  MathWindowQV* w = Window();
  if (!HoldsCapture(w)) w->CapturePointer();
  w->StopAutoScroll();
  if (Pressed != 0) {
    if (w->SelectionShown != 0) w->pendingMode.Assign(new MathExtendSelectionModeQV(w));
    Pressed = 0;
  }
  if (w->SelectionShown != 0 && w->Selection.ContainsPoint(event->point)) {
    // A press inside the selection starts a drag.
    Dragging = 1;
    w->pendingMode.Assign(new MathDragAndDropModeQV(w));
    w->SetPointerOwner();
    if (w->SwallowPointerMove == 0) w->CaretShown = 0;
    return;
  }
  w->SetCursor(PositionAt(w, event->point));
  w->NotifyCaretMoved(1);
  Pressed = 1;
}

void MathSelectModeQV::OnPointerMove(TZEvent* event) {
  if (Pressed == 0) return;
  MathWindowQV* w = Window();
  if (w->AutoScrollTest(event->point, true)) return;
  w->ExtendSelectionToPoint(event->point);
  if (w->SelectionShown != 0) w->NotifySelectionMoved(0);
}

void MathSelectModeQV::OnPointerUp(TZEvent* event) {
  MathWindowQV* w = Window();
  if (Pressed != 0) {
    w->ExtendSelectionToPoint(event->point);
    if (w->SelectionShown != 0) {
      w->NotifySelectionMoved(0);
      w->pendingMode.Assign(new MathExtendSelectionModeQV(w));
    } else if (w->IsReadOnly()) {
      // A tap on a read-only line selects all of it.
      QVString text;
      w->CopyLinearText(&text, false);
      if (text.ByteLength() != 0) w->SelectAll();
    }
  }
  Pressed = 0;
  EndPointerWork(w);
}

void MathSelectModeQV::OnPointerEnter(TZEvent* /*event*/) {
  MathWindowQV* w = Window();
  if (Pressed != 0 && w->HasFocus() && !HoldsCapture(w)) w->CapturePointer();
}

void MathSelectModeQV::OnPointerLeave(TZEvent* event) {
  if (Pressed != 0) QueueForParent(Window(), kMsgMathPointerLeftSelecting, false, &event->point);
}

int32_t MathSelectModeQV::OnChar(TZEvent* event) { return Window()->SelectModeChar(event); }

int32_t MathSelectModeQV::OnKey(TZEvent* event) { return Window()->SelectModeKey(event, Pressed != 0); }

// ---- extend mode ----

MathExtendSelectionModeQV::MathExtendSelectionModeQV(MathWindowQV* window) : MathSelectModeQV(window, 0) {}

void MathExtendSelectionModeQV::FallBack(uint8_t pressed) {
  MathWindowQV* w = Window();
  // Not when the event left the window without the focus (a deletion there
  // makes the wait-for-drop mode current).
  if (w->SelectionShown != 0) return;
  if (w->currentMode.Get() != nullptr && w->currentMode->Kind() == kMathModeWaitForDrop) return;
  w->pendingMode.Assign(new MathSelectModeQV(w, pressed));
}

void MathExtendSelectionModeQV::OnPointerDown(TZEvent* event) {
  MathSelectModeQV::OnPointerDown(event);
  // A press inside the selection has made the drag mode pending.
  if (Dragging == 0) FallBack(1);
}

void MathExtendSelectionModeQV::OnPointerUp(TZEvent* event) {
  MathSelectModeQV::OnPointerUp(event);
  FallBack(0);
}

void MathExtendSelectionModeQV::OnPointerMove(TZEvent* event) {
  MathSelectModeQV::OnPointerMove(event);
  FallBack(Pressed);
}

int32_t MathExtendSelectionModeQV::OnChar(TZEvent* event) {
  const int32_t answer = Window()->SelectModeChar(event);
  FallBack(0);
  return answer;
}

int32_t MathExtendSelectionModeQV::OnKey(TZEvent* event) {
  const int32_t answer = Window()->ExtendModeKey(event);
  FallBack(0);
  return answer;
}

// ---- drag mode ----

MathDragAndDropModeQV::MathDragAndDropModeQV(MathWindowQV* window) : TZWMode(window) {}

MathDragAndDropModeQV::~MathDragAndDropModeQV() {
  KillDropFeedbackTimer(Window());
  EndPointerWork(Window());
}

MathWindowQV* MathDragAndDropModeQV::Window() { return static_cast<MathWindowQV*>(GetWindow()); }

void MathDragAndDropModeQV::OnPointerDown(TZEvent* event) {
  MathWindowQV* w = Window();
  w->StopAutoScroll();
  w->ReleaseAllCaptures();
  auto* extend = new MathExtendSelectionModeQV(w);
  w->pendingMode.Assign(extend);
  TZWModeRef hold(extend);
  extend->OnPointerDown(event);
}

void MathDragAndDropModeQV::OnPointerMove(TZEvent* event) {
  MathWindowQV* w = Window();
  if (w->AutoScrollTest(event->point, false)) return;
  w->DragFeedback(event->point);
}

void MathDragAndDropModeQV::OnPointerUp(TZEvent* event) {
  MathWindowQV* w = Window();
  w->StopAutoScroll();
  w->ReleaseAllCaptures();
  KillDropFeedbackTimer(w);
  if (w->SelectionShown != 0 && w->Selection.ContainsPoint(event->point)) {
    if (!w->IsReadOnly() && w->ClickState == 1) {
      // The first tap into a line that selected everything on focus keeps it.
      w->ClickState = 3;
      return;
    }
    w->SelectionShown = 0;
    w->Invalidate();
    w->Draw();
    w->SetCursorAtPoint(event->point);
    w->pendingMode.Assign(new MathSelectModeQV(w, 0));
    return;
  }
  w->Drop(event->point);
}

void MathDragAndDropModeQV::OnPointerEnter(TZEvent* /*event*/) {
  MathWindowQV* w = Window();
  if (w->HasFocus() && !HoldsCapture(w)) w->CapturePointer();
}

void MathDragAndDropModeQV::OnPointerLeave(TZEvent* /*event*/) {
  MathWindowQV* w = Window();
  w->HideCaret();
  w->CaretShown = 0;
  KillDropFeedbackTimer(w);
}

void MathDragAndDropModeQV::Query(QVClipboard** slot) {
  MathWindowQV* w = Window();
  if (slot == nullptr || w->SelectionShown == 0) return;
  LMORef copy = w->Selection.CopyContent();
  copy.Detach();
  auto* clip = new QVMathInputClipboard(copy);
  delete *slot;
  *slot = clip;
}

// ---- wait-for-drop mode ----

MathWaitForDropModeQV::MathWaitForDropModeQV(MathWindowQV* window, uint8_t flag) : TZWMode(window), Flag(flag) {}

MathWaitForDropModeQV::~MathWaitForDropModeQV() {
  if (Dropping != 0) KillDropFeedbackTimer(Window());
  EndPointerWork(Window());
}

MathWindowQV* MathWaitForDropModeQV::Window() { return static_cast<MathWindowQV*>(GetWindow()); }

void MathWaitForDropModeQV::OnPointerEnter(TZEvent* /*event*/) {
  MathWindowQV* w = Window();
  LMORef dragged;
  if (!w->FetchDraggedObject(dragged)) {
    Dropping = 0;
    return;
  }
  if (!HoldsCapture(w)) w->CapturePointer();
  w->StopAutoScroll();
  Dropping = 1;
}

void MathWaitForDropModeQV::OnPointerMove(TZEvent* event) {
  if (Dropping == 0) return;
  MathWindowQV* w = Window();
  if (w->AutoScrollTest(event->point, false)) return;
  w->DragFeedback(event->point);
}

void MathWaitForDropModeQV::OnPointerUp(TZEvent* event) {
  if (Dropping == 0) return;
  MathWindowQV* w = Window();
  w->StopAutoScroll();
  w->ReleaseAllCaptures();
  KillDropFeedbackTimer(w);
  w->Drop(event->point);
}

void MathWaitForDropModeQV::OnPointerLeave(TZEvent* /*event*/) {
  MathWindowQV* w = Window();
  w->HideCaret();
  w->CaretShown = 0;
  w->StopAutoScroll();
  w->ReleaseAllCaptures();
  KillDropFeedbackTimer(w);
  Dropping = 0;
}

// ---- the drag query ----

void AnswerDragQuery(TZWMode* mode, const PegMessage& message) {
  if (mode == nullptr || mode->Kind() != kMathModeDrag) return;
  static_cast<MathDragAndDropModeQV*>(mode)->Query(message.Pointer<QVClipboard*>());
}

// ---- the window's pointer services ----

void MathWindowQV::DragFeedback(const QVPoint& point) {
  const MathPosition at = PositionAt(this, point);
  if (CaretShown != 0 && at == Caret) return;
  HideCaret();
  Caret = at;
  if (SelectionShown == 0 || !Selection.ContainsPoint(point)) {
    SetCaretLine();
    ShowCaret();
    CaretShown = 1;
    NotifyCaretMoved(1);
  }
  PegMessageQueue* queue = PegGetMessageQueue();
  PegThing* holder = FrameChildOf(this);
  // Setting the timer again re-arms the one there is (same owner and id).
  if (queue != nullptr && holder != nullptr) queue->SetTimer(holder, kDropFeedbackTimer, kDropFeedbackFirst, kDropFeedbackEvery);
}

bool MathWindowQV::AutoScrollTest(const QVPoint& point, bool extend) {
  if (!HoldsCapture(this) || parent == nullptr) return (Flags & kScrollBits) != 0;
  const PegRect area = parent->client;
  const int32_t x = point.x + client.left;
  const int32_t y = point.y + client.top;
  int32_t top = area.top;
  int32_t bottom = area.bottom;
  if (extend) {
    top -= 5;
    bottom += 5;
  } else {
    top = std::max<int32_t>(top, clip.top);
    bottom = std::min<int32_t>(bottom, clip.bottom);
  }
  if (y >= top && y <= bottom) {
    if (outer.right - outer.left > area.right - area.left) {
      if (x < area.left && outer.left < area.left) {
        StartAutoScroll(kMoveLeft, extend);
      } else if (x > area.right && outer.right > area.right) {
        StartAutoScroll(kMoveRight, extend);
      }
    }
    return (Flags & kScrollBits) != 0;
  }
  // Outside the band the object under the pen takes the drag over. The
  // move the kit delivers just before a release comes with the pen already
  // up: a move queued then would reach the kit after the release, and the
  // kit, taking a move with the pen up for a press it missed, would make up
  // a press there that nothing lifts (every key dropped after it).
  ReleaseAllCaptures();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (PegMessageQueue* queue = PegGetMessageQueue(); queue != nullptr && manager != nullptr && manager->PrimaryPointerPressed()) {
    PegMessage move(kMsgPointerMove);
    move.SetPoint(static_cast<int16_t>(x), static_cast<int16_t>(y));
    queue->Push(move);
  }
  StopAutoScroll();
  return false;
}

void MathWindowQV::StartAutoScroll(int direction, bool extend) {
  if ((Flags & kScrollBits) != 0) return;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->SetTimer(this, kAutoScrollTimer, kAutoScrollTicks, kAutoScrollTicks);
  const bool left = direction == kMoveLeft;
  QueueForParent(this, left ? kMsgMathAutoScrollLeft : kMsgMathAutoScrollRight, true, nullptr);
  SetFlag(left ? kMathScrollingLeft : kMathScrollingRight, true);
  SetFlag(kMathScrollExtends, extend);
}

void MathWindowQV::StopAutoScroll() {
  if ((Flags & kScrollBits) == 0) return;
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->KillTimer(this, kAutoScrollTimer);
  QueueForParent(this, kMsgMathAutoScrollStopped, true, nullptr);
  SetFlag(kScrollBits, false);
}

void MathWindowQV::AutoScrollStep() {
  if ((Flags & kScrollBits) == 0 || parent == nullptr) return;
  const PegRect area = parent->client;
  const int32_t x = (Flags & kMathScrollingLeft) != 0 ? area.left - kAutoScrollReach : area.right + kAutoScrollReach;
  const int32_t y = (area.top + area.bottom) / 2;
  const QVPoint point(static_cast<int16_t>(x - client.left), static_cast<int16_t>(y - client.top));
  if ((Flags & kMathScrollExtends) != 0) {
    ExtendSelectionToPoint(point);
    NotifySelectionMoved(1);
  } else {
    DragFeedback(point);
    NotifyCaretMoved(1);
  }
}

bool MathWindowQV::FetchDraggedObject(LMORef& out) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* owner = manager != nullptr ? manager->GetPointerOwner() : nullptr;
  if (owner == nullptr) return false;
  QVClipboard* slot = nullptr;
  PegMessage query(kMsgMathDragQuery, owner, this);
  query.SetPointer(&slot);
  owner->HandleMessage(query);
  if (slot == nullptr) return false;
  const bool accepted = AcceptClipboard(slot, out);
  delete slot;
  return accepted;
}

void MathWindowQV::ReleaseAllCaptures() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  while (HoldsCapture(this)) manager->ReleasePointer(this);
}

void MathWindowQV::Drop(const QVPoint& point) {
  DragFeedback(point);
  if (IsReadOnly()) {
    HideCaretAndSelection();
  } else if (CaretShown != 0) {
    InvalidateClientArea(Content->Box);
    LMORef dragged;
    if (FetchDraggedObject(dragged)) {
      const int can = CanDrop(dragged);
      if (can == 1 || can == 2) {
        if (!HasFocus()) PegSetFocus(this);
        SaveUndoState();
        dragged.Detach();
        const uint8_t kind = dragged->GetKind();
        LinearMathObject* grid = dragged->GetArray();
        if (grid != nullptr && kind != kLmoKindSimEq && kind != kLmoKindPieceWise && kind != kLmoKindDms) {
          PasteGrid(nullptr, grid, 0, 0);
        } else {
          InsertObjectAtCaret(dragged);
        }
        SelectionShown = 0;
        if (!RollBackIfOverLimit() && !RollBackIfTooLarge(true)) {
          DrawBracket bracket(this);
          ApplyBoxMode();
          RelayoutContent();
          NotifyCaretMoved(0);
          Draw();
        }
      }
    }
  }
  pendingMode.Assign(new MathSelectModeQV(this, 0));
}

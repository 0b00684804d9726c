#include "guikit/core/presentation_manager.h"

#include <algorithm>

#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "platform/host_display.h"

namespace {

bool AtOrBelow(const PegThing* thing, const PegThing* candidate) {
  return candidate != nullptr && thing != nullptr && thing->IsAncestorOf(candidate);
}

// The pop-up that takes the keys for now when thing is pressed: thing or
// its nearest pop-up ancestor that takes the focus (a menu bar for its
// titles), or null when that is no pop-up (a pull-down's item).
PegThing* TemporaryHolderOf(PegThing* thing) {
  PegThing* t = thing;
  while (t != nullptr && (t->status & kStatusPopup) != 0 && (t->status & kStatusAcceptsFocus) == 0) t = t->parent;
  return t != nullptr && (t->status & kStatusPopup) != 0 ? t : nullptr;
}

}  // namespace

PegPresentationManager::PegPresentationManager(const PegRect& rect) : PegWindow(rect, kFramePlain) {
  status = kStatusViewportOwner | kStatusAcceptsFocus | kStatusCurrent | kStatusVisible;
  colors[0] = 0xFFFF;
  PegClearEmptyText();
  kit_shell::NotebookMemoryLeave();
  kit_shell::SetShiftLatchState(0);
  kit_shell::LoadShiftKeyAssignments();
  saved_client_ = client;
}

PegPresentationManager::~PegPresentationManager() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->SetQuit(false);
  ClearClipboard();
  app_frame_ = nullptr;
  while (capture_count_ > 0) {
    PegThing* top = captures_[--capture_count_];
    captures_[capture_count_] = nullptr;
    top->status &= static_cast<uint16_t>(~kStatusHasCapture);
    focus_ = focus_before_capture_;
  }
  focus_before_capture_ = nullptr;
  PegThing* old_focus = focus_;
  ForgetObject(focus_);
  focus_ = nullptr;
  under_pointer_ = nullptr;
  if (old_focus != nullptr) old_focus->HandleMessage(PegMessage(kMsgLoseFocus, old_focus));
  // The children go while this is still the manager, so that their
  // destructors can clear the manager's references to them.
  while (first_child != nullptr) delete first_child;
  if (PegGetPresentationManager() == this) PegSetPresentationManager(nullptr);
}

// ---- the loop ---------------------------------------------------------------

uint16_t PegPresentationManager::Execute() {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return kMsgEndRun;
  for (;;) {
    queue->Push(PegMessage(kMsgStartRun, focus_));
    uint16_t result = 0;
    do {
      if (pending_error_ != 0) {
        const char* title = kit_shell::GetMessageText(340);
        const char* text = kit_shell::GetMessageText(pending_error_);
        PegRunErrorBox(title != nullptr ? title : "ERROR!", text != nullptr ? text : "");
        pending_error_ = 0;
        kit_shell::SetCurrentApplicationIndex(0);
        // However the box was answered, the application that could not go
        // on closes and the icon menu starts again (closed alone, it left
        // the loop nothing to run and the calculator ended): a key that
        // asked for the icon menu or another application while the box was
        // up has its restart, which goes to the icon menu too, and the close
        // that carries it out; a box closed because the program closes (its
        // close request queued again) lets it close.
        const bool closing = queue->PurgeType(kMsgCloseRequest);
        if (!closing && !PegIsRestartPending()) {
          PegRequestRestart();
        } else {
          queue->Push(PegMessage(kMsgCloseRequest));
        }
      }
      PegMessage message;
      queue->Pop(message);
      result = static_cast<uint16_t>(DispatchInput(this, message));
    } while (result != kMsgEndRun);
    if (PegIsRestartPending() && PegRunRestart()) continue;
    break;
  }
  ProcessDestroyMessages();
  return kMsgEndRun;
}

int32_t PegPresentationManager::Deliver(PegThing* receiver, const PegMessage& message) {
  if (receiver == nullptr) return 0;
  PegActiveHandlerScope running(receiver);
  return receiver->HandleMessage(message);
}

void PegPresentationManager::MakeUpPointer(uint16_t type) {
  if (synthetic_suppressed_ != 0) return;
  // The last pen position may lie below a modal window (a press there was
  // dropped by its loop): a press made up there would reach the windows
  // the loop keeps from the pen.
  const bool press = type == kMsgPointerDown || type == kMsgPointer2Down;
  if (press && running_modal_ != nullptr && !running_modal_->TakesModalPointerAt(last_point_)) return;
  PegMessage made(type);
  made.SetPoint(last_point_);
  DispatchInput(this, made);
}

int32_t PegPresentationManager::DispatchInput(PegThing* root, const PegMessage& message) {
  if (message.target != nullptr) return Deliver(message.target, message);
  switch (message.type) {
    case kMsgPointerDown: return RoutePointerDown(root, message, true);
    case kMsgPointerMove: return RoutePointerMove(root, message);
    case kMsgPointerUp: return RoutePointerUp(root, message, false);
    case kMsgPointer2Down: return RoutePointerDown(root, message, false);
    case kMsgPointer2Up: return RoutePointerUp(root, message, true);
    case kMsgPointer2Move:
      if (secondary_pressed_ == 0) MakeUpPointer(kMsgPointer2Down);
      return RoutePointerMove(root, message);
    case kMsgKey:
    case kMsgKey2: return RouteKey(message);
    case kMsgCut:
    case kMsgCopy:
    case kMsgPaste: return Deliver(GetFocus(), message);
    case kMsgCloseRequest: return RouteCloseRequest(message);
    case kMsgQuit: {
      PegMessage close = message;
      close.type = kMsgClose;
      return first_child != nullptr ? Deliver(first_child, close) : HandleMessage(close);
    }
    case 46:
    case 47:
      if (primary_pressed_ != 0) return 0;
      break;
    default: break;
  }
  if (message.type >= kMsgFirstCommand) {
    if (message.iData != 0) {
      if (PegThing* child = FindChildById(message.iData, true)) return Deliver(child, message);
    }
    PegThing* focus = GetFocus();
    if (focus != nullptr) return Deliver(focus, message);
    return first_child != nullptr ? Deliver(first_child, message) : 0;
  }
  if (app_frame_ != nullptr) return Deliver(app_frame_, message);
  if (PegThing* focus = GetFocus()) return Deliver(focus, message);
  if (first_child != nullptr) return Deliver(first_child, message);
  return message.type == kMsgClose ? HandleMessage(message) : 0;
}

void PegPresentationManager::TrackEnterLeave(PegThing* now_under) {
  if (now_under == under_pointer_) return;
  PegThing* left = under_pointer_;
  // The object entered is recorded before the leave is delivered: a leave
  // handler that deletes it (a list rebuilt on leave) clears the record, and
  // no enter goes to the freed object.
  under_pointer_ = now_under;
  if (left != nullptr) Deliver(left, PegMessage(kMsgPointerLeave, left));
  if (now_under != nullptr && under_pointer_ == now_under) Deliver(now_under, PegMessage(kMsgPointerEnter, now_under));
}

int32_t PegPresentationManager::RoutePointerDown(PegThing* root, const PegMessage& message, bool primary) {
  // A press outside the screen (beside the LCD in the desktop window) reaches
  // no window: the pen counts as up and the focus stays where it is, so the
  // keys that follow reach the window in front.
  if (CaptureTop() == nullptr && !outer.ContainsPoint(message.Point())) {
    if (primary && primary_pressed_ == 0) pressed_outside_ = 1;
    return 0;
  }
  if (primary) {
    pressed_outside_ = 0;
    if (primary_pressed_ != 0) MakeUpPointer(kMsgPointerUp);
    primary_pressed_ = 1;
  } else {
    secondary_pressed_ = 1;
  }
  last_point_ = message.Point();
  if (PegThing* top = CaptureTop()) return Deliver(top, message);
  PegThing* hit = FindObjectAt(root, message.Point());
  if (hit == nullptr) return 0;
  // A press on another pop-up than the one holding the keys for now (the
  // menu bar pressed while a drop-down's grid is open) ends that hold
  // first: the holder closes and forgets what was under the pen, so what
  // the pen is on is found after that. Else the press went on with nothing
  // recorded under the pen, and the leave that tells the bar the pen left
  // it never came: the bar kept the keys and dropped them.
  if ((hit->status & kStatusPopup) != 0 && saved_focus_ != nullptr) {
    PegThing* holder = TemporaryHolderOf(hit);
    if (holder != nullptr && holder != focus_) {
      RestoreSavedFocus();
      hit = FindObjectAt(root, message.Point());
      if (hit == nullptr) return 0;
    }
  }
  if (hit->status & kStatusPopup) {
    TrackEnterLeave(hit);
    if (under_pointer_ != hit) return 0;
    SetTemporaryFocus(hit);
    return Deliver(hit, message);
  }
  RestoreSavedFocus();
  TrackEnterLeave(hit);
  PegThing* under = under_pointer_;
  if (under != nullptr && under != focus_ && (under->status & kStatusPressKeepsFocus) == 0) {
    if (under->status & kStatusAcceptsFocus) {
      SetFocusFromPointer(under);
      return Deliver(under, message);
    }
    FocusNearestAncestor(under);
    if (FindObjectAt(root, message.Point()) != under || primary_pressed_ == 0) return 0;
  }
  return Deliver(under, message);
}

int32_t PegPresentationManager::RoutePointerMove(PegThing* root, const PegMessage& message) {
  // A pen pressed beside the LCD and dragged into it presses nothing there
  // (no press made up at the last pen point) until it is lifted.
  if (message.type == kMsgPointerMove && pressed_outside_ != 0) return 0;
  if (message.type == kMsgPointerMove && primary_pressed_ == 0) MakeUpPointer(kMsgPointerDown);
  last_point_ = message.Point();
  if (PegThing* top = CaptureTop()) return Deliver(top, message);
  PegThing* hit = FindObjectAt(root, message.Point());
  if (hit == nullptr) return 0;
  if (hit == under_pointer_) return hit != this ? Deliver(hit, message) : 0;
  if (!(hit == this && kit_shell::PreviousApplicationWasMenu())) TrackEnterLeave(hit);
  return 0;
}

int32_t PegPresentationManager::RoutePointerUp(PegThing* root, const PegMessage& message, bool secondary) {
  if (!secondary && pressed_outside_ != 0) {
    pressed_outside_ = 0;
    return 0;
  }
  last_point_ = message.Point();
  // A pen lifted off the object it pressed, with no move there first, left
  // that object while it was still down: the leave comes before the pen
  // counts as up, as a move to the release point would have given it (a
  // menu bar pressed and released elsewhere gives the keys back then).
  const bool left_pressed = CaptureTop() == nullptr && under_pointer_ != nullptr &&
                            !under_pointer_->outer.ContainsPoint(message.Point());
  if (left_pressed) {
    PegThing* left = under_pointer_;
    under_pointer_ = nullptr;
    Deliver(left, PegMessage(kMsgPointerLeave, left));
  }
  if (secondary) {
    secondary_pressed_ = 0;
  } else {
    primary_pressed_ = 0;
  }
  auto deliver_release = [&](PegThing* receiver) -> int32_t {
    if (!secondary) {
      PegMessage last_move = message;
      last_move.type = kMsgPointerMove;
      Deliver(receiver, last_move);
      if (PegThing* top = CaptureTop()) receiver = top;
    }
    const int32_t result = Deliver(receiver, message);
    if (!secondary) pointer_owner_ = nullptr;
    return result;
  };
  if (PegThing* top = CaptureTop()) return deliver_release(top);
  if (!left_pressed) return under_pointer_ != nullptr ? deliver_release(under_pointer_) : 0;
  under_pointer_ = FindObjectAt(root, message.Point());
  if (under_pointer_ != nullptr) Deliver(under_pointer_, PegMessage(kMsgPointerEnter, under_pointer_));
  return 0;
}

int32_t PegPresentationManager::RouteKey(const PegMessage& message) {
  PegMessage key = message;
  if (key.Word(0) == 0) key.SetKey(kit_shell::ShiftLatchState() != 0 ? kShiftModifier : 0, key.iData);
  if (primary_pressed_ != 0) return 0;
  if (key.iData == kKeyShiftLatch) {
    if (shift_switch_) {
      kit_shell::SetShiftLatchState(kit_shell::ShiftLatchState() != 0 ? 0 : kShiftModifier);
      return 0;
    }
    key.SetKey(key.KeyModifiers(), kKeyShiftPassedOn);
  }
  if (key.type == kMsgKey && key.source == nullptr && kit_shell::ShiftLatchState() != 0) {
    kit_shell::SetShiftLatchState(0);
    if (focus_ != nullptr && kit_shell::ShiftKeyAssignment(key, focus_) != 0) return 0;
  }
  if (key.iData == kKeyShiftOther) key.SetKey(key.KeyModifiers(), kKeyShiftPassedOn);
  // The focus as it is: a pop-up holding the input temporarily (a menu bar
  // or a pop-up menu) gets the keys; restoring the saved focus here would
  // take them away from it.
  return Deliver(focus_, key);
}

int32_t PegPresentationManager::RouteCloseRequest(const PegMessage& message) {
  kit_shell::ClearExitSaveWarning();
  RestoreSavedFocus();
  if (app_frame_ != nullptr && message.source != this) {
    PegMessage copy = message;
    copy.source = this;
    Deliver(app_frame_, copy);
  }
  if (!kit_shell::NoExitSaveWarning()) {
    const uint32_t code = kit_shell::ExitSaveWarningCode();
    kit_shell::ClearExitSaveWarning();
    const uint32_t answer = kit_shell::ShowExitSaveWarning(code);
    if (answer == kButtonCancel || answer == kButtonRetry) {
      platform::CancelPendingClose();
      PostRedraw();
      if (answer == kButtonRetry) kit_shell::OpenVariableManager();
      return 0;
    }
  }
  kit_shell::ClearExitSaveWarning();
  PegMessage close = message;
  close.type = kMsgClose;
  return HandleMessage(close);
}

// ---- the manager's own messages ------------------------------------------------------

int32_t PegPresentationManager::HandleMessage(const PegMessage& message) {
  PegMessageQueue* queue = PegGetMessageQueue();
  switch (message.type) {
    case kMsgResize: {
      const PegRect r = message.Rect();
      if (!outer.ContainsRect(r)) {
        outer = r;
        clip = r;
      }
      return PegWindow::HandleMessage(message);
    }
    case kMsgClose:
      RestoreSavedFocus();
      if (first_child == nullptr) return kMsgEndRun;
      if (queue != nullptr) queue->SetQuit(true);
      return Deliver(first_child, message);
    case kMsgEndRun:
      if (primary_pressed_ != 0) MakeUpPointer(kMsgPointerUp);
      if (message.source != this) return kMsgEndRun;
      if (first_child != nullptr) return 0;
      if (message.iData == 0) {
        PegMessage again = message;
        again.iData = 1;
        if (queue != nullptr) queue->Push(again);
        return 0;
      }
      return kMsgEndRun;
    case kMsgReactivate: {
      PegThing* window = message.Pointer<PegThing>();
      if (activation_pending_ != 0 || window != nullptr) {
        if (window == nullptr || window->parent == nullptr) {
          window = first_child;
          while (window != nullptr && (window->status & kStatusPopup) != 0) window = window->next;
        }
        if (window != nullptr) {
          if (focus_ != nullptr && focus_ != window && !window->IsAncestorOf(focus_)) PegSendFocusLoss(focus_);
          focus_ = window;
          Activate(window);
        }
        activation_pending_ = 0;
      }
      return 0;
    }
    case kMsgCloseRequest:
      if (primary_pressed_ != 0) MakeUpPointer(kMsgPointerUp);
      if (message.source != this && queue != nullptr) {
        PegMessage again = message;
        again.target = nullptr;
        queue->Push(again);
      }
      return 0;
    case kMsgPause:
      if (primary_pressed_ != 0) MakeUpPointer(kMsgPointerUp);
      if (message.source != this) {
        if (app_frame_ != nullptr) Deliver(app_frame_, message);
        kit_shell::ClearExitSaveWarning();
        kit_shell::PauseStep();
      }
      return 0;
    case kMsgDeferredRedraw: {
      PegScreen* screen = PegGetScreen();
      if (!IsVisible() || queue == nullptr) return 0;
      if (screen != nullptr && screen->DrawNesting() != 0) {
        queue->Push(PegMessage(kMsgDeferredRedraw, this));
        return 0;
      }
      if (screen != nullptr) screen->Invalidate(client);
      queue->PushReplacing(PegMessage(kMsgRedraw, this));
      return 0;
    }
    default: return PegWindow::HandleMessage(message);
  }
}

// ---- tree operations ---------------------------------------------------------------------

void PegPresentationManager::AddChild(PegThing* child, bool redraw) {
  if (child == nullptr || child == this) return;
  PegThing* top = CaptureTop();
  if (top != nullptr && child != top && child->outer.Overlaps(top->outer)) {
    AddChildToEnd(child, redraw);
    return;
  }
  if (child->IsWindow()) activation_pending_ = 0;
  if (!child->IsVisible() && (child->status & kStatusAcceptsFocus) != 0) {
    for (PegThing* c = first_child; c != nullptr; c = c->next) {
      if (c->IsCurrent()) {
        PegSendFocusLoss(c);
        break;
      }
    }
    PegThing::AddChild(child, redraw);
    // A window that gave one of its controls the focus as it was shown (a
    // notebook's page its first field) is activated with the focus kept
    // there.
    const bool inside = focus_ != nullptr && focus_ != child && child->IsAncestorOf(focus_) && child->IsCurrent();
    if ((child->status & kStatusPopup) == 0) {
      if (!inside) focus_ = child;
      Activate(child);
    }
    return;
  }
  PegThing::AddChild(child, redraw);
}

PegThing* PegPresentationManager::RemoveChild(PegThing* child, bool redraw) {
  if (child != nullptr && child->parent == this && child->IsCurrent() && child->IsWindow() &&
      (child->status & kStatusPopup) == 0)
    activation_pending_ = 1;
  PegThing* removed = PegThing::RemoveChild(child, redraw);
  if (removed == nullptr) return nullptr;
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    if (first_child != nullptr && activation_pending_ != 0) queue->Push(PegMessage(kMsgReactivate, this));
    if (first_child == nullptr) queue->Push(PegMessage(kMsgEndRun, this, this));
  }
  return removed;
}

void PegPresentationManager::Resize(const PegRect& rect) {
  RestoreSavedFocus();
  saved_client_ = client;
  client = rect;
  SendToChildren(PegMessage(kMsgParentResized));
}

void PegPresentationManager::Draw() {
  if (first_child == nullptr) return;
  PegWindow::Draw();
}

void PegPresentationManager::CenterChild(PegThing* child) { PegThing::CenterChild(child); }

PegThing* PegPresentationManager::FindObjectAt(PegThing* root, uint32_t point) const {
  if (root == nullptr) return nullptr;
  PegThing* result = root;
  PegThing* c = root->first_child;
  while (c != nullptr) {
    if ((c->status & (kStatusVisible | kStatusSelectable)) == (kStatusVisible | kStatusSelectable) &&
        c->clip.ContainsPoint(point)) {
      result = c;
      c = c->first_child;
    } else {
      c = c->next;
    }
  }
  return result;
}

// ---- focus -------------------------------------------------------------------------------

PegThing* PegPresentationManager::GetFocus() {
  RestoreSavedFocus();
  return focus_;
}

void PegPresentationManager::SetFocus(PegThing* thing) {
  RestoreSavedFocus();
  MoveFocus(thing);
}

namespace {

// The child of the manager that thing lies in (null outside it).
const PegThing* TopLevelOf(const PegThing* thing, const PegThing* manager) {
  while (thing != nullptr && thing->parent != nullptr && thing->parent != manager) thing = thing->parent;
  return thing != nullptr && thing->parent == manager ? thing : nullptr;
}

}  // namespace

void PegPresentationManager::SetRunningModal(PegWindow* window) {
  running_modal_ = window;
  before_modal_.clear();
  const PegThing* modal = TopLevelOf(window, this);
  if (modal == nullptr) return;
  for (const PegThing* c = first_child; c != nullptr; c = c->next)
    if (c != modal) before_modal_.push_back(c);
}

bool PegPresentationManager::BehindRunningModal(const PegThing* thing) const {
  if (running_modal_ == nullptr || thing == nullptr) return false;
  const PegThing* mine = TopLevelOf(thing, this);
  return mine != nullptr && std::find(before_modal_.begin(), before_modal_.end(), mine) != before_modal_.end();
}

void PegPresentationManager::MoveFocus(PegThing* thing) {
  if (thing == nullptr || !thing->IsVisible() || (thing->status & kStatusAcceptsFocus) == 0 ||
      (thing->status & kStatusPopup) != 0)
    return;
  // While a modal window runs, nothing behind it takes the focus (nor is
  // brought in front of it): it stays in front until it is answered, and
  // keys go to it (a pen release on a window below, a key handled there
  // as the box was made).
  if (BehindRunningModal(thing)) return;
  PegThing* old = focus_;
  if (old != nullptr && old != thing) {
    PegMessage may_leave(kMsgMayLoseFocus, old);
    may_leave.SetPointer(thing);
    if (Deliver(old, may_leave) != 0) return;
    PegMessage may_come(kMsgMayGainFocus, thing);
    may_come.SetPointer(old);
    if (Deliver(thing, may_come) != 0) return;
    old->CheckSendSignal(kSignalFocusLost);
  }
  focus_ = thing;
  // While the pen is held by something else, the release gives back the
  // focus the press found; once that is gone (a window the press activated
  // rebuilt its lines), the focus moved last since is where it leaves the
  // keys (the line that window focused in its new list).
  if (capture_count_ > 0 && (thing->status & kStatusHasCapture) == 0 &&
      (focus_before_capture_ == nullptr || focus_moved_under_capture_)) {
    focus_before_capture_ = thing;
    focus_moved_under_capture_ = true;
  }
  auto current_child_loses = [this](PegThing* of) {
    for (PegThing* c = of->first_child; c != nullptr; c = c->next) {
      if (c->IsCurrent()) {
        Deliver(c, PegMessage(kMsgLoseFocus, c));
        return;
      }
    }
  };
  if (thing == this) {
    current_child_loses(this);
    return;
  }
  PegThing* current = thing;
  while (current != nullptr && current != this && !current->IsCurrent()) current = current->parent;
  if (current == nullptr) current = this;
  current_child_loses(current);
  if (!thing->IsVisible()) return;
  if (thing == current) {
    Activate(thing);
    return;
  }
  if (thing->IsCurrent()) return;
  for (PegThing* t = thing; t != nullptr && t != current; t = t->parent) {
    if (t->IsWindow() && t->parent != nullptr) BringToFront(t);
  }
  Activate(thing);
}

void PegPresentationManager::BringToFront(PegThing* window) {
  PegThing* p = window->parent;
  int overlapping = 0;
  PegThing* last_overlap = nullptr;
  for (PegThing* s = p->first_child; s != nullptr && s != window; s = s->next) {
    if (s->outer.Overlaps(window->outer)) {
      ++overlapping;
      last_overlap = s;
    }
  }
  if (overlapping >= 2) {
    p->AddChild(window, true);
    return;
  }
  p->AddChild(window, false);
  if (overlapping == 1) {
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(window->outer & last_overlap->outer);
    window->Draw();
  }
}

void PegPresentationManager::SetFocusFromPointer(PegThing* thing) {
  if (thing == nullptr) return;
  if (thing->RedirectsFocus() != 0) {
    if (thing->IsCurrent()) return;
    if (PegThing* target = thing->GetFocusTarget()) thing = target;
  }
  SetFocus(thing);
}

void PegPresentationManager::FocusNearestAncestor(PegThing* thing) {
  if (thing == nullptr) return;
  for (PegThing* a = thing->parent; a != nullptr && !a->IsCurrent(); a = a->parent) {
    if ((a->status & kStatusAcceptsFocus) == 0 || (a->status & kStatusPressKeepsFocus) != 0) continue;
    PegThing* target = a;
    if (a->RedirectsFocus() != 0) {
      if (PegThing* t = a->GetFocusTarget()) target = t;
    }
    SetFocus(target);
    if (focus_ == target) break;
  }
}

void PegPresentationManager::SetTemporaryFocus(PegThing* thing) {
  PegThing* t = TemporaryHolderOf(thing);
  if (t == nullptr || t == focus_) return;
  RestoreSavedFocus();
  if (focus_ != nullptr) {
    saved_focus_ = focus_;
  } else {
    PegThing* c = first_child;
    while (c != nullptr && (c->status & kStatusPopup) != 0) c = c->next;
    saved_focus_ = c;
  }
  focus_ = t;
}

int PegPresentationManager::RestoreSavedFocus() {
  if (saved_focus_ == nullptr) return 0;
  PegThing* saved = saved_focus_;
  saved_focus_ = nullptr;
  if (focus_ != nullptr) {
    under_pointer_ = nullptr;
    Deliver(focus_, PegMessage(kMsgLoseFocus, focus_));
  }
  focus_ = saved;
  return 1;
}

void PegPresentationManager::PostActivate(PegThing* window) {
  activation_pending_ = 1;
  PegMessage m(kMsgReactivate, this);
  m.SetPointer(window);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushReplacing(m);
}

void PegPresentationManager::Activate(PegThing* thing) {
  activation_pending_ = 0;
  if (thing == nullptr) return;
  Deliver(thing, PegMessage(kMsgGainFocus, thing));
  thing->CheckSendSignal(kSignalFocusGained);
}

// ---- captures and the modal focus stack ------------------------------------------------

void PegPresentationManager::CapturePointer(PegThing* thing) {
  if (thing == nullptr || capture_count_ >= kStackDepth) return;
  if (capture_count_ == 0) {
    focus_before_capture_ = focus_;
    focus_moved_under_capture_ = false;
  }
  focus_ = thing;
  captures_[capture_count_++] = thing;
  thing->status |= kStatusHasCapture;
}

void PegPresentationManager::ReleasePointer(PegThing* thing) {
  if (thing == nullptr || (thing->status & kStatusHasCapture) == 0) return;
  thing->status &= static_cast<uint16_t>(~kStatusHasCapture);
  for (int i = capture_count_ - 1; i >= 0; --i) {
    if (captures_[i] != thing) continue;
    for (int j = i; j + 1 < capture_count_; ++j) captures_[j] = captures_[j + 1];
    captures_[--capture_count_] = nullptr;
    break;
  }
  if (capture_count_ == 0) {
    PegThing* back = focus_before_capture_;
    focus_before_capture_ = nullptr;
    focus_moved_under_capture_ = false;
    // A pop-up that serves the modal window in front (the soft keyboard of
    // a dialog) held the keys for now: they go back to it, and from it to
    // the dialog's field it took them from. Moved to the dialog instead, the
    // field lost its focus look and the keys went to a hidden row.
    const bool serves_front = back != nullptr && back == TemporaryHolderOf(back) && saved_focus_ != nullptr &&
                              !BehindRunningModal(saved_focus_);
    if (BehindRunningModal(back) && !serves_front) {
      // A modal window opened while the pen was held (an error box made by
      // the press): the focus goes to it, not back to the window below.
      focus_ = nullptr;
      MoveFocus(running_modal_);
      if (focus_ == nullptr) focus_ = running_modal_;
    } else {
      focus_ = back;
    }
  } else {
    PegThing* top = CaptureTop();
    focus_ = top;
    top->status |= kStatusHasCapture;
  }
}

void PegPresentationManager::PushModalFocus(PegThing* thing) {
  if (modal_depth_ < kStackDepth) modal_stack_[modal_depth_] = thing;
  ++modal_depth_;
}

PegThing* PegPresentationManager::PopModalFocus() {
  if (modal_depth_ == 0) return nullptr;
  --modal_depth_;
  if (modal_depth_ >= kStackDepth) return nullptr;
  PegThing* thing = modal_stack_[modal_depth_];
  modal_stack_[modal_depth_] = nullptr;
  return thing;
}

void PegPresentationManager::ForgetPointerObject(PegThing* thing) {
  if (AtOrBelow(thing, under_pointer_)) under_pointer_ = nullptr;
}

void PegPresentationManager::LeavePointerObjectAt(uint32_t point) {
  // The point is recorded before the leave: the object left reads it to
  // tell a pen gone off it from one moved onto a child of it.
  last_point_ = point;
  PegThing* left = under_pointer_;
  under_pointer_ = nullptr;
  if (left != nullptr) Deliver(left, PegMessage(kMsgPointerLeave, left));
}

void PegPresentationManager::ForgetObject(PegThing* thing) {
  if (thing == nullptr) return;
  for (PegThing*& entry : modal_stack_) {
    if (AtOrBelow(thing, entry)) entry = nullptr;
  }
  if (AtOrBelow(thing, under_pointer_)) under_pointer_ = nullptr;
  // The focus the release was to give back goes with thing (a slider's
  // knob pressed in a pop-up that closes as it is dragged): a focus moved
  // since to something that stays (the owner the pop-up handed the keys
  // to) is where the release leaves the keys. Else no focus was left.
  if (AtOrBelow(thing, focus_before_capture_)) {
    const bool moved_away =
        focus_ != nullptr && !AtOrBelow(thing, focus_) && (focus_->status & kStatusHasCapture) == 0;
    focus_before_capture_ = moved_away ? focus_ : nullptr;
  }
  if (AtOrBelow(thing, saved_focus_)) saved_focus_ = nullptr;
  if (AtOrBelow(thing, pointer_owner_)) pointer_owner_ = nullptr;
  if (app_frame_ == thing) app_frame_ = nullptr;
  // Captures held below the object would outlive it on the stack.
  for (int i = capture_count_ - 1; i >= 0; --i) {
    if (AtOrBelow(thing, captures_[i])) ReleasePointer(captures_[i]);
  }
  if (AtOrBelow(thing, focus_)) focus_ = nullptr;
}

void PegPresentationManager::HandOnFocus(PegThing* thing, PegThing* successor) {
  if (thing == nullptr || successor == nullptr || thing == successor) return;
  for (PegThing*& entry : modal_stack_) {
    if (entry == thing) entry = successor;
  }
  if (saved_focus_ == thing) saved_focus_ = successor;
  if (focus_before_capture_ == thing) focus_before_capture_ = successor;
  if (focus_ == thing) SetFocus(successor);
}

void PegPresentationManager::ForgetDeleted(PegThing* thing) {
  std::erase(before_modal_, thing);
  for (PegThing*& entry : modal_stack_) {
    if (entry == thing) entry = nullptr;
  }
  for (int i = capture_count_ - 1; i >= 0; --i) {
    if (captures_[i] != thing) continue;
    for (int j = i; j + 1 < capture_count_; ++j) captures_[j] = captures_[j + 1];
    captures_[--capture_count_] = nullptr;
  }
  if (capture_count_ == 0 && focus_ == thing) focus_ = focus_before_capture_;
  if (under_pointer_ == thing) under_pointer_ = nullptr;
  if (focus_before_capture_ == thing) focus_before_capture_ = nullptr;
  if (saved_focus_ == thing) saved_focus_ = nullptr;
  if (pointer_owner_ == thing) pointer_owner_ = nullptr;
  if (app_frame_ == thing) app_frame_ = nullptr;
  if (focus_ == thing) focus_ = nullptr;
}

// ---- clipboard -----------------------------------------------------------------------------

void PegPresentationManager::ClearClipboard() {
  delete clipboard_;
  clipboard_ = nullptr;
  pending_text_.clear();
  has_pending_text_ = false;
}

KitClipboardServices& KitClipboardHooks() {
  static KitClipboardServices services{
      [](const char* text) -> PegClipboard* { return new PegTextClipboard(text != nullptr ? text : ""); },
      [](PegClipboard*) {},
      []() -> PegClipboard* {
        PegPresentationManager* manager = PegGetPresentationManager();
        return manager != nullptr ? manager->GetClipboard() : nullptr;
      }};
  return services;
}

bool KitTakeClipboardForPaste() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return false;
  const PegClipboard* taken = KitClipboardHooks().ClipboardForPaste();
  return taken != nullptr && taken == manager->GetClipboard();
}

void PegPresentationManager::SetClipboard(PegClipboard* clipboard, bool export_to_host) {
  ClearClipboard();
  clipboard_ = clipboard;
  // The export reads the host clipboard's state only; an export that
  // installs a clipboard itself does not export again.
  static bool exporting = false;
  if (export_to_host && clipboard != nullptr && !exporting) {
    exporting = true;
    KitClipboardHooks().ExportClipboard(clipboard);
    exporting = false;
  }
}

void PegPresentationManager::SetClipboardText(const char* text) {
  SetClipboard(text != nullptr ? KitClipboardHooks().MakeTextClipboard(text) : nullptr, true);
}

void PegPresentationManager::SetPendingClipboardText(const char* text) {
  has_pending_text_ = text != nullptr;
  pending_text_ = text != nullptr ? text : "";
}

void PegPresentationManager::TakePendingText() {
  if (!has_pending_text_) return;
  PegClipboard* made = KitClipboardHooks().MakeTextClipboard(pending_text_.c_str());
  ClearClipboard();
  clipboard_ = made;
}

PegClipboard* PegPresentationManager::GetClipboard() {
  TakePendingText();
  return clipboard_;
}

PegClipboard* PegPresentationManager::ExchangeClipboard(PegClipboard* replacement) {
  TakePendingText();
  PegClipboard* old = clipboard_;
  clipboard_ = replacement;
  return old;
}

PegClipboard* PegPresentationManager::SetClipboardTextTemporarily(const char* text) {
  return ExchangeClipboard(text != nullptr ? KitClipboardHooks().MakeTextClipboard(text) : nullptr);
}

std::string PegPresentationManager::GetClipboardText() {
  TakePendingText();
  if (clipboard_ != nullptr && clipboard_->HasFormat(0)) return clipboard_->GetText();
  return std::string();
}

void PegSwapClipboard(PegClipboard*& clipboard) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  clipboard = manager->ExchangeClipboard(clipboard);
}

// The application frame's slots and layouts: putting module windows into
// the first and second slot, opening a window beside another, closing a
// window and putting its opener or the base window in its place, splitting,
// joining and swapping, and moving the windows out of the soft keypad's way.
//
// Layout states: 0 no window shown; 1 one window in the module area; 2 one
// window in the upper half above the keypad; 3 split view; 4 two windows,
// only the first shown, above the keypad; 5 the same with only the second.
#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_keyboard_owner.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"

QVModuleWindow* QVMainFrame::GetOtherWindow(const QVModuleWindow* window) const {
  if (window == nullptr) return nullptr;
  if (window == first_.Get()) return second_.Get();
  if (window == second_.Get()) return first_.Get();
  return nullptr;
}

PegRect QVMainFrame::GetSplitRect(const QVModuleWindow* window) const {
  return window != nullptr && window == first_.Get() ? LowerHalf() : UpperHalf();
}

PegRect QVMainFrame::GetFirstWindowRect() const { return first_.Get() != nullptr ? first_->outer : ModuleArea(); }

PegRect QVMainFrame::GetSecondWindowRect() const { return second_.Get() != nullptr ? second_->outer : LowerHalf(); }

QVModuleWindow* QVMainFrame::FindWindowByKind(uint8_t typeCode) const {
  QVModuleWindow* active = active_.Get();
  for (QVModuleWindow* w : {active, GetOtherWindow(active), base_.Get()}) {
    if (w != nullptr && w->type_code == typeCode) return w;
  }
  return nullptr;
}

namespace {

bool Turns(const QVModuleWindow* w) { return (w->FrameTraits() & kFrameTurns) != 0; }

// Whether the input focus goes with the window leaving the active slot: it is
// in that window, with the frame itself, or nowhere. A focus in the other
// half, or in a box or popup in front of the frame, is not.
bool FocusLeavesWith(const QVMainFrame* frame, const QVModuleWindow* old) {
  if (old == nullptr) return false;
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return false;
  const PegThing* focus = manager->PeekFocus();
  return focus == nullptr || focus == frame || old->IsAncestorOf(focus);
}

}  // namespace

int QVMainFrame::SupportsLandscape() const {
  if (QVModuleWindow* base = base_.Get(); base != nullptr && (base->FrameTraits() & kFrameTurnsAsBase) == 0) return 0;
  QVModuleWindow* active = active_.Get();
  if (active != nullptr) {
    if (!Turns(active)) return 0;
    if (QVModuleWindow* other = GetOtherWindow(active); other != nullptr && !Turns(other)) return 0;
  }
  return 1;
}

int QVMainFrame::CanCloseWindow(const QVModuleWindow* window) const {
  if (base_.Get() != nullptr) return window == nullptr || window == base_.Get() ? 0 : 1;
  if (first_.Get() != nullptr) return window == first_.Get() && second_.Get() == nullptr ? 0 : 1;
  return window == second_.Get() ? 0 : 1;
}

void QVMainFrame::AttachWindow(QVModuleWindow* window) {
  if (window == nullptr) return;
  AddWindowToFrame(window);
  window->HandleMessage(PegMessage(kMsgWindowAttached, window, this));
}

void QVMainFrame::NotifyWindowHidden(QVModuleWindow* window) {
  if (window != nullptr) window->HandleMessage(PegMessage(kMsgWindowHidden, window, this));
}

void QVMainFrame::DetachSlot(QVModuleWindow* window) {
  if (window == nullptr) return;
  window->DetachFromFrame();
  RemoveFromScreen(window);
  DispatchPending();
}

void QVMainFrame::SetPrimaryWindow(QVModuleWindow* window, bool draw, bool show) {
  if (window == nullptr || (window == first_.Get() && window->IsVisible())) return;
  // Above the keypad with only the second window shown, a first window
  // shown now would lie over it in the same upper half, the second left a
  // child behind it (its rows and bars out of reach, the layout claiming it
  // shown alone): the keypad goes first, as the second slot does for a
  // hidden second window, and the window opens in the split beside it.
  if (layout_ == 5 && show) HideSoftKeyboard();
  if (layout_ == 0 || layout_ == 3 || layout_ == 4) show = true;
  if (first_.Get() != nullptr && first_.Get() == base_.Get() && window != first_.Get() && window->Opener() == nullptr)
    window->SetOpener(base_.Get());
  ResizeWindow(window, GetFirstWindowRect());
  QVWindowRef old(first_.Get());
  bool makeActive = false;
  if (old.Get() == nullptr || old.Get() == active_.Get()) {
    show = true;
    makeActive = true;
  }
  if (old.Get() != nullptr && old.Get() != window) DetachSlot(old.Get());
  window->SetupToolbar();
  first_.Assign(window);
  if (!show) return;
  if (layout_ != 5) {
    AddWindowToFrame(window);
    if (makeActive) SetActiveWindow(window);
  }
  AttachWindow(window);
  if (layout_ == 0) layout_ = 1;
  if (layout_ == 1 && second_.Get() != nullptr) {
    ResizeWindow(second_.Get(), GetSplitRect(window));
    if (second_->IsVisible()) layout_ = 3;
  }
  if (IsVisible()) {
    Invalidate();
    if (draw) Draw();
  }
}

void QVMainFrame::SetSecondaryWindow(QVModuleWindow* window, bool draw, bool show) {
  if (window == nullptr || (window == second_.Get() && window->IsVisible())) return;
  if (layout_ == 0) {
    SetPrimaryWindow(window, draw, show);
    return;
  }
  if (layout_ == 3 || layout_ == 5) show = true;
  const bool visibleSecond = second_.Get() != nullptr && second_->IsVisible();
  if (!visibleSecond && show) HideSoftKeyboard();
  ResizeWindow(window, GetSecondWindowRect());
  QVWindowRef old(second_.Get());
  bool makeActive = false;
  if (old.Get() != nullptr && old.Get() == active_.Get()) {
    show = true;
    makeActive = true;
  }
  if (old.Get() != nullptr && old.Get() != window) DetachSlot(old.Get());
  window->SetupToolbar();
  second_.Assign(window);
  if (!show) return;
  if (layout_ == 1 && first_.Get() != nullptr) ResizeWindow(first_.Get(), UpperHalf());
  // The second slot shows in the split and, above the keypad, when it was
  // the active window there (layout 5). The window that takes the active
  // window's place becomes active in every layout, as in the first slot:
  // else the frame would keep a detached window active, show no bars and
  // leave the keys to the keypad.
  if (layout_ == 1 || layout_ == 3 || layout_ == 5) AddWindowToFrame(window);
  if (makeActive) SetActiveWindow(window);
  AttachWindow(window);
  if (layout_ == 1 && !(visibleSecond && old.Get() != window)) layout_ = 3;
  if (IsVisible()) {
    Invalidate();
    if (draw) Draw();
  }
}

// A window an application shows in the active window's slot (a tool bar's
// window button of a graph window showing the editor in its half) becomes
// active there; the focus left the screen with the window it replaced, so
// the new window takes it, else typed keys would go nowhere.
bool QVMainFrame::TakesFocusFrom(const QVModuleWindow* window, const QVModuleWindow* old) const {
  return window != old && old == active_.Get() && FocusLeavesWith(this, old);
}

void QVMainFrame::FocusShownActive(QVModuleWindow* window) {
  if (window != nullptr && window == active_.Get() && window->parent == this) FocusWindow(window);
}

void QVMainFrame::ShowPrimaryWindow(QVModuleWindow* window, bool draw) {
  const bool takesFocus = TakesFocusFrom(window, first_.Get());
  SetPrimaryWindow(window, draw, true);
  if (takesFocus) FocusShownActive(window);
}

void QVMainFrame::ShowSecondaryWindow(QVModuleWindow* window, bool draw) {
  const bool takesFocus = TakesFocusFrom(window, layout_ == 0 ? first_.Get() : second_.Get());
  SetSecondaryWindow(window, draw, true);
  if (takesFocus) FocusShownActive(window);
}

void QVMainFrame::ReplaceWindow(QVModuleWindow* window, QVModuleWindow* newWindow, bool activate) {
  if (newWindow == nullptr) return;
  HideSoftKeyboard();
  const bool intoSecond = window != nullptr && window == first_.Get();
  if (intoSecond) {
    SetSecondaryWindow(newWindow, !activate, true);
    if (platform::IsLcdWindowMode()) ResizeWindow(newWindow, LowerHalf());
  } else {
    SetPrimaryWindow(newWindow, !activate, true);
  }
  if (activate) {
    DrawBracket bracket(this);
    Invalidate();
    SetActiveWindow(newWindow);
    FocusWindow(newWindow);
    Draw();
  }
}

QVModuleWindow* QVMainFrame::OpenUniqueWindow(QVModuleWindow* window, QVModuleWindow* newWindow, bool activate) {
  if (newWindow == nullptr) return nullptr;
  QVModuleWindow* found = FindWindowByKind(newWindow->type_code);
  QVModuleWindow* used = newWindow;
  if (found != nullptr && found != newWindow) {
    delete newWindow;
    used = found;
  }
  ReplaceWindow(window, used, activate);
  return used;
}

int QVMainFrame::ReplaceInSlot(QVModuleWindow* oldWindow, QVModuleWindow* newWindow, bool activate, bool show) {
  if (oldWindow == newWindow || newWindow == nullptr) return 0;
  if (activate) show = true;
  if (oldWindow != nullptr && oldWindow == first_.Get()) {
    SetPrimaryWindow(newWindow, true, show);
  } else {
    SetSecondaryWindow(newWindow, true, show);
  }
  if (activate) {
    DispatchPending();
    SetActiveWindow(newWindow);
    FocusWindow(newWindow);
  }
  return 1;
}

int QVMainFrame::ClosePartner(QVModuleWindow* window) {
  QVModuleWindow* partner = GetOtherWindow(window);
  if (window == nullptr || (window->Flags() & QVModuleWindow::kFlagDependent) != 0 || partner == nullptr ||
      (partner->Flags() & QVModuleWindow::kFlagDependent) == 0)
    return 0;
  return CloseModuleWindow(partner);
}

int QVMainFrame::CloseModuleWindow(QVModuleWindow* window) {
  if (window == nullptr || window == base_.Get()) return 0;
  // Held to the end: the slots may drop their references meanwhile.
  QVWindowRef hold(window);
  if (window == undoOwner_) undoOwner_ = nullptr;
  DispatchPending();
  ClosePartner(window);
  DispatchPending();
  QVModuleWindow* replacement = window->Opener() != nullptr ? window->Opener() : base_.Get();
  if (replacement == nullptr) return RemoveWindow(window);
  if (replacement == window) return 0;
  if (replacement == GetOtherWindow(window)) {
    if (replacement == base_.Get()) return RemoveWindow(window);
    replacement = base_.Get();
    if (replacement == nullptr) return RemoveWindow(window);
  }
  QVWindowRef keep(replacement);
  EnterSplit();
  DispatchPending();
  DrawBracket bracket(this);
  if (window == first_.Get()) {
    SetPrimaryWindow(replacement, true, true);
  } else {
    SetSecondaryWindow(replacement, true, true);
  }
  DispatchPending();
  SetActiveWindow(replacement);
  FocusWindow(replacement);
  Redraw();
  return 1;
}

int QVMainFrame::RemoveWindow(QVModuleWindow* window) {
  if (window == nullptr || window == base_.Get()) return 0;
  QVWindowRef hold(window);
  DrawBracket bracket(this);
  window->HandleMessage(PegMessage(kMsgWindowHidden, window, this));
  DispatchPending();
  if ((layout_ == 1 || layout_ == 2) && second_.Get() != nullptr) EnterSplit();
  if (window == first_.Get() && second_.Get() != nullptr) {
    SwapWindows();
    DispatchPending();
  }
  if (window != second_.Get()) return 0;
  const bool wasActive = window == active_.Get();
  DetachSlot(window);
  second_.Release();
  if (first_.Get() != nullptr) {
    if (layout_ == 3) {
      layout_ = 1;
      ResizeWindow(first_.Get(), ModuleArea());
    } else if (layout_ == 4 || layout_ == 5) {
      layout_ = 2;
      ResizeWindow(first_.Get(), UpperHalf());
      AddWindowToFrame(first_.Get());
    }
    if (wasActive) {
      SetActiveWindow(first_.Get());
      FocusWindow(first_.Get());
    }
  } else {
    layout_ = 0;
    if (wasActive) SetActiveWindow(nullptr);
  }
  return 1;
}

int QVMainFrame::EnterSplit() {
  if (second_.Get() == nullptr) return 0;
  if (layout_ == 1) {
    ResizeWindow(first_.Get(), UpperHalf());
    ResizeWindow(second_.Get(), LowerHalf());
    for (QVModuleWindow* w : {first_.Get(), second_.Get()}) {
      if (w != active_.Get()) AddWindowToFrame(w);
    }
    layout_ = 3;
    return 1;
  }
  if (layout_ == 2) {
    layout_ = 4;
    return 1;
  }
  return 0;
}

int QVMainFrame::LeaveSplit() {
  if (layout_ != 3) return 0;
  RemoveFromScreen(GetOtherWindow(active_.Get()));
  ResizeWindow(active_.Get(), ModuleArea());
  layout_ = 1;
  return 1;
}

int QVMainFrame::ToggleSplit() {
  if (layout_ == 1) return EnterSplit();
  if (layout_ == 3) return LeaveSplit();
  return 0;
}

int QVMainFrame::SwapWindows() {
  QVModuleWindow* a = first_.Get();
  QVModuleWindow* b = second_.Get();
  if (a == nullptr || b == nullptr) return 0;
  const PegRect ra = a->outer;
  const PegRect rb = b->outer;
  ResizeWindow(a, rb);
  ResizeWindow(b, ra);
  QVWindowRef keepA(a);
  QVWindowRef keepB(b);
  first_.Assign(b);
  second_.Assign(a);
  if (layout_ != 3) {
    QVModuleWindow* active = active_.Get();
    QVModuleWindow* other = GetOtherWindow(active);
    if (other != nullptr) {
      AddWindowToFrame(other);
      FocusWindow(other);
    }
    RemoveFromScreen(active);
  }
  return 1;
}

void QVMainFrame::SwapAndFocus() {
  SwapWindows();
  if (layout_ == 3) {
    QVModuleWindow* other = GetOtherWindow(active_.Get());
    FocusWindow(other);
  }
}

int QVMainFrame::FillEmptySlots() {
  QVModuleWindow* base = base_.Get();
  bool empty = false;
  if (first_.Get() == nullptr) {
    empty = true;
    if (base != nullptr && base != second_.Get()) SetPrimaryWindow(base, false, true);
  }
  if (second_.Get() == nullptr) {
    empty = true;
    if (base != nullptr && base != first_.Get()) SetSecondaryWindow(base, false, true);
  }
  if (empty) return 0;
  HideSoftKeyboard();
  if (layout_ == 1) EnterSplit();
  return 1;
}

int QVMainFrame::ActivateWindow(QVModuleWindow* window, bool giveFocus) {
  QVModuleWindow* other = GetOtherWindow(active_.Get());
  if (window == nullptr) return 0;
  if (window == active_.Get()) {
    // Put into the active window's own slot (a table opened in the half
    // where the editor was), the window became active there, and the focus
    // left with the window it replaced: the window takes it now. A focus
    // already in the window, or in a box or popup in front of the frame,
    // stays where it is.
    PegPresentationManager* manager = PegGetPresentationManager();
    PegThing* focus = manager != nullptr ? manager->PeekFocus() : nullptr;
    if (giveFocus && !window->IsAncestorOf(focus) && (focus == nullptr || IsAncestorOf(focus))) FocusWindow(window);
    return window == base_.Get() ? 1 : 0;
  }
  if (window != base_.Get() && window != other) return 0;
  if (window != other) {
    DispatchPending();
    ClosePartner(other);
    if (window == active_.Get()) return 1;
  }
  FillEmptySlots();
  other = GetOtherWindow(active_.Get());
  if (window != other) {
    ReplaceInSlot(other, base_.Get(), giveFocus, true);
  } else if (giveFocus) {
    SetActiveWindow(window);
    FocusWindow(window);
  }
  return 1;
}

void QVMainFrame::ActivateAndShow(QVModuleWindow* window, bool keepSlots) {
  ActivateWindow(window, false);
  if (keepSlots) return;
  HideSoftKeyboard();
  FillEmptySlots();
  ReplaceWindow(active_.Get(), window, false);
}

void QVMainFrame::MakeRoomForKeypad() {
  if (layout_ == 0 || (GetKeyboardOwner() != nullptr && GetKeyboardOwner()->IsShown() != 0)) return;
  QVModuleWindow* active = active_.Get();
  if (layout_ == 1) {
    ResizeWindow(active, UpperHalf());
    layout_ = 2;
  } else if (active != nullptr && active == second_.Get()) {
    RemoveFromScreen(first_.Get());
    ResizeWindow(second_.Get(), UpperHalf());
    layout_ = 5;
  } else {
    ResizeWindow(first_.Get(), UpperHalf());
    RemoveFromScreen(second_.Get());
    layout_ = 4;
  }
}

void QVMainFrame::RestoreAfterKeypad() {
  if (GetKeyboardOwner() == nullptr || GetKeyboardOwner()->IsShown() == 0) return;
  if (layout_ == 2) {
    ResizeWindow(active_.Get(), ModuleArea());
    layout_ = 1;
  } else if (layout_ == 4) {
    AddWindowToFrame(second_.Get());
    layout_ = 3;
  } else if (layout_ == 5) {
    ResizeWindow(second_.Get(), LowerHalf());
    AddWindowToFrame(first_.Get());
    layout_ = 3;
  }
}

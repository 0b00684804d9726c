#include "framework/qv_main_frame.h"

#include "framework/draw_bracket.h"
#include "framework/documents/counted_object.h"
#include "framework/clipboard/qv_clipboard.h"
#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "framework/controls/qv_keyboard_owner.h"
#include "framework/controls/qv_keypad.h"
#include "framework/documents/qv_undo_thing.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/windows/status_bar.h"
#include "storage/hooks/shell_item_services.h"

namespace {

constexpr uint16_t kMsgMenuKey = 41;
constexpr uint16_t kMsgToggleSplit = 42;
constexpr uint16_t kMsgSwap = 43;
constexpr uint16_t kMsgKeypad = 46;
constexpr uint16_t kMsgInputTarget = 47;
constexpr uint16_t kMsgCloseActive = 55;

const PegMenuDescription kApplicationMenu[] = {
    {nullptr, 40, 3845, kMenuEnabled, nullptr},
    {"", -1, 0, kMenuSeparator, nullptr},
    {nullptr, 984, 46, kMenuEnabled, nullptr},
    {"", -1, 0, kMenuSeparator, nullptr},
    {"", 223, 1907, kMenuEnabled, nullptr},
    {"", 1568, 1950, kMenuEnabled, nullptr},
    {"", 1631, 1952, kMenuEnabled, nullptr},
    {"", 1679, 1953, kMenuEnabled, nullptr},
    {"", 221, 1910, kMenuEnabled, nullptr},
    {"", 220, 1911, kMenuEnabled, nullptr},
    {"", -1, 0, kMenuSeparator, nullptr},
    {"", 155, 1905, kMenuEnabled, nullptr},
    {"", 154, 1904, kMenuEnabled, nullptr},
    {"", -1, 0, 0, nullptr},
};

const PegMenuDescription kFrameMenu[] = {
    {"", 39, 1900, kMenuEnabled, kApplicationMenu},
    {"", -1, 0, 0, nullptr},
};

int ScreenWidth() {
  int32_t w = 0;
  int32_t h = 0;
  PegGetLcdSize(w, h);
  return w;
}

int ScreenHeight() {
  int32_t w = 0;
  int32_t h = 0;
  PegGetLcdSize(w, h);
  return h;
}

int HalfHeight() { return (ScreenHeight() - 107) / 2; }

bool IsClickOf(uint16_t type, uint16_t id) { return type == PegSignalType(id, kSignalClicked); }

bool MenuHasCommand(const PegMenuDescription* table, uint16_t command, int depth) {
  if (table == nullptr || depth > 16) return false;
  for (const PegMenuDescription* e = table; !IsMenuTableEnd(*e); ++e) {
    if (e->id == command) return true;
    if (MenuHasCommand(e->submenu, command, depth + 1)) return true;
  }
  return false;
}

}  // namespace

const PegMenuDescription* DefaultFrameMenuDescription() { return kFrameMenu; }

// A checked cast: windows destroyed while the frame itself is being torn down
// (after its own destructor has run) must not see it as a frame any more.
QVMainFrame* GetMainFrame() { return dynamic_cast<QVMainFrame*>(GetMainFrameThing()); }

void ClearUndoAndClipboard() {
  if (QVMainFrame* frame = GetMainFrame()) frame->SetUndoRecord(nullptr);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetClipboard(nullptr, false);
}

void RefreshFrameViewsOfDocument(QVDocument* document) {
  if (QVMainFrame* frame = GetMainFrame()) frame->RefreshViewsOfDocument(document);
}

void RefreshFrameOtherView(QVModuleWindow* window) {
  if (QVMainFrame* frame = GetMainFrame()) frame->RefreshOtherView(window);
}

PegRect QVMainFrame::ModuleArea() { return PegRect::Make(3, 69, ScreenWidth() - 4, ScreenHeight() - 33); }

PegRect QVMainFrame::UpperHalf() { return PegRect::Make(3, 69, ScreenWidth() - 4, HalfHeight() + 69); }

PegRect QVMainFrame::LowerHalf() {
  return PegRect::Make(3, HalfHeight() + 75, ScreenWidth() - 4, 2 * HalfHeight() + 75);
}

PegRect QVMainFrame::SplitArea() { return PegRect::Make(0, 66, ScreenWidth() - 1, 2 * HalfHeight() + 78); }

PegRect QVMainFrame::ToolbarRect() const { return PegRect::Make(toolbarLeft_, 28, ScreenWidth(), 63); }

QVMainFrame::QVMainFrame(const PegRect& rect, int16_t toolbarLeft)
    : PegDecoratedWindow(rect, kFramePlain), toolbarLeft_(toolbarLeft) {
  CreateSharedEmptyMathObject();
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetApplicationFrame(this);
  layout_ = 0;
  RestoreDefaultMenuBar();
  if (QVClipboard* stored = LoadClipData()) {
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetClipboard(stored, false);
    else delete stored;
  }
  flags_ = 0;
  type_code = kTypeMainFrame;
  AddStatus(kStatusPressKeepsFocus);
  // The application's creation function closes this bracket once its first
  // window is shown.
  if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(this);
}

void QVMainFrame::ForgetDeletedWindow(const QVModuleWindow* window) {
  for (QVWindowRef* slot : {&base_, &first_, &second_, &active_}) slot->Forget(window);
  if (undoOwner_ == window) undoOwner_ = nullptr;
}

QVMainFrame::~QVMainFrame() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && manager->GetApplicationFrame() == this) manager->SetApplicationFrame(nullptr);
  // The active window's bars go with that window, not with the frame.
  if (QVModuleWindow* active = active_.Get()) {
    active->OnActivationLost();
    active->HideToolbar();
    if (PegThing* bar = active->MenuBar(); bar != nullptr && bar->parent == this) RemoveChild(bar, false);
    if (PegThing* bar = active->StatusBar(); bar != nullptr && bar->parent == this) RemoveChild(bar, false);
  }
  RemoveFromScreen(first_.Get());
  RemoveFromScreen(second_.Get());
  RemoveFromScreen(base_.Get());
  SaveClipboard(true);
  SetUndoRecord(nullptr);
  undoOwner_ = nullptr;
  // A handler still among the children goes with them.
  if (dropHandler_ != nullptr && dropHandler_->parent == nullptr) delete dropHandler_;
  ReleaseSharedEmptyMathObject();
  active_.Release();
  second_.Release();
  first_.Release();
  base_.Release();
}

const PegMenuDescription* QVMainFrame::GetMenuBarDescription() { return kFrameMenu; }

void QVMainFrame::RestoreDefaultMenuBar() {
  menuBar_ = new PegMenuBar(GetMenuBarDescription(), kTypeMenuBar);
  AddChild(menuBar_, false);
}

void QVMainFrame::DispatchPending() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
}

void QVMainFrame::RemoveFromScreen(QVModuleWindow* window) {
  if (window == nullptr) return;
  if (window->parent != nullptr) window->parent->RemoveChild(window, false);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(window);
}

void QVMainFrame::ResizeWindow(QVModuleWindow* window, const PegRect& rect) {
  if (window != nullptr) window->SendResizeMessage(rect);
}

void QVMainFrame::AddWindowToFrame(QVModuleWindow* window) {
  if (window != nullptr && window->parent != this) AddChild(window, false);
}

void QVMainFrame::FocusWindow(QVModuleWindow* window) {
  if (window == nullptr) return;
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(window);
}

void QVMainFrame::Redraw() {
  if (!IsVisible()) return;
  DrawBracket bracket(this);
  InvalidateSplitArea();
  Invalidate();
  Draw();
}

void QVMainFrame::InvalidateSplitArea() {
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(SplitArea());
}

void QVMainFrame::Draw() {
  DrawBracket bracket(this);
  DrawFrame(true);
  DrawChildren();
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  for (QVModuleWindow* w : {base_.Get(), first_.Get(), second_.Get()}) {
    if (w == nullptr || !w->IsVisible()) continue;
    const int16_t y = static_cast<int16_t>(w->outer.bottom + 1);
    screen->Line(this, w->outer.left, y, w->outer.right, y, PegColor{0xDEFB, 0xDEFB, 0}, 1);
  }
  DrawActiveMarker();
}

void QVMainFrame::DrawActiveMarker() {
  PegScreen* screen = PegGetScreen();
  if (layout_ != 3 || active_.Get() == nullptr || screen == nullptr) return;
  PegRect r = active_->outer;
  r = PegRect::Make(r.left - 3, r.top - 3, r.right + 3, r.bottom + 3);
  screen->Rectangle(this, r, PegColor{0x45BC, 0x45BC, 0}, 3);
}

PegThing* QVMainFrame::GetFocusTarget() {
  if (QVModuleWindow* active = active_.Get()) {
    PegThing* target = active->GetFocusTarget();
    return target != nullptr ? target : active;
  }
  return PegDecoratedWindow::GetFocusTarget();
}

void QVMainFrame::PasteText(PegThing* target, const char* text) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (target == nullptr || text == nullptr || text[0] == 0 || manager == nullptr) return;
  PegClipboard* previous = manager->SetClipboardTextTemporarily(text);
  target->HandleMessage(PegMessage(kMsgPaste, target, this));
  PegClipboard* temporary = manager->ExchangeClipboard(previous);
  delete temporary;
}

void QVMainFrame::SetActiveWindow(QVModuleWindow* window) {
  if (window == active_.Get()) return;
  if (QVModuleWindow* old = active_.Get()) {
    old->OnActivationLost();
    old->HideToolbar();
    if (PegThing* bar = old->MenuBar(); bar != nullptr && bar->parent == this) RemoveChild(bar, false);
    if (PegThing* bar = old->StatusBar(); bar != nullptr && bar->parent == this) RemoveChild(bar, false);
  }
  if (window != nullptr) {
    if (window->MenuBar() != nullptr) {
      if (menuBar_ != nullptr) {
        PegThing* bar = menuBar_;
        menuBar_ = nullptr;
        RemoveChild(bar, false);
        Destroy(bar, false);
      }
      AddChild(window->MenuBar(), false);
    }
    if (window->StatusBar() != nullptr) AddChild(window->StatusBar(), false);
    window->ShowToolbar();
    window->OnActivate();
  }
  active_.Assign(window);
  if (IsVisible()) {
    // The bars above are drawn again; in the split view the whole frame is,
    // so that the active marker leaves the old window for the new one.
    if (PegScreen* screen = PegGetScreen())
      screen->Invalidate(layout_ == 3 ? outer : PegRect::Make(0, 0, ScreenWidth(), 63));
    Draw();
  }
}

PegStatusBar* QVMainFrame::GetActiveStatusBar() const {
  return active_.Get() != nullptr ? active_->StatusBar() : nullptr;
}

int QVMainFrame::ClickMenuCommand(uint16_t command) {
  return active_.Get() != nullptr ? active_->ClickMenuCommand(command) : 0;
}

void QVMainFrame::SaveClipboard(bool clear) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr || manager->GetClipboard() == nullptr) return;
  SaveClipData(manager->GetClipboard());
  if (clear) manager->SetClipboard(nullptr, false);
}

void QVMainFrame::ShowHeapErrorPopup() { FrameworkHooks().RunHeapErrorPopup(); }

void QVMainFrame::RefreshViewsOfDocument(QVDocument* document) {
  QVModuleWindow* active = active_.Get();
  if (active == nullptr) return;
  if (active->Document() == document) active->Refresh();
  QVModuleWindow* other = GetOtherWindow(active);
  if (other != nullptr && other->Document() == document) other->Refresh();
}

void QVMainFrame::RefreshOtherView(QVModuleWindow* window) {
  if (window == nullptr || (window != first_.Get() && window != second_.Get())) return;
  QVModuleWindow* other = GetOtherWindow(window);
  if (other != nullptr && other->Document() != nullptr && other->Document() == window->Document()) other->Refresh();
}

void QVMainFrame::SetUndoRecord(QVUndoThing* record) {
  if (record == undo_) return;
  if (QVUndoThing* old = undo_) {
    undo_ = nullptr;
    if (!old->IsOwnedElsewhere()) {
      old->OnDiscard();
      if (!old->IsOwnedElsewhere()) delete old;
    }
  }
  undo_ = record;
  undoOwner_ = record != nullptr ? active_.Get() : nullptr;
}

void QVMainFrame::DiscardUndoRecord(QVUndoThing* record) {
  if (record == nullptr || record != undo_) return;
  SetUndoRecord(nullptr);
}

QVUndoThing* QVMainFrame::TakeUndoRecord() {
  QVUndoThing* record = undo_;
  undo_ = nullptr;
  return record;
}

void QVMainFrame::RunUndo() {
  QVModuleWindow* active = active_.Get();
  if (undo_ == nullptr || undoOwner_ == nullptr || active == nullptr) return;
  if (active != undoOwner_) {
    if (undoOwner_ != GetOtherWindow(active) || !undoOwner_->IsVisible() ||
        !MenuHasCommand(active->GetMenuDescription(), kMsgFrameUndo, 0))
      return;
    FocusWindow(undoOwner_);
  }
  DrawBracket bracket(this);
  undo_->Undo();
}

bool QVMainFrame::UndoBeside(QVModuleWindow* window) {
  QVModuleWindow* owner = undoOwner_;
  if (undo_ == nullptr || owner == nullptr || window == nullptr || owner == window || owner != GetOtherWindow(window) ||
      !owner->IsVisible() || !MenuHasCommand(owner->GetMenuDescription(), kMsgFrameUndo, 0))
    return false;
  FocusWindow(owner);
  DrawBracket bracket(this);
  undo_->Undo();
  return true;
}

int QVMainFrame::IsSoftKeyboardShown() { return ::IsSoftKeyboardShown(); }
void QVMainFrame::ShowSoftKeyboard() { ::ShowSoftKeyboard(); }
void QVMainFrame::HideSoftKeyboard() { ::HideSoftKeyboard(); }
void QVMainFrame::ToggleSoftKeyboard() { ::ToggleSoftKeyboard(); }
QVKeypad* QVMainFrame::GetCurrentKeypad() { return ::GetCurrentKeypad(); }
PegRect QVMainFrame::GetKeypadArea() { return ::GetKeypadArea(); }
PegRect QVMainFrame::GetAreaAboveKeypad() { return ::GetAreaAboveKeypad(); }
void QVMainFrame::OnKeypadDestroyed(QVKeypad* keypad) { ::OnKeypadDestroyed(keypad); }
void QVMainFrame::UseSingleKeypad(QVKeypad* keypad) { ::UseSingleKeypad(keypad); }

void QVMainFrame::BroadcastToWindows(const PegMessage& message) {
  if (message.source == this) return;
  PegMessage copy = message;
  copy.source = this;
  // Each slot is read when its turn comes: a window's handling may change
  // the focus and with it the slots, and delete the window of another.
  QVModuleWindow* handled = nullptr;
  for (QVWindowRef* slot : {&first_, &second_}) {
    QVModuleWindow* w = slot->Get();
    QVModuleWindow* base = base_.Get();
    if (w == nullptr || w == base || w == handled) continue;
    handled = w;
    copy.target = w;
    // Over a base window that asks for it, the windows that draw while
    // they close get their close request inside a drawing bracket.
    if (message.type == kMsgCloseRequest && base != nullptr && (base->FrameTraits() & kFrameBaseOfDrawnClosing) != 0 &&
        (w->FrameTraits() & kFrameDrawsWhileClosing) != 0) {
      DrawBracket bracket(this);
      w->HandleMessage(copy);
    } else {
      w->HandleMessage(copy);
    }
  }
  if (QVModuleWindow* base = base_.Get(); base != nullptr) {
    copy.target = base;
    base->HandleMessage(copy);
  }
  if (GetKeyboardOwner() != nullptr && GetKeyboardOwner()->IsShown() != 0) {
    if (QVKeypad* keypad = GetCurrentKeypad()) {
      for (PegThing* child = keypad->first_child; child != nullptr; child = child->next) {
        copy.target = child;
        child->HandleMessage(copy);
      }
    }
  }
}

void QVMainFrame::SendLayoutNotice() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  PegMessage notice(kMsgFrameKeypadLayout, nullptr, this);
  notice.iData = IsSoftKeyboardShown() != 0 ? 1 : 0;
  notice.SetRect(IsKeypadLayout() != 0 ? UpperHalf() : ModuleArea());
  for (PegThing* child = manager->first_child; child != nullptr;) {
    PegThing* next = child->next;
    notice.target = child;
    child->HandleMessage(notice);
    child = next;
  }
}

void QVMainFrame::ToggleKeypad() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager != nullptr && manager->CaptureTop() != nullptr) return;
  if (IsSoftKeyboardShown() != 0) {
    HideSoftKeyboard();
  } else {
    ShowSoftKeyboard();
  }
  PegRect area = client;
  if (PegIsLandscape()) area.bottom = outer.bottom;
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(area);
  SendLayoutNotice();
  if (manager != nullptr) {
    DrawBracket bracket(manager);
    manager->Draw();
  }
}

void QVMainFrame::OnParentResized() {
  if (parent != nullptr) Resize(parent->client);
  if (PegThing* bar = MenuBar()) {
    PegRect r = bar->outer;
    r.left = outer.left;
    r.right = static_cast<int16_t>(outer.right - 1);
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      PegMessage resize(kMsgResize, bar);
      resize.SetRect(r);
      queue->Push(resize);
      queue->Push(PegMessage(kMsgRedraw, bar));
    }
  }
  QVModuleWindow* active = active_.Get();
  for (QVModuleWindow* w : {active, GetOtherWindow(active)}) {
    if (w == nullptr || w->Toolbar() == nullptr) continue;
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      PegMessage resize(kMsgResize, w->Toolbar());
      resize.SetRect(ToolbarRect());
      queue->Push(resize);
      queue->Push(PegMessage(kMsgRedraw, w->Toolbar()));
    }
  }
  switch (layout_) {
    case 1: ResizeWindow(active, ModuleArea()); break;
    case 2: ResizeWindow(active, UpperHalf()); break;
    case 3:
      ResizeWindow(first_.Get(), UpperHalf());
      ResizeWindow(second_.Get(), LowerHalf());
      break;
    case 4: ResizeWindow(first_.Get(), UpperHalf()); break;
    case 5: ResizeWindow(second_.Get(), UpperHalf()); break;
    default: break;
  }
  if (QVModuleWindow* other = GetOtherWindow(active); other != nullptr && layout_ != 3)
    ResizeWindow(other, active == first_.Get() ? LowerHalf() : UpperHalf());
}

int32_t QVMainFrame::ForwardOrBase(const PegMessage& message) {
  QVModuleWindow* active = active_.Get();
  if ((flags_ & kFlagForwarding) == 0 && active != nullptr) {
    flags_ |= kFlagForwarding;
    // Held while it handles the message: a modal loop it runs (the Variable
    // Manager from a button) may close it meanwhile.
    QVWindowRef hold(active);
    const int32_t result = active->HandleMessage(message);
    flags_ &= ~kFlagForwarding;
    return result;
  }
  return PegDecoratedWindow::HandleMessage(message);
}

int32_t QVMainFrame::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  PegPresentationManager* manager = PegGetPresentationManager();
  const bool restoresFocus = type == kMsgToggleSplit || type == kMsgSwap || type == kMsgKeypad ||
                             type == kMsgCloseActive || type == kMsgFrameLeaveSplit ||
                             type == kMsgFrameEnterSplit || type == kMsgFrameClose || IsClickOf(type, 42) ||
                             IsClickOf(type, 43) || IsClickOf(type, 46) || IsClickOf(type, 55);
  if (restoresFocus && manager != nullptr) manager->RestoreSavedFocus();

  switch (type) {
    case kMsgClose:
    case kMsgHide:
    case kMsgRedraw:
    case kMsgGainFocus:
    case kMsgLoseFocus:
    case kMsgPointerEnter:
    case kMsgPointerLeave:
    case kMsgKey2:
    case kMsgMayGainFocus:
    case kMsgOrientationA:
    case 3855:
    case 3856:
    case kMsgWindowAttached:
    case kMsgWindowHidden:
      return PegDecoratedWindow::HandleMessage(message);
    case kMsgPointerDown:
      return PegDecoratedWindow::HandleMessage(message);
    case kMsgShow:
      if ((flags_ & kFlagShown) == 0) {
        flags_ |= kFlagShown;
        Reserved46();
      }
      return PegDecoratedWindow::HandleMessage(message);
    case kMsgParentResized:
      OnParentResized();
      return 0;
    case kMsgMenuKey:
      if (manager != nullptr && manager->GetFocus() == this && active_.Get() != nullptr) {
        if (ClickMenuCommand(kCmdApplicationMenu) == 0) ClickMenuCommand(1901);
      }
      return 0;
    case kMsgToggleSplit:
      if (ToggleSplit() != 0) Redraw();
      return 0;
    case kMsgSwap:
      if (first_.Get() != nullptr && second_.Get() != nullptr) {
        SwapWindows();
        Redraw();
      }
      return 0;
    case kMsgCloseRequest:
    case kMsgPause:
      BroadcastToWindows(message);
      if (type == kMsgCloseRequest) SaveClipboard(false);
      if (undo_ != nullptr) SetUndoRecord(nullptr);
      return PegDecoratedWindow::HandleMessage(message);
    case kMsgKeypad:
      ToggleKeypad();
      return 0;
    case kMsgInputTarget:
      if (message.source != this && manager != nullptr && manager->GetFocus() != nullptr) {
        PegMessage copy = message;
        copy.source = this;
        copy.target = manager->GetFocus();
        return copy.target->HandleMessage(copy);
      }
      return 0;
    case kMsgCloseActive:
    case kMsgFrameClose:
      break;
    case kMsgCommand:
      BroadcastToWindows(message);
      return PegDecoratedWindow::HandleMessage(message);
    case kMsgFrameLeaveSplit:
      if (LeaveSplit() != 0) Redraw();
      return 0;
    case kMsgFrameEnterSplit:
      if (EnterSplit() != 0) Redraw();
      return 0;
    case kMsgFrameUndo:
      RunUndo();
      return 0;
    case kMsgWindowClosing:
      return 0;
    case kMsgFrameActivateBase:
      ActivateWindow(base_.Get(), true);
      return 0;
    case kMsgHeapError: {
      PegScreen* screen = PegGetScreen();
      if (screen == nullptr || screen->DrawNesting() == 0) ShowHeapErrorPopup();
      return 0;
    }
    case kMsgRefreshDocumentViews:
      RefreshViewsOfDocument(message.Pointer<QVDocument>());
      return 0;
    case kMsgShowErrorMessage:
      RunMessageBoxWindow(kit_shell::GetMessageText(340), kit_shell::GetMessageText(message.iData), 1);
      return 0;
    case kMsgShowStatusMessage:
      if (PegStatusBar* bar = GetActiveStatusBar()) bar->SetFieldText(1, kit_shell::GetMessageText(message.iData));
      return 0;
    case kMsgForwardToOtherViews: {
      auto* source = dynamic_cast<QVModuleWindow*>(message.source);
      if (message.target == this && source != nullptr && message.Word(0) != 0) {
        QVModuleWindow* other = GetOtherWindow(source);
        PegMessage copy = message;
        if (other != nullptr) {
          copy.target = other;
          other->HandleMessage(copy);
        }
        QVModuleWindow* base = base_.Get();
        if (base != nullptr && base != source && base != other) {
          copy.target = base;
          base->HandleMessage(copy);
        }
      }
      return 0;
    }
    default:
      break;
  }
  if (type == kMsgCloseActive || type == kMsgFrameClose || IsClickOf(type, 55) || IsClickOf(type, 3845)) {
    if ((flags_ & kFlagClosing) != 0) return 0;
    flags_ |= kFlagClosing;
    QVModuleWindow* active = active_.Get();
    int32_t answer = 0;
    if (active != nullptr) {
      // Held while the window is asked: its own answer may close it.
      QVWindowRef hold(active);
      if ((active->FrameTraits() & kFrameDrawsWhileAsked) != 0) {
        DrawBracket bracket(this);
        answer = active->HandleMessage(PegMessage(kMsgWindowClosing, active, this));
      } else {
        answer = active->HandleMessage(PegMessage(kMsgWindowClosing, active, this));
      }
      DispatchPending();
      closing_ = answer == 0 ? active : nullptr;
      if (answer == 0 && CloseModuleWindow(active) == 1) Redraw();
      closing_ = nullptr;
    }
    flags_ &= ~kFlagClosing;
    return 0;
  }
  if (IsClickOf(type, kMsgToggleSplit)) {
    if (ToggleSplit() != 0) Redraw();
    return 0;
  }
  if (IsClickOf(type, kMsgSwap)) {
    if (first_.Get() != nullptr && second_.Get() != nullptr) {
      SwapWindows();
      Redraw();
    }
    return 0;
  }
  if (IsClickOf(type, kMsgKeypad)) {
    ToggleKeypad();
    return 0;
  }
  if (IsClickOf(type, kMsgMenuKey)) {
    if (active_.Get() != nullptr && ClickMenuCommand(kCmdApplicationMenu) == 0) ClickMenuCommand(1901);
    return 0;
  }
  if (IsClickOf(type, 20)) return 20;
  if (IsClickOf(type, kMsgFrameLeaveSplit)) {
    if (LeaveSplit() != 0) Redraw();
    return 0;
  }
  if (IsClickOf(type, kMsgFrameEnterSplit)) {
    if (EnterSplit() != 0) Redraw();
    return 0;
  }
  if (IsClickOf(type, kMsgFrameUndo)) {
    RunUndo();
    return 0;
  }
  if (IsClickOf(type, kMsgFrameActivateBase)) {
    ActivateWindow(base_.Get(), true);
    return 0;
  }
  if (IsClickOf(type, 1913)) {
    // A file that the next run is to open: the calculator closes so that
    // the restart loads it.
    if (PegGetPendingFileFirst() != nullptr && PegGetPendingFileSecond() != nullptr) PegRequestRestart();
    return 0;
  }
  if (IsClickOf(type, 1027) || IsClickOf(type, 1028)) BusyBegin();
  return ForwardOrBase(message);
}

/*
 * Collects helpers over the kit's global queue and presentation manager: walking and clearing
 * window trees, reporting errors, posting commands, running modal boxes and replaying pen clicks.
 * The globals are looked up on each call, and a null one turns the work into a quiet no-op or an
 * abort answer. Message boxes pass through ModalRunner, which purges a window's queued messages
 * before destroying it. Menu commands are run by clicking through the menus level by level, so
 * they take the same route as a pen. No state is kept between calls.
 */
#include "framework/framework_services.h"

#include <algorithm>
#include <cstring>

#include "framework/framework_shell_hooks.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_tabbed_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_window.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/menus/peg_menu.h"
#include "guikit/widgets/windows/peg_message_window.h"
#include "storage/files/compressable_file_system.h"
#include "storage/memory/main_memory.h"

namespace {

// Queued messages whose source is one object.
class SourceVisitor : public PegMessageVisitor {
 public:
  explicit SourceVisitor(const PegThing* source) : source_(source) {}
  // Compares addresses and never looks into the source object.
  bool Test(const PegMessage& m) override { return m.source == source_; }

 private:
  const PegThing* source_;
};

void DispatchQueue() {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->DispatchPending();
}

void PushReplacing(const PegMessage& message) {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushReplacing(message);
}

}  // namespace

PegThing* GetMainFrameThing() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return nullptr;
  // Looks at direct children of the manager and returns the first match, so a frame nested deeper
  // is not found.
  for (PegThing* child = manager->first_child; child != nullptr; child = child->next) {
    if (child->type_code == kTypeMainFrame) return child;
  }
  return nullptr;
}

void ReleaseAllCaptures() {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  while (PegThing* top = manager->CaptureTop()) {
    const int before = manager->CaptureCount();
    manager->ReleasePointer(top);
    if (manager->CaptureCount() >= before) break;  // never loops on a capture that stays
  }
}

void DeleteAllChildren(PegThing* window) {
  if (window == nullptr) return;
  while (PegThing* child = window->first_child) {
    // Unlinking first moves first_child on to the next child, which is what ends the loop;
    // deleting first would leave the list pointing at freed memory.
    window->RemoveChild(child, false);
    delete child;
  }
}

void ForgetChildren(PegThing* window) {
  // Drops the list head without deleting or unlinking the children, so they must be owned
  // elsewhere and still hold their old links.
  if (window != nullptr) window->first_child = nullptr;
}

void AddChildAtClientOffset(PegWindow* window, PegThing* child, bool redraw) {
  if (window == nullptr || child == nullptr) return;
  // The child arrives with coordinates relative to the client area: with the client at (10, 40), a
  // child at (5, 5) ends up at (15, 45).
  PegRect rect = child->outer;
  rect.Shift(window->client.left, window->client.top);
  child->Resize(rect);
  // The qualified name calls the base version even when the window's class overrides AddChild.
  window->PegWindow::AddChild(child, redraw);
}

PegRect ChildrenBoundingRect(const PegThing* window) {
  // Starts as a single point at the window's top left corner, so the result includes that corner
  // and, without children, is just that point. The window must not be null.
  PegRect bounds = PegRect::Make(window->outer.left, window->outer.top, window->outer.left, window->outer.top);
  for (PegThing* child = window->first_child; child != nullptr; child = child->next) bounds = bounds.Union(child->outer);
  return bounds;
}

PegThing* FindVerticalScrollBar(PegThing* window) {
  if (window == nullptr) return nullptr;
  // Goes depth first: a bar nested inside an early child is returned before one that is a later
  // direct child.
  for (PegThing* child = window->first_child; child != nullptr; child = child->next) {
    if (child->type_code == kTypeVScroll) return child;
    if (PegThing* found = FindVerticalScrollBar(child)) return found;
  }
  return nullptr;
}

void MarkNoFocusOnPress(PegThing* window) {
  if (window == nullptr) return;
  window->AddStatus(kStatusPressKeepsFocus);
  // A bar's own children (its arrows and thumb) are marked too, so a press
  // anywhere on the bar keeps the focus where it is.
  const bool isBar = window->type_code == kTypeVScroll || window->type_code == kTypeHScroll;
  // A child that is a bar is marked, then visited again as the window so that its own parts are
  // marked. Other children are neither marked nor entered, so bars inside them keep their
  // behaviour.
  for (PegThing* child = window->first_child; child != nullptr; child = child->next) {
    if (isBar || child->type_code == kTypeVScroll || child->type_code == kTypeHScroll) {
      child->AddStatus(kStatusPressKeepsFocus);
      if (!isBar) MarkNoFocusOnPress(child);
    }
  }
}

int IsToolbarPanel(const PegThing* window) {
  return window != nullptr && (window->type_code == kTypeTabbedPanel || window->type_code == kTypeTabbedWindow) ? 1 : 0;
}

bool CheckHeapAvailableAndRecover(uint64_t size, int showError, int deferred) {
  // Judges by the size alone: 2147483647 passes and 2147483648 fails.
  if (size < (uint64_t{1} << 31)) return true;
  if (showError != 0) RecoverFromHeapError(deferred);
  return false;
}

void RecoverFromHeapError(int deferred) {
  // Captures go first, so that no window still holds the pen when the popup opens. Without a
  // frame, or when deferred, the error is queued instead of shown.
  ReleaseAllCaptures();
  PegThing* frame = GetMainFrameThing();
  if (frame != nullptr && deferred == 0) {
    static_cast<QVMainFrame*>(frame)->ShowHeapErrorPopup();
    return;
  }
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushOrUpdate(PegMessage(kMsgHeapError, frame));
}

void PostCommandMessage(uint16_t id) {
  // Messages already waiting are handled before the command enters the queue, so their handlers
  // can run inside this call.
  DispatchQueue();
  PegMessage command(kMsgCommand);
  command.iData = id;
  PushReplacing(command);
}

void PostCommandAfterDialog(uint16_t result, uint16_t id) {
  // The refusing answers are listed, and any other result counts as consent and posts the command.
  switch (result) {
    case kButtonClosed:
    case kButtonCancel:
    case kButtonAbort:
    case kButtonNo:
    case kButtonEsc:
      return;
    default:
      PostCommandMessage(id);
  }
}

void RunDialogAndPostCommand(PegWindow* dialog, uint16_t id) {
  if (dialog == nullptr) return;
  // Execute returns before anything is posted, so the command cannot reach the dialog's own loop.
  // The dialog is not deleted here.
  PostCommandAfterDialog(dialog->Execute(), id);
}

void PostErrorMessage(uint16_t messageId) {
  PegMessage message(kMsgShowErrorMessage);
  message.iData = messageId;
  PushReplacing(message);
}

void PostStatusMessage(uint16_t messageId) {
  PegMessage message(kMsgShowStatusMessage);
  message.iData = messageId;
  PushReplacing(message);
}

int32_t DeliverMessage(const PegMessage& message, bool post) {
  if (post) {
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PushOrUpdate(message);
    // A posted message has not been handled yet, so there is no answer to pass on and 0 is
    // returned.
    return 0;
  }
  return message.target != nullptr ? message.target->HandleMessage(message) : 0;
}

int IsSelectCommand(const PegMessage& message) {
  // Both ranges include their ends; 62300 falls in the gap between them and gives 0.
  return (message.type >= 61928 && message.type <= 62216) || (message.type >= 62376 && message.type <= 62744) ? 1 : 0;
}

void ModalRunner::Attach(PegWindow* window) {
  // Replaces the pointer without disposing of a window attached earlier; Reset is the call that
  // does both.
  window_ = window;
  owned_ = 1;
}

uint16_t ModalRunner::Run() { return window_ != nullptr ? window_->Execute() : uint16_t{kButtonAbort}; }

void ModalRunner::Dispose() {
  if (window_ != nullptr) {
    // Queued messages from this window would outlive it, so they are purged before Destroy. The
    // pointer is cleared whatever happened, which makes a second Dispose harmless.
    SourceVisitor visitor(window_);
    PegMessageQueue* queue = PegGetMessageQueue();
    PegPresentationManager* manager = PegGetPresentationManager();
    if (queue != nullptr && queue->PurgeMatching(visitor) && manager != nullptr) manager->Destroy(window_, false);
  }
  window_ = nullptr;
}

void ModalRunner::Reset(PegWindow* window) {
  Dispose();
  Attach(window);
}

namespace {

int RunBox(PegMessageWindow* box) {
  ModalRunner runner;
  runner.Attach(box);
  // The answer is taken before Dispose, since the box may be gone afterwards.
  const int result = runner.Run();
  runner.Dispose();
  return result;
}

}  // namespace

int RunMessageBoxWindow(const char* title, const char* text, int alternative) {
  // Checked before the box is created, so nothing is allocated that could not be run.
  if (PegGetPresentationManager() == nullptr || PegGetMessageQueue() == nullptr) return kButtonAbort;
  if (alternative != 0) return RunBox(new PegMessageWindow(title, nullptr, text, 34, 0, nullptr, nullptr, 0));
  return RunBox(new PegMessageWindow(title, text, 36, 0, nullptr, nullptr));
}

int RunMessageBoxStyled(const char* title, const char* text) {
  if (PegGetPresentationManager() == nullptr || PegGetMessageQueue() == nullptr) return kButtonAbort;
  return RunBox(new PegMessageWindow(title, nullptr, text, 1058, 0, nullptr, nullptr, 0));
}

int RunMessageBoxButtons(const char* title, const char* text, uint16_t style) {
  if (PegGetPresentationManager() == nullptr || PegGetMessageQueue() == nullptr) return kButtonAbort;
  return RunBox(new PegMessageWindow(title, nullptr, text, style, 0, nullptr, nullptr, 0));
}

namespace {

void SimulatePointer(uint16_t type, uint32_t point, bool post, bool dispatchNow) {
  PegMessage message(type);
  message.SetPoint(point);
  if (post) {
    PegMessageQueue* queue = PegGetMessageQueue();
    if (queue == nullptr) return;
    queue->Push(message);
    // With dispatchNow the message is handled before this returns; otherwise it waits for a later
    // loop. Unposted input goes straight to the manager, and dispatchNow has no effect.
    if (dispatchNow) queue->DispatchPending();
  } else if (PegPresentationManager* manager = PegGetPresentationManager()) {
    manager->DispatchInput(manager, message);
  }
}

uint32_t CentreOf(const PegThing* thing) {
  const PegRect& r = thing->outer;
  return PegPackPoint(static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2));
}

}  // namespace

void SimulateClick(uint32_t point, bool post, bool dispatchNow) {
  if (post && PegGetMessageQueue() == nullptr) return;
  // When dispatching at once, the press is fully handled before the release is queued. The point
  // is a plain value, so the clicked object may disappear in between.
  SimulatePointer(kMsgPointerDown, point, post, dispatchNow);
  SimulatePointer(kMsgPointerUp, point, post, dispatchNow);
}

void ClickCentre(const PegThing* thing, bool post, bool dispatchNow) {
  if (thing == nullptr) return;
  SimulateClick(CentreOf(thing), post, dispatchNow);
}

void ClickClamped(const PegRect& rect, PegPoint point, bool post) {
  int32_t width = 0;
  int32_t height = 0;
  PegGetLcdSize(width, height);
  // The rectangle is applied first, the display second: x 400 in a rectangle from 300 to 340
  // becomes 340, then 319 on a display 320 wide. The max calls keep the upper bound from falling
  // below the lower one, which clamp requires.
  int x = std::clamp<int>(point.x, rect.left, std::max<int>(rect.left, rect.right));
  int y = std::clamp<int>(point.y, rect.top, std::max<int>(rect.top, rect.bottom));
  x = std::clamp<int>(x, 0, std::max<int>(0, width - 1));
  y = std::clamp<int>(y, 0, std::max<int>(0, height - 1));
  SimulateClick(PegPackPoint(static_cast<int16_t>(x), static_cast<int16_t>(y)), post, false);
}

namespace {

// Whether thing is, or (through menus and submenus) contains, the entry id.
bool LeadsTo(PegThing* thing, uint16_t id, int depth) {
  // Each submenu costs two levels, one for the button and one for its menu, so the limit reaches
  // entries 16 submenus down and stops a cycle.
  if (thing == nullptr || depth > 32) return false;
  if (thing->id == id && (thing->type_code == kTypeMenuButton || thing->type_code == kTypeThinMenuButton)) return true;
  if (thing->type_code == kTypeMenuButton || thing->type_code == kTypeThinMenuButton) {
    auto* button = static_cast<PegMenuButton*>(thing);
    if (thing->type_code == kTypeThinMenuButton && button->Submenu() == nullptr) {
      if (!button->HasSubmenu()) return false;
      // A thin button may not have built its submenu yet, so searching builds it; the lookup can
      // therefore change the menu tree.
      static_cast<PegThinMenuButton*>(button)->BuildSubmenu();
    }
    return LeadsTo(button->Submenu(), id, depth + 1);
  }
  if (thing->type_code == kTypeMenu || IsMenuBarType(thing->type_code)) {
    for (PegThing* child = thing->first_child; child != nullptr; child = child->next) {
      if (LeadsTo(child, id, depth + 1)) return true;
    }
  }
  return false;
}

}  // namespace

PegThing* FindMenuPath(PegThing* container, uint16_t id) {
  if (container == nullptr || !(container->type_code == kTypeMenu || IsMenuBarType(container->type_code))) return nullptr;
  for (PegThing* child = container->first_child; child != nullptr; child = child->next) {
    // Returns the direct child to click next, which is the entry itself only when the entry sits
    // in this container.
    if (LeadsTo(child, id, 0)) return child;
  }
  return nullptr;
}

int ClickMenuCommand(PegThing* menuBar, uint16_t id, bool post) {
  PegThing* container = menuBar;
  // Each step opens one menu level; the menus nest at most a few deep.
  for (int step = 0; step < 16 && container != nullptr; ++step) {
    PegThing* next = FindMenuPath(container, id);
    // No path from here means failure, though menus clicked in earlier steps may already be open.
    // A return of 1 says the entry was clicked, not that its command succeeded.
    if (next == nullptr) return 0;
    // The command's click may close the window the menu belongs to: the
    // entry is not looked at after it. Posted, the levels on the way are
    // dispatched at once (the next level is looked for in the menu they
    // open), and so is the press on the entry, as a pen's press is handled
    // before its release comes; the entry's release is not: the loop of
    // the window in front takes it and the command it sends, as it takes
    // the pen's, so that a command ending that window (a modal window's
    // own, closing it with its answer) ends its loop too. Dispatched from
    // here, the answer was lost: the window closed while its loop went on
    // holding the keys.
    const bool reached = next->id == id;
    if (reached && post) {
      const uint32_t point = CentreOf(next);
      SimulatePointer(kMsgPointerDown, point, true, true);
      SimulatePointer(kMsgPointerUp, point, true, false);
      return 1;
    }
    ClickCentre(next, post, post);
    if (reached) return 1;
    auto* button = static_cast<PegMenuButton*>(next);
    container = button->Submenu();
  }
  return 0;
}

int32_t McsErrorToMessageId(int32_t code) { return McsErrorMessageId(code); }

int32_t FileErrorToMessageId(int32_t code) { return FileErrorMessageId(code); }

void OpenVariableManager() {
  uint8_t before[16];
  uint8_t cleared[16];
  uint8_t after[16];
  McsGetStateMarker(before);
  std::memset(cleared, 0, sizeof cleared);
  McsSetStateMarker(cleared);
  // Read back after being set, so the later comparison uses the marker as storage reports it.
  McsGetStateMarker(cleared);
  FrameworkHooks().RunVariableManager();
  McsGetStateMarker(after);
  // A marker that differs now means it changed while the manager ran. Posting dispatches waiting
  // messages first, so their handlers run before the old marker is put back.
  if (std::memcmp(after, cleared, sizeof after) != 0) PostCommandMessage(1904);
  // When the earlier marker already equalled the cleared one, nothing is written back and the
  // current marker stays.
  if (std::memcmp(cleared, before, sizeof before) != 0) McsSetStateMarker(before);
}

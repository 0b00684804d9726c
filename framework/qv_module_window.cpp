/*
 * Builds, shows and frees the bars that belong to a module window, keeps windows alive by counted
 * references, and steers edit commands and focus. SetupToolbar makes the bars that are missing,
 * taking the menu from a table merged out of the window's and the frame's entries; tool bar and
 * menu bar last until DetachFromFrame or the destructor, the status bar until the destructor. A
 * window counts a reference on its opener, so freeing one window can free the next in the chain.
 * Messages pass through RouteEditCommand first; what it does not consume goes to the switch in
 * HandleMessage and from there mostly to the base class.
 */
#include "framework/qv_module_window.h"

#include <cstring>

#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_tabbed_window.h"
#include "guikit/core/kit_clipboard.h"
#include "guikit/core/destroy_processing.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/menus/peg_menu.h"
#include "guikit/widgets/windows/status_bar.h"

namespace {

constexpr uint16_t kMsgInputTarget = 47;
// Menu entry that is enabled and disabled together with the bar's close button when the window
// gains focus.
constexpr uint16_t kCloseEntryId = 3845;

// Only a focused thing with one of these type codes gets edit commands from RouteEditCommand.
bool IsEditorType(uint8_t code) { return code == 22 || code == 88 || code == 154 || code == 165; }

// Entries of a table up to its end entry.
template <typename Entry>
size_t CountEntries(const Entry* table) {
  size_t n = 0;
  if (table == nullptr) return 0;
  // All four fields must be empty to end the table. An entry with id 0 but a text, a style or a
  // submenu still counts, so headings without an id do not cut the table short.
  for (; !(table[n].id == 0 && table[n].style == 0 && table[n].submenu == nullptr &&
           (table[n].text == nullptr || table[n].text[0] == 0));
       ++n) {
  }
  return n;
}

// Finds the first menu button with the id and no submenu, depth first.
PegMenuButton* FindMenuButton(PegThing* container, uint16_t id, int depth) {
  // A button without a submenu passes null here, so callers need no check. The depth limit ends
  // the recursion even if submenus were linked in a circle.
  if (container == nullptr || depth > 32) return nullptr;
  for (PegThing* child = container->first_child; child != nullptr; child = child->next) {
    if (child->type_code == kTypeMenuButton || child->type_code == kTypeThinMenuButton) {
      auto* button = static_cast<PegMenuButton*>(child);
      // A button with the right id that opens a submenu is not a match; the search goes on inside
      // that submenu.
      if (button->id == id && button->Submenu() == nullptr) return button;
      if (PegMenuButton* found = FindMenuButton(button->Submenu(), id, depth + 1)) return found;
    } else if (child->type_code == kTypeMenu || IsMenuBarType(child->type_code)) {
      if (PegMenuButton* found = FindMenuButton(child, id, depth + 1)) return found;
    }
  }
  return nullptr;
}

}  // namespace

// ---- counted references ----------------------------------------------------------

void AddWindowReference(QVModuleWindow* window) {
  if (window != nullptr) ++window->RefCount;
}

void DropWindowReference(QVModuleWindow* window) {
  if (window == nullptr) return;
  // With a count of 2 the window drops to 1 and lives on. With 1 it falls through to be destroyed,
  // and so does a window that was never counted (0).
  if (window->RefCount > 1) {
    --window->RefCount;
    return;
  }
  // Zero tells the destructor that no holder is left, so it does not ask the frame to forget the
  // window.
  window->RefCount = 0;
  // The kit destroys at once, or through the queue while a handler runs
  // (the window may be closing itself from its own handler).
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    manager->Destroy(window, false);
  } else {
    // Unlinked first, so the parent keeps no pointer to freed memory.
    if (window->parent != nullptr) window->parent->RemoveChild(window, false);
    delete window;
  }
}

void QVWindowRef::Assign(QVModuleWindow* window) {
  if (window == window_) return;
  // The new window is counted before the old one is dropped, and window_ is already changed by
  // then: the drop may destroy the old window at once, and code run by that must find the new one
  // here.
  AddWindowReference(window);
  QVModuleWindow* old = window_;
  window_ = window;
  DropWindowReference(old);
}

void QVWindowRef::Release() {
  QVModuleWindow* window = window_;
  // Emptied before the drop, so that code reached while the window is destroyed does not find it
  // here.
  window_ = nullptr;
  DropWindowReference(window);
}

// ---- module window -------------------------------------------------------------------

QVModuleWindow::QVModuleWindow(const PegRect& rect, QVModuleWindow* opener, QVDocument* document, QVMainFrame* frame)
    : QVWindow(rect, kFrameThin), document_(document), opener_(opener), frame_(frame) {
  // The counted reference keeps the opener alive at least as long as this window refers to it.
  AddWindowReference(opener_);
  AddStatus(kStatusNonClient);
}

namespace {

// Whether thing is tree or lies below it, found by comparing the pointers
// of tree's descendants (thing itself is never read).
bool HoldsThing(const PegThing* tree, const PegThing* thing) {
  if (tree == thing) return true;
  for (const PegThing* c = tree->first_child; c != nullptr; c = c->next)
    if (HoldsThing(c, thing)) return true;
  return false;
}

}  // namespace

void QVModuleWindow::DestroyBar(PegThing*& bar) {
  PegThing* thing = bar;
  // The caller's field is cleared before anything is removed, so calls made during the removal
  // find no bar and a second DestroyBar does nothing.
  bar = nullptr;
  if (thing == nullptr) return;
  // The bar lies outside this window's own children (in the frame), so its
  // removal does not reach OnDescendantRemoved: a remembered focus field in
  // it (a tool bar slider) is forgotten here, before the bar is freed.
  // (The bar's own tree is searched: the remembered child may be gone.)
  if (focusChild_ != nullptr && HoldsThing(thing, focusChild_)) focusChild_ = nullptr;
  if (thing->parent != nullptr) thing->parent->RemoveChild(thing, false);
  if (PegMessageQueue* queue = PegGetMessageQueue()) {
    // Timers and queued messages naming the bar must go before it is freed, or they would later be
    // delivered to a dead object.
    queue->KillTimersBelow(thing);
    queue->PurgeObject(thing);
  }
  // A bar whose handler runs (its Close button closed the window) goes once
  // that handler has returned.
  if (PegHandlerRunningAtOrBelow(thing)) {
    PegParkDestroy(thing);
    return;
  }
  delete thing;
}

QVModuleWindow::~QVModuleWindow() {
  // Deleted while still counted: the frame's slots must not keep it.
  if (RefCount > 0) {
    if (QVMainFrame* frame = GetMainFrame()) frame->ForgetDeletedWindow(this);
  }
  DestroyBar(toolbar_);
  // DestroyBar takes a PegThing*&, to which the more specific types of menuBar_ and statusBar_
  // cannot bind. Each is therefore copied to a local and its member cleared by hand.
  PegThing* menu = menuBar_;
  menuBar_ = nullptr;
  DestroyBar(menu);
  PegThing* status = statusBar_;
  statusBar_ = nullptr;
  DestroyBar(status);
  QVModuleWindow* opener = opener_;
  opener_ = nullptr;
  DropWindowReference(opener);
  document_.Release();
}

void QVModuleWindow::SetOpener(QVModuleWindow* window) {
  if (window == opener_) return;
  // Count first, drop last. If the old opener A holds the last reference to its own opener B,
  // SetOpener(B) would lose B if A were dropped before B was counted.
  AddWindowReference(window);
  QVModuleWindow* old = opener_;
  opener_ = window;
  DropWindowReference(old);
}

PegThing* QVModuleWindow::CreateToolbar() {
  const PegRect rect = frame_ != nullptr ? frame_->ToolbarRect() : PegRect::Make(0, 28, 320, 63);
  return new QVResizableTabbedWindow(rect);
}

PegStatusBar* QVModuleWindow::CreateStatusBar() { return new PegStatusBar; }

void QVModuleWindow::FillStatusBar(PegStatusBar* bar) {
  if (bar != nullptr) bar->AddTextField(200, 1, "");
}

// Turns a plain table into the full form, submenus by recursion. The arrays belong to tables_,
// which holds pointers to them, so adding more tables does not move earlier ones. Texts are not
// copied and must outlive the result.
const PegMenuDescription* QVModuleWindow::Convert(const PegPlainMenuDescription* table) {
  if (table == nullptr) return nullptr;
  const size_t n = CountEntries(table);
  std::unique_ptr<PegMenuDescription[]> out(new PegMenuDescription[n + 1]);
  for (size_t i = 0; i < n; ++i) {
    out[i] = PegMenuDescription{table[i].text, -1, table[i].id, table[i].style, Convert(table[i].submenu)};
  }
  out[n] = PegMenuDescription{nullptr, -1, 0, 0, nullptr};
  tables_.push_back(std::move(out));
  return tables_.back().get();
}

const PegMenuDescription* QVModuleWindow::MergeMenuDescription() {
  const PegMenuDescription* own = GetMenuDescription();
  if (own == nullptr) own = Convert(Reserved58());
  const PegMenuDescription* frameEntries = nullptr;
  if (frame_ != nullptr) {
    frameEntries = frame_->GetMenuBarDescription();
    const PegPlainMenuDescription* alternative = frame_->Reserved44();
    // The frame's plain table is used when the frame has no full one, or when it has only the
    // default one and a plain table exists. A frame with a full table of its own keeps it. If both
    // are null, the frame adds no entries.
    if (frameEntries == nullptr || (alternative != nullptr && frameEntries == DefaultFrameMenuDescription()))
      frameEntries = Convert(alternative);
  }
  const size_t ownCount = CountEntries(own);
  const size_t frameCount = CountEntries(frameEntries);
  // Two extra places hold the close entry and the end entry. With 3 own and 2 frame entries there
  // are 7: close at 0, own at 1 to 3, frame at 4 and 5, end at 6.
  std::unique_ptr<PegMenuDescription[]> merged(new PegMenuDescription[ownCount + frameCount + 2]);
  size_t at = 0;
  merged[at++] = PegMenuDescription{"x", -1, kMenuCloseButtonId, kMenuEnabled, nullptr};
  for (size_t i = 0; i < ownCount; ++i) merged[at++] = own[i];
  for (size_t i = 0; i < frameCount; ++i) merged[at++] = frameEntries[i];
  merged[at] = PegMenuDescription{nullptr, -1, 0, 0, nullptr};
  tables_.push_back(std::move(merged));
  return tables_.back().get();
}

// May be called again: existing bars are kept, and after DetachFromFrame the tool bar and menu bar
// are made anew. The status bar is filled only when created, but FillToolbar runs on each call.
void QVModuleWindow::SetupToolbar() {
  if (toolbar_ == nullptr) {
    toolbar_ = CreateToolbar();
    if (toolbar_ != nullptr) toolbar_->AddStatus(kStatusNonClient);
  }
  if (menuBar_ == nullptr) menuBar_ = new PegMenuBar(MergeMenuDescription(), kTypeMenuBar);
  if (statusBar_ == nullptr) {
    statusBar_ = CreateStatusBar();
    if (statusBar_ != nullptr) {
      statusBar_->RemoveStatus(kStatusAcceptsFocus);
      FillStatusBar(statusBar_);
    }
  }
  FillToolbar();
}

void QVModuleWindow::DetachFromFrame() {
  DestroyBar(toolbar_);
  PegThing* menu = menuBar_;
  menuBar_ = nullptr;
  DestroyBar(menu);
  tables_.clear();
  // The frame's undo owner is a plain, uncounted pointer, so it has to be cleared explicitly.
  if (frame_ != nullptr) frame_->ForgetUndoOwner(this);
}

void QVModuleWindow::ShowToolbar() {
  if (toolbar_ != nullptr && frame_ != nullptr) frame_->AddChild(toolbar_, false);
}

// Takes the bar off the frame without freeing it, so ShowToolbar can put it back. The parent test
// makes a repeated call harmless.
void QVModuleWindow::HideToolbar() {
  if (toolbar_ != nullptr && frame_ != nullptr && toolbar_->parent == frame_) frame_->RemoveChild(toolbar_, false);
}

void QVModuleWindow::ResetToolbarDropDowns() {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar_)) bar->ResetDropDownButtons();
}

void QVModuleWindow::SetMenuItemText(uint16_t id, const char* text) {
  if (menuBar_ != nullptr) menuBar_->SetItemText(id, text);
}
void QVModuleWindow::SetMenuItemDotted(uint16_t id, bool on) {
  if (menuBar_ != nullptr) menuBar_->SetItemDotted(id, on);
}
void QVModuleWindow::SetMenuItemChecked(uint16_t id, bool on) {
  if (menuBar_ != nullptr) menuBar_->SetItemChecked(id, on);
}
void QVModuleWindow::SetMenuItemEnabled(uint16_t id, bool on) {
  if (menuBar_ != nullptr) menuBar_->SetItemEnabled(id, on);
}

// Changes only the style bit of the button and requests no redraw. Returns 0 when there is no menu
// bar yet or no entry without a submenu has the id.
int QVModuleWindow::MarkMenuItem(uint16_t id, bool on) {
  PegMenuButton* button = FindMenuButton(menuBar_, id, 0);
  if (button == nullptr) return 0;
  if (on) {
    button->style = static_cast<uint16_t>(button->style | kMenuChecked);
  } else {
    button->style = static_cast<uint16_t>(button->style & ~kMenuChecked);
  }
  return 1;
}

int QVModuleWindow::ClickMenuCommand(uint16_t command) {
  // The :: is needed to reach the free function, since the plain name would find this member.
  return menuBar_ != nullptr ? ::ClickMenuCommand(menuBar_, command) : 0;
}

void QVModuleWindow::SendToViewsOfDocument(QVModuleWindow* except, QVDocument* document, PegMessage& message,
                                           bool post) {
  if (frame_ == nullptr) return;
  QVModuleWindow* active = frame_->ActiveWindow();
  QVModuleWindow* windows[3] = {active, frame_->GetOtherWindow(active), frame_->BaseWindow()};
  for (int i = 0; i < 3; ++i) {
    QVModuleWindow* w = windows[i];
    // A window can fill more than one of the three roles, for example base and active, but
    // receives the message once.
    if (w == nullptr || w == except || (i > 0 && w == windows[0]) || (i > 1 && w == windows[1])) continue;
    if (w->Document() != document) continue;
    // The caller's own message is changed and keeps the last target after the call.
    message.target = w;
    DeliverMessage(message, post);
  }
}

PegThing* QVModuleWindow::GetFocusTarget() {
  // The remembered field is looked for among this window's descendants, not
  // read: a field of a bar outside them (a tool bar slider) may be gone.
  if (focusChild_ != nullptr && focusChild_ != this && HoldsThing(this, focusChild_)) return focusChild_;
  focusChild_ = nullptr;
  return QVWindow::GetFocusTarget();
}

void QVModuleWindow::OnDescendantRemoved(PegThing* thing) {
  // The whole removed subtree is searched, so removing a container also forgets a remembered field
  // deep inside it.
  if (thing != nullptr && focusChild_ != nullptr && HoldsThing(thing, focusChild_)) focusChild_ = nullptr;
  QVWindow::OnDescendantRemoved(thing);
}

void QVModuleWindow::Draw() {
  // While drawing is suppressed only the background and border are painted, and the base class's
  // drawing is not reached.
  if (kit_shell::IsDrawingSuppressed() != 0) {
    PegScreen* screen = PegGetScreen();
    if (screen != nullptr) screen->BeginDraw(this);
    DrawFrame(true);
    if (screen != nullptr) screen->EndDraw();
    return;
  }
  QVWindow::Draw();
}

void QVModuleWindow::DrawFrame(bool fill) {
  if (!fill) return;
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  // The fill comes first because it covers the whole outer rectangle and would wipe out the
  // border. Frame styles other than thin and thick get the fill alone.
  screen->Rectangle(this, outer, PegColor{colors[0], colors[0], kColorFill}, 0);
  const uint16_t frameStyle = style & kFrameMask;
  if (frameStyle == kFrameThin) {
    screen->Rectangle(this, outer, PegColor{0x8410, colors[0], 0}, 1);
  } else if (frameStyle == kFrameThick) {
    screen->Rectangle(this, outer, PegColor{0xC618, colors[0], 0}, 5);
  }
}

// Returns true when the message is used up. Without a focused editor it returns false, and
// HandleMessage treats the message as usual.
bool QVModuleWindow::RouteEditCommand(const PegMessage& message) {
  const uint16_t type = message.type;
  const bool clipboardClick = type == PegSignalType(1026, kSignalClicked) || type == PegSignalType(1027, kSignalClicked) ||
                              type == PegSignalType(1028, kSignalClicked) || type == PegSignalType(1030, kSignalClicked);
  if (type != kMsgCut && type != kMsgCopy && type != kMsgPaste && type != kMsgInputTarget && !clipboardClick) return false;
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  if (focus == nullptr || !IsEditorType(focus->type_code)) return false;
  // The copy pushed below carries this window as its source. If it comes back here it is consumed
  // without being pushed again, which would otherwise go round endlessly.
  if (message.source != this) {
    // For this click the clipboard must be taken first; if that fails, the click is still consumed
    // but nothing reaches the editor.
    if (type == PegSignalType(1028, kSignalClicked) && !KitTakeClipboardForPaste()) return true;
    PegMessage copy = message;
    copy.target = focus;
    copy.source = this;
    copy.type = PegMapStandardButtonSignal(type);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(copy);
  }
  return true;
}

int32_t QVModuleWindow::HandleMessage(const PegMessage& message) {
  const uint16_t type = message.type;
  if (RouteEditCommand(message)) return 0;
  switch (type) {
    case kMsgGainFocus:
      // A focus change inside the window that is already active skips the activation and the full
      // frame redraw.
      if ((flags_ & kFlagActive) == 0 && frame_ != nullptr) {
        frame_->SetActiveWindow(this);
        frame_->Redraw();
      }
      if (menuBar_ != nullptr && frame_ != nullptr) {
        // Asked at each focus gain, because the answer depends on the frame's present windows.
        const bool canClose = frame_->CanCloseWindow(this) != 0;
        if (PegThing* close = menuBar_->FindChildById(kMenuCloseButtonId, false)) {
          if (canClose) {
            close->style = static_cast<uint16_t>(close->style | kMenuEnabled);
          } else {
            close->style = static_cast<uint16_t>(close->style & ~kMenuEnabled);
          }
          // The style was written directly, so the button must be invalidated to show the change.
          close->Invalidate();
        }
        menuBar_->SetItemEnabled(kCloseEntryId, canClose);
      }
      return QVWindow::HandleMessage(message);
    case kMsgCloseRequest:
    case kMsgPause:
      return 0;
    case kMsgMayLoseFocus: {
      PegThing* next = message.Pointer<PegThing>();
      // The field losing the focus is remembered only when the focus leaves this window or goes
      // nowhere; moves between its own fields change nothing.
      if (next == nullptr || !IsAncestorOf(next)) SetFocusTarget(message.target);
      return 0;
    }
    case kMsgForwardToOtherViews:
      // Only a hidden opener is told. As it runs the same case with itself as target, the message
      // climbs on through further hidden openers and stops at the first visible one.
      if (message.target == this && opener_ != nullptr && !opener_->IsVisible()) {
        PegMessage copy = message;
        copy.target = opener_;
        opener_->HandleMessage(copy);
      }
      return 0;
    default:
      return QVWindow::HandleMessage(message);
  }
}

/*
 * Gives dialogs their place on the screen and manages the soft keypad around them. Construction
 * raises a shared nesting level and saves the keypad's state in that level's entry; showing the
 * dialog may move it or the keypad aside; ending it puts the keypad back. While a dialog runs
 * modally, messages pass DispatchModalMessage, which filters pointer input and keypad requests
 * before the kit's dialog sees them. The state entries belong to the current level, not to an
 * object, so dialogs must be destroyed in the reverse order of their construction.
 */
#include "framework/dialogs/qv_dialog.h"

#include <algorithm>

#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/controls/qv_keyboard_owner.h"
#include "framework/controls/qv_keypad.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/widgets/windows/title_bar.h"
#include "platform/host_display.h"

namespace {

constexpr int kStateLevels = 5;
constexpr uint16_t kKeypadFront = kStatusStaysInFront;
constexpr uint16_t kMsgSplitCommand = 42;
constexpr uint16_t kMsgSwapCommand = 43;

// Shared by all dialogs. The first open dialog works at level 1, so with five entries the levels 1
// to 4 are the ones at which a dialog keeps its state.
int32_t g_nesting_level = 0;
uint32_t g_state_table[kStateLevels] = {};


bool HasStateEntry() { return g_nesting_level >= 0 && g_nesting_level < kStateLevels; }

// Relies on the kit numbering its pointer messages in one unbroken run from kMsgPointerMove to
// kMsgPointer2Up.
bool IsPointerMessage(uint16_t type) { return type >= kMsgPointerMove && type <= kMsgPointer2Up; }

// Buttons whose click ends a dialog; their keypad state is put back first.
bool IsClosingButton(uint16_t id) {
  return id == 1000 || (id >= 1002 && id <= 1009) || (id >= 1020 && id <= 1025) || id == 1042 || id == 1043;
}

bool IsClosingMessage(uint16_t type) {
  if (type == kMsgClose) return true;
  uint16_t id = 0;
  uint8_t signal = 0;
  // A button's message type packs its id and signal together; the id is tested only after the
  // split succeeds and the signal is a click.
  return PegSignalSplit(static_cast<int16_t>(type), id, signal) != 0 && signal == kSignalClicked &&
         IsClosingButton(id);
}

bool IsKeypadRequest(uint16_t type) { return type == kMsgKeypadRequest || type == kMsgKeypadButtonClicked; }

bool CaptureActive(PegPresentationManager* manager) { return manager != nullptr && manager->CaptureCount() > 0; }

void Redraw(PegThing* thing) {
  if (thing == nullptr) return;
  DrawBracket bracket(thing);
  thing->Draw();
}

void InvalidateRect(const PegRect& rect) {
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(rect);
}

// The keypad of the present orientation when a keyboard owner exists; only
// saving a dialog's state makes the owner on first use.
QVKeypad* ExistingKeypad() { return GetKeyboardOwner() != nullptr ? GetCurrentKeypad() : nullptr; }

QVPoint CentreOf(const PegRect& r) {
  return QVPoint(I16(r.left + (r.right - r.left) / 2), I16(r.top + (r.bottom - r.top) / 2));
}

}  // namespace

// ---- nesting level and state entries ----------------------------------------------

int32_t QVDialog::NestingLevel() { return g_nesting_level; }
void QVDialog::IncrementNestingLevel() { ++g_nesting_level; }
void QVDialog::DecrementNestingLevel() { --g_nesting_level; }

uint32_t QVDialog::StateEntry() { return HasStateEntry() ? g_state_table[g_nesting_level] : 0; }

void QVDialog::SetStateEntry(uint32_t entry) {
  if (HasStateEntry()) g_state_table[g_nesting_level] = entry;
}

uint8_t QVDialog::StateByte(int index) { return static_cast<uint8_t>(StateEntry() >> (8 * index)); }

void QVDialog::SetStateByte(int index, uint8_t value) {
  if (index == 0) opened_keypad_ = value != 0 ? 1 : 0;
  // Only the addressed byte changes: writing 1 to byte 1 of entry 0x000002 clears the mask 0xFF00
  // and gives 0x000102.
  const uint32_t mask = 0xFFu << (8 * index);
  SetStateEntry((StateEntry() & ~mask) | (uint32_t{value} << (8 * index)));
}

// ---- construction -------------------------------------------------------------------

PegRect QVDialog::SizedRect(uint32_t size_class, uint32_t variant, uint16_t style) {
  static constexpr int kHeights[6] = {131, 283, 383, 499, 175, 313};
  static constexpr int kTops[6] = {153, 100, 50, 0, 30, 100};
  const int32_t width = platform::LcdWidth();
  const int32_t lcd_height = platform::LcdHeight();
  int height = size_class <= 5 ? kHeights[size_class] : style;
  int top = 0;
  if (variant == 1) {
    top = size_class <= 5 ? kTops[size_class] : 0;
  } else if (variant == 2) {
    top = lcd_height - height - 29;
  } else if (variant > 2) {
    top = style;
  }
  int left = 0;
  // The tops are laid out for a screen 528 high. On a 320 by 528 portrait LCD, class 1 with
  // variant 1 gives left 3, top 100, right 316 and bottom 383. On a 528 by 320 landscape LCD its
  // top scales to 60, but 60 + 283 passes 320, so the top becomes 0; class 3, 499 high, is also
  // cut to 320.
  if (platform::IsLandscapeScreen()) {
    left = (width - 313) / 2;
    top = top * 320 / 528;
    if (top + height > lcd_height) top = 0;
    if (height > lcd_height) height = lcd_height;
  } else {
    left = ((width - 320) >> 1) + 3;
    top += (lcd_height - 528) >> 1;
  }
  return PegRect::Make(left, top, left + 313, top + height);
}

QVDialog::QVDialog(const PegRect& rect, const char* title, PegThing* owner, uint16_t style_value,
                   int32_t keyboard_mode)
    : PegDialog(rect, title, owner, style_value) {
  Init(keyboard_mode);
  SaveKeyboardState();
}

QVDialog::QVDialog(const char* title, PegThing* owner, uint16_t style_value, int32_t keyboard_mode)
    : PegDialog(title, owner, style_value) {
  Init(keyboard_mode);
  SaveKeyboardState();
}

// The size class places the dialog in either orientation, so it starts
// from the plain dialog (without the landscape centring of its client).
QVDialog::QVDialog(QVDialogSize size, const char* title, PegThing* owner, uint16_t style_value,
                   int32_t keyboard_mode)
    : PegDialog(title, owner, style_value, kDialogTitleStyle) {
  Init(keyboard_mode);
  // Must come before SaveKeyboardState, which measures the overlap with the keypad from the
  // dialog's rectangle and may lift it.
  Resize(SizedRect(size.size_class, size.variant, style_value));
  SaveKeyboardState();
}

void QVDialog::Init(int32_t keyboard_mode) {
  // The level rises first, so the entry cleared next is this dialog's own and not that of the
  // dialog beneath it.
  IncrementNestingLevel();
  SetStateEntry(0);
  keypad_requests_ = 1;
  opened_keypad_ = 0;
  own_toggle_ = 0;
  keyboard_mode_ = keyboard_mode;
}

QVDialog::~QVDialog() {
  // Restoring reads the entry of the current level, so it has to happen before the level drops.
  RestoreKeyboardState();
  DecrementNestingLevel();
}

void QVDialog::RemoveCloseButton() {
  // The type code is checked before the cast, because the title bar pointer alone does not show
  // that it is a PegTitle.
  if (title_bar_ != nullptr && title_bar_->type_code == kTypeTitle) static_cast<PegTitle*>(title_bar_)->RemoveCloseButton();
}

// ---- the keypad's state ---------------------------------------------------------------

void QVDialog::SaveKeyboardState() {
  SetStateEntry(0);
  opened_keypad_ = 0;
  QVKeypad* keypad = GetCurrentKeypad();
  if (keypad == nullptr) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  // The state is recorded before anything below changes the keypad; RestoreKeyboardState compares
  // against these values.
  const bool was_shown = IsSoftKeyboardShown() != 0;
  SetStateByte(1, was_shown ? 1 : 0);
  SetStateByte(2, (keypad->status & kKeypadFront) != 0 ? 1 : 0);
  saved_page_ = keypad->CurrentPage();
  int page = saved_page_;
  if (keyboard_mode_ >= 3) {
    page = keyboard_mode_ - 3;
    // Landscape numbers the pages differently: page 6 stays, 8 becomes 0, 5 becomes 7 and the
    // others move up by one. Mode 3 therefore asks for page 0 in portrait and page 1 in landscape.
    if (platform::IsLandscapeScreen() && page != 6) page = page == 8 ? 0 : page == 5 ? 7 : page + 1;
  }
  if (keyboard_mode_ >= 1) {
    if (keypad->IsVisible() && manager != nullptr && keypad->parent == manager) manager->AddChild(keypad, true);
    int overlap = outer.bottom - keypad->outer.top + 1;
    if (overlap > 0) {
      // A dialog ending at 400 over a keypad starting at 350 overlaps by 51 and is lifted to end
      // at 349. With its top at 30 it moves only 30, so it does not leave the screen at the top.
      overlap = std::min(overlap, static_cast<int>(outer.top));
      PegRect moved = outer;
      moved.Shift(0, I16(-overlap));
      Resize(moved);
    }
  }
  if (keyboard_mode_ == 0) return;
  DrawBracket bracket(this);
  const bool page_changed = page != saved_page_;
  if (page_changed) {
    keypad->ShowPage(static_cast<uint8_t>(page));
    InvalidateRect(keypad->outer);
  }
  bool opened = false;
  if (keyboard_mode_ != 2) {
    if (!was_shown) {
      // Marks the keypad as opened by this dialog; without the mark RestoreKeyboardState would
      // return early and leave it open.
      SetStateByte(0, 2);
      ShowSoftKeyboard();
      opened = true;
      InvalidateRect(keypad->outer);
      if (manager != nullptr) InvalidateRect(manager->client);
    }
  } else {
    // Mode 2 opens nothing and only takes the front status away; byte 2 of the entry remembers
    // whether to give it back.
    keypad->RemoveStatus(kKeypadFront);
  }
  if ((page_changed || opened) && manager != nullptr) manager->Draw();
}

// A dialog shown over the shown keypad keeps clear of it. One that the
// keypad stays in front of is lifted to end above the keypad, by at most its
// own top, as SaveKeyboardState lifts it: dialogs that place themselves
// after that (the auto-fit ones, centred on the screen) stood under the
// keypad with their fields and OK out of the pen's reach, in portrait as in
// landscape. When it is too tall for that, or when it leaves the keypad
// alone (mode 2) and the keypad would show below it (the landscape module
// area ends at y 287, the keypad at y 317), the keypad leaves the screen
// while the dialog is open; RestoreKeyboardState shows it again.
void QVDialog::StepKeypadAside() {
  // A second show message would find the keypad already without a parent and get the answer 0,
  // which would lose the note that it has to come back.
  if (keypad_aside_ != 0) return;
  keypad_aside_ = KeepWindowClearOfKeypad(this, keyboard_mode_ == 2);
}

uint8_t KeepWindowClearOfKeypad(PegThing* window, bool leaves_keypad_alone) {
  QVKeypad* keypad = ExistingKeypad();
  PegPresentationManager* manager = PegGetPresentationManager();
  if (window == nullptr || keypad == nullptr || manager == nullptr || keypad->parent != manager ||
      IsSoftKeyboardShown() == 0)
    return 0;
  if (!window->outer.Overlaps(keypad->outer)) return 0;
  if (!leaves_keypad_alone) {
    // A keypad without the front status does not cover the window, so nothing has to move.
    if ((keypad->status & kKeypadFront) == 0) return 0;
    const int lift = window->outer.bottom - keypad->outer.top + 1;
    // A window ending at 300 over a keypad starting at 280 needs a lift of 21, which is done only
    // when its top is at least 21; otherwise the keypad is removed below.
    if (lift <= window->outer.top) {
      PegRect moved = window->outer;
      moved.Shift(0, I16(-lift));
      window->Resize(moved);
      return 0;
    }
  } else if (keypad->outer.bottom <= window->outer.bottom) {
    return 0;
  }
  manager->RemoveChild(keypad, true);
  return 1;
}

void ReturnSteppedAsideKeypad() {
  QVKeypad* keypad = ExistingKeypad();
  PegPresentationManager* manager = PegGetPresentationManager();
  // The missing parent is what tells a keypad that stepped aside from one still on the screen, so
  // calling this with the keypad in place changes nothing.
  if (keypad != nullptr && keypad->parent == nullptr && manager != nullptr) manager->AddChild(keypad, true);
}

// Runs more than once for a dialog: on a closing message, on a modal result and in the destructor.
// It works on the entry of the current nesting level, so the dialog must be the innermost one when
// it is called.
void QVDialog::RestoreKeyboardState() {
  QVKeypad* keypad = ExistingKeypad();
  if (keypad == nullptr) return;
  PegPresentationManager* manager = PegGetPresentationManager();
  // The keypad goes back to the manager first, because the front status and page steps below deal
  // with a keypad in its place.
  if (keypad_aside_ != 0) {
    keypad_aside_ = 0;
    if (keypad->parent == nullptr && manager != nullptr) manager->AddChild(keypad, true);
  }
  if (StateByte(2) != 0) {
    keypad->AddStatus(kKeypadFront);
    if (keypad->parent != nullptr && manager != nullptr) manager->AddChild(keypad, true);
  } else {
    keypad->RemoveStatus(kKeypadFront);
  }
  {
    DrawBracket bracket(this);
    if (keypad->CurrentPage() != saved_page_) {
      keypad->ShowPage(saved_page_);
      InvalidateRect(keypad->outer);
    }
  }
  // Byte 0 is zero when the dialog did not open the keypad, or when an earlier call or a keypad
  // request has settled it; the keypad's visibility is then left as it is.
  if (StateByte(0) == 0) return;
  PegMessageQueue* queue = PegGetMessageQueue();
  bool had_destroy = false;
  if (queue != nullptr) {
    PegDoNotDestroyVisitor drop(this);
    // The answer is kept because a destroy message taken out here has to be queued again at the
    // end, after the keypad has been hidden and the screen redrawn.
    had_destroy = queue->PurgeMatching(drop);
  }
  if (IsSoftKeyboardShown() != 0 && StateByte(1) == 0) {
    HideSoftKeyboard();
    if (manager != nullptr) {
      InvalidateRect(manager->client);
      Redraw(manager);
    }
  }
  // Cleared so that later calls stop at the test of byte 0 and do not hide the keypad a second
  // time.
  SetStateByte(0, 0);
  if (had_destroy && queue != nullptr && manager != nullptr) queue->Push(PegMessage(kMsgDestroy, manager, this));
}

// ---- pointer filter and modal dispatch -----------------------------------------------

bool QVDialog::AcceptsPointerAt(QVPoint point) {
  if (outer.ContainsXY(point.x, point.y)) return true;
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return false;
  if (CaptureActive(manager)) return true;
  QVKeypad* keypad = ExistingKeypad();
  if (keypad == nullptr || !keypad->IsVisible() || IsSoftKeyboardShown() == 0) return false;
  if (!keypad->outer.ContainsXY(point.x, point.y)) return false;
  // Lying in the keypad's rectangle is not enough: the object found at the point must be the
  // keypad or one of its descendants, so a window drawn over the keypad gets no input this way.
  PegThing* found = manager->FindObjectAt(manager, point.Packed());
  return found != nullptr && (found == keypad || keypad->IsAncestorOf(found));
}

void QVDialog::DropPointerObjectOutside(uint32_t point) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* under = manager != nullptr ? manager->ObjectUnderPointer() : nullptr;
  // Judged by the centre of the object under the pointer: only an object the dialog accepts is
  // told that the pen has left, and anything else stays untouched.
  if (under == nullptr || !AcceptsPointerAt(CentreOf(under->outer))) return;
  // Left at the pen's point: a menu bar pressed and dragged off the dialog
  // reads it to give the keys back (left at the press's point, the bar
  // took the pen for still on it and kept the keys, dropping them).
  manager->LeavePointerObjectAt(point);
}

int32_t QVDialog::DispatchKeypadRequest(const PegMessage& message) {
  QVKeypad* keypad = ExistingKeypad();
  // With requests disabled a hidden keypad stays hidden, but a request made while it is shown
  // still goes through.
  if (keypad_requests_ == 0 && IsSoftKeyboardShown() == 0) return 0;
  if (keypad != nullptr) {
    const bool shown = IsSoftKeyboardShown() != 0;
    // The mode stays 1 from here on, so the branch below is reached only in mode 2 with the keypad
    // hidden.
    if (keyboard_mode_ == 2 && shown) keyboard_mode_ = 1;
    PegPresentationManager* manager = PegGetPresentationManager();
    if ((keypad->status & kKeypadFront) == 0 && keyboard_mode_ == 2 && !CaptureActive(manager)) {
      keypad->AddStatus(kKeypadFront);
      if (shown && GetMainFrame() != nullptr && manager != nullptr && keypad->parent == manager)
        manager->AddChild(keypad, true);
      QVMainFrame* frame = GetMainFrame();
      PegMessage notice(kMsgFrameKeypadLayout, this, frame);
      notice.iData = shown ? 1 : 0;
      notice.SetRect(frame != nullptr && frame->IsKeypadLayout() != 0 ? QVMainFrame::UpperHalf()
                                                                       : QVMainFrame::ModuleArea());
      // The dialog handles this layout notice itself and the original request goes no further.
      return HandleMessage(notice);
    }
  }
  const int32_t result = PegDialog::DispatchModalMessage(message);
  // A nonzero low half of the result is taken as the end of the dialog, so the keypad is put back
  // before the caller gets the answer.
  if (static_cast<uint16_t>(result) != 0) RestoreKeyboardState();
  return result;
}

int32_t QVDialog::DispatchModalMessage(const PegMessage& message) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return 0;
  if (IsPointerMessage(message.type)) {
    if (AcceptsPointerAt(QVPoint::FromPacked(message.Point()))) {
      manager->DispatchInput(manager, message);
    } else {
      DropPointerObjectOutside(message.Point());
      // A release outside still ends the press (the pen dragged off a
      // prompt): routed within the dialog it reaches nothing behind it, and
      // the keys that follow are not held back for a pen still down.
      if (message.type == kMsgPointerUp || message.type == kMsgPointer2Up) manager->DispatchInput(this, message);
    }
    return 0;
  }
  switch (message.type) {
    case kMsgSplitCommand:
    // Split and swap commands are swallowed while the dialog is modal, so they do not reach the
    // windows behind it.
    case kMsgSwapCommand: return 0;
    case kMsgRotationError: kit_shell::ShowRotationError(1); return 0;
    case kMsgCloseRequest:
      // A close request hides the keypad whoever opened it, then leaves the switch so that the
      // kit's dialog still handles the request.
      if (ExistingKeypad() != nullptr) {
        HideSoftKeyboard();
        SetKeypadMarker(1);
      }
      break;
    default:
      if (IsKeypadRequest(message.type)) return DispatchKeypadRequest(message);
      break;
  }
  const int32_t result = PegDialog::DispatchModalMessage(message);
  if (static_cast<uint16_t>(result) != 0) RestoreKeyboardState();
  return result;
}

// ---- messages -------------------------------------------------------------------------------

int32_t QVDialog::HandleKeypadRequest(const PegMessage& message) {
  QVKeypad* keypad = ExistingKeypad();
  if (keypad != nullptr) keypad->AddStatus(kKeypadFront);
  PegPresentationManager* manager = PegGetPresentationManager();
  if (!CaptureActive(manager)) {
    // Three cases in order: a keypad this dialog opened is hidden again, otherwise the main frame
    // answers the request if there is one, and only without a frame does a dialog with its own
    // toggle switch the keypad.
    if (IsSoftKeyboardShown() != 0 && StateByte(1) == 0 && StateByte(0) != 0) {
      DrawBracket bracket(this);
      HideSoftKeyboard();
      if (manager != nullptr) InvalidateRect(manager->client);
      if (parent != nullptr) parent->Draw();
    } else if (QVMainFrame* frame = GetMainFrame()) {
      frame->HandleMessage(message);
      DrawBracket bracket(this);
      InvalidateRect(client);
      if (parent != nullptr) parent->Draw();
    } else if (own_toggle_ != 0) {
      ToggleSoftKeyboard();
      const bool shown = IsSoftKeyboardShown() != 0;
      {
        DrawBracket bracket(this);
        PegRect area = client;
        if (platform::IsLandscapeScreen()) area.bottom = outer.bottom;
        InvalidateRect(area);
        if (parent != nullptr) parent->Draw();
      }
      const int32_t width = platform::LcdWidth();
      const int32_t height = platform::LcdHeight();
      PegMessage notice(kMsgFrameKeypadLayout, nullptr, this);
      notice.iData = shown ? 1 : 0;
      notice.SetRect(shown ? PegRect::Make(3, 69, width - 4, height - 33)
                           : PegRect::Make(3, 69, width - 4, (height - 107) / 2 + 69));
      if (manager != nullptr) {
        for (PegThing* child = manager->first_child; child != nullptr;) {
          // The next sibling is read before the child handles the notice, since handling it may
          // change the child's place in the list.
          PegThing* following = child->next;
          notice.target = child;
          child->HandleMessage(notice);
          child = following;
        }
      }
    }
  }
  // After a request the keypad no longer counts as opened by the dialog, so ending the dialog
  // leaves it shown or hidden as the request left it.
  SetStateByte(0, 0);
  return 0;
}

void QVDialog::PressAcceptButton() {
  // Each confirming Enter of a field is a new key press: it fires again
  // after a refused OK.
  default_buttons_.Reset();
  PegMessage enter(kMsgKey, this);
  enter.SetKey(kKeyEnter);
  // Goes straight to the kit's handler, past HandleMessage of this class and of derived dialogs;
  // the Esc key below takes the same way.
  PegDialog::HandleMessage(enter);
}

void QVDialog::PressCancelButton() {
  PegMessage esc(kMsgKey, this);
  esc.SetKey(kKeyEsc);
  PegDialog::HandleMessage(esc);
}

int32_t QVDialog::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgShow) {
    const int32_t result = PegDialog::HandleMessage(message);
    // Done after the kit has handled the show message, so the overlap is measured with the dialog
    // where it really stands.
    StepKeypadAside();
    return result;
  }
  if (IsKeypadRequest(message.type)) return HandleKeypadRequest(message);
  // The keypad is restored before the kit acts on the close, while this dialog's entry is still
  // the current one; a dialog that is not modal leaves this to its destructor.
  if (IsClosingMessage(message.type) && modal_ != 0) RestoreKeyboardState();
  return PegDialog::HandleMessage(message);
}

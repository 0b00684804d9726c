/*
 * Runs a dialog from its construction to its closing. Init() gives it a title bar, the show
 * message collects its default buttons and settles its owner, and from then on HandleMessage()
 * offers a message to the default buttons before looking at it itself. A click signal with a
 * closing id either goes to the base class, when the dialog runs modally, or is reported to the
 * owner before the dialog destroys itself. Focus requests are answered from a remembered child or
 * by a search through the children.
 */
#include "guikit/widgets/windows/peg_dialog.h"

#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/lists/combo_box.h"
#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/widgets/menus/menu_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "guikit/widgets/text/peg_string.h"
#include "guikit/widgets/windows/title_bar.h"
#include "platform/host_display.h"

namespace {


// Id 1004 is left out on purpose of the closing: HandleMessage() treats it separately, as a report
// that keeps the dialog open.
bool IsDialogClosingId(uint16_t id) {
  return id == 1000 || id == 1002 || id == 1003 || (id >= 1005 && id <= 1009) || (id >= 1020 && id <= 1024) ||
         id == 1042 || id == 1043;
}

}  // namespace

void PegRecentreOnLcdResize(PegThing* window) {
  PegPresentationManager* manager = PegGetPresentationManager();
  if (manager == nullptr) return;
  const PegRect& saved = manager->SavedClientRect();
  const PegRect& now = manager->client;
  int dx = (now.Width() - saved.Width()) / 2;
  int dy = (now.Height() - saved.Height()) / 2;
  // A move past the left or top edge is cut so that it ends exactly at 0: with left 10 and dx -40,
  // dx becomes -10.
  if (window->outer.left + dx < 0) dx = -window->outer.left;
  if (window->outer.top + dy < 0) dy = -window->outer.top;
  PegRect moved = window->outer;
  moved.Shift(I16(dx), I16(dy));
  window->Resize(moved);
}

PegDialog::PegDialog(const PegRect& rect, const char* title, PegThing* owner, uint16_t style_value)
    : PegDecoratedWindow(rect, style_value) {
  Init(title, owner, kDialogTitleStyle);
}

PegDialog::PegDialog(const char* title, PegThing* owner, uint16_t style_value)
    : PegDecoratedWindow(PegRect::Make(0, 0, 20, 20), style_value) {
  Init(title, owner, kDialogTitleStyle);
  // This has to follow Init(), because adding the title has already moved client.top down by the
  // title's height. The scaling then takes a top of 33 to 20.
  if (platform::IsLandscapeScreen()) {
    const int width = client.Width();
    client.left = I16((platform::LcdWidth() - width - 2 * client.left) / 2);
    client.top = I16(client.top * 320 / 528);
  }
}

PegDialog::PegDialog(const char* title, PegThing* owner, uint16_t style_value, uint16_t title_style)
    : PegDecoratedWindow(PegRect::Make(0, 0, 20, 20), style_value) {
  Init(title, owner, title_style);
}

PegDialog::~PegDialog() = default;

void PegDialog::Init(const char* title, PegThing* owner, uint16_t title_style) {
  type_code = kTypeDialog;
  colors[0] = 0xFFFF;
  owner_ = owner;
  if (title != nullptr) {
    // AddChild() also stores the title in title_bar_, which DrawFrame() needs to start the frame
    // below it.
    AddChild(new PegTitle(title, title_style));
    client.right = I16(client.right - 1);
    client.bottom = I16(client.bottom - 1);
  }
}

void PegDialog::Draw() {
  PegScreen* screen = PegGetScreen();
  if (screen == nullptr) return;
  screen->BeginDraw(this);
  // The frame fills the whole outer rectangle white, so the children must be drawn after it.
  DrawFrame(true);
  DrawChildren();
  screen->EndDraw();
}

void PegDialog::DrawFrame(bool) {
  PegRect frame = outer;
  if (title_bar_ != nullptr) frame.top = I16(frame.top + title_bar_->outer.Height());
  PegDrawDialogFrame(this, outer, frame);
}

int PegDialog::RedirectsFocus() {
  // A press on the dialog itself (its frame, a margin beside its rows)
  // keeps the focus where it is while the dialog holds it, a drop-down's
  // too: the box closes an open list on that press itself (it holds the
  // pen while open), and taking the focus from it gave it to the dialog's
  // first focusable child, a window of rows showing no place for keys in a
  // notebook's dialog. A dialog that does not hold the focus gives it to
  // its focus target.
  return 1;
}

PegThing* PegDialog::GetFocusTarget() {
  if (focus_child_ != nullptr) {
    // The remembered child may have left the dialog since it was set; it is then forgotten and the
    // search below decides.
    if (IsAncestorOf(focus_child_)) return focus_child_;
    focus_child_ = nullptr;
  }
  PegThing* candidate = nullptr;
  PegThing* c = first_child;
  // The search goes down into the first child that accepts the focus and does not climb back, so
  // the deepest match wins: a window of rows holding an edit field yields the field, or the window
  // itself if nothing inside accepts. A child that keeps the focus ends the descent.
  while (c != nullptr) {
    if ((c->status & kStatusAcceptsFocus) != 0 && (c->status & kStatusNonClient) == 0) {
      candidate = c;
      if (c->status & kStatusKeepsFocus) break;
      c = c->first_child;
    } else {
      c = c->next;
    }
  }
  if (candidate == nullptr || candidate->IsCurrent()) return nullptr;
  return candidate;
}

void PegDialog::FocusItself() {
  // The status bit is set just for the SetFocus() call, so that the focus stays on the dialog, and
  // is taken away again only if it was not set before.
  const bool keeps = (status & kStatusKeepsFocus) != 0;
  AddStatus(kStatusKeepsFocus);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  if (!keeps) RemoveStatus(kStatusKeepsFocus);
}

uint16_t PegDialog::ExecuteModal(bool flush_first, bool destroy_when_done) {
  default_buttons_.Reset();
  return PegDecoratedWindow::ExecuteModal(flush_first, destroy_when_done);
}

void PegDialog::OnParentResized(const PegMessage& message) {
  for (PegThing* c = first_child; c != nullptr; c = c->next) {
    if (c->type_code == kTypeMenuBarTool) static_cast<PegMenuBar*>(c)->SelectItem(nullptr);
  }
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  // The focus may sit in a combo box's prompt rather than in the box, so a prompt is replaced by
  // its parent before the type is tested. An open list is closed before the dialog moves.
  PegThing* holder = focus != nullptr && focus->type_code == kTypePrompt ? focus->parent : focus;
  if (holder != nullptr && holder->type_code == kTypeComboBox) {
    PegComboBox* combo = static_cast<PegComboBox*>(holder);
    if (combo->IsOpen()) combo->CloseQuietly();
  }
  if (platform::IsLcdWindowMode()) PegRecentreOnLcdResize(this);
  if (focus != nullptr && focus->type_code == kTypeString) focus->HandleMessage(message);
}

int32_t PegDialog::HandleMessage(const PegMessage& message) {
  if (default_buttons_.HandleKey(message)) return 0;
  switch (message.type) {
    case kMsgShow:
      PegDecoratedWindow::HandleMessage(message);
      default_buttons_.FindButtons(this);
      if (owner_ == nullptr) owner_ = parent;
      return 0;
    case kMsgParentResized:
      OnParentResized(message);
      return PegDecoratedWindow::HandleMessage(message);
    case kMsgMayGainFocus:
      default_buttons_.Reset();
      return PegDecoratedWindow::HandleMessage(message);
    default: break;
  }
  uint16_t id = 0;
  uint8_t signal = 0;
  if (PegSignalSplit(static_cast<int16_t>(message.type), id, signal) != 0 && signal == kSignalClicked) {
    if (IsDialogClosingId(id)) {
      // Modeless, a click on id 1000 sends the owner message 38 with iData 1000. The owner is told
      // first, while the dialog still exists, and nothing of the object is touched after
      // Destroy().
      if (modal_ == 0) {
        if (owner_ != nullptr) {
          PegMessage closed(kMsgDialogClosed, owner_, this);
          closed.iData = id;
          owner_->HandleMessage(closed);
        }
        Destroy(this);
        return 0;
      }
      return PegDecoratedWindow::HandleMessage(message);
    }
    // Reports the id like a closing button but leaves the dialog open. When run modally the click
    // is swallowed here without a report.
    if (id == 1004) {
      if (modal_ == 0 && owner_ != nullptr) {
        PegMessage closed(kMsgDialogClosed, owner_, this);
        closed.iData = id;
        owner_->HandleMessage(closed);
      }
      return 0;
    }
  }
  return PegDecoratedWindow::HandleMessage(message);
}

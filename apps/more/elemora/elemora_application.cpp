/*
 * Starts the application, opens its main windows and holds helpers its windows share.
 * LaunchElemora builds a frame with the top window as base; the top window's text buttons and
 * toolbar icons send the same command ids, which its HandleMessage turns into OpenPeriodicTable or
 * OpenConstants. For windows that share the frame, OpenBeside puts a second one next to the active
 * one and PartnerOfKind finds it again. HandleRotation follows a turn of the screen through
 * several messages, and DumpElemora writes the state of an open dialog or else of the active
 * window.
 */
#include "apps/more/elemora/elemora_application.h"

#include "apps/more/elemora/constants_window.h"
#include "apps/more/elemora/element_data.h"
#include "apps/more/elemora/element_detail_window.h"
#include "apps/more/elemora/elemora_artwork.h"
#include "apps/more/elemora/elemora_ids.h"
#include "apps/more/elemora/periodic_table_window.h"
#include "apps/more/elemora/search_dialog.h"
#include "apps/more/elemora/store_dialog.h"
#include "framework/draw_bracket.h"
#include "framework/qv_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_font.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/text_button.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "platform/host_display.h"
#include "system/applications.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace elemora {

namespace {


}  // namespace

ElemoraTopModuleWindow::ElemoraTopModuleWindow(const PegRect& rect, QVMainFrame* frame)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kTopWindowKind;
  const PegRect r = outer;
  auto* content = new PegWindow(r, kFramePlain);
  PegPromptLook look;
  static const uint16_t kTitleColours[2] = {kTitleText, kWindowBackground};
  look.colours = kTitleColours;
  look.shadow = 1;
  look.shadow_colour = kTitleShadow;
  auto* title = new PegPrompt(static_cast<int16_t>(r.left + 11), static_cast<int16_t>(r.top + 11),
                              shell::MessageTextOr(kMsgTextElemora), 0, 0x2081, PegGetTitleFont(), look);
  auto* table = new PegTextButton(PegRect::Make(r.left + 21, r.top + 39, r.right - 25, r.top + 59),
                                  shell::MessageTextOr(kMsgTextPeriodicTable), kCmdPeriodicTable, 0x8041, 0xFFFF);
  auto* constants = new PegTextButton(PegRect::Make(r.left + 21, r.top + 79, r.right - 25, r.top + 99),
                                      shell::MessageTextOr(kMsgTextConstants), kCmdConstants, 0x8041, 0xFFFF);
  for (PegThing* thing : {static_cast<PegThing*>(title), static_cast<PegThing*>(table), static_cast<PegThing*>(constants)}) {
    thing->RemoveStatus(kStatusAcceptsFocus);
    content->AddChildToEnd(thing, false);
  }
  AddChild(content, false);
  content_ = content;
}

void ElemoraTopModuleWindow::Resize(const PegRect& rect) {
  // The base class goes first, so that outer already holds the new rectangle when the content
  // takes it.
  QVModuleWindow::Resize(rect);
  // Its title and two lines stand at its top, so a shorter page still
  // shows them all; a page of the first height would run past the window.
  if (content_ != nullptr) content_->Resize(outer);
}

void ElemoraTopModuleWindow::FillToolbar() {
  PegThing* toolbar = Toolbar();
  if (toolbar == nullptr || toolbar->FindChildById(kCmdPeriodicTable, false) != nullptr) return;
  AddToolbarIcon(this, Icon::kTable, kCmdPeriodicTable);
  AddToolbarIcon(this, Icon::kConstants, kCmdConstants);
}

int32_t ElemoraTopModuleWindow::HandleMessage(const PegMessage& message) {
  int32_t result = 0;
  if (HandleRotation(this, message, rotating_, false, &result)) return result;
  if (message.type == PegSignalType(kCmdPeriodicTable, kSignalClicked)) {
    OpenPeriodicTable();
    return 0;
  }
  if (message.type == PegSignalType(kCmdConstants, kSignalClicked)) {
    OpenConstants();
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

// Carries one turn of the screen over three messages, with rotating as the memory between them.
// kMsgRotationError opens a drawing bracket and sets the flag, kMsgResize queues a redraw, and
// kMsgRedraw clears the flag and closes the bracket. The caller keeps rotating per window and
// returns *result when the answer is true; on false it must handle the message itself.
bool HandleRotation(QVModuleWindow* window, const PegMessage& message, uint16_t& rotating, bool draw,
                    int32_t* result) {
  *result = 0;
  if (message.type == kMsgRotationError) {
    QVMainFrame* frame = GetMainFrame();
    if (frame == nullptr || frame->SupportsLandscape() == 0) {
      shell::ShowRotationError(1);
      return true;
    }
    // Stays open after the return, so that the steps in between are drawn within one bracket; the
    // kMsgRedraw step below ends it.
    if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(window);
    QVMainFrame::HideSoftKeyboard();
    rotating = 1;
    // The message is const, so a copy carries the new type. The call names the base class, which
    // bypasses the window's override and so does not come back into this function through it.
    PegMessage turn = message;
    turn.type = kMsgOrientationA;
    *result = window->QVModuleWindow::HandleMessage(turn);
    return true;
  }
  if (rotating == 0) return false;
  if (message.type == kMsgResize) {
    // Queued rather than drawn now: the caller has yet to pass this resize on, so the redraw must
    // come after it.
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgRedraw, window));
    return false;
  }
  if (message.type == kMsgRedraw) {
    rotating = 0;
    if (draw) window->Draw();
    PegScreen* screen = PegGetScreen();
    // EndDraw runs only with a bracket open, so a redraw that finds none does not unbalance the
    // nesting.
    if (screen != nullptr && screen->DrawNesting() > 0) screen->EndDraw();
  }
  return false;
}

void AppendToToolbar(PegThing* toolbar, PegThing* button) {
  if (auto* bar = dynamic_cast<QVWindow*>(toolbar)) {
    bar->AppendButton(button, false);
  } else if (toolbar != nullptr) {
    toolbar->AddChild(button, false);
  }
}

void AddToolbarIcon(QVModuleWindow* window, Icon icon, uint16_t id) {
  // Tested before the button is made, so none is created without a toolbar to hold it.
  if (window->Toolbar() == nullptr) return;
  AppendToToolbar(window->Toolbar(), new PegBitmapButton(GetToolbarButtonRect(), IconPicture(icon),
                                                         id, 0x8000, kTypeBitmapButton, true));
}

QVModuleWindow* PartnerOfKind(const QVModuleWindow* window, uint8_t kind) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  // If this window is the active one, the other window is its partner. If it is the inactive one,
  // the first lookup finds this window itself and the active one is the partner.
  QVModuleWindow* other = frame->GetOtherWindow(frame->ActiveWindow());
  if (other == window) other = frame->ActiveWindow();
  return other != nullptr && other != window && other->type_code == kind ? other : nullptr;
}

void OpenBeside(uint8_t kind, BesideWindowMaker make, intptr_t argument, bool giveFocus) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  QVModuleWindow* active = frame->ActiveWindow();
  // Three cases: a window of the kind that is already active is left as it is; one on the other
  // side is reused and activated, whatever giveFocus says; otherwise make builds one in the split
  // rectangle beside the active window.
  if (active != nullptr && active->type_code == kind) return;
  QVModuleWindow* other = frame->GetOtherWindow(active);
  if (other != nullptr && other->type_code == kind) {
    frame->ReplaceWindow(active, other, false);
    frame->ActivateWindow(other, true);
    return;
  }
  QVMainFrame::HideSoftKeyboard();
  QVModuleWindow* made = make(frame, frame->GetSplitRect(active), argument);
  frame->ReplaceWindow(active, made, false);
  // Without giveFocus the new window is neither activated nor drawn here.
  if (giveFocus) {
    frame->ActivateWindow(made, true);
    made->Invalidate();
    made->Draw();
  }
}

void OpenPeriodicTable() {
  shell::BusyBegin();
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  DrawBracket bracket(frame);
  auto* table = new ElemoraModuleWindow(frame, QVMainFrame::ModuleArea());
  frame->ShowPrimaryWindow(table, false);
  // The detail window opens beside the table, so the table must be in the frame first; the table
  // is activated afterwards so that it ends up with the focus.
  if (frame->BaseWindow() != nullptr && frame->BaseWindow()->type_code == kTopWindowKind) table->OpenDetail(false);
  frame->ActivateWindow(table, true);
  PegSetFocus(table);
}

void OpenConstants() {
  shell::BusyBegin();
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  DrawBracket bracket(frame);
  auto* constants = new ElemoraConstantModuleWindow(frame, QVMainFrame::ModuleArea());
  // Drawn at once: nothing else draws the new window before the first
  // page change.
  frame->ShowPrimaryWindow(constants, true);
}

void LaunchElemora(PegPresentationManager* manager) {
  auto* frame = new ElemoraFrame(PegRect::Make(0, 0, platform::LcdWidth() - 1, platform::LcdHeight() - 1));
  auto* top = new ElemoraTopModuleWindow(QVMainFrame::ModuleArea(), frame);
  frame->ShowPrimaryWindow(top, false);
  frame->SetBaseWindow(top);
  manager->AddChild(frame, false);
  // The frame opened a drawing bracket; the top window is shown now.
  if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
  PegSetFocus(top);
}

void RegisterElemoraApplication() { shell::RegisterApplication(kElemoraApplicationIndex, LaunchElemora); }

bool DumpElemora(std::FILE* out) {
  // Dialogs hang directly under the presentation manager and are looked for first; the first match
  // is written and the windows behind it are not.
  if (PegPresentationManager* manager = PegGetPresentationManager()) {
    for (PegThing* child = manager->first_child; child != nullptr; child = child->next) {
      if (auto* search = dynamic_cast<ElemoraSearchDialog*>(child)) {
        search->Dump(out);
        return true;
      }
      if (auto* store = dynamic_cast<ElemoraStoreDialog*>(child)) {
        store->Dump(out);
        return true;
      }
      if (auto* detail = dynamic_cast<ElemoraConstDetailDialog*>(child)) {
        detail->Dump(out);
        return true;
      }
    }
  }
  QVMainFrame* frame = GetMainFrame();
  QVModuleWindow* active = frame != nullptr ? frame->ActiveWindow() : nullptr;
  if (active == nullptr) return false;
  // The casts are unchecked and rest on type_code matching the window's class.
  switch (active->type_code) {
    case kTopWindowKind:
      std::fprintf(out, "elemora top\n");
      return true;
    case kTableWindowKind:
      static_cast<ElemoraModuleWindow*>(active)->Dump(out);
      return true;
    case kDetailWindowKind:
      static_cast<ElemoraDetailModuleWindow*>(active)->Dump(out);
      return true;
    case kConstantWindowKind:
      static_cast<ElemoraConstantModuleWindow*>(active)->Dump(out);
      return true;
    default:
      return false;
  }
}

// The top window turns with the screen and lets it turn as the base window.
uint8_t ElemoraTopModuleWindow::FrameTraits() const {
  return type_code == kTopWindowKind ? kFrameTurns | kFrameTurnsAsBase : 0;
}

}  // namespace elemora

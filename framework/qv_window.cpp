/*
 * Sorts the messages that reach a window: HandleMessage deals with pointer, scroll, key and
 * scroll-into-view messages, sends clicks on application menu commands to RunMenuCommand and
 * leaves the rest to PegWindow. The auto-scroll timer leads to AutoScrollStep, which feeds a
 * scroll-arrow click and a pointer move back in, so that a drag and the scrolling advance
 * together. AppendButton and ResetDropDownButtons serve windows that hold a row of tool-bar
 * buttons.
 */
#include "framework/qv_window.h"

#include "framework/draw_bracket.h"
#include "framework/framework_services.h"
#include "framework/framework_shell_hooks.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/core/shell_hooks.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/buttons/peg_button.h"
#include "guikit/widgets/lists/scroll_bars.h"

namespace {

constexpr uint16_t kMsgScrollIntoView = 59;
constexpr uint16_t kMsgCaretRect = 61;

// The menu commands that a tabbed panel passes on.
bool IsApplicationMenuCommand(uint16_t id) {
  // The range takes in kCmdGraphFormat (1910) and kCmdBasicFormat (1911); kCmdApplicationMenu
  // (1900) is not matched, so its click goes on to PegWindow.
  return id == kCmdVariableManager || id == kCmdViewWindow || id == kCmdDefaultSetup || (id >= 1908 && id <= 1912) ||
         id == kCmdFinancialFormat || id == kCmdAdvancedFormat || id == kCmdGeometryFormat;
}

// After a scroll, the floating panel of the frame's first window of type
// 204, 243 or 206 that shows one is drawn again over the scrolled content,
// and the frame with it.
void RedrawFloatingPanel() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  // The order is a priority: the first window that has a panel ends the search, while one without
  // a panel lets it go on. The frame is drawn before the panel, or it would paint over it.
  for (uint8_t kind : {uint8_t{204}, uint8_t{243}, uint8_t{206}}) {
    QVModuleWindow* window = frame->FindWindowByKind(kind);
    if (window == nullptr) continue;
    if (PegThing* panel = FrameworkHooks().FloatingPanelOf(window)) {
      frame->Draw();
      panel->Draw();
      return;
    }
  }
}

}  // namespace

PegRect GetToolbarButtonRect() { return PegRect::Make(0, 0, 41, 36); }

// A window that overrides none of these swallows pointer messages, as HandleMessage returns 0
// without passing them to PegWindow.
void QVWindow::OnPointerDown(uint32_t) {}
void QVWindow::OnPointerUp(uint32_t) {}
void QVWindow::OnPointerMove(uint32_t) {}

// The qualified call matters: the virtual HandleMessage would send a key straight back here and
// recurse without end.
int32_t QVWindow::DefaultMessage(const PegMessage& message) { return PegWindow::HandleMessage(message); }

int32_t QVWindow::HandleMessage(const PegMessage& message) {
  PegPoint point;
  switch (message.type) {
    case kMsgPointerMove:
      ClientPointFromMessage(point, message);
      OnPointerMove(PegPackPoint(point.x, point.y));
      return 0;
    case kMsgPointerDown:
      ClientPointFromMessage(point, message);
      OnPointerDown(PegPackPoint(point.x, point.y));
      return 0;
    case kMsgPointerUp:
      ClientPointFromMessage(point, message);
      OnPointerUp(PegPackPoint(point.x, point.y));
      return 0;
    case kMsgScrollV:
    case kMsgScrollH: {
      // The bracket lasts until the return, so the scrolled content and the panel over it are
      // drawn within the same one.
      DrawBracket bracket(this);
      const int32_t result = PegWindow::HandleMessage(message);
      RedrawFloatingPanel();
      return result;
    }
    case kMsgTimer:
      if (message.iData == kTimerAutoScroll) {
        AutoScrollStep();
        return 0;
      }
      break;
    case kMsgKey:
      return DefaultMessage(message);
    case kMsgScrollIntoView:
      // A request from a hidden thing, or from one outside this window, is dropped but still
      // counts as handled.
      if (message.source != nullptr && message.source->IsVisible() && IsAncestorOf(message.source))
        ScrollIntoView(message.Rect());
      return 0;
    case 3848:
    case 3850:
    case 3851:
      ScrollChildIntoView(message.source);
      return 0;
    default:
      break;
  }
  uint16_t from = 0;
  uint8_t signal = 0;
  // On a tool-bar panel the command is not run here; the click falls through to PegWindow.
  if (PegSignalSplit(static_cast<int16_t>(message.type), from, signal) != 0 && signal == kSignalClicked &&
      IsApplicationMenuCommand(from) && IsToolbarPanel(this) == 0) {
    return RunMenuCommand(from);
  }
  return PegWindow::HandleMessage(message);
}

int32_t QVWindow::RunMenuCommand(uint16_t command) {
  switch (command) {
    case kCmdVariableManager:
      OpenVariableManager();
      return 0;
    case kCmdViewWindow:
      PostCommandAfterDialog(FrameworkHooks().RunViewWindowDialog(this), command);
      return 0;
    case kCmdDefaultSetup:
      // This command is posted only after OK; the others hand the dialog's result to
      // PostCommandAfterDialog.
      if (FrameworkHooks().RunSetupDialog(command) == kButtonOk) PostCommandMessage(command);
      return 0;
    case kCmdFinancialFormat:
    case kCmdGeometryFormat:
      if (PegIsLandscape()) {
        kit_shell::ShowRotationError(4);
        return 0;
      }
      break;
    default:
      break;
  }
  PostCommandAfterDialog(FrameworkHooks().RunSetupDialog(command), command);
  return 0;
}

void QVWindow::AutoScrollStep() {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegMessageQueue* queue = PegGetMessageQueue();
  // The timer is not stopped at the release itself: the first step that finds the pointer up ends
  // it.
  if (manager == nullptr || !manager->PrimaryPointerPressed()) {
    if (queue != nullptr) queue->KillTimer(this, kTimerAutoScroll);
    return;
  }
  PegThing* bar = vscroll_ != nullptr ? static_cast<PegThing*>(vscroll_) : FindVerticalScrollBar(this);
  if (bar != nullptr && bar->parent != nullptr) {
    auto* scroll = static_cast<PegScrollBar*>(bar);
    const PegScrollInfo& info = scroll->ScrollInfo();
    const PegPoint pointer = PegUnpackPoint(manager->LastPointerPoint());
    const PegRect& area = bar->parent->outer;
    uint16_t arrow = 0;
    // The zone reaches from 7 pixels inside the edge to anywhere beyond it, since the difference
    // then turns negative. With maximum 100 and visible 20, arrow 901 is clicked only while
    // current is below 80, so the last page is not passed.
    if (area.bottom - pointer.y <= 7 && info.current < info.maximum - info.visible) {
      arrow = 901;
    } else if (pointer.y - area.top <= 7 && info.current > info.minimum) {
      arrow = 900;
    }
    if (arrow != 0) {
      PegMessage click(PegSignalType(arrow, kSignalClicked), bar, bar->FindChildById(arrow, false));
      bar->HandleMessage(click);
    }
  }
  // Sent even when the pointer rests and nothing scrolled, so that a drag can follow content that
  // moved beneath it.
  PegMessage move(kMsgPointerMove);
  move.SetPoint(manager->LastPointerPoint());
  manager->DispatchInput(manager, move);
}

void QVWindow::AppendButton(PegThing* button, bool redraw) {
  if (button == nullptr) return;
  client = outer;
  // The type changes before the test below, so a bitmap button also loses the focus status and
  // takes the standard size.
  if (button->type_code == kTypeBitmapButton) button->type_code = kTypeToolbarButton;
  PegRect rect = button->outer;
  if (button->type_code == kTypeToolbarButton) {
    button->RemoveStatus(kStatusAcceptsFocus);
    rect = GetToolbarButtonRect();
  }
  const PegRect bounds = ChildrenBoundingRect(this);
  const int width = rect.Width();
  // Starting on the last column in use makes neighbours overlap by one pixel: after a right edge
  // of 41, a button 42 wide spans 41 to 82.
  rect.left = bounds.right;
  rect.right = static_cast<int16_t>(rect.left + width - 1);
  rect.top = bounds.top;
  rect.bottom = outer.bottom;
  button->Resize(rect);
  PegWindow::AddChild(button, redraw);
}

void QVWindow::ResetDropDownButtons() {
  for (PegThing* child = first_child; child != nullptr; child = child->next) {
    if (child->type_code == kTypeDropDownButton) static_cast<QVDropDownButton*>(child)->SelectItem(0);
  }
}

void QVWindow::ScrollChildIntoView(PegThing* child) {
  if (child == nullptr || !child->IsVisible() || !IsAncestorOf(child)) return;
  // The child may overwrite this local rectangle through the message's pointer, so the call must
  // be direct, not posted. A result of 0 means no scrolling.
  PegRect rect = child->client;
  PegMessage ask(kMsgCaretRect, child, this);
  ask.SetPointer(&rect);
  if (child->HandleMessage(ask) != 0) ScrollIntoView(rect);
}

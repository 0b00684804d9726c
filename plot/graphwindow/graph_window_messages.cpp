// The graph window's kit messages (size, losing the focus, the parent
// resized, the turn of the screen, the Dynamic Graph slider closing), the
// signals of its children (the Fade I/O slider, the value fields, the text
// line) and the draw and window commands the other windows send it.
#include <cstring>
#include <memory>

#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/screen/peg_screen.h"
#include "guikit/widgets/text/peg_prompt.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "plot/graphwindow/graph_later_commands.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "system/applications.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

constexpr uint16_t kMsgTurnScreen = 66, kMsgSliderClosed = 70, kMsgSliderGone = 72;
constexpr uint16_t kMsgOpenModuleWindow = 3464, kMsgLeaveFunction = 3881;
constexpr uint16_t kFadeCloseId = 777, kFadeSliderId = 2100, kAreaFieldId = 2501;
constexpr uint8_t kSignalMoved = 9, kSignalEnter = 13, kSignalChecked = 11;
constexpr uint16_t kCmdDrawExpression = 3090, kCmdLeave = 3187, kCmdAnd = 3190, kCmdOr = 3191;
constexpr uint16_t kCmdRangeDialog = 3005, kCmdTableWindow = 3102, kCmdRecursionTable = 3103;
constexpr int32_t kMsgArea = 1660;

bool IsSignal(const PegMessage& message, uint16_t id, uint8_t signal) {
  return message.type == PegSignalType(id, signal);
}

// A command of signal 8, or the notification form of it (type 3841).
bool IsCommand(const PegMessage& message, uint16_t id) {
  return IsSignal(message, id, kSignalClicked) || (message.type == kMsgCommand && message.iData == id);
}

// The message goes into the queue instead of being handled on the spot, so it runs after the
// current handler has returned. Window is both source and target; without a queue the request is
// dropped.
void PostToSelf(PegThing* window, uint16_t type, uint16_t iData) {
  PegMessageQueue* queue = PegGetMessageQueue();
  if (queue == nullptr) return;
  PegMessage message(type, window, window);
  message.iData = iData;
  queue->Push(message);
}

}  // namespace

// True means the message is consumed and *result holds the answer; false leaves *result unwritten.
// Cases that pass the message on to QVModuleWindow return its result and skip commonEnd, so
// pendingCommand_ is left as it was.
bool GraphWindow::HandleKitMessage(const PegMessage& message, int32_t* result) {
  auto commonEnd = [&] {
    // Every handled command ends with the Dynamic Graph slider closed
    // (unless it is being shown) and no command pending.
    if (state_ != 1 && state_ != 38) CloseSliderWindow(true);
    pendingCommand_ = 0;
    *result = 0;
    return true;
  };
  switch (message.type) {
    case kMsgResize:
      // Second half of the screen turn: kMsgTurnScreen set redrawAfterTurn_, and the resize that
      // follows posts ReDraw. Being queued, it is taken up after the base class has handled the
      // new size below.
      if (redrawAfterTurn_ != 0) PostToSelf(this, PegSignalType(kCmdReDraw, kSignalClicked), kCmdReDraw);
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    case kMsgLoseFocus:
      inactive_ = 1;
      // A blink redraw still pending is settled before the focus goes: the blink layer is hidden
      // and emptied, then the bitmap is drawn without it, so no half-blinked picture stays on
      // screen.
      if (bitmap_ != nullptr && bitmap_->PendingRedraw()) {
        bitmap_->SetShown(GraphBitmapWindow::kShownBlink, false);
        bitmap_->ClearLayer(GraphBitmapWindow::kLayerBlink);
        bitmap_->Draw();
        bitmap_->SetPendingRedraw(false);
      }
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    case kMsgParentResized:
      parentResized_ = 1;
      // The level is written here as well as on the slider's own close button, because a resize
      // also takes the slider away. A failed write shows its error box, yet the resize still
      // reaches the base class.
      CloseFadeSlider();
      if (const int32_t code = WriteFadeLevelSetting(fadeLevel_)) shell::ShowErrorBox(code, 0);
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    case kMsgTurnScreen: {
      QVMainFrame* frame = Frame() != nullptr ? Frame() : GetMainFrame();
      if (frame != nullptr && frame->SupportsLandscape()) {
        // The drawing bracket stays open until the ReDraw after the turn.
        if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(this);
        // This comes after BeginDraw so that whatever leaving the function draws falls inside the
        // open bracket. redrawAfterTurn_ has to be set before the turn is handed on, since the
        // resize case tests it.
        CancelFunctionMode(false, true, false, false);
        QVMainFrame::HideSoftKeyboard();
        redrawAfterTurn_ = 1;
        // The turn itself, as the editors hand it on.
        PegMessage turn = message;
        // The message is const, so a copy is retyped; the other fields travel on unchanged.
        turn.type = kMsgOrientationA;
        turn.iData = 0;
        *result = QVModuleWindow::HandleMessage(turn);
        return true;
      }
      shell::ShowRotationError(1);
      *result = 0;
      return true;
    }
    case kMsgSliderClosed:
    case kMsgSliderGone:
      // Either way the window returns to the plain view.
      if (sliderShown_ != 0 || sliderWindow_ != nullptr) state_ = 1;
      // The test above must come first, because this call clears sliderShown_ and may delete the
      // window. With state_ at 1, commonEnd then does not close the slider a second time.
      CloseSliderWindow(true);
      return commonEnd();
    case kMsgOpenModuleWindow:
      CancelFunctionMode(false, true, false, false);
      shell::CreateModuleWindow(message.iData, Frame(), true, 0);
      return commonEnd();
    case kMsgLeaveFunction:
      CancelFunctionMode(false, true, false, false);
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    default:
      break;
  }
  if (IsSignal(message, kFadeCloseId, kSignalClicked)) {
    CloseFadeSlider();
    if (const int32_t code = WriteFadeLevelSetting(fadeLevel_)) shell::ShowErrorBox(code, 0);
    SetFocusTarget(bitmap_);
    return commonEnd();
  }
  if (IsSignal(message, kFadeSliderId, kSignalMoved)) {
    // The picture rendered again at the new level.
    if (const uint32_t code = ReloadPictureAtFadeLevel(*this, message.Word(0)))
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    // During the drag the level is kept in this member alone; the setting is written when the
    // slider closes or the parent is resized.
    fadeLevel_ = message.Word(0);
    Invalidate();
    Draw();
    return commonEnd();
  }
  if (IsSignal(message, kGraphValueFieldId, kSignalClicked) || IsSignal(message, kAreaFieldId, kSignalClicked)) {
    // The type_code test guards the static_cast below: a source that is not a prompt has no
    // DataGet to read, and the signal is then consumed without touching the text line.
    if (message.source != nullptr && message.source->type_code == kTypePrompt && textLine_ != nullptr) {
      const char* field = static_cast<PegPrompt*>(message.source)->DataGet();
      // An area field's text gets the area label in front, so a field holding 5 shows as "Area5"
      // when the fallback label is used; a value field's text is shown as it is.
      std::string text = IsSignal(message, kAreaFieldId, kSignalClicked) ? shell::MessageTextOr(kMsgArea, "Area") : "";
      if (field != nullptr) text += field;
      textLine_->SetText(text.c_str());
      textLine_->Invalidate();
      textLine_->Draw();
    }
    return commonEnd();
  }
  if (IsSignal(message, kGraphTextLineId, kSignalEnter)) {
    // Enter in the text line becomes an ordinary Enter key for this window, queued so that it is
    // handled after the signal.
    PegMessage key(kMsgKey, this, this);
    key.SetKey(kKeyEnter);
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(key);
    return commonEnd();
  }
  return false;
}

bool GraphWindow::HandleOtherWindowCommand(const PegMessage& message) {
  if (IsCommand(message, kCmdDrawExpression)) {
    // The text comes on the heap (new char[]) and is freed here.
    std::unique_ptr<char[]> owned(message.Pointer<char>());
    // The text was taken into owned before this point, so the early returns below free it too.
    CancelFunctionMode(false, true, false, false);
    if (engine_ == nullptr || owned == nullptr) return true;
    // The test also clears the flag, so one change causes one full redraw. That redraw comes
    // first, since it would otherwise wipe the new expression; if it fails, the expression is not
    // drawn.
    if (shell::TestAndClearChangeFlag(kGraphWindowKind)) {
      drawing_ = 1;
      const uint32_t code = engine_->RedrawGraphWindow();
      drawing_ = 0;
      if (code != 0) {
        FinishViewChange(code);
        return true;
      }
    }
    drawing_ = 1;
    const uint32_t code = engine_->DrawExpression(owned.get(), kGraphFunctionOfX, engine_->CurveColour());
    drawing_ = 0;
    if (code != 0) Refresh();
    else SetViewWindowStateFlag(0);
    // The colour moves on whether or not the drawing succeeded.
    engine_->StepCurveColour();
    lastDrawCommand_ = 0;
    UpdateMenus();
    pendingCommand_ = 0;
    return true;
  }
  if (IsCommand(message, kCmdLeave)) {
    CancelFunctionMode(false, true, false, false);
    pendingCommand_ = 0;
    return true;
  }
  if (IsSignal(message, kCmdAnd, kSignalChecked) || IsSignal(message, kCmdOr, kSignalChecked)) {
    shell::SetSetupFlag(33, IsSignal(message, kCmdOr, kSignalChecked) ? 1 : 0);
    UpdateMenus();
    return true;
  }
  // Brings both forms of a command down to its id. A signal type is the first signal plus id times
  // 16 plus the signal: an offset of 51624 leaves 8 modulo 16 and divides to 3226. Other messages
  // give 0.
  const uint16_t later = message.type == kMsgCommand ? message.iData
                        : message.type >= kMsgFirstSignal && (message.type - kMsgFirstSignal) % 16 == kSignalClicked
                            ? static_cast<uint16_t>((message.type - kMsgFirstSignal) / 16)
                            : 0;
  if (later == 3226) {
    RunDynamicGraph();
    return true;
  }
  if (later == 3089) {
    RunDynamicGraphDialog();
    return true;
  }
  if (later >= kCmdTableLinkFirst && later <= kCmdSummaryLink) {
    // A table window's Link, sent as the command that opened this window.
    RunTableLink(later);
    return true;
  }
  if (IsLaterGraphCommand(later)) {
    RunLaterCommand(later);
    return true;
  }
  for (uint16_t id : {kCmdRangeDialog, kCmdTableWindow, kCmdRecursionTable}) {
    if (!IsCommand(message, id)) continue;
    // The range dialog is the exception: no slider close is asked for here before it opens.
    if (id != kCmdRangeDialog) CloseSliderWindow(true);
    CancelFunctionMode(false, true, false, false);
    shell::CreateModuleWindow(id, Frame(), true, 0);
    pendingCommand_ = 0;
    return true;
  }
  return false;
}

void GraphWindow::RunLaterCommand(uint16_t command) {
  const bool picture = command == 3087 || command == 3088 || command == 3219 || command == 3222;
  if (!picture) {
    // Every draw and Draw Shade leave the running function first (Dynamic
    // Graph after making its slider window).
    if (command != 3226) CancelFunctionMode(false, true, command == 3098, false);
    // The state is set before the drawing runs, so the command finds the window already in it.
    if (command == 3091 || command == 3093) state_ = 0;
    if (command == 3109 || command == 3110 || command == 3111 || command == 3112 || command == 3135 ||
        (command >= 3183 && command <= 3185) || command == 3189)
      state_ = 1;
  }
  drawing_ = 1;
  const uint32_t code = RunLaterGraphCommand(*this, command);
  drawing_ = 0;
  // These commands, the picture ones included, neither record themselves nor trigger a refresh. If
  // 3145 fails, lastDrawCommand_ and the screen stay; if 3098 fails, lastDrawCommand_ becomes 0
  // and the graphs are refreshed.
  const bool dialog = picture || command == 3197 || (command >= 3143 && command <= 3153);
  if (code == 0) {
    // 3091 and 3093 are both remembered as 3092.
    if (!dialog && command != 3226 && command != 3111 && command != 3112) lastDrawCommand_ = command == 3091 || command == 3093 ? 3092 : command;
  } else if (!dialog) {
    // Nothing drawn: the last good picture again.
    lastDrawCommand_ = 0;
    Refresh();
  }
  pendingCommand_ = 0;
  UpdateMenus();
}

// Focus is taken back before the slider window is told to close. Message 73 is delivered directly,
// so SettingsOpen can be asked right after it; while the settings are open the window object is
// kept, though sliderShown_ is cleared.
void GraphWindow::CloseSliderWindow(bool giveFocus) {
  if (giveFocus)
    if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  if (sliderWindow_ != nullptr) {
    PegMessage close(73, sliderWindow_, this);
    sliderWindow_->HandleMessage(close);
    if (!sliderWindow_->SettingsOpen()) DeleteSliderWindow();
  }
  sliderShown_ = 0;
}

void PostClearAllToGraphWindow() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return;
  // The active window is preferred and the other one is the fallback; if neither is a graph
  // window, nothing is posted.
  QVModuleWindow* window = frame->ActiveWindow();
  if (window == nullptr || window->type_code != kGraphWindowKind) window = frame->GetOtherWindow(window);
  if (window == nullptr || window->type_code != kGraphWindowKind) return;
  PostToSelf(window, kMsgCommand, 1914);
}

uint8_t GetTableWindowPlotStyle() {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return 0;
  QVModuleWindow* active = frame->ActiveWindow();
  QVModuleWindow* other = frame->GetOtherWindow(active);
  // The active window's style wins over the other's; 0 means that neither window gave one.
  for (QVModuleWindow* window : {active, other})
    if (window != nullptr)
      if (const uint8_t style = TableWindowPlotStyle(window); style != 0) return style;
  return 0;
}

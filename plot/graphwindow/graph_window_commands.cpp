// The graph window's answers to the system's notifications (a setup dialog,
// the Variable Manager, the View Window dialog or Clear All finished), to
// Sketch Cls, to its own Edit > Clear All, to Zoom Factor, to the commands
// that start an interactive function, and an expression dropped on it.
#include "framework/framework_services.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_window.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "plot/graphwindow/graph_app_services.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "algebra/core/entries/points/graph_analysis.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_dropped_text.h"
#include "plot/graphwindow/sketch/graph_sketch_input.h"
#include "plot/graphwindow/cursor/graph_interactive_starts.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/memory/main_memory.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace {

// Besides the application menu's commands of framework/qv_window.h.
constexpr uint16_t kCmd3DFormat = 1909, kCmdClearAll = 1914, kCmdPictureGone = 1955;

// The draw commands of graphs drawn from a table or a sequence.
bool DrawnFromTable(uint16_t command) {
  return command == 3109 || command == 3110 || command == 3135 || (command >= 3183 && command <= 3185);
}

}  // namespace

void GraphWindow::Refresh() {
  if (textLine_ != nullptr) {
    textLine_->SetText("");
    textLine_->Invalidate();
  }
  if (engine_ != nullptr) engine_->RedrawGraphWindow();
}

void GraphWindow::HandleSystemCommandFinished(uint16_t command) {
  switch (command) {
    case kCmdDefaultSetup: case kCmd3DFormat: case kCmdGraphFormat: case kCmdBasicFormat:
      if (command != kCmdBasicFormat && bitmap_ != nullptr) bitmap_->UpdateScrollArrows();
      RefreshStatusBar();
      [[fallthrough]];
    case kCmdVariableManager: case kCmdViewWindow: {
      UpdateMenus();
      // The graphs drawn again in the new settings (the angle unit tapped
      // on the status bar among them), whatever else is queued; one ReDraw
      // for the window however many notifications come.
      if (PegMessageQueue* queue = PegGetMessageQueue()) {
        PegMessage redraw(PegSignalType(kCmdReDraw, kSignalClicked), this, this);
        redraw.iData = kCmdReDraw;
        queue->PushReplacing(redraw);
      }
      if (command == kCmdViewWindow) return;
      [[fallthrough]];
    }
    case kCmdClearAll:
      if (!DrawnFromTable(lastDrawCommand_)) return;
      CancelFunctionMode(false, true, false, false);
      if (textLine_ != nullptr) textLine_->SetText("");
      lastDrawCommand_ = 0;
      if (engine_ != nullptr) engine_->ClearDrawnGraphs();
      Refresh();
      return;
    case kCmdPictureGone:
      // The background picture dropped.
      if (bitmap_ == nullptr || bitmap_->Picture() == nullptr) return;
      CloseFadeSlider();
      ClearGraphPicture();
      Invalidate();
      Draw();
      return;
    default:
      return;
  }
}

void GraphWindow::ClearGraphPicture() {
  pictureLoaded_ = 0;
  pictureView_ = PictureView{};
  picturePath_.clear();
  McsDeleteItem("system", "PICT_FLD");
  McsDeleteItem("system", "PICT_FIL");
  if (bitmap_ != nullptr) bitmap_->SetPicture(nullptr);
  UpdateMenus();
}

uint32_t GraphWindow::RunCls(const PegMessage& message) {
  SetGraphStatusPointerLayout(this, false);
  if (lastDrawCommand_ != 0) {
    // The last drawing again (ReDraw for a draw-only view's 3189).
    const uint16_t command = lastDrawCommand_ == 3189 ? kCmdReDraw : lastDrawCommand_;
    PegMessage again(PegSignalType(command, kSignalClicked), this, this);
    again.iData = command;
    return static_cast<uint32_t>(HandleMessage(again));
  }
  if (message.target == this || message.source == this) {
    RunDrawCommand(kCmdReDraw);
    return 0;
  }
  if (const uint32_t code = CancelFunctionMode(false, true, false, false)) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return 0;
  }
  if (engine_ != nullptr) engine_->ClearDrawnGraphs();
  Refresh();
  return 0;
}

void GraphWindow::RunClearAll() {
  if (!shell::AnswerConfirms(shell::ConfirmClearAll())) return;
  CancelFunctionMode(false, true, true, false);
  if (engine_ == nullptr) return;
  engine_->ClearDrawnGraphs();
  SetViewWindowStateFlag(0);
  SetViewWindowXLog(0);
  SetViewWindowYLog(0);
  engine_->SetAxisFlags(static_cast<uint16_t>(engine_->AxisFlags() & ~(kAxisXLog | kAxisYLog)));
  engine_->InitialiseViewWindow();
  engine_->LoadViewWindow(engine_->ViewWindow(), false);
  Refresh();
  lastDrawCommand_ = 0;
  UpdateMenus();
  engine_->SetCurveColour(kGraphBlue);
}

bool IsInteractiveFunctionCommand(uint16_t command) {
  if (IsSketchCommand(command)) return false;
  return (command >= 3007 && command <= 3011) || (command >= 3015 && command <= 3028 && command != 3020 &&
                                                   command != 3026) ||
         (command >= 3060 && command <= 3074) || command == 3205 || command == 3206 ||
         (command >= 3213 && command <= 3218);
}

void GraphWindow::RunInteractiveFunction(uint16_t command) {
  if (command == 3007) return RunModify();
  // The text line emptied and the running function left first.
  if (textLine_ != nullptr) textLine_->SetText("");
  if (const uint32_t code = CancelFunctionMode(false, true, false, false)) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return;
  }
  if (engine_ == nullptr || engine_->GraphCount() == 0) return;
  if (StartInteractiveFunction(*engine_, command) == 2) CancelFunctionMode(true, true, false, false);
  // An integral's bounds chosen with the cursor: the bound line from the start.
  const GraphPointState* point = engine_->Point();
  if (state_ == 5 && point != nullptr && (point->command == 3070 || point->command == 3075)) {
    engine_->DrawBoundLines(point->x);
    Invalidate();
    Draw();
  }
}

void GraphWindow::RunTableLink(uint16_t command) {
  constexpr uint16_t kCmdSequenceConnect = 3111, kKeySendRow = 602;
  if (command == kCmdTableLinkSecond) RunLaterCommand(kCmdSequenceConnect);
  RunInteractiveFunction(command);
  const GraphPointState* point = engine_ != nullptr ? engine_->Point() : nullptr;
  if (state_ != kStateCursor || point == nullptr || point->command != command) return;
  // The table resends its cursor's row, so the trace starts on it.
  QVMainFrame* frame = Frame();
  QVModuleWindow* table = frame != nullptr ? frame->GetOtherWindow(this) : nullptr;
  PegMessageQueue* queue = PegGetMessageQueue();
  if (table == nullptr || queue == nullptr) return;
  PegMessage key(kMsgKey, table, this);
  key.iData = kKeySendRow;
  queue->Push(key);
}

void GraphWindow::RunZoomFactor() {
  CancelFunctionMode(true, true, false, false);
  constexpr const char* kTokens[2] = {"\xE4\x24", "\xE4\x25"};
  OBCD factors[2];
  for (int i = 0; i < 2; ++i)
    if (shell::ReadSystemValue(kTokens[i], factors[i].b) != 0) factors[i] = ObcdFromInt(2);
  if (RunGraphInputNumbers("Factor", "xFactor", &factors[0], "yFactor", &factors[1], 1, 0, 0) != kButtonOk) return;
  for (int i = 0; i < 2; ++i) shell::WriteSystemValue(kTokens[i], factors[i].b);
}

bool GraphWindow::HandleDrop() {
  std::string text;
  if (!GetDroppedGraphText(&text)) return false;
  const bool changed = shell::TestAndClearChangeFlag(kGraphWindowKind);
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(this);
  CancelFunctionMode(false, true, false, false);
  if (changed) {
    PegMessage cls(PegSignalType(kCmdCls, kSignalClicked), this, this);
    cls.iData = kCmdCls;
    if (RunCls(cls) != 0) return true;
  }
  if (text.find('=') != std::string::npos) {
    // An equation through its explicit form; one without is drawn as a
    // conic (its own error shown when it is none).
    const char* graph = CasSolveGraphRelation(text.c_str(), 0);
    if (graph == nullptr || graph[0] == 0) {
      if (DrawConicGraph(text.c_str()) == 0) {
        SetViewWindowStateFlag(0);
        UpdateMenus();
      }
      return true;
    }
    text = graph;
  }
  if (engine_ == nullptr) return true;
  drawing_ = 1;
  const uint32_t code = engine_->DrawExpression(text, kGraphFunctionOfX, engine_->CurveColour());
  drawing_ = 0;
  if (code != 0) {
    // The plot's error was shown: the window drawn again.
    lastDrawCommand_ = 0;
    Refresh();
    CancelFunctionMode(false, true, false, false);
    return true;
  }
  SetViewWindowStateFlag(0);
  engine_->StepCurveColour();
  UpdateMenus();
  return true;
}

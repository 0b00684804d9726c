// The graph window's side of Modify (3007, state 30) and Dynamic Graph
// (3089, state 29): the starts, the keys of the two states, and the
// Built-in graphs drawn from their dialog.
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/dynamic/graph_dynamic_stepping.h"
#include "plot/graphwindow/graph_later_commands.h"
#include "plot/graphwindow/dynamic/graph_modify.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "system/messages.h"

namespace {

constexpr int32_t kStateDynamic = 29, kStateModify = 30;
constexpr int32_t kMsgModify = 751;
constexpr uint32_t kDialogAccepted = 1020, kBuiltinAccepted = 1002;
constexpr uint16_t kFirstBuiltin = 3143, kLastBuiltin = 3153;

}  // namespace

void GraphWindow::RunModify() {
  if (textLine_ != nullptr) textLine_->SetText("");
  if (const uint32_t code = CancelFunctionMode(false, true, false, false)) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return;
  }
  if (engine_ == nullptr || engine_->GraphCount() == 0) return;
  // The step dialog first; Modify starts on its OK.
  state_ = kStateModify;
  if (RunModifyStepDialog() != kButtonOk || engine_ == nullptr) {
    CancelFunctionMode(true, true, false, false);
    return;
  }
  // The keys of Modify come to the window, as before the dialog.
  if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(this);
  drawing_ = 1;
  const uint32_t code = StartModify(*engine_);
  drawing_ = 0;
  if (code == 0) {
    state_ = kStateModify;
    ShowWideValueText(shell::MessageTextOr(kMsgModify, "Modify"));
    Invalidate();
    Draw();
    return;
  }
  if (code == 3) {
    lastDrawCommand_ = 0;
    Refresh();
  }
  CancelFunctionMode(true, true, false, false);
}

void GraphWindow::RunDynamicGraphDialog() {
  CancelFunctionMode(false, true, false, false);
  CloseSliderWindow(true);
  if (::RunDynamicGraphDialog() != kDialogAccepted || engine_ == nullptr) return;
  drawing_ = 1;
  const uint32_t code = StartDynamicGraph(*engine_, windowKind_, false);
  drawing_ = 0;
  if (code == 0) {
    state_ = kStateDynamic;
    lastDrawCommand_ = windowKind_ == kConicsGraphVariant ? lastDrawCommand_ : kCmdDrawSheet;
  } else {
    CancelFunctionMode(false, true, false, false);
  }
  UpdateMenus();
}

bool GraphWindow::HandleDynamicModifyKey(const PegMessage& message) {
  if (message.type != kMsgKey || engine_ == nullptr) return false;
  if (state_ != kStateDynamic && state_ != kStateModify) return false;
  const uint16_t key = static_cast<uint16_t>(message.iData);
  // Only the keys of the two functions; the others go on as in any state
  // (typing reaches the text line).
  const bool own = key == kKeyEsc || (key >= 606 && key <= 609) || (state_ == kStateModify && key == kKeyEnter);
  if (!own) return false;
  // Drawing (state 37) while the engine takes the key.
  const int32_t state = state_;
  state_ = 37;
  drawing_ = 1;
  const uint32_t code =
      state == kStateDynamic ? DynamicGraphKey(*engine_, key, windowKind_) : HandleModifyKey(*engine_, key);
  drawing_ = 0;
  state_ = state;
  if (code == 2) CancelFunctionMode(true, true, false, false);
  if (code == 3) {
    lastDrawCommand_ = 0;
    Refresh();
    CancelFunctionMode(true, true, false, false);
  }
  // The graphs were added again while drawing: the menus follow them now.
  UpdateMenus();
  Invalidate();
  Draw();
  return true;
}

void GraphWindow::RunSliderAutoPlay() {
  if (engine_ == nullptr) return;
  const int32_t saved = state_;
  drawing_ = 1;
  uint32_t code = StartDynamicGraph(*engine_, windowKind_, true);
  if (code == 0) {
    state_ = kStateDynamic;
    code = DynamicGraphKey(*engine_, 609, windowKind_);
  }
  drawing_ = 0;
  // Back to the sliders: the animation's point and value fields go.
  engine_->SetPoint(nullptr);
  RemoveValueFields();
  state_ = saved;
  if (code != 0) CancelFunctionMode(true, true, false, false);
  Invalidate();
  Draw();
  if (sliderWindow_ != nullptr && sliderWindow_->IsShown()) sliderWindow_->Draw();
}

uint32_t RunBuiltinGraphCommand(GraphWindow& window, uint16_t command) {
  if (command < kFirstBuiltin || command > kLastBuiltin) return 1;
  std::string text;
  if (RunBuiltinDialog(command - kFirstBuiltin, &text) != kBuiltinAccepted) return 1;
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr || text.size() <= 2) return 1;
  // The function without its leading "y=".
  const uint32_t code = engine->DrawExpression(text.substr(2), kGraphFunctionOfX, engine->CurveColour());
  if (code != 0) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return code;
  }
  engine->StepCurveColour();
  return 0;
}

// The x-y graph window's own window events, framework messages and keys:
// closing (playback or plot editing ended first), hiding, the focus, the
// parent's resize, the view reset, the fade slider's closing, the pointer
// entering and leaving, the kit's delete message, and the keys of manual
// playback, EXE with a trace graph, ESC and delete. G-Solve's and the
// variable sliders' keys are the analysis's (picture_plot_graph_analysis).
#include <cstdint>

#include "apps/pictureplot/modes/picture_plot_modes.h"
#include "apps/pictureplot/picture_plot_module_window.h"
#include "apps/pictureplot/window/picture_plot_geom_window.h"
#include "apps/pictureplot/window/picture_plot_graph_analysis.h"
#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/draw_bracket.h"
#include "framework/controls/qv_drop_down_button.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_geometry.h"
#include "framework/canvas/tz_window.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_rect.h"
#include "plot/graphwindow/view_window_record.h"
#include "plot/sliders/float_slider_window.h"
#include "system/busy_state.h"
#include "system/messages.h"

namespace {

enum : uint16_t {
  kEvMsgFrameClose = 3881,
  kEvMsgFrameRequest = 3841,
  kEvMsgKeepView = 3849,
  kEvMsgCloseFadeSlider = 2903,
  // The kit's delete message.
  kEvMsgKitDelete = 47,
  // Treated as the system menu's commands.
  kEvMsgSystemMenuLike = 66,
  kEvFrameRequestDefaultSetup = 1907,
  kEvCmdDispStat = 2302,
};

enum : uint16_t {
  kEvKeyDelete = 8,
  kEvKeyExe = 13,
  kEvKeyEscape = 27,
  kEvKeyUp = 606,
  kEvKeyDown = 607,
  kEvKeyLeft = 608,
  kEvKeyRight = 609,
};

constexpr uint32_t kEvAxesOn = 2;
constexpr int32_t kEvBreakError = 1;
// The drawing area's mode events of the pointer entering and leaving.
constexpr int32_t kEvModePointerEnter = 4;
constexpr int32_t kEvModePointerLeave = 5;

void PostFrameLoadTo(PegThing* window) {
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(PegMessage(kMsgPicturePlotFirstFrame, window));
}

}  // namespace

bool PicturePlotGraphModuleWindow::HandleWindowEvent(const PegMessage& message, int32_t* result) {
  *result = 0;
  // The toolbar's drop-downs follow the command given, by whichever way.
  if (message.type >= kMsgFirstSignal + 8 && fadeSlider_ == nullptr && IsVisible()) {
    const uint16_t command = PegSignalSource(message.type);
    if (command != 0) {
      if (viewButton_ != nullptr && viewButton_->IndexOfId(command) >= 0) viewButton_->SelectItemById(command, true);
      if (regressionButton_ != nullptr && regressionButton_->IndexOfId(command) >= 0)
        regressionButton_->SelectItemById(command, false);
    }
  }
  switch (message.type) {
    case kMsgResize:
      if (temporaryGraph_ != 0) {
        Resize(message.Rect());
        RedrawGraph();
      }
      return false;
    case kMsgClose:
    case kMsgCloseRequest:
    case kEvMsgFrameClose:
      PrepareClose();
      return false;
    case kMsgHide:
      if (settings_) SaveViewToChartSettings(settings_.Get());
      ClearSelection();
      RemoveCursor();
      // The select mode; the toolbar's buttons may already be gone with
      // the window's slot, and are set again when it is built.
      if (geom_ != nullptr && OwnerWorkState() != 2) geom_->SetMode(new PicturePlotGraphSelectMode(geom_, this));
      toolState_ = 0;
      return false;
    case kMsgGainFocus:
    case kMsgMayGainFocus:
      if (closing_ != 0) return false;
      SetMenuItemChecked(kEvCmdDispStat, dispStat_ != 0);
      if (fadeSlider_ == nullptr) ResetToSelectMode(true);
      if (geom_ != nullptr) {
        DrawBracket bracket(this);
        shell::BusyBegin();
        geom_->SetWorldRect(OBCDRect(viewWindow_.xmin, viewWindow_.ymin, viewWindow_.xmax, viewWindow_.ymax));
      }
      if (Frame() != nullptr && MenuBar() != nullptr) UpdateMenuStates();
      return false;
    case kMsgLoseFocus:
      if (settings_) SaveViewToChartSettings(settings_.Get());
      ClearSelection();
      if (IsVisible() && parent != nullptr) Draw();
      if (fadeSlider_ == nullptr && geom_ != nullptr) geom_->SetMode(new PicturePlotGraphWaitForDropMode(geom_, this));
      return false;
    case kMsgParentResized:
      CloseFadeSlider(true);
      RemoveCursor();
      return false;
    case kEvMsgSystemMenuLike:
      RemoveCursor();
      if (fadeSlider_ == nullptr) {
        ResetToSelectMode(true);
        SetToolState(0);
      }
      return false;
    case kEvMsgCloseFadeSlider:
      CloseFadeSlider(false);
      return true;
    case kMsgPointerEnter:
    case kMsgPointerLeave:
      if (geom_ != nullptr) {
        // Relative to the drawing area, as the modes take their points.
        PegPoint at;
        geom_->ClientPointFromMessage(at, message);
        TZEvent event;
        event.kind = message.type == kMsgPointerEnter ? kEvModePointerEnter : kEvModePointerLeave;
        event.point = QVPoint(at.x, at.y);
        if (message.type == kMsgPointerEnter) geom_->DispatchModeEvent4(&event);
        else geom_->DispatchModeEvent5(&event);
      }
      return true;
    case kEvMsgKitDelete:
      // A running slider animation has already stopped, silently.
      if (fadeSlider_ == nullptr) {
        if (OwnerWorkState() == 1) LeaveWorkState();
        RemoveCursor();
        DeleteSelection();
      }
      return true;
    case kEvMsgFrameRequest:
      if (message.iData == kEvFrameRequestDefaultSetup) ResetView();
      return true;
    case kEvMsgKeepView:
      SyncViewWindow();
      return true;
    case kMsgKey:
      return HandleKey(message, result);
    default:
      return false;
  }
}

bool PicturePlotGraphModuleWindow::HandleKey(const PegMessage& message, int32_t* result) {
  const int32_t state = OwnerWorkState();
  const bool manualPlayback = state == 1 && manualPlay_ != 0;
  // Keys the window has no use for give 1 while a trace graph is shown.
  const int32_t traceAnswer = temporaryGraph_ != 0 ? 1 : 0;
  switch (message.iData) {
    case kEvKeyExe:
    case kEvKeyUp:
    case kEvKeyDown:
      *result = traceAnswer;
      return true;
    case kEvKeyLeft:
      if (!manualPlayback) {
        *result = traceAnswer;
        return true;
      }
      if (--frameCounter_ >= 0) PostFrameLoadTo(this);
      else frameCounter_ = 0;
      *result = 1;
      return true;
    case kEvKeyRight:
      if (!manualPlayback) {
        *result = traceAnswer;
        return true;
      }
      if (owner_ != nullptr && frameCounter_ + 1 < owner_->FrameCount()) {
        ++frameCounter_;
        PostFrameLoadTo(this);
      }
      *result = 1;
      return true;
    case kEvKeyEscape:
      // The analysis has stopped a slider animation with "Break" and
      // removed a G-Solve cursor.
      if (fadeSlider_ == nullptr && (state == 1 || state == 3)) {
        // Automatic playback waits between its frames without polling: ESC
        // is its Break, which ends it as a Break while a frame loads does.
        if (state == 1 && manualPlay_ == 0) {
          shell::ShowErrorBox(kEvBreakError, 0);
          loopCounter_ = 0;
        }
        LeaveWorkState();
      }
      *result = 0;
      return true;
    case kEvKeyDelete:
      // A G-Solve result's cursor has gone with the analysis.
      DeleteSelection();
      *result = 0;
      return true;
    default:
      return false;
  }
}

void PicturePlotGraphModuleWindow::PrepareClose() {
  if (closing_ != 0) return;
  if (settings_) SaveViewToChartSettings(settings_.Get());
  if (owner_ != nullptr) {
    if (owner_->Animated() != 0) plotIndex_ = static_cast<int32_t>(owner_->PlottedRows());
    owner_->SetPlottedRows(static_cast<uint32_t>(plotIndex_));
    if (owner_->GraphWorkState() == 1 || owner_->GraphWorkState() == 3) {
      DrawBracket bracket(this);
      // Back to plotting over every row, the curves dropped.
      LeaveWorkState();
      objects_.Clear();
      frameCounter_ = 0;
    }
  }
  SetBackgroundBitmap(nullptr);
  if (analysis_ != nullptr) {
    PPSliderAnimation& animation = analysis_->Animation();
    auto* sliders = dynamic_cast<FloatSliderWindow*>(animation.SliderWindow());
    if (animation.SliderWindow() != nullptr && (sliders == nullptr || !sliders->KeepOpen())) {
      animation.StopSliderPlaying();
      animation.DeleteSliderWindow();
    }
  }
  SyncViewWindow();
  closing_ = 1;
}

void PicturePlotGraphModuleWindow::ResetView() {
  if (geom_ == nullptr) return;
  geom_->axesSetting = kEvAxesOn;
  geom_->ApplyAxesSetting();
  LoadViewWindowPreset(viewWindow_, kPresetInitial);
  LoadTThetaPreset(viewWindow_);
  tall_ = IsTallPicturePlotWindow(outer.Height()) ? 1 : 0;
  CentreYRange(viewWindow_, tall_ == 0, false);
  geom_->SetWorldRect(OBCDRect(viewWindow_.xmin, viewWindow_.ymin, viewWindow_.xmax, viewWindow_.ymax));
  SyncViewWindow();
}

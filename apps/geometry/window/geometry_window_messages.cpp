// The Geometry window's messages beside its tool and view commands: the
// input focus gained and lost, the pointer entering and leaving, timer
// ticks, keys, the save, close and delete requests, the slider bar's
// notifications, a finished drop, and the frame's setup commands.
#include <cstdint>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_modes.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_geometry.h"
#include "framework/canvas/tz_window.h"
#include "framework/canvas/tz_window_modes.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "system/busy_state.h"
#include "system/messages.h"
#include "system/system_settings.h"
#include "system/window_kinds.h"

namespace geomapp {
namespace {

constexpr uint16_t kMsgDeleteRequest = 47;
constexpr uint16_t kMsgSliderClosing = 70;
constexpr uint16_t kMsgSliderCommand = 72;
constexpr uint16_t kMsgSliderValueChanged = 76;
constexpr uint16_t kMsgSliderRunStart = 77;
constexpr uint16_t kMsgDropFinished = 0xF2D;
constexpr uint16_t kDeleteCommand = 1029;
constexpr uint16_t kDefaultSetupCommand = 1907;
constexpr uint16_t kBasicFormatCommand = 1911;
constexpr uint16_t kGeometryFormatCommand = 1953;
// The drawing window's mode events of the pointer entering and leaving.
constexpr int32_t kModeEventEnter = 4;
constexpr int32_t kModeEventLeave = 5;
// The "Break" error box.
constexpr int32_t kBreakError = 1;

}  // namespace

bool GeometryModuleWindow::HandleTableMessage(const PegMessage& message, int32_t* result) {
  GeometryDocument& d = *Drawing();
  switch (message.type) {
    case kMsgGainFocus: {
      if (styleDialogOpen != 0) {
        RestoreToolMode();
        *result = QVModuleWindow::HandleMessage(message);
        return true;
      }
      // The setup holds the drawing's format from the first focus on.
      if (formatStored == 0) {
        formatStored = 1;
        d.StoreFormatToSetup();
      }
      bool refreshed = false;
      if (dialogOpen == 0 && skipFocusRefresh == 0) {
        int32_t sliderKind = 0;
        SliderKindOfSelection(&sliderKind);
        if (shell::TestAndClearChangeFlag(kGeometryWindowKind)) {
          // Main memory changed meanwhile: what depends on it is computed
          // anew. A selection a slider drives stays (the bar's own record
          // writes change the memory), so its bar is not closed under it.
          if (sliderKind == 0) d.SelectAll(false);
          d.engine.dirty = 1;
          d.engine.Solve();
          RefreshView();
          d.NotifyChangedFrom(this);
          refreshed = true;
        }
        // The drawing tool in force stays (a menu opened and closed keeps
        // it); the selection is made anew from the marks.
        d.RebuildSelection();
        // The selection made anew keeps the kind its slider drives, so that
        // the bar's next step applies too.
        if (sliderKind != 0) measurement.SetMeasurementKindCode(SliderKindToCode(sliderKind));
      }
      skipFocusRefresh = 0;
      *result = QVModuleWindow::HandleMessage(message);
      if (refreshed) {
        // The rebuilt selection takes its kind and value from the toolbar.
        measurement.UpdateMeasurementKindButton();
        measurement.ShowSelectionValue(false);
        viewCommands.SyncGridMenu(false);
      }
      return true;
    }
    case kMsgLoseFocus:
      if (dialogOpen == 0) EndGesture();
      skipFocusRefresh = 0;
      viewCommands.KeepViewRect();
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    case kMsgPointerEnter:
    case kMsgPointerLeave: {
      // The position relative to the drawing window's client area.
      TZEvent event;
      event.kind = message.type == kMsgPointerEnter ? kModeEventEnter : kModeEventLeave;
      const uint32_t packed = message.Point();
      const PegRect& c = DrawingWindow()->client;
      event.point = QVPoint(QVClamp16(static_cast<int16_t>(packed & 0xFFFF) - c.left),
                            QVClamp16(static_cast<int16_t>(packed >> 16) - c.top));
      if (message.type == kMsgPointerEnter) DrawingWindow()->DispatchModeEvent4(&event);
      else DrawingWindow()->DispatchModeEvent5(&event);
      *result = 0;
      return true;
    }
    case kMsgTimer:
      if (sliderTimerMode == 0) {
        AnimationTick();
      } else {
        SliderTick();
        if (sliderTimerMode == 0) EndSliderRun();
      }
      *result = 0;
      return true;
    case kMsgKey:
      if (message.iData == kKeyBackspace) {
        PostClickToSelf(kDeleteCommand);
        *result = 0;
        return true;
      }
      if (message.iData == kKeyEsc) {
        if (sliderTimerMode != 0) {
          EndSliderRun();
          sliderTimerMode = 0;
          shell::ShowErrorBox(kBreakError, 0);
        } else {
          StopAnimation();
        }
        *result = 0;
        return true;
      }
      return false;
    case kMsgCloseRequest:
    case kMsgPause: {
      shell::BusyBegin();
      if (message.type == kMsgCloseRequest) {
        QVMainFrame* frame = GetMainFrame();
        if (frame != nullptr && frame->UndoRecord() == static_cast<QVUndoThing*>(this)) frame->SetUndoRecord(nullptr);
      }
      const int32_t code = SaveModuleState();
      shell::SetExitSaveError(static_cast<uint32_t>(code));
      if (message.type == kMsgCloseRequest) {
        // Saved at a close: not again while the window is taken down.
        if (code == 0) stateSaveBlocked = 1;
        LoadSliderSettings(message.Word(1) != 0);
        EndSliderRun();
        sliderTimerMode = 0;
        // The bar goes with the window: it would tell a window that is gone.
        DeleteSliderBar();
      }
      *result = QVModuleWindow::HandleMessage(message);
      return true;
    }
    case kMsgDeleteRequest:
      if (sliderTimerMode != 0) {
        EndSliderRun();
        sliderTimerMode = 0;
        shell::ShowErrorBox(kBreakError, 0);
      } else {
        TZEvent event;
        event.kind = kTZKey;
        event.data = kKeyBackspace;
        TZWModeRef hold(DrawingWindow()->currentMode);
        if (hold.Get() == nullptr || hold->OnKey(&event) == 0) PostClickToSelf(kDeleteCommand);
      }
      *result = 0;
      return true;
    case kMsgSliderClosing:
      FocusModuleWindow();
      CloseSlider();
      *result = 0;
      return true;
    case kMsgSliderCommand:
      CloseSlider();
      *result = 0;
      return true;
    case kMsgSliderValueChanged:
      if (sliderBar != nullptr) SliderStep(false);
      *result = 0;
      return true;
    case kMsgSliderRunStart:
      if (sliderBar != nullptr) StartSliderTimer();
      *result = 0;
      return true;
    case kMsgDropFinished:
      MakeCurrent();
      *result = 0;
      return true;
    case kMsgCommand:
      if (message.iData == kDefaultSetupCommand || message.iData == kBasicFormatCommand ||
          message.iData == kGeometryFormatCommand) {
        RunSetupCommand(message.iData);
        *result = 0;
        return true;
      }
      return false;
    default:
      return false;
  }
}

void GeometryModuleWindow::RunSetupCommand(uint32_t id) {
  GeometryDocument& d = *Drawing();
  if (id == kDefaultSetupCommand) {
    d.ResetToDefaults();
    viewCommands.ApplyDocumentViewSettings();
    RefreshView();
    return;
  }
  shell::BusyBegin();
  if (id == kGeometryFormatCommand) {
    d.LoadFormatFromSetup();
    DrawingWindow()->axesSetting = d.axesMode;
    DrawingWindow()->ApplyAxesSetting();
    viewCommands.SyncGridMenu(false);
  }
  // The numbers shown follow the new format: the drawing is computed anew.
  DeselectAll();
  d.engine.dirty = 1;
  d.engine.Solve();
  RefreshView();
  d.NotifyChangedFrom(this);
}

}  // namespace geomapp

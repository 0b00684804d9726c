// The graph window's keys and zoom commands: in state 0 "+", "-" and "="
// post Zoom In, Zoom Out and Zoom Auto, "x" steps the axes display and the
// cursor keys scroll the view by 12 pixels; Zoom In and Out scale the View
// Window by the zoom factors, the other Zoom menu commands go to the engine.
#include <utility>

#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/view_window_record.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

constexpr uint16_t kKeyPlus = 43, kKeyMinus = 45, kKeyEquals = 61, kKeyX = 120, kKeyXAlternative = 0xEDB8;
constexpr uint16_t kKeyUp = 606, kKeyDown = 607, kKeyLeft = 608, kKeyRight = 609;
constexpr uint16_t kCmdZoomIn = 3037, kCmdZoomOut = 3038, kCmdZoomAuto = 3039;
constexpr int32_t kScrollPixels = 12;
constexpr const char* kXFactorToken = "\xE4\x24";
constexpr const char* kYFactorToken = "\xE4\x25";

// The zoom factors of the system variables (2 for one that cannot be read).
void ReadZoomFactors(OBCD* x, OBCD* y) {
  for (auto [token, out] : {std::pair{kXFactorToken, x}, std::pair{kYFactorToken, y}})
    if (shell::ReadSystemValue(token, out->b) != 0 || BcdClassify(out) != kBcdClassFinite) *out = ObcdFromInt(2);
}

// Zoom In hands the engine 1/f for a positive factor and -f for a negative
// one; Zoom Out f and 1/(-f).
OBCD HandedFactor(const OBCD& f, bool zoomIn) {
  const OBCD one = ObcdFromInt(1);
  if (ObcdGreater(f, 0)) return zoomIn ? ObcdDivide(one, f) : f;
  return zoomIn ? ObcdNegate(f) : ObcdDivide(one, ObcdNegate(f));
}

}  // namespace

bool GraphWindow::IsZoomCommand(uint16_t command) { return command >= kCmdZoomIn && command <= kPresetStandard; }

void GraphWindow::FinishViewChange(uint32_t code) {
  if (code == 0) return;
  // The view was refused or the drawing failed: the error shown, the last
  // draw command forgotten, the window drawn again.
  shell::ShowErrorBox(static_cast<int32_t>(code), 0);
  lastDrawCommand_ = 0;
  Refresh();
}

void GraphWindow::RunZoomCommand(uint16_t command) {
  if (engine_ == nullptr) return;
  const bool leave = command == kCmdZoomIn ? leaveOnZoomIn_ != 0 : command == kCmdZoomOut ? leaveOnZoomOut_ != 0 : true;
  if (leave) {
    if (const uint32_t code = CancelFunctionMode(false, true, false, false)) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      return;
    }
  }
  drawing_ = 1;
  uint32_t code = 0;
  if (command == kCmdZoomIn || command == kCmdZoomOut) {
    OBCD x{}, y{};
    ReadZoomFactors(&x, &y);
    const bool in = command == kCmdZoomIn;
    code = engine_->ZoomByFactors(HandedFactor(x, in), HandedFactor(y, in));
  } else {
    code = engine_->ApplyZoomCommand(command);
  }
  drawing_ = 0;
  FinishViewChange(code);
}

int32_t GraphWindow::HandleGraphKey(const PegMessage& message) {
  const uint16_t key = static_cast<uint16_t>(message.iData);
  if (state_ != 0) return 0;
  const bool handled = key == kKeyPlus || key == kKeyMinus || key == kKeyEquals || key == kKeyX ||
                       key == kKeyXAlternative || (key >= kKeyUp && key <= kKeyRight);
  if (!handled) return 0;
  if (key == kKeyPlus || key == kKeyMinus || key == kKeyEquals) {
    const uint16_t id = key == kKeyPlus ? kCmdZoomIn : key == kKeyMinus ? kCmdZoomOut : kCmdZoomAuto;
    PegMessage command(PegSignalType(id, kSignalClicked), this, this);
    command.iData = id;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(command);
    return 1;
  }
  if (key == kKeyX || key == kKeyXAlternative) {
    // Axes: On -> Off, Number -> On, otherwise Number; the grid goes off
    // with Number when it was on, else the grid lines come with it.
    const uint8_t grid = shell::GetSetupFlag(15), axes = shell::GetSetupFlag(16);
    if (axes == 1) {
      shell::SetSetupFlag(16, 0);
    } else if (axes == 2) {
      shell::SetSetupFlag(16, 1);
    } else {
      shell::SetSetupFlag(16, 2);
      shell::SetSetupFlag(15, grid == 1 || grid == 2 ? 0 : 2);
    }
    if (engine_ != nullptr) {
      engine_->ClearResultMarks();
      drawing_ = 1;
      const uint32_t code = engine_->RedrawGraphWindow();
      drawing_ = 0;
      FinishViewChange(code);
    }
    return 1;
  }
  if (key >= kKeyUp && key <= kKeyRight && engine_ != nullptr) {
    if (const uint32_t code = CancelFunctionMode(false, true, false, false)) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      return 1;
    }
    ViewWindowRecord saved{};
    LoadViewWindowVariables(saved);
    state_ = 37;
    drawing_ = 1;
    const int32_t dx = key == kKeyLeft ? -kScrollPixels : key == kKeyRight ? kScrollPixels : 0;
    const int32_t dy = key == kKeyUp ? kScrollPixels : key == kKeyDown ? -kScrollPixels : 0;
    const uint32_t code = engine_->PanByPixels(dx, dy, true);
    drawing_ = 0;
    state_ = 0;
    if (code != 0) {
      StoreViewWindowVariables(saved);
      FinishViewChange(code);
    }
    state_ = IsDrawOnlyView() ? 0 : 1;
  }
  return 1;
}

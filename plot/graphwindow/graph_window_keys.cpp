// The graph window's keys and zoom commands: in state 0 "+", "-" and "="
// post Zoom In, Zoom Out and Zoom Auto and "x" steps the axes display;
// every other key goes to the running interactive function, whose state
// decides: the slider window, the cursor modes, the conic analysis, Modify
// and Dynamic Graph, the sketches, ESC leaving, and in state 0 the cursor
// keys scrolling the view by 12 pixels. Zoom In and Out scale the View
// Window by the zoom factors, the other Zoom menu commands go to the engine.
#include <utility>

#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/sketch/graph_sketch_input.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "plot/graphwindow/view_window_record.h"
#include "system/messages.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"

namespace {

constexpr uint16_t kKeyPlus = 43, kKeyMinus = 45, kKeyEquals = 61, kKeyX = 120, kKeyXAlternative = 0xEDB8;
constexpr uint16_t kKeyUp = 606, kKeyDown = 607, kKeyLeft = 608, kKeyRight = 609;
constexpr uint16_t kCmdZoomIn = 3037, kCmdZoomOut = 3038, kCmdZoomAuto = 3039;
constexpr int32_t kScrollPixels = 12;
constexpr int32_t kStateConicsAnalysis = 8;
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
  if (key == kKeyPlus || key == kKeyMinus || key == kKeyEquals) {
    const uint16_t id = key == kKeyPlus ? kCmdZoomIn : key == kKeyMinus ? kCmdZoomOut : kCmdZoomAuto;
    PegMessage command(PegSignalType(id, kSignalClicked), this, this);
    command.iData = id;
    if (PegMessageQueue* queue = PegGetMessageQueue()) queue->Push(command);
    return 1;
  }
  if (key != kKeyX && key != kKeyXAlternative) return 0;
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

bool GraphWindow::HandleFunctionKey(const PegMessage& message) {
  const bool isKey = message.type == kMsgKey;
  const uint16_t key = isKey ? static_cast<uint16_t>(message.iData) : 0;
  // While the slider window is shown (state 38) it has the keys first.
  if (isKey && HandleSliderKey(message)) return true;
  if (HandleCursorModeKey(*this, message)) return true;
  if (!isKey) return false;
  if (state_ == kStateConicsAnalysis) {
    // The conic analysis (the conics graph window takes its keys itself).
    if (ConicsAnalysis(*this, 0, key, GetGraphCursorColor()) == 2) CancelFunctionMode(false, true, false, false);
    Invalidate();
    Draw();
    return true;
  }
  if (HandleDynamicModifyKey(message)) return true;
  if (HandleSketchKey(*this, message)) return true;
  if (key == kKeyEsc) {
    // ESC leaves the function.
    if (textLine_ != nullptr) textLine_->SetText("");
    if (const uint32_t code = CancelFunctionMode(true, true, false, false)) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return true;
  }
  if (state_ == 0 && key >= kKeyUp && key <= kKeyRight) {
    ScrollByKey(key);
    return true;
  }
  return false;
}

void GraphWindow::ScrollByKey(uint16_t key) {
  if (engine_ == nullptr) return;
  if (const uint32_t code = CancelFunctionMode(false, true, false, false)) {
    shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    return;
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

void GraphWindow::FinishCursorModeKey(int32_t state, uint32_t result) {
  if (engine_ == nullptr) return;
  if (state == kStateCursor && result == 5) {
    // The function is done: its point goes, what it drew and showed stays
    // on the graph.
    state_ = 0;
    if (const GraphPointState* point = engine_->Point()) {
      const uint32_t command = point->command;
      engine_->SetLastAnalysisCommand(command == kCmdBetweenRoots || command == kCmdBetweenIntersections ? command : 0);
      engine_->SetPoint(nullptr);
      engine_->SetBoundMarking(false, ObcdZero());
    }
    state_ = IsDrawOnlyView() ? 0 : 1;
  } else if (state == kStateSolveResult && result == 2) {
    // A finished integral between roots or intersections keeps its overlays.
    CancelFunctionMode(false, engine_->OverlayRemoval() != 0, false, false);
    engine_->SetOverlayRemoval(1);
  } else if (result == 3) {
    lastDrawCommand_ = 0;
    Refresh();
    CancelFunctionMode(true, false, false, false);
  } else if (result != 0) {
    CancelFunctionMode(true, false, false, false);
  }
  // The bound lines follow the cursor while an integral's bounds are chosen.
  const GraphPointState* point = engine_->Point();
  if (state_ == kStateCursor && point != nullptr &&
      (point->command == kCmdIntegralLower || point->command == kCmdIntegralUpper ||
       point->command == kCmdSolidLower || point->command == kCmdSolidUpper))
    engine_->DrawBoundLines(point->x);
  Invalidate();
  Draw();
}

// The starts of the graph window's cursor modes, G-Solve commands and
// derived sketches, and the keys of the window's states 5 (a cursor mode),
// 6 (the choice of the graph) and 7 (the G-Solve results) handed to their
// handlers, whose answers the window carries out.
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/cursor/graph_interactive_starts.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/graph_window.h"

namespace {

// The G-Solve commands that choose their graph and step through results.
bool IsSolveCommand(uint32_t c) {
  return (c >= 3060 && c <= 3064) || c == 3066 || c == 3067 || c == 3069 || c == 3072 || c == 3074 || c == 3205 ||
         c == 3206 || c == 3213 || c == 3216;
}

bool IsCursorCommand(uint32_t c) { return c >= kCmdTrace && c <= 3011; }

// A completed choice of the graph: the inverse drawn, else the G-Solve
// command's first result (or its traced bounds): 0 with the window in the
// next state, 2 to leave.
uint32_t FinishChoice(GraphPlotEngine& engine) {
  GraphPointState& p = *engine.Point();
  if (p.command != kCmdInverse) return RunGraphSolve(engine, 0);
  if (DrawInverseGraph(engine) != 0 || p.stepToggle == 0) return 2;
  engine.Window()->SetStateCode(kStateCursor);  // StepDisp: the next EXE shows the equation
  return 0;
}

}  // namespace

uint32_t StartInteractiveFunction(GraphPlotEngine& engine, uint16_t command) {
  GraphWindow* window = engine.Window();
  if (window == nullptr) return 2;
  if (IsCursorCommand(command) || command == kCmdTangent || command == kCmdNormal) {
    const uint32_t result = IsCursorCommand(command) ? StartGraphCursor(engine, command, -1, true, true)
                                                     : StartSketchCursor(engine, command, true, true);
    if (result != 0) return 2;
    window->SetStateCode(kStateCursor);
    return 0;
  }
  if (command == kCmdInverse) {
    const uint32_t result = StartSketchCursor(engine, command, true, true);
    if (result == 0) return 0;
    if (result != 5 || engine.Point() == nullptr || engine.Point()->stepToggle == 0) return 2;
    window->SetStateCode(kStateCursor);
    return 0;
  }
  if (IsSolveCommand(command)) return RunGraphSolve(engine, command);
  // No interactive function of its own: the window leaves at once.
  return 2;
}

bool HandleCursorModeKey(GraphWindow& window, const PegMessage& message) {
  const int32_t state = window.StateCode();
  GraphPlotEngine* engine = window.Engine();
  if (engine == nullptr || engine->Point() == nullptr) return false;
  if (message.type == kMsgTableLink) {
    // The trace started from a table link follows the table's cursor; the
    // message means nothing otherwise.
    if (state != kStateCursor || !IsTableLinkCommand(engine->Point()->command)) return true;
    const uint32_t linked = TraceKey(*engine, message, true);
    if (linked != 0) window.CancelFunctionMode(true, false, false, false);
    return true;
  }
  if (message.type != kMsgKey) return false;
  if (state != kStateCursor && state != kStateSelecting && state != kStateSolveResult) return false;
  const uint16_t key = static_cast<uint16_t>(message.iData);
  uint32_t result = 0;
  if (state == kStateSelecting) {
    result = HandleGraphSelectKey(*engine, key);
    if (result == 2) window.SetAnalysisAbandoned();
    if (result == 5) result = FinishChoice(*engine);
  } else if (state == kStateSolveResult) {
    result = HandleSolveResultKey(*engine, key);
  } else if (engine->Point()->command == kCmdInverse) {
    // StepDisp's second EXE shows the inverse's equation; Esc ends.
    if (key == kModeKeyExe) DrawInverseGraph(*engine);
    result = key == kModeKeyExe || key == kModeKeyEsc ? 2 : 0;
  } else {
    result = TraceKey(*engine, message, true);
  }
  window.FinishCursorModeKey(state, result);
  return true;
}

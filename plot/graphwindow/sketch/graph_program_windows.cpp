/*
 * Finds a graph window by its kind and hands the Program's window commands to the window, its
 * engine or its bitmap. The lookup in FrameGraphWindow makes no window: without a match, the
 * commands that report a code answer 1. Storing and recalling a View Window need no window at all;
 * they move the settings between the variables, the flags and the memory.
 */
#include "plot/graphwindow/sketch/graph_program_windows.h"

#include "framework/qv_main_frame.h"
#include "guikit/core/peg_message.h"
#include "plot/graphwindow/datagraph/graph_sequence_graphs.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/cursor/graph_table_link.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/sketch/graph_program_drawing.h"
#include "plot/graphwindow/view_window_record.h"

namespace {

constexpr uint32_t kNoWindow = 1;

// The frame's active window, then its other one, that is a graph window
// of the kind (0: any).
GraphWindow* FrameGraphWindow(uint32_t kind) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr) return nullptr;
  QVModuleWindow* active = frame->ActiveWindow();
  // The active window is tried first, so it wins when both match. The type code is checked before
  // the cast, because either window may be null or of another module.
  for (QVModuleWindow* window : {active, frame->GetOtherWindow(active)}) {
    if (window == nullptr || window->type_code != kGraphWindowKind) continue;
    auto* graph = static_cast<GraphWindow*>(window);
    if (kind == 0 || graph->WindowKind() == kind) return graph;
  }
  return nullptr;
}

}  // namespace

GraphWindow* FindShownGraphWindow(uint32_t kind) { return FrameGraphWindow(kind); }

GraphWindow* ShownGraphWindow() { return FrameGraphWindow(0); }

uint32_t SendGraphWindowCommand(uint32_t kind, uint16_t command) {
  GraphWindow* window = FrameGraphWindow(kind);
  if (window == nullptr) return kNoWindow;
  PegMessage message(PegSignalType(command, kSignalClicked), window, nullptr);
  message.iData = command;
  // Callers see just the low 16 bits of the answer, and a window that answers 1 looks the same as
  // a missing one.
  return static_cast<uint16_t>(window->HandleMessage(message));
}

void RedrawGraphWindowOfKind(uint32_t kind) {
  if (GraphWindow* window = FrameGraphWindow(kind)) window->RunDrawCommand(kCmdReDraw);
}

uint32_t ZoomGraphWindowOfKind(uint32_t kind, uint16_t command) {
  GraphWindow* window = FrameGraphWindow(kind);
  if (window == nullptr || window->Engine() == nullptr) return kNoWindow;
  return window->Engine()->ApplyZoomCommand(command);
}

uint16_t GraphWindowDrawCommand(uint32_t kind) {
  GraphWindow* window = FrameGraphWindow(kind);
  return window != nullptr ? window->LastDrawCommand() : 0;
}

void SetGraphWindowDrawCommand(uint32_t kind, uint16_t command) {
  if (GraphWindow* window = FrameGraphWindow(kind)) window->SetLastDrawCommand(command);
}

uint32_t PrepareGraphWindowOfKind(uint32_t kind, bool withSetup) {
  GraphWindow* window = FrameGraphWindow(kind);
  if (window == nullptr) return kNoWindow;
  // The function mode is left before the settings check, which may run Cls on the window.
  window->CancelFunctionMode(false, true, false, false);
  if (GraphBitmapWindow* bitmap = window->BitmapWindow()) bitmap->UpdateScrollArrows();
  return withSetup ? RedrawIfSettingsChanged(*window) : 0;
}

uint32_t DrawTableGraphOfKind(uint32_t kind, uint8_t connect) {
  GraphWindow* window = FrameGraphWindow(kind);
  if (window == nullptr || window->Engine() == nullptr) return kNoWindow;
  return DrawTableGraphs(*window->Engine(), connect, 0);
}

uint32_t DrawRecursionGraphOfKind(uint32_t kind, uint8_t displayKind, uint8_t entry, uint8_t connect) {
  GraphWindow* window = FrameGraphWindow(kind);
  if (window == nullptr || window->Engine() == nullptr) return kNoWindow;
  // The state code is set before the drawing, whatever code the drawing then returns.
  window->SetStateCode(1);
  return DrawSequenceGraphs(*window->Engine(), displayKind, entry, connect != 0, false);
}

void RemoveGraphWindowFigures(uint32_t kind) {
  GraphWindow* window = FrameGraphWindow(kind);
  if (window == nullptr) return;
  // Dropping the records alone would leave pixels behind: layer 0 holds the sketches and layer 7
  // the shade, so both are cleared too, even when there is no engine.
  if (window->Engine() != nullptr) window->Engine()->ClearDrawnGraphs();
  if (GraphBitmapWindow* bitmap = window->BitmapWindow()) {
    bitmap->ClearLayer(GraphBitmapWindow::kLayer0);
    bitmap->ClearLayer(GraphBitmapWindow::kLayer7);
  }
}

void ResetGraphWindowViewWindow(uint32_t kind) {
  // These settings are cleared even when no window is found.
  SetViewWindowStateFlag(0);
  SetViewWindowXLog(0);
  SetViewWindowYLog(0);
  GraphWindow* window = FrameGraphWindow(kind);
  GraphPlotEngine* engine = window != nullptr ? window->Engine() : nullptr;
  if (engine == nullptr) return;
  // Just the two logarithmic bits are taken out of the engine's flags. This comes before the
  // initial window is set and loaded, so the load already works with linear axes.
  engine->SetAxisFlags(static_cast<uint16_t>(engine->AxisFlags() & ~(kAxisXLog | kAxisYLog)));
  engine->InitialiseViewWindow();
  engine->LoadViewWindow(engine->ViewWindow(), false);
}

uint32_t StoreViewWindowForProgram(const char* folder, const char* name) {
  ViewWindowRecord record{};
  // The variables are read first, so a failure there ends the command before the memory is
  // written.
  if (const uint32_t code = LoadViewWindowVariables(record)) return code;
  return static_cast<uint32_t>(StoreViewWindowMemory(folder, name, record, IsViewWindowXLog() != 0,
                                                     IsViewWindowYLog() != 0, GetViewWindowStateFlag() != 0));
}

uint32_t RecallViewWindowForProgram(const char* folder, const char* name) {
  ViewWindowRecord record{};
  bool xLog = false, yLog = false, state = false;
  // Record and flags are read into locals, so a failed recall returns before a setting is touched.
  if (const int32_t code = RecallViewWindowMemory(folder, name, &record, &xLog, &yLog, &state))
    return static_cast<uint32_t>(code);
  SetViewWindowXLog(xLog ? 1 : 0);
  SetViewWindowYLog(yLog ? 1 : 0);
  SetViewWindowStateFlag(state ? 1 : 0);
  StoreViewWindowVariables(record);
  return 0;
}

// Folder apps/diffeq/calculus/toolbars: the toolbar controllers of the three
// pages with a graph (Tangent, Deriv, D Trace). The page module and the
// graph module of a page each carry the same toolbar and keep their own
// controller; the two agree only by forwarding: a choice made in either
// window is carried out by the graph module (window kind 255) and shown by
// both. A controller keeps pointers to the buttons it needs after filling;
// the buttons belong to the toolbar. Any button may be missing (its
// allocation failed): every operation then leaves it alone.
#pragma once

#include <cstdint>

struct PegMessage;
class PegMenuBar;
class PegThing;
class QVDropDownButton;
class QVModuleWindow;
class QVMultiButton;

namespace diffcalc {

// The graph-tool drop-down's entries.
enum : int32_t { kToolTrace = 0, kToolPan = 1, kToolZoomIn = 2, kToolZoomOut = 3, kToolBox = 4 };
// The View Window button's command and the graph-tool drop-down's, and the
// first payload word of a Box command by which the graph module reports
// that the zoom box is finished.
inline constexpr uint16_t kViewWindowCommand = 1905, kTraceCommand = 3008, kPanCommand = 3012,
                          kZoomInCommand = 3037, kZoomOutCommand = 3038, kGraphToolBoxCommand = 3035;
inline constexpr uint16_t kBoxFinished = 5;

// The command id and the signal of a widget or menu message (0 and 0 for any
// other type).
uint16_t CommandOf(const PegMessage& message);
uint8_t SignalOf(const PegMessage& message);
// Trace, Pan, Box, Zoom In and Zoom Out: the graph-tool drop-down's commands.
bool IsGraphToolCommand(uint16_t command);

// The graph-tool drop-down shared by the three controllers: Trace and Pan
// are modes and are remembered, Zoom In and Zoom Out are one-shot commands
// after which the drop-down shows the remembered mode again, Box stays
// pending until the graph module reports it finished.
struct GraphToolState {
  QVDropDownButton* graphTools = nullptr;
  uint32_t rememberedTool = 0;
  uint8_t boxPending = 0;
};
void OnGraphToolCommand(GraphToolState& state, const PegMessage& message, QVModuleWindow* window);
// The toolbar's graph-tool drop-down, View Window button and the given
// button id (0: none) appended; the drop-down is stored in state.
void FillGraphToolButtons(GraphToolState& state, PegThing* toolbar, uint16_t extraCommand);

struct TangentToolbar {
  PegMenuBar* menuBar = nullptr;
  GraphToolState tools;
  QVMultiButton* pointMode = nullptr;
  QVMultiButton* activePoint = nullptr;
  QVMultiButton* tangentVisibility = nullptr;

  void Fill(PegThing* toolbar);
  void OnGraphToolCommand(const PegMessage& message, QVModuleWindow* window) {
    diffcalc::OnGraphToolCommand(tools, message, window);
  }
  int32_t GetGraphToolIndex() const;
  void SetGraphToolLatched(bool on);
  void SetMenuBar(PegMenuBar* bar) { menuBar = bar; }
  void OnPointModeCommand(const PegMessage& message, QVModuleWindow* window);
  void OnTangentCommand(const PegMessage& message, QVModuleWindow* window);
  void OnActivePointCommand(const PegMessage& message, QVModuleWindow* window);
  void SetPointMode(int32_t index);
  void SetTangentVisibility(int32_t index);
  int32_t GetPointMode() const;
  void SetPointModeIndex(int32_t index);
  int32_t GetActivePoint() const;
  void SetActivePointIndex(int32_t index);
  int32_t GetTangentVisibility() const;
  void SetTangentVisibilityIndex(int32_t index);
  // 1 when the menu bar has a "Show Tangent" item without its check mark;
  // 0 when it carries one or there is no such item.
  int32_t IsTangentHidden() const;
  void Reset();
  // The controller's index of a command (one map for all its buttons).
  static int32_t IndexOf(const PegMessage& message);
};

struct DerivativeToolbar {
  GraphToolState tools;
  QVDropDownButton* regressions = nullptr;

  void Fill(PegThing* toolbar);
  void OnGraphToolCommand(const PegMessage& message, QVModuleWindow* window) {
    diffcalc::OnGraphToolCommand(tools, message, window);
  }
  void SetGraphToolLatched(bool on);
  void SelectGraphToolByCommand(const PegMessage& message);
  void OnRegressionCommand(const PegMessage& message, QVModuleWindow* window);
  // Graph tools 0 to 4, regressions 0 to 3, -1 for Clear regression (3310),
  // 0 for any other message.
  static int32_t IndexOf(const PegMessage& message);
};

struct DerivativeTraceToolbar {
  GraphToolState tools;
  QVMultiButton* curveSet = nullptr;
  uint8_t curveSetLoaded = 0;

  void Fill(PegThing* toolbar);
  void OnGraphToolCommand(const PegMessage& message, QVModuleWindow* window) {
    diffcalc::OnGraphToolCommand(tools, message, window);
  }
  void OnCurveSetCommand(const PegMessage& message, QVModuleWindow* window);
  // The first call: the stored curve set ("iadctcng", made with 0 when
  // missing); every later call -1.
  int32_t TakeStoredCurveSet();
};

}  // namespace diffcalc

// IADiffCalcGraphModule: the graph view beside the Tangent (kind 1), Deriv
// (kind 2) and D Trace (kind 3) pages, a graph window of window kind 255
// whose behaviour is chosen once, at construction, by its kind through a
// table of nine hooks (kind 0 is the plain graph window). It is also the
// graph window's differential-calculus module (the point list that the
// engine's derivative by algebra fills) and shows the five-button cursor pad
// of kinds 2 and 3. It talks with its partner, the page module above it:
// 3328 at its first focus (the partner answers with the refresh 3329), 3330
// when the values the partner shows changed, 3881 to end the page.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/diffeq/calculus/deriv/diffcalc_derivative_graph.h"
#include "apps/diffeq/calculus/diffcalc_pages.h"
#include "apps/diffeq/calculus/dtrace/diffcalc_trace_graph.h"
#include "apps/diffeq/calculus/graph/diffcalc_graph_tool.h"
#include "apps/diffeq/calculus/toolbars/diffcalc_toolbars.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/point/diff_calc_graph_module.h"

namespace diffcalc {

class IADiffCalcDocument;

inline constexpr uint16_t kPadTimerId = 2501;
inline constexpr uint32_t kPadTimerTicks = 9;
inline constexpr uint16_t kPadNoKey = 602;
inline constexpr uint16_t kPartnerNotifyId = kPartnerFirstFocusId;
inline constexpr int32_t kPadSize = 66, kPadButton = 22, kPadMargin = 3;
inline constexpr uint16_t kPadTransparent = 0x0410;
// The graph window's states the kinds read and set: no function, Pan, the
// zoom box waiting for the pen, the temporary state (the box being drawn)
// and Trace.
inline constexpr int32_t kGraphNoFunction = 0, kGraphPan = 1, kGraphBox = 3, kGraphTemporary = 4, kGraphTrace = 5;

// The kind block of the tangent graph (kind 1): the points D and E in world
// coordinates and their pixels as the graph tool placed them, the active
// point (0 D, 1 E), whether the tangent is drawn, the pointer's hit
// tolerance and whether the first refresh is still to run (-1).
struct TangentKindBlock {
  OBCD pointD[2]{};
  int32_t pixelD[2]{};
  OBCD pointE[2]{};
  int32_t pixelE[2]{};
  int32_t activePoint = 0;
  uint8_t tangentShown = 0;
  int32_t hitTolerance = 10;
  int32_t firstRefreshPending = -1;
  // A press in Trace that hit the active point: the pen drags it.
  uint8_t dragging = 0;
  uint8_t dragged = 0;
  // Set by the first refresh until the page window was told of the points.
  uint8_t partnerToTell = 0;
};

class IADiffCalcGraphModule : public GraphWindow, public ::IADiffCalcGraphModule {
 public:
  struct Hooks {
    const PegMenuDescription* (*menu)(IADiffCalcGraphModule*) = nullptr;
    void (*toolbarFill)(IADiffCalcGraphModule*) = nullptr;
    void (*menuUpdate)(IADiffCalcGraphModule*) = nullptr;
    void (*release)(IADiffCalcGraphModule*) = nullptr;
    void (*toolbarSetup)(IADiffCalcGraphModule*) = nullptr;
    void (*refresh)(IADiffCalcGraphModule*, const PegMessage&) = nullptr;
    int16_t (*command)(IADiffCalcGraphModule*, const PegMessage&) = nullptr;
    int16_t (*pointer)(IADiffCalcGraphModule*, const PegMessage&) = nullptr;
    int16_t (*key)(IADiffCalcGraphModule*, const PegMessage&) = nullptr;
  };

  IADiffCalcGraphModule(const PegRect& rect, IADiffCalcDocument* document, QVMainFrame* frame, uint8_t kind,
                        uint8_t notifyPartnerOnFocus, uint8_t graphWindowFlag);
  ~IADiffCalcGraphModule() override;

  int32_t HandleMessage(const PegMessage& message) override;
  void FillToolbar() override;
  void SetupToolbar() override;
  const PegMenuDescription* GetMenuDescription() override;
  void UpdateMenus() override;

  // The graph window's differential-calculus module.
  std::string FunctionText() const override { return functionText_; }
  uint32_t DisplayBits() const override { return displayBits_; }
  void AddPoint(const OBCD& x, const OBCD& value, uint32_t bit) override;

  // The pad drawn with the key's button pressed (602: none); nothing unless
  // the state is Trace (or the temporary state over Trace).
  void DrawCursorPad(uint16_t pressedKey);
  // The pad's top-left corner in the window for its rectangle and tall flag.
  static PegPoint CursorPadOrigin(const PegRect& rect, bool tall, int32_t lcdWidth);
  // The pad's top-left corner in the window as it is drawn: on the landscape
  // screen it is kept inside the graph pane, above the entry strip.
  PegPoint PadOrigin();
  uint16_t PadPressedKey() const { return padPressed_; }
  int32_t PassKeepingFunction(PegMessage message);
  int32_t PassKeepingFunctionNoBreak(PegMessage message);
  static void NotifyPartnerPointsChanged(QVModuleWindow* partner);
  // The graph window's own handling, for the kind hooks.
  int32_t GraphHandle(const PegMessage& message) { return GraphWindow::HandleMessage(message); }
  void GraphFillToolbar() { GraphWindow::FillToolbar(); }
  const PegMenuDescription* GraphMenuDescription() { return GraphWindow::GetMenuDescription(); }
  // Draws inside one drawing pair: invalidated and drawn.
  void Redraw();
  // The zoom box is finished: the kind's controller hears the Box command
  // with the first payload word 5, and its drop-down and the partner's show
  // the remembered tool again.
  void ReportBoxFinished();

  void SetClosing() { closing_ = 1; }
  uint8_t Closing() const { return closing_; }
  uint8_t Kind() const { return kind_; }
  uint8_t FocusSeen() const { return focusSeen_; }
  int32_t SavedState() const { return savedState_; }
  void SetSavedState(int32_t state) { savedState_ = state; }
  void SetDisplayBits(uint32_t bits) { displayBits_ = bits; }
  IADiffCalcDocument* DiffCalcDocument() const { return document_; }
  QVMainFrame* Frame() const { return frame_; }
  IADiffCalcGraphTool* Tool() const { return graphTool_.get(); }
  Hooks& KindHooks() { return hooks_; }
  const std::vector<std::pair<OBCD, OBCD>>& PointList() const { return pointList_; }

  std::unique_ptr<TangentToolbar> tangentToolbar;
  std::unique_ptr<DerivativeToolbar> derivativeToolbar;
  std::unique_ptr<DerivativeTraceToolbar> derivativeTraceToolbar;
  TangentKindBlock tangent;
  DerivativeKindBlock derivative;
  TraceKindBlock trace;

  // The graph-tool controller of the kind (null for kind 0).
  GraphToolState* ToolState();

 private:
  void OnPadTimer();
  int32_t OnResize(const PegMessage& message);
  bool IsHookCommand(const PegMessage& message) const;

  IADiffCalcDocument* document_ = nullptr;
  std::unique_ptr<IADiffCalcGraphTool> graphTool_;
  QVMainFrame* frame_ = nullptr;
  uint8_t notifyPartnerOnFocus_ = 0;
  uint8_t focusSeen_ = 0;
  uint8_t kind_ = 0;
  int32_t savedState_ = -1;
  std::string functionText_;
  Hooks hooks_;
  uint8_t closing_ = 0;
  uint16_t padPressed_ = kPadNoKey;
  uint32_t displayBits_ = 0;
  std::vector<std::pair<OBCD, OBCD>> pointList_;
};

// Where the button of a key (13, 606 to 609) sits in the cursor pad.
PegPoint CursorPadButtonOffset(uint16_t key);
// The hooks of kind 0 (the plain graph window).
void ApplyPlainKind(IADiffCalcGraphModule* module);
// The hooks of kinds 1 to 3: kind 1 the tangent graph (tangent/), kind 2
// the derivative graph (deriv/), kind 3 the derivative-trace graph (dtrace/).
void ApplyPageKind(IADiffCalcGraphModule* module);
void ApplyTangentKind(IADiffCalcGraphModule* module);
// The tangent graph's guide lines between D and E and its points drawn
// again over the picture (after a resize in the fixed calculator face).
void DrawTangentMarks(IADiffCalcGraphModule* module);
// The tangent graph's lines of the dump: its points D and E.
void DumpTangentPoints(IADiffCalcGraphModule& module, std::FILE* out);
// The text form of a graph module for `dump` (kind 255).
void DumpGraphModule(IADiffCalcGraphModule& module, std::FILE* out);

}  // namespace diffcalc

#include "plot/graphwindow/graph_window.h"


#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"
#include "algebra/core/output/number_text.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_gesture_buffers.h"
#include "plot/graphwindow/cursor/graph_interactive_starts.h"
#include "plot/graphwindow/engine/graph_layer_pixels.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/dynamic/graph_slider_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/picture/graph_picture.h"
#include "plot/graphwindow/sketch/graph_sketch_input.h"
#include "storage/objects/qv_string.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace {

// The Cls command that a window posted to itself.
class QueuedCls : public PegMessageVisitor {
 public:
  explicit QueuedCls(const GraphWindow* window) : window_(window) {}
  bool Test(const PegMessage& m) override {
    return m.target == window_ && m.type == PegSignalType(kCmdCls, kSignalClicked) && m.iData == kCmdCls;
  }

 private:
  const GraphWindow* window_;
};

bool g_firstLayoutPending = false;

constexpr int16_t kTextLineRows = 24;
constexpr uint16_t kTextLineStyle = 0x2102;
constexpr uint16_t kTextLineLength = 1365;
constexpr int32_t kStateValueDisplay = 36;
constexpr uint16_t kCmdSliderDynamicGraph = 3226;
constexpr uint16_t kMsgGestureStart = 12, kMsgGestureEnd = 13, kMsgGestureUpdate = 75;

// The last draw commands of a view that only shows drawings.
constexpr uint16_t kDrawOnlyCommands[] = {3189, 3091, 3092, 3093, 3094, 3095, 3096, 3200, 3201,
                                          3202, 3203, 3204, 3207, 3208, 3209, 3210, 3211};

bool IsTwoPointSketchState(int32_t state) {
  switch (state) {
    case 10: case 11: case 12: case 19: case 20: case 21: case 33: case 34: case 35: return true;
    default: return false;
  }
}

int32_t FullHeightRows() { return (platform::LcdHeight() - 107) / 2 + 69; }

}  // namespace

bool GraphWindow::FirstLayoutPending() { return g_firstLayoutPending; }
void GraphWindow::SetFirstLayoutPending(bool pending) { g_firstLayoutPending = pending; }

GraphWindow::GraphWindow(const PegRect& rect, QVMainFrame* frame, uint8_t drawOnly)
    : QVModuleWindow(rect, nullptr, nullptr, frame) {
  type_code = kGraphWindowKind;
  shell::TestAndClearChangeFlag(kGraphWindowKind);
  bitmap_ = new GraphBitmapWindow(BitmapRect(), 1);
  const PegRect line = PegRect::Make(outer.left, outer.bottom - (kTextLineRows - 1), outer.right, outer.bottom);
  textLine_ = new QVResizableLineEdit(line, "", kGraphTextLineId, kTextLineStyle, kTextLineLength);
  AddChild(textLine_, false);
  fullHeight_ = rect.Height() >= FullHeightRows() ? 1 : 0;
  constructing_ = 1;
  g_firstLayoutPending = true;
  drawOnly_ = drawOnly;
  firstShowPending_ = 1;
  inactive_ = 1;
  AddChild(bitmap_, false);
  gestures_ = std::make_unique<GraphGestureBuffers>();
  engine_ = std::make_unique<GraphPlotEngine>(this);
  lastDrawCommand_ = 0;
  windowKind_ = kGraphWindowKind;
  state_ = IsDrawOnlyView() ? 0 : 1;
  plotAreaHeight_ = static_cast<uint16_t>(platform::LcdHeight() - 127);
  landscapeLayout_ = platform::LcdHeight() - 127 <= platform::LcdWidth() - 9 ? 1 : 0;
}

GraphWindow::~GraphWindow() {
  DeleteSliderWindow();
  // The blinking graph clears its layer through the window as it goes: it
  // goes while the window is whole.
  if (engine_ != nullptr) engine_->RemoveBlink();
  // The engine goes before the children (the bitmap window and the text
  // line, which the module window deletes).
  engine_.reset();
  gestures_.reset();
}

bool GraphWindow::IsComplete() const {
  return bitmap_ != nullptr && bitmap_->HasLayers() && bitmap_->HasPointPool() && textLine_ != nullptr &&
         engine_ != nullptr;
}

bool GraphWindow::IsDrawOnlyView() const {
  for (uint16_t command : kDrawOnlyCommands)
    if (lastDrawCommand_ == command) return true;
  return windowKind_ == kStatisticsGraphVariant || drawOnly_ != 0;
}

PegRect GraphWindow::BitmapRect() const {
  PegRect r = client;
  r.bottom = static_cast<int16_t>(r.bottom - 23);
  return r;
}

GraphWindow::StateHook GraphWindow::HookFor(int32_t state, uint16_t type) const {
  // The nine hooks of the table; every other pair takes the default.
  switch (state) {
    case 1:
      if (type == kMsgPointerDown) return &GraphWindow::RememberPress;
      if (type == kMsgGestureStart) return &GraphWindow::CheckPointerRect;
      break;
    case 2:
      if (type == kMsgGestureStart) return &GraphWindow::CheckPointerRectFromDrag;
      if (type == kMsgPointerMove) return &GraphWindow::GestureHook;
      if (type == kMsgPointerDown) return &GraphWindow::PressAfterGesture;
      break;
    case 39:
      if (type == kMsgPointerMove || type == kMsgGestureStart || type == kMsgGestureEnd || type == kMsgGestureUpdate)
        return &GraphWindow::GestureHook;
      break;
    default:
      break;
  }
  return &GraphWindow::DefaultHook;
}

uint32_t GraphWindow::RememberPress(int32_t, uint16_t, const PegMessage& message) {
  gestureFromDrag_ = 0;
  PegPoint point;
  ClientPointFromMessage(point, message);
  pointerStart_ = pointerCurrent_ = point;
  gesturePhase_ = 1;
  return 1;
}

// The two-finger zoom: a gesture start in the plain view (or during a drag)
// with the touch points on the screen and a distance of 1 to 617 pixels
// begins it (state 39); further starts and updates track the fingers; the
// gesture's end, or a one-finger move, zooms and returns to state 1.
namespace {

// A gesture's touch points on the screen (right against the height, bottom
// against the width) and a finger distance of 1 to the limit.
bool GestureAccepted(const PegMessage& message, uint16_t limit) {
  const PegRect touch = message.Rect();
  return touch.left >= 1 && touch.top >= 1 && touch.right <= platform::LcdHeight() &&
         touch.bottom <= platform::LcdWidth() && message.iData >= 1 && message.iData <= limit;
}

}  // namespace

uint32_t GraphWindow::StartGesture(uint8_t fromDrag, const PegMessage& message) {
  gestureFromDrag_ = fromDrag;
  if (!GestureAccepted(message, gestureDistanceLimit_) || BeginGestureZoom(message) != 0) return 1;
  gesturePhase_ = fromDrag != 0 ? 2 : 1;
  return 0;
}

uint32_t GraphWindow::CheckPointerRect(int32_t, uint16_t, const PegMessage& message) { return StartGesture(0, message); }

uint32_t GraphWindow::CheckPointerRectFromDrag(int32_t, uint16_t, const PegMessage& message) {
  return StartGesture(1, message);
}

uint32_t GraphWindow::GestureHook(int32_t state, uint16_t type, const PegMessage& message) {
  if (state == 2 && type == kMsgPointerMove) {
    if (gesturePhase_ != 1) {
      ClientPointFromMessage(pointerCurrent_, message);
      if (gesturePhase_ == 39) pointerStart_ = pointerCurrent_;
      gesturePhase_ = 2;
    }
    return 1;
  }
  if (state != 39) return 1;
  if (type == kMsgGestureStart || type == kMsgGestureUpdate) {
    if (!GestureAccepted(message, gestureDistanceLimit_)) return 1;
    OnGestureStep(message);
    return 0;
  }
  if (type == kMsgGestureEnd || type == kMsgPointerMove) {
    OnGestureEnd();
    state_ = 1;
    gesturePhase_ = 39;
    return type == kMsgGestureEnd ? 0 : 1;
  }
  return 1;
}

uint32_t GraphWindow::PressAfterGesture(int32_t, uint16_t, const PegMessage&) { return gesturePhase_ == 39 ? 0 : 1; }

int32_t GraphWindow::HandleMessage(const PegMessage& message) {
  if (message.type == kMsgPointerUp && inactive_ != 0 && takesDrops_ != 0 && HandleDrop()) return 0;
  if (message.type < 79 && state_ >= 0 && state_ <= 40) {
    const StateHook hook = HookFor(state_, message.type);
    if ((this->*hook)(state_, message.type, message) == 0) return QVModuleWindow::HandleMessage(message);
  }
  const uint16_t command = message.type == kMsgCommand ? message.iData
                           : message.type == PegSignalType(kCmdReDraw, kSignalClicked) ? kCmdReDraw
                           : message.type == PegSignalType(kCmdDrawSheet, kSignalClicked) ? kCmdDrawSheet
                                                                                          : 0;
  if (command == kCmdDrawSheet || command == kCmdReDraw) {
    RunDrawCommand(command);
    return 0;
  }
  if (message.type == kMsgCommand && message.iData >= 1904 && message.iData <= 1955) {
    HandleSystemCommandFinished(message.iData);
    return 0;
  }
  if (message.type == PegSignalType(kCmdCls, kSignalClicked) || (message.type == kMsgCommand && message.iData == kCmdCls))
    return static_cast<int32_t>(RunCls(message));
  if (message.type == PegSignalType(1914, kSignalClicked)) {
    RunClearAll();
    return 0;
  }
  for (uint16_t id : {uint16_t{3036}, uint16_t(message.iData)}) {
    if (message.type != PegSignalType(id, kSignalClicked)) continue;
    if (id == 3036) RunZoomFactor();
    else if (IsSketchCommand(id)) RunSketchCommand(*this, id, message);
    else if (id >= kCmdTableLinkFirst && id <= kCmdSummaryLink) RunTableLink(id);
    else if (IsInteractiveFunctionCommand(id)) RunInteractiveFunction(id);
    else continue;
    return 0;
  }
  uint16_t zoom = message.type == kMsgCommand ? message.iData : 0;
  for (uint16_t id = 3037; id <= 3051 && zoom == 0; ++id)
    if (message.type == PegSignalType(id, kSignalClicked)) zoom = id;
  if (IsZoomCommand(zoom)) {
    RunZoomCommand(zoom);
    return 0;
  }
  int32_t result = 0;
  if (HandleKitMessage(message, &result)) return result;
  if (HandleOtherWindowCommand(message)) return 0;
  if (message.type == PegSignalType(3035, kSignalClicked) || (message.type == kMsgCommand && message.iData == 3035)) {
    RunZoomBox();
    return 0;
  }
  if (message.type == PegSignalType(3012, kSignalClicked) || (message.type == kMsgCommand && message.iData == 3012)) {
    RunPan();
    return 0;
  }
  if (message.type == kMsgPointerDown || message.type == kMsgPointerMove || message.type == kMsgPointerUp ||
      message.type == kMsgPointerLeave)
    return HandlePointer(message);
  if (message.type == kMsgKey && state_ == 0 && HandleGraphKey(message) != 0) return 0;
  if ((message.type == kMsgKey || message.type == kMsgTableLink) && HandleFunctionKey(message)) return 0;
  if (message.type == kMsgGainFocus) inactive_ = 0;
  if (message.type == kMsgShow && firstShowPending_ != 0) {
    // First show: the layout is final; the background (and any graphs of
    // the table) drawn and the layers composed.
    firstShowPending_ = 0;
    g_firstLayoutPending = false;
    const int32_t result = QVModuleWindow::HandleMessage(message);
    if (engine_ != nullptr) engine_->RedrawGraphWindow();
    if (bitmap_ != nullptr) bitmap_->Draw();
    return result;
  }
  return QVModuleWindow::HandleMessage(message);
}

void GraphWindow::RunDrawCommand(uint16_t command) {
  if (engine_ == nullptr) return;
  if (command == kCmdDrawSheet) {
    // The sheet is drawn from the definitions as they stand now: a Cls that
    // the activation queued for their change would only draw it again.
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      QueuedCls cls(this);
      queue->PurgeMatching(cls);
    }
    // The editors' draw: blue again, the running function left.
    CloseSliderWindow(true);
    engine_->SetCurveColour(kGraphBlue);
    CancelFunctionMode(false, true, true, false);
  } else if (leaveOnViewChange_ != 0) {
    CancelFunctionMode(false, true, false, false);
  }
  state_ = 37;
  if (command == kCmdDrawSheet) {
    // A slider window was open when the slider record was last written (a
    // state file saved with Dynamic Graph running): Dynamic Graph again.
    if (StoredSliderWindowShown()) pendingCommand_ = kCmdSliderDynamicGraph;
    if (pendingCommand_ != 0) {
      PegMessage pending(kMsgCommand, this, this);
      pending.iData = pendingCommand_;
      HandleMessage(pending);
      pendingCommand_ = 0;
      return;
    }
  }
  if (command == kCmdReDraw && redrawAfterTurn_ != 0) {
    // The drawing bracket opened when the screen turned closes here.
    if (PegScreen* screen = PegGetScreen()) screen->EndDraw();
    UpdateMenus();
  }
  if (command == kCmdReDraw) redrawAfterTurn_ = 0;
  drawing_ = 1;
  uint32_t code = 0;
  if (command == kCmdDrawSheet) {
    lastDrawCommand_ = command;
    code = engine_->DrawSheetGraphs();
  } else {
    code = engine_->RedrawGraphWindow();
  }
  drawing_ = 0;
  lastDrawCode_ = code;
  state_ = IsDrawOnlyView() ? 0 : 1;
  if (command == kCmdReDraw) parentResized_ = 0;
  if (code != 0) {
    // A failed plot is reported (unless no automatic View Window could be
    // made, which draws nothing and reports nothing); the graphs drawn
    // before the failing one stay drawn and in the table for Trace and
    // G-Solve.
    if (!engine_->AutomaticViewRefused()) shell::ShowErrorBox(static_cast<int32_t>(code), 0);
    engine_->KeepGraphsDrawnBeforeFailure();
    lastDrawCommand_ = 0;
    if (command == kCmdDrawSheet) {
      RemoveValueFields();
      state_ = 1;
    }
  } else if (sliderShown_ != 0) {
    state_ = 38;
  }
  pendingCommand_ = 0;
  UpdateMenus();
}

void GraphWindow::Resize(const PegRect& rect) {
  PegWindow::Resize(rect);
  if (textLine_ != nullptr)
    textLine_->Resize(PegRect::Make(outer.left, outer.bottom - (kTextLineRows - 1), outer.right, outer.bottom));
  if (PegScreen* screen = PegGetScreen()) screen->Invalidate(outer);
  if (constructing_ == 0)
    fullHeight_ = outer.Height() >= FullHeightRows() && !g_firstLayoutPending ? 1 : 0;
  if (bitmap_ != nullptr) bitmap_->Resize(BitmapRect());
  const uint16_t rows = static_cast<uint16_t>(platform::LcdHeight() - 127);
  if (rows != plotAreaHeight_) {
    landscapeLayout_ = landscapeLayout_ != 0 ? 0 : 1;
    plotAreaHeight_ = rows;
  }
  const PegPoint layerSize = bitmap_ != nullptr ? bitmap_->LayerSize() : PegPoint{0, 0};
  if (layerSize.x != 0 && (layerSize.y != platform::LcdHeight() - 127 || layerSize.x != platform::LcdWidth() - 9)) {
    // The screen turned: new layers (their rebuild posts the one ReDraw)
    // and the background picture read again at the new size.
    const bool hadPicture = bitmap_->Picture() != nullptr;
    bitmap_->RebuildLayers();
    if (hadPicture) ReloadGraphPicture(*this);
  }
  LayOutValueFields();
  if (engine_ != nullptr) {
    ViewWindowRecord& record = engine_->ViewWindow();
    if (constructing_ == 0 && engine_->LoadViewWindow(record, true) == 0) engine_->DrawBackgroundAndAxes();
    engine_->LoadViewWindow(record, false);
    engine_->SetPlotArea(false);
  }
  GraphPointState* point = engine_ != nullptr ? engine_->Point() : nullptr;
  if (state_ == kStateValueDisplay && point != nullptr && overlays_[kOverlayCursor] != nullptr) {
    // A value display keeps its point: its pixel follows the new layout.
    const uint32_t codes = engine_->WorldToPixelX(&point->column, point->x) |
                           engine_->WorldToPixelY(&point->row, point->y);
    point->outsideCode = static_cast<int32_t>(codes);
    engine_->ShowGraphCursor(0);
    if (PegScreen* screen = PegGetScreen()) screen->Invalidate(client);
    Draw();
  }
  if (constructing_ != 0) constructing_ = 0;
  else DrawResultMarks();
  gestures_->SetSizes(landscapeLayout_ != 0, platform::LcdWidth(), platform::LcdHeight(), BitmapRect());
  if (IsTwoPointSketchState(state_)) LeaveTwoPointSketch();
  // A running cursor mode recomputes its pixels for the new layout.
  if (state_ == kStateCursor || state_ == kStateSelecting || state_ == kStateSolveResult) {
    PegMessage relayout(kMsgKey, this);
    relayout.iData = kModeKeyRelayout;
    HandleCursorModeKey(*this, relayout);
  }
}

PegStatusBar* GraphWindow::CreateStatusBar() { return CreateGraphStatusBar(this); }

void GraphWindow::OnActivate() {
  QVModuleWindow::OnActivate();
  ForgetHoverCursor();
  RefreshStatusBar();
  UpdateMenus();
  if (bitmap_ != nullptr) bitmap_->UpdateScrollArrows();
  // Definitions changed in main memory since the window last looked: clear
  // the drawing, unless the other window already reported its own change.
  if (shell::TestAndClearChangeFlag(kGraphWindowKind) && definitionsChanged_ == 0) {
    if (PegMessageQueue* queue = PegGetMessageQueue()) {
      PegMessage cls(PegSignalType(kCmdCls, kSignalClicked), this);
      cls.iData = kCmdCls;
      queue->Push(cls);
    }
  }
  definitionsChanged_ = 0;
}

void GraphWindow::OnDeactivate() {
  QVModuleWindow::OnActivationLost();
  ForgetHoverCursor();
  shell::TestAndClearChangeFlag(kGraphWindowKind);
  if (IsTwoPointSketchState(state_)) LeaveTwoPointSketch();
  // A running cursor mode recomputes its pixels for the new layout.
  if (state_ == kStateCursor || state_ == kStateSelecting || state_ == kStateSolveResult) {
    PegMessage relayout(kMsgKey, this);
    relayout.iData = kModeKeyRelayout;
    HandleCursorModeKey(*this, relayout);
  }
}

// Leaving an interactive function is built with the commands; a half-drawn
// two-point sketch is given up here by returning to the plain view.
void GraphWindow::LeaveTwoPointSketch() { state_ = IsDrawOnlyView() ? 0 : 1; }

bool GraphWindow::IsRectInPlotArea(int32_t left, int32_t right, int32_t top, int32_t bottom) const {
  if (engine_ == nullptr) return false;
  const PlotArea& a = engine_->Area();
  if (left < a.left || left > a.right || right < a.left || right > a.right) return false;
  if (!IsFullHeight()) {
    top -= GraphLayerRowOffset() - 1;
    bottom -= GraphLayerRowOffset() - 1;
  }
  return top >= a.top && top <= a.bottom && bottom >= a.top && bottom <= a.bottom;
}

int32_t GraphWindow::CountInkPixels(int32_t left, int32_t right, int32_t top, int32_t bottom) const {
  if (!IsRectInPlotArea(left, right, top, bottom)) return -1;
  if (top >= bottom || bitmap_ == nullptr) return 0;
  const uint8_t* layers[3] = {bitmap_->LayerBytes(GraphBitmapWindow::kLayer0),
                              bitmap_->LayerBytes(GraphBitmapWindow::kLayer1),
                              bitmap_->LayerBytes(GraphBitmapWindow::kLayer2)};
  int32_t count = 0;
  for (int32_t row = top; row < bottom; ++row)
    for (int32_t column = left; column < right; ++column)
      for (const uint8_t* layer : layers)
        if (ReadLayerPixel(column, row, layer) != 0xFFFF) {
          ++count;
          break;
        }
  return count;
}

void FormatCoordinatePair(QVString* out, const OBCD& x, const OBCD& y) {
  char a[256] = {}, b[256] = {};
  ObcdToTextFormatted(&x, a, 6, 2, 0);
  ObcdToTextFormatted(&y, b, 6, 2, 0);
  out->Assign("(");
  out->AppendCString(a);
  out->AppendCString(",");
  out->AppendCString(b);
  out->AppendCString(")");
}

// A graph window turns with the screen only under the id of its own kind
// or of the conics graph window.
uint8_t GraphWindow::FrameTraits() const {
  return type_code == kGraphWindowKind && (id == kGraphWindowKind || id == kConicsGraphVariant) ? kFrameTurns : 0;
}

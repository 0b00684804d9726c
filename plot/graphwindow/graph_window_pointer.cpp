// The graph window's pointer input: a drag in the plain view pans the graphs
// (state 2, the picture following the pen until the release pans the View
// Window), Zoom Box chosen by a drag (state 3 waits for the first corner,
// state 4 drags to the second and zooms on release), the two-finger zoom,
// which zooms about the gesture's centre when the fingers are lifted, the
// hover target cursor of a draw-only view and the cursor tap of Trace.
#include <algorithm>

#include "framework/controls/qv_resizable_line_edit.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd.h"
#include "numbers/obcd_values.h"
#include "guikit/widgets/windows/status_bar.h"
#include "plot/graphwindow/cursor/graph_cursor_modes.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/engine/graph_point_state.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/graph_gesture_buffers.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/sketch/graph_sketch_input.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/hooks/break_suppress.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace {

constexpr uint16_t kPreviewColour = 0xF99B;  // magenta
constexpr int16_t kBoxFrameWidth = 3;
constexpr int32_t kMsgBox = 115;
constexpr int32_t kMsgPan = 1180;
constexpr int32_t kStateBoxFirst = 3, kStateBoxDrag = 4, kStateGesture = 39;
constexpr int16_t kLatchMeasure = 35;
constexpr int32_t kStatePlain = 1, kStateDrag = 2;
constexpr uint16_t kMsgDragFinished = 74;
// A drag's moves are acted on from the fifth on, so that a tap with a
// little jitter does not move the pan handle.
constexpr uint32_t kMoveThreshold = 5;
// The status bar's id while it reads out the pointer.
constexpr uint16_t kPointerLayoutId = 2580;
// The hover target: two outer rings and three inner ones over a 25 x 25
// square centred on the pen.
constexpr int16_t kHoverReach = 12;
constexpr int16_t kHoverRadii[] = {11, 12, 1, 2, 3};
// The cursor tap hands the trace the release as a right-key step.
constexpr int32_t kTapKey = 609;

// The moves counted since the plain view was last entered, and whether the
// pen was ever pressed in the plain view (a drag begun by a move alone,
// before any press, only moves nothing).
uint32_t gMoveCounter = 0;
uint32_t gPressedFlag = 0;

PegPoint PointOf(const PegMessage& message) {
  const uint32_t packed = message.Point();
  return PegPoint{static_cast<int16_t>(packed & 0xFFFF), static_cast<int16_t>(packed >> 16)};
}

// The rectangle between two points, the smaller coordinates first.
PegRect Spanned(const PegPoint& a, const PegPoint& b) {
  return PegRect::Make(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace

bool GraphWindow::RunSketchPrelude() {
  CloseSliderWindow(true);
  if (engine_ != nullptr) {
    engine_->RemoveValueFields();
    engine_->RemoveAreaBitmap();
  }
  RemoveValueFields();
  ClearTextLine();
  if (leaveOnViewChange_ != 0) {
    if (const uint32_t code = CancelFunctionMode(true, true, false, false)) {
      shell::ShowErrorBox(static_cast<int32_t>(code), 0);
      return false;
    }
  }
  return true;
}

void GraphWindow::RunZoomBox() {
  if (!RunSketchPrelude()) return;
  if (zoomBoxPrompt_ != 0) ShowWideValueText(shell::MessageTextOr(kMsgBox, "Box"));
  state_ = kStateBoxFirst;
}

void GraphWindow::RunPan() {
  if (!RunSketchPrelude()) return;
  if (panPrompt_ != 0) ShowWideValueText(shell::MessageTextOr(kMsgPan, "Pan"));
  state_ = 1;
  SelectModeEntry(1);
}

int32_t GraphWindow::HandlePointer(const PegMessage& message) {
  const PegPoint screenPoint = PointOf(message);
  PegPoint point;
  ClientPointFromMessage(point, message);
  if (state_ == kStatePlain) gMoveCounter = 0;
  const bool release = message.type == kMsgPointerUp || message.type == kMsgPointerLeave;
  // The hover cursor goes first, so that nothing drawn after it is
  // overwritten by its saved pixels.
  if (message.type == kMsgPointerMove) TrackHoverCursor(screenPoint);
  if (release && hoverCursorShown_ != 0) RemoveHoverCursor();
  if (IsSketchState(state_) && HandleSketchPointer(*this, message, point)) return 0;
  if (message.type == kMsgPointerDown && state_ == kStateCursor) {
    PressOnTraceCursor(screenPoint);
  } else if (release && state_ == kStateCursor) {
    if (!ReleaseCounts(screenPoint)) return QVModuleWindow::HandleMessage(message);
    ReleaseTraceCursorTap(message);
    return 0;
  } else if (message.type == kMsgPointerMove && state_ == 0) {
    // The status bar in its pointer layout reads out where the pen is.
    ShowGraphPointerPosition(this, point.x, static_cast<int16_t>(point.y - 1));
  } else if (message.type == kMsgPointerDown && state_ == kStatePlain) {
    gPressedFlag = 1;
    pointerStart_ = pointerCurrent_ = point;
    state_ = kStateDrag;
    // While the pen is down the status bar reads out where it is.
    SetGraphStatusPointerLayout(this, true);
  } else if (message.type == kMsgPointerDown && state_ == 0) {
    SetGraphStatusPointerLayout(this, true);
  } else if (release && state_ == 0) {
    if (!ReleaseCounts(screenPoint)) return QVModuleWindow::HandleMessage(message);
    SetGraphStatusPointerLayout(this, false);
  } else if (message.type == kMsgPointerMove && (state_ == kStatePlain || state_ == kStateDrag)) {
    if (state_ == kStatePlain) {
      pointerStart_ = pointerCurrent_ = point;
      state_ = kStateDrag;
    }
    if (++gMoveCounter < kMoveThreshold || gPressedFlag == 0 || bitmap_ == nullptr)
      return QVModuleWindow::HandleMessage(message);
    // The picture follows the pen (the composition's drag offset) with the
    // pan handle under it.
    pointerCurrent_ = point;
    if (engine_ != nullptr) engine_->PlacePanCursor(screenPoint);
    bitmap_->Draw();
    return 0;
  } else if (release && state_ == kStateDrag) {
    if (bitmap_ == nullptr || !ReleaseCounts(screenPoint)) return QVModuleWindow::HandleMessage(message);
    FinishDrag(message, point);
    return 0;
  } else if (message.type == kMsgPointerDown && state_ == kStateBoxFirst) {
    pointerStart_ = pointerCurrent_ = point;
    state_ = kStateBoxDrag;
  } else if (message.type == kMsgPointerMove && state_ == kStateBoxDrag && bitmap_ != nullptr) {
    // The preview: the bitmap window drawn again with the box over it.
    pointerCurrent_ = point;
    bitmap_->RedrawLayers();
    if (PegScreen* screen = PegGetScreen()) {
      const PegPoint origin{client.left, client.top};
      PegRect box = Spanned(pointerStart_, point);
      box = PegRect::Make(box.left + origin.x, box.top + origin.y, box.right + origin.x, box.bottom + origin.y);
      screen->BeginDraw(bitmap_);
      screen->Rectangle(bitmap_, box, PegColor{kPreviewColour, kPreviewColour, 0}, kBoxFrameWidth);
      screen->EndDraw();
    }
  } else if (release && state_ == kStateBoxDrag) {
    if (!ReleaseCounts(screenPoint) || engine_ == nullptr) return QVModuleWindow::HandleMessage(message);
    pointerCurrent_ = point;
    drawing_ = 1;
    const uint32_t code = engine_->ZoomToBox(pointerStart_.x, pointerStart_.y, point.x, point.y);
    drawing_ = 0;
    FinishViewChange(code);
    if (leaveOnViewChange_ != 0) CancelFunctionMode(false, true, false, false);
    SetGraphStatusPointerLayout(this, false);
    UpdateMenus();
    return 0;
  }
  return QVModuleWindow::HandleMessage(message);
}

bool GraphWindow::ReleaseCounts(const PegPoint& screenPoint) const {
  PegRect inside = bitmap_ != nullptr ? bitmap_->outer : client;
  if (state_ != 0) {
    inside.left = static_cast<int16_t>(inside.left + 2);
    inside.top = static_cast<int16_t>(inside.top + 1);
    inside.bottom = static_cast<int16_t>(inside.bottom - 1);
  }
  return inside.ContainsXY(screenPoint.x, screenPoint.y);
}

void GraphWindow::TrackHoverCursor(const PegPoint& screenPoint) {
  PegScreen* screen = PegGetScreen();
  const bool pointerLayout = StatusBar() != nullptr && StatusBar()->id == kPointerLayoutId;
  // The definitions' change mark is read (and cleared) only where the
  // cursor would be drawn.
  if (state_ != 0 || !pointerLayout || screen == nullptr || bitmap_ == nullptr ||
      shell::TestAndClearChangeFlag(kGraphWindowKind)) {
    if (hoverCursorShown_ != 0) RemoveHoverCursor();
    return;
  }
  PegRect square = PegRect::Make(screenPoint.x - kHoverReach, screenPoint.y - kHoverReach,
                                 screenPoint.x + kHoverReach, screenPoint.y + kHoverReach);
  square.Intersect(bitmap_->client);
  screen->BeginDraw(bitmap_);
  if (hoverCursorShown_ != 0) {
    screen->Invalidate(hoverBackground_.rect);
    screen->DrawBitmapRecord(bitmap_, &hoverBackground_, false);
  }
  hoverBackground_.valid = 0;
  if (!square.IsEmpty()) {
    screen->CaptureRect(&hoverBackground_, square);
    screen->Invalidate(square);
    for (int16_t radius : kHoverRadii)
      screen->Circle(bitmap_, screenPoint.x, screenPoint.y, radius, PegColor{kPreviewColour, kPreviewColour, 0}, 1,
                     kRopCopy);
  }
  screen->EndDraw();
  hoverCursorShown_ = hoverBackground_.valid != 0 ? 1 : 0;
}

void GraphWindow::RemoveHoverCursor() {
  PegScreen* screen = PegGetScreen();
  if (hoverCursorShown_ != 0 && screen != nullptr && bitmap_ != nullptr && hoverBackground_.valid != 0) {
    screen->BeginDraw(bitmap_);
    screen->Invalidate(hoverBackground_.rect);
    screen->DrawBitmapRecord(bitmap_, &hoverBackground_, false);
    screen->EndDraw();
  }
  ForgetHoverCursor();
}

void GraphWindow::ForgetHoverCursor() {
  hoverCursorShown_ = 0;
  hoverBackground_.Release();
}

void GraphWindow::PressOnTraceCursor(const PegPoint& point) {
  if (cursorTapEnabled_ == 0) return;
  cursorTapped_ = 0;
  const GraphPointState* p = engine_ != nullptr ? engine_->Point() : nullptr;
  if (p != nullptr && HitsTraceCursorColumn(point, p->column, p->row)) cursorTapped_ = 1;
}

void GraphWindow::ReleaseTraceCursorTap(const PegMessage& message) {
  if (cursorTapEnabled_ == 0 || cursorTapped_ == 0 || engine_ == nullptr) return;
  // The trace takes the release as a step to the pen's column; what it
  // answers does not end the trace.
  PegMessage tap = message;
  tap.iData = kTapKey;
  TraceKey(*engine_, tap, true);
  cursorTapped_ = 0;
}

void GraphWindow::FinishDrag(const PegMessage& message, const PegPoint& point) {
  pointerCurrent_ = point;
  const bool beyond = IsDragBeyondThreshold();
  const bool leave = leaveOnViewChange_ != 0 && windowKind_ != kStatisticsGraphVariant;
  if (engine_ != nullptr) engine_->RemovePanCursor();
  if (beyond && engine_ != nullptr) {
    state_ = 0;
    drawing_ = 1;
    ViewWindowRecord saved;
    LoadViewWindowVariables(saved);
    // The graphs move with the pen: a drag to the right shows what lay to
    // the left, a drag down what lay above.
    const uint32_t code =
        engine_->PanByPixels(pointerStart_.x - point.x, point.y - pointerStart_.y, true);
    if (code != 0) {
      StoreViewWindowVariables(saved);
      FinishViewChange(code);
    }
    drawing_ = 0;
    engine_->RemoveValueFields();
    if (leave) CancelFunctionMode(false, true, false, false);
    SetGraphStatusPointerLayout(this, false);
    state_ = IsDrawOnlyView() && windowKind_ != kStatisticsGraphVariant ? 0 : kStatePlain;
  } else {
    ClearTextLine();
    state_ = kStatePlain;
    if (leave) CancelFunctionMode(true, true, false, false);
    if (bitmap_ != nullptr) bitmap_->Draw();
  }
  if (engine_ != nullptr) engine_->RemovePanCursor();
  // The frame hears of the finished drag at once.
  if (parent != nullptr) {
    PegMessage finished = message;
    finished.type = kMsgDragFinished;
    parent->HandleMessage(finished);
  }
  UpdateMenus();
}

uint32_t GraphWindow::BeginGestureZoom(const PegMessage& message) {
  gestures_->Reset();
  SetGraphStatusPointerLayout(this, false);
  // The shown plot captured for the preview (nothing to scale when the
  // screen cannot be read: the zoom then comes at the end alone).
  gestures_->Prepare();
  gestures_->Begin(message.Rect(), message.iData);
  gestureValues_[0] = 0;
  gestureValues_[3] = 0;
  state_ = kStateGesture;
  return 0;
}

uint32_t GraphWindow::PollGestureLatch() {
  const int16_t measure = gestures_->Measure();
  if (measure > static_cast<int16_t>(gestureValues_[1])) {
    gestureValues_[0] = 1;
    gestureValues_[3] = 0;
    return 1;
  }
  if (gestureValues_[0] == 0) return 0;
  if (++gestureValues_[3] < gestureValues_[2]) return 1;
  gestureValues_[0] = 0;
  return 0;
}

uint32_t GraphWindow::OnGestureStep(const PegMessage& message) {
  gesturePhase_ = kStateGesture;
  gestures_->Begin(message.Rect(), message.iData);
  if (PollGestureLatch() == 1) return 0;
  // The captured plot written back scaled, at once.
  if (PegScreen* screen = PegGetScreen()) {
    screen->BeginDraw(this);
    gestures_->UpdatePreview();
    screen->Invalidate(outer);
    screen->EndDraw();
  }
  return 0;
}

uint32_t GraphWindow::OnGestureEnd() {
  BreakSuppressScope quiet;
  gesturePhase_ = kStateGesture;
  double fx = 1, fy = 1;
  PegPoint centre{};
  if (engine_ == nullptr || !gestures_->IsZoomed() || !gestures_->ZoomFactors(&fx, &fy) ||
      !gestures_->Centre(&centre)) {
    // No zoom: the plot drawn again over the preview.
    if (bitmap_ != nullptr) bitmap_->Draw();
    if (!gestures_->IsZoomed()) state_ = 1;
    gestures_->Reset();
    return 0;
  }
  bool panned = false;
  if (gestureFromDrag_ != 0 && IsDragBeyondThreshold())
    panned = engine_->PanByPixels(pointerStart_.x - pointerCurrent_.x, pointerCurrent_.y - pointerStart_.y, false) == 0;
  gestureFromDrag_ = 0;
  // The factors are the fingers' ratio, to three decimals: k > 1 magnifies.
  const OBCD kx = ObcdDivide(ObcdFromInt(static_cast<int32_t>(fx * 1000 + 0.5)), ObcdFromInt(1000));
  const OBCD ky = ObcdDivide(ObcdFromInt(static_cast<int32_t>(fy * 1000 + 0.5)), ObcdFromInt(1000));
  const PegRect& plot = gestures_->PlotArea();
  drawing_ = 1;
  const uint32_t code = engine_->ZoomAtPoint(kx, ky, centre.x + plot.left - client.left,
                                             centre.y + plot.top - client.top, panned);
  drawing_ = 0;
  FinishViewChange(code);
  if (bitmap_ != nullptr) bitmap_->Draw();
  if (leaveOnViewChange_ != 0 && windowKind_ != kStatisticsGraphVariant) {
    CancelFunctionMode(true, true, false, false);
  } else {
    state_ = 0;
    if (PegMessageQueue* queue = PegGetMessageQueue(); queue != nullptr && bitmap_ != nullptr)
      queue->PurgeObject(bitmap_);
  }
  gestures_->Reset();
  // The frame hears of the finished zoom at once.
  if (parent != nullptr) {
    PegMessage finished(kMsgDragFinished, parent, parent);
    parent->HandleMessage(finished);
  }
  UpdateMenus();
  return 0;
}

// Dynamic Graph (3226): the floating slider window over the graph window,
// one slider per free variable of the selected functions; the keys it takes
// while it is shown (state 38) and its closing.
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/graph_plot_engine.h"
#include "plot/graphwindow/graph_slider_graphs.h"
#include "plot/graphwindow/graph_slider_window.h"
#include "plot/graphwindow/graph_window.h"
#include "system/messages.h"

namespace {

constexpr uint32_t kSliderRefused = 24;
constexpr uint16_t kMsgOwnerClosesSliders = 73;
constexpr uint16_t kKeyStatus = 44, kKeyMinimize = 41;
constexpr int32_t kStateSliders = 38, kStateDrawing = 37;

}  // namespace

// Replaces a slider window still open with a fresh one, then draws through the engine. A failure
// before the draw leaves no slider window behind; a failure during it clears lastDrawCommand_ and
// refreshes.
void GraphWindow::RunDynamicGraph() {
  const bool conics = windowKind_ == 3001;
  const int16_t sheet = static_cast<int16_t>(GetCurrentGraphSheet());
  if (sliderWindow_ != nullptr) {
    if (sliderWindow_->IsShown()) {
      PegMessage close(kMsgOwnerClosesSliders, sliderWindow_, this);
      sliderWindow_->HandleMessage(close);
    }
    // DeleteSliderWindow accepts a null member, so it does not matter whether the closing message
    // has already reset it.
    DeleteSliderWindow();
  }
  uint32_t error = 0;
  sliderWindow_ = MakeSliderWindow(outer, this, conics ? 1 : 0, sheet, &error);
  // The window receives the address of the member itself, so a call into the window may change
  // sliderWindow_; test it again after such calls.
  if (sliderWindow_ != nullptr) sliderWindow_->SetOwnerSlot(&sliderWindow_);
  if (error != 0 || sliderWindow_ == nullptr) {
    DeleteSliderWindow();
    // Code 24 ends the command without an error box.
    if (error != kSliderRefused) shell::ShowErrorBox(static_cast<int32_t>(error), 0);
    pendingCommand_ = 0;
    return;
  }
  CancelFunctionMode(false, true, false, false);
  sliderWindow_->SetShown(true);
  sliderShown_ = 1;
  state_ = kStateSliders;
  lastDrawCommand_ = kCmdDrawSheet;
  if (engine_ == nullptr) return;
  drawing_ = 1;
  const uint32_t code = DrawSliderGraphs(*engine_);
  drawing_ = 0;
  if (code != 0) {
    lastDrawCommand_ = 0;
    Refresh();
    CancelFunctionMode(true, true, false, false);
  }
  pendingCommand_ = 0;
  UpdateMenus();
}

// Returns true when the key is consumed. While the sliders are hidden, only key 44 still reaches
// the window; other keys are swallowed in state 38 and handed back to the caller in other states.
bool GraphWindow::HandleSliderKey(const PegMessage& message) {
  const uint16_t key = message.iData;
  const bool shown = sliderWindow_ != nullptr && sliderWindow_->IsShown();
  if (shown || key == kKeyStatus) state_ = kStateSliders;
  if (state_ != kStateSliders) return false;
  if (sliderWindow_ == nullptr || (!shown && key != kKeyStatus)) return true;
  // State 37 also serves as a marker: when no redraw follows, 38 is restored only if HandleKey
  // left 37 in place.
  state_ = kStateDrawing;
  if (sliderWindow_->HandleKey(message) && engine_ != nullptr) {
    drawing_ = 1;
    const uint32_t code = SliderGraphsKey(*engine_, windowKind_);
    drawing_ = 0;
    // Key 41 does not restore state 38 even when the redraw succeeds.
    if (code == 0 && key != kKeyMinimize) state_ = kStateSliders;
    if (code == 2) CancelFunctionMode(false, true, false, false);
    if (code == 3) {
      lastDrawCommand_ = 0;
      Refresh();
      CancelFunctionMode(false, true, false, false);
    }
  } else if (state_ == kStateDrawing) {
    state_ = kStateSliders;
  }
  Invalidate();
  Draw();
  if (sliderWindow_ != nullptr && sliderWindow_->IsShown()) sliderWindow_->Draw();
  return true;
}

void GraphWindow::DeleteSliderWindow() {
  if (sliderWindow_ == nullptr) return;
  QVFloatSliderWindowMain* window = sliderWindow_;
  // The member and the owner slot are cleared first, so nothing that runs during the removal can
  // reach the dying window through them.
  sliderWindow_ = nullptr;
  window->SetOwnerSlot(nullptr);
  if (window->parent != nullptr) window->parent->RemoveChild(window, false);
  // A message still queued for the window would otherwise be delivered to a deleted object.
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(window);
  delete window;
}

// Dynamic Graph (3226): the floating slider window over the graph window,
// one slider per free variable of the selected functions (of the conic in
// the conics window), after the editor beside it stored what is typed in
// it; the keys it takes while it is shown (state 38) and its closing.
#include "framework/qv_main_frame.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "plot/graphwindow/graph_app_services.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/dynamic/graph_slider_graphs.h"
#include "plot/graphwindow/dynamic/graph_slider_window.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "system/messages.h"
#include "system/system_settings.h"

namespace {

constexpr uint32_t kSliderRefused = 24;
constexpr uint16_t kMsgOwnerClosesSliders = 73;
constexpr uint16_t kKeyStatus = 44, kKeyMinimize = 41;
constexpr int32_t kStateSliders = 38, kStateDrawing = 37;
constexpr uint16_t kCmdDrawConics = 3098;

}  // namespace

void GraphWindow::RunDynamicGraph() {
  QVMainFrame* frame = Frame();
  if (frame == nullptr) {
    pendingCommand_ = 0;
    return;
  }
  int32_t sheet = -1;
  if (frame->FirstWindow() != nullptr) {
    QVModuleWindow* other = frame->GetOtherVisibleWindow();
    const GraphEditorKind editor = GraphEditorKindOf(other);
    if (other != nullptr && other->type_code == kGraphWindowKind) {
      // Started from the editor: a change of the definitions it reported
      // keeps the drawing when the graph window takes the focus.
      const bool graphChanged = shell::TestAndClearChangeFlag(kGraphWindowKind);
      const bool conicsChanged = ConicsEditorChanged();
      definitionsChanged_ = graphChanged || conicsChanged ? 1 : 0;
      if (PegPresentationManager* manager = PegGetPresentationManager()) manager->SetFocus(other);
    } else if (editor != GraphEditorKind::kNone) {
      // What is typed in the editor beside counts: it is stored first.
      uint8_t editorSheet = static_cast<uint8_t>(GetCurrentGraphSheet());
      if (StoreEditorForDynamicGraph(other, &editorSheet) != 0) {
        pendingCommand_ = 0;
        return;
      }
      if (editor == GraphEditorKind::kConics) windowKind_ = kConicsGraphVariant;
      else sheet = editorSheet;
    }
  }
  const bool conics = windowKind_ == kConicsGraphVariant;
  if (sheet < 0) sheet = static_cast<int32_t>(GetCurrentGraphSheet());
  if (sliderWindow_ != nullptr) {
    if (sliderWindow_->IsShown()) {
      PegMessage close(kMsgOwnerClosesSliders, sliderWindow_, this);
      sliderWindow_->HandleMessage(close);
    }
    DeleteSliderWindow();
  }
  uint32_t error = 0;
  sliderWindow_ = MakeSliderWindow(outer, this, conics ? 1 : 0, static_cast<int16_t>(sheet), &error);
  if (sliderWindow_ != nullptr) sliderWindow_->SetOwnerSlot(&sliderWindow_);
  if (error != 0 || sliderWindow_ == nullptr) {
    DeleteSliderWindow();
    if (error != kSliderRefused) shell::ShowErrorBox(static_cast<int32_t>(error), 0);
    pendingCommand_ = 0;
    return;
  }
  ShowGraphSliderMark(this, false);
  CancelFunctionMode(false, true, false, false);
  sliderWindow_->SetShown(true);
  sliderShown_ = 1;
  state_ = kStateSliders;
  lastDrawCommand_ = conics ? kCmdDrawConics : kCmdDrawSheet;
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

bool GraphWindow::HandleSliderKey(const PegMessage& message) {
  const uint16_t key = message.iData;
  const bool shown = sliderWindow_ != nullptr && sliderWindow_->IsShown();
  if (shown || key == kKeyStatus) state_ = kStateSliders;
  if (state_ != kStateSliders) return false;
  if (sliderWindow_ == nullptr || (!shown && key != kKeyStatus)) return true;
  state_ = kStateDrawing;
  if (sliderWindow_->HandleKey(message) && engine_ != nullptr) {
    drawing_ = 1;
    const uint32_t code = SliderGraphsKey(*engine_, windowKind_);
    drawing_ = 0;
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
  // The graphs were added again while drawing: the menus follow them now.
  UpdateMenus();
  Invalidate();
  Draw();
  if (sliderWindow_ != nullptr && sliderWindow_->IsShown()) sliderWindow_->Draw();
  return true;
}

void GraphWindow::DeleteSliderWindow() {
  if (sliderWindow_ == nullptr) return;
  QVFloatSliderWindowMain* window = sliderWindow_;
  sliderWindow_ = nullptr;
  window->SetOwnerSlot(nullptr);
  if (window->parent != nullptr) window->parent->RemoveChild(window, false);
  if (PegMessageQueue* queue = PegGetMessageQueue()) queue->PurgeObject(window);
  delete window;
  // Without the window its values no longer stand for the conic.
  if (engine_ != nullptr) engine_->SetSliderExpression(std::string());
}

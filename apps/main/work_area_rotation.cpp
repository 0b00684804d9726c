// The work area's part in turning the screen to landscape: message 66 asks
// for the turn, which the base handler carries out as message 67; the
// drawing bracket opened for it stays open until the next redraw (14), so
// that the half-turned screen is never shown.
#include "apps/main/runcas_module_window.h"
#include "apps/main/work_area_services.h"
#include "framework/qv_main_frame.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "system/messages.h"
#include "system/window_kinds.h"

namespace {

// The frame's layout with two module windows shown.
constexpr int32_t kLayoutTwoWindows = 3;

bool IsGraphWindow(const QVModuleWindow* window) {
  return window != nullptr && (window->type_code == kGraphWindowKind || window->type_code == kConicsGraphWindowKind);
}

}  // namespace

int32_t RUNCASModuleWindow::BeginRotation(const PegMessage& message) {
  QVMainFrame* frame = GetMainFrame();
  if (frame == nullptr || frame->SupportsLandscape() == 0) {
    shell::ShowRotationError(1);
    return 0;
  }
  if (PegScreen* screen = PegGetScreen()) screen->BeginDraw(this);
  QVMainFrame::HideSoftKeyboard();
  rotationState_ = 1;
  if (frame->LayoutState() == kLayoutTwoWindows) {
    QVModuleWindow* other = frame->GetOtherWindow(frame->ActiveWindow());
    if (IsGraphWindow(other)) {
      // The graph beside the work area redraws without the busy indicator.
      SetGraphQuietDrawing(other, true);
      rotationState_ = 2;
    }
  }
  PegMessage turn = message;
  turn.type = kMsgOrientationA;
  return QVModuleWindow::HandleMessage(turn);
}

void RUNCASModuleWindow::EndRotation() {
  if (rotationState_ == 0) return;
  if (rotationState_ == 2) {
    QVMainFrame* frame = GetMainFrame();
    QVModuleWindow* other = frame != nullptr ? frame->GetOtherVisibleWindow() : nullptr;
    if (IsGraphWindow(other)) SetGraphQuietDrawing(other, false);
  }
  rotationState_ = 0;
  PegScreen* screen = PegGetScreen();
  if (screen != nullptr && screen->DrawNesting() > 0) screen->EndDraw();
}

void SetGraphQuietDrawing(QVModuleWindow* graph, bool on) {
  if (graph != nullptr && graph->type_code == kGraphWindowKind) static_cast<GraphWindow*>(graph)->SetQuietDrawing(on);
}

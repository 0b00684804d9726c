#include "host/demo/demo_canvas.h"

#include "framework/framework_services.h"
#include "framework/qv_main_frame.h"
#include "framework/qv_module_window.h"
#include "framework/canvas/tz_window_modes.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/windows/status_bar.h"

namespace {

// Grid lines every kGridStep pixels, from half a step in, in the canvas
// background, so that a restored canvas shows more than white.
constexpr int kGridStep = 40;
constexpr uint16_t kGridColour = 0xC618;

// Shows the line from the pen-down point to the pen as feedback.
class DemoRubberLineMode : public TZWRubberBandMode {
 public:
  using TZWRubberBandMode::TZWRubberBandMode;
  TZWMode* Clone() override { return new DemoRubberLineMode(*this); }
  void DrawShape() override { DrawLineOf(false); }
  // A redraw of the canvas during a drag draws the line again inside the
  // canvas's own drawing bracket, so the screen keeps matching the state.
  void DrawFeedback() override {
    if (dragging != 0) DrawLineOf(true);
  }
  // Takes a line on show away.
  void Cancel() {
    if (dragging == 0) return;
    HideFeedback();
    dragging = 0;
  }

 private:
  void DrawLineOf(bool immediate) {
    if (TZWindowWithPMode* window = GetWindow()) window->DrawLine(QVSegment(anchor.Packed(), current.Packed()), immediate);
  }
};

class DemoCanvas : public TZWindowWithPMode {
 public:
  explicit DemoCanvas(const PegRect& rect) : TZWindowWithPMode(rect, 0, kTZColourDefault, 0) {
    colors[0] = 0xFFFF;
    SetMode(new DemoRubberLineMode(this));
  }
  void Draw() override { DrawWithFeedback(); }
  void DrawFrame(bool draw) override {
    TZWindowWithPMode::DrawFrame(draw);
    if (!draw) return;
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    for (int x = kGridStep / 2; x < w; x += kGridStep)
      DrawSegmentColoured(QVPoint{QVClamp16(x), 0}, QVPoint{QVClamp16(x), QVClamp16(h)}, kGridColour);
    for (int y = kGridStep / 2; y < h; y += kGridStep)
      DrawSegmentColoured(QVPoint{0, QVClamp16(y)}, QVPoint{QVClamp16(w), QVClamp16(y)}, kGridColour);
  }
  void CancelMode() {
    TZWModeRef hold;
    TakePendingMode(hold);
    if (auto* line = dynamic_cast<DemoRubberLineMode*>(hold.Get())) line->Cancel();
    hold.Release();
    SetMode(new DemoRubberLineMode(this));
  }
};

class DemoCanvasView : public QVModuleWindow {
 public:
  DemoCanvasView(QVMainFrame* frame, const PegMenuDescription* menu)
      : QVModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame), menu_(menu) {
    canvas_ = new DemoCanvas(client);
    AddChild(canvas_, false);
  }
  const PegMenuDescription* GetMenuDescription() override { return menu_; }
  void FillStatusBar(PegStatusBar* bar) override {
    QVModuleWindow::FillStatusBar(bar);
    bar->SetFieldText(1, "Canvas");
  }
  void Resize(const PegRect& rect) override {
    QVModuleWindow::Resize(rect);
    canvas_->Resize(client);
  }
  int32_t HandleMessage(const PegMessage& message) override {
    if (message.type == kMsgCommand && message.iData == kDemoCancelCanvasMode) {
      canvas_->CancelMode();
      return 0;
    }
    return QVModuleWindow::HandleMessage(message);
  }

 private:
  const PegMenuDescription* menu_;
  DemoCanvas* canvas_ = nullptr;
};

}  // namespace

QVModuleWindow* NewDemoCanvasView(QVMainFrame* frame, const PegMenuDescription* menu) {
  return new DemoCanvasView(frame, menu);
}

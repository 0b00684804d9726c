// PicturePlotStatusBar: the slider button and its click.
#include "apps/pictureplot/window/picture_plot_status_bar.h"

#include "apps/pictureplot/window/picture_plot_graph_window.h"
#include "framework/animated_zoom_box.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/kit_globals.h"
#include "guikit/widgets/sliders/qv_float_slider_window.h"
#include "platform/host_display.h"

namespace {

constexpr uint8_t kFieldKitType = 17;
constexpr uint16_t kTextFieldWidth = 202;
constexpr uint16_t kSliderFieldWidth = 60;
constexpr const char kSliderButtonText[] = "\xEE\xC0";
constexpr int16_t kZoomLeft = 212;
constexpr uint32_t kZoomDuration = 125;

}  // namespace

// Showing destroys every child of type 17 and adds two new fields. Hiding keeps the button's field
// and only blanks it, so the text argument is ignored then.
void PicturePlotStatusBar::SetSliderButton(bool show, const QVString& text) {
  if (id != 0) return;
  if (show) {
    PegThing* child = first_child;
    while (child != nullptr) {
      // The next sibling is read before Destroy, because the child's own link can't be relied on
      // afterwards.
      PegThing* next = child->next;
      if (child->type_code == kFieldKitType) Destroy(child);
      child = next;
    }
    // The fields were destroyed above, so a pointer to one of them must not survive into the calls
    // that add new ones.
    last_field_ = nullptr;
    AddTextField(kTextFieldWidth, kPicturePlotStatusTextField, text.Text());
    AddTextField(kSliderFieldWidth, kPicturePlotSliderButtonField, kSliderButtonText);
  } else {
    SetFieldText(kPicturePlotSliderButtonField, "");
  }
  Invalidate();
  Draw();
}

int32_t PicturePlotStatusBar::HandleMessage(const PegMessage& message) {
  if (message.type != kMsgPicturePlotSliderButton) return PegButtonStatusBar::HandleMessage(message);
  QVMainFrame* frame = GetMainFrame();
  auto* window = frame != nullptr ? dynamic_cast<PicturePlotGraphModuleWindow*>(
                                        frame->FindWindowByKind(kPicturePlotGraphWindowKind))
                                  : nullptr;
  if (window == nullptr) return 0;
  // The button is cleared before the slider window is looked for, so it goes away even when there
  // is none.
  SetSliderButton(false, QVString());
  if (QVFloatSliderWindowMain* sliders = window->SliderWindow()) {
    const int16_t lcdHeight = static_cast<int16_t>(platform::LcdHeight());
    const int16_t width = PegTextWidth(kSliderButtonText, 2);
    // The zoom starts from a box 28 pixels high at the bottom of the screen, as wide as the
    // button's text: 500 to 528 on a display 528 high.
    const PegRect start = PegRect::Make(kZoomLeft, static_cast<int16_t>(lcdHeight - 28),
                                        static_cast<int16_t>(kZoomLeft + width), lcdHeight);
    (new AnimatedZoomBox(start, sliders->outer, kZoomDuration))->Animate();
    sliders->SetShown(true);
  }
  return 0;
}

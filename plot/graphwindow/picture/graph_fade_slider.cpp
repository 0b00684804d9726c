/*
 * Swaps the toolbar's panels for a fade slider and brings the panel back afterwards. Opening hides
 * the panels and hands out a number for the one that was shown; closing destroys the slider and
 * shows that panel again, so the number has to be kept while the slider is open. The graph window
 * keeps it beside its slider pointer, and a pointer already set stops a second slider from being
 * opened.
 */
#include "plot/graphwindow/picture/graph_fade_slider.h"

#include <new>

#include "framework/controls/qv_tabbed_window.h"
#include "framework/draw_bracket.h"
#include "guikit/widgets/sliders/qv_slider_row.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/picture/graph_fade_level.h"
#include "plot/graphwindow/graph_window.h"

namespace {

constexpr uint16_t kFadeSliderId = 2100;
constexpr int16_t kFadeMaximum = 100, kFadeStep = 5;

}  // namespace

uint32_t HideToolbarPanels(PegThing* toolbar) {
  auto* tabbed = dynamic_cast<QVTabbedWindow*>(toolbar);
  if (tabbed == nullptr) return 0;
  // Has to be read before the panels are hidden. Shifting by one frees 0 for "none": panel 0 gives
  // 1, panel 1 gives 2, and a negative index gives 0.
  const uint32_t saved = tabbed->ShownPanel() < 0 ? 0 : static_cast<uint32_t>(tabbed->ShownPanel() + 1);
  tabbed->HidePanels();
  return saved;
}

void RestoreToolbarPanel(PegThing* toolbar, uint32_t saved) {
  auto* tabbed = dynamic_cast<QVTabbedWindow*>(toolbar);
  if (tabbed == nullptr) return;
  // Any value other than 1 or 2 shows no panel and skips the redraw as well.
  if (saved == 1) tabbed->ShowFirstPanel();
  else if (saved == 2) tabbed->ShowSecondPanel();
  else return;
  tabbed->Invalidate();
  tabbed->Draw();
}

QVSliderWindow* OpenToolbarFadeSlider(PegThing* toolbar, uint32_t level, uint32_t* saved) {
  if (toolbar == nullptr) return nullptr;
  auto* slider = new (std::nothrow) QVSliderWindow(toolbar->client.left, toolbar->client.top, kFadeSliderId,
                                                   static_cast<int16_t>(level), 0, kFadeMaximum, kFadeStep);
  // Checked before the panels are hidden, so a failed allocation leaves both the toolbar and
  // *saved untouched.
  if (slider == nullptr) return nullptr;
  *saved = HideToolbarPanels(toolbar);
  // The qualified call goes straight to the PegWindow version, past any AddChild of the tabbed
  // window itself.
  if (auto* tabbed = dynamic_cast<QVTabbedWindow*>(toolbar)) tabbed->PegWindow::AddChild(slider, false);
  else toolbar->AddChild(slider, false);
  toolbar->Invalidate();
  toolbar->Draw();
  return slider;
}

void CloseToolbarFadeSlider(PegThing* slider, PegThing* toolbar, uint32_t saved) {
  // Without a slider the panel is not restored either, so a stale saved value has no effect.
  if (slider == nullptr) return;
  // The slider sits in the toolbar in place of its buttons.
  if (slider->parent != nullptr) slider->parent->Destroy(slider);
  else delete slider;
  RestoreToolbarPanel(toolbar, saved);
}

void GraphWindow::OpenFadeSlider() {
  PegThing* toolbar = Toolbar();
  if (fadeSlider_ != nullptr || toolbar == nullptr) return;
  DrawBracket bracket(this);
  fadeLevel_ = ReadFadeLevelSetting();
  fadeSlider_ = OpenToolbarFadeSlider(toolbar, fadeLevel_, &savedToolbarValue_);
}

// The slider window's menu: its one button (the calculator character
// 0xFF 0xFF) over the first row's swatch opens Minimize (1051), Auto Play
// (1052) and Settings (1050); with more than one row Auto Play opens one
// item a row (1052 to 1054) labelled with the variable's name. Geometry
// owners cannot minimize.
#include <cstring>

#include "guikit/widgets/menus/menu_bar.h"
#include "guikit/core/peg_message.h"
#include "guikit/widgets/menus/menu_button.h"
#include "plot/sliders/float_slider_window.h"
#include "system/messages.h"

namespace {

constexpr int32_t kMsgMinimize = 3137, kMsgAutoPlay = 2827, kMsgSettings = 2828;
constexpr const char* kMenuButtonText = "\xFF\xFF";

// The kit's menu bar, kept over the swatch of the window's first row
// instead of across the top of its parent.
class SliderMenuBar : public PegMenuBar {
 public:
  using PegMenuBar::PegMenuBar;
  int32_t HandleMessage(const PegMessage& message) override {
    const int32_t result = PegMenuBar::HandleMessage(message);
    if ((message.type == kMsgShow || message.type == kMsgParentResized) && parent != nullptr) Place();
    return result;
  }
  void Place() {
    const PegRect& p = parent->outer;
    SendResizeMessage(PegRect::Make(p.left + 1, p.top + 1, p.left + 19, p.top + 18));
    PositionItems();
  }
};

}  // namespace

void FloatSliderWindow::BuildMenu() {
  const uint16_t enabled = kMenuEnabled | kMenuCopyText;
  for (int i = 0; i < count_ && i < 3; ++i) {
    std::strncpy(menuLabels_[i], slots_[i].name.c_str(), 8);
    menuLabels_[i][8] = 0;
    autoPlayTable_[i] = {menuLabels_[i], -1, static_cast<uint16_t>(kSliderCmdAutoPlay + i), enabled, nullptr};
  }
  autoPlayTable_[count_ < 3 ? count_ : 3] = {};
  const uint16_t minimize = IsGeometryOwner() ? static_cast<uint16_t>(kMenuCopyText) : enabled;
  menuTable_[0] = {shell::MessageTextOr(kMsgMinimize, "Minimize"), -1, kSliderCmdMinimize, minimize, nullptr};
  menuTable_[1] = {shell::MessageTextOr(kMsgAutoPlay, "Auto Play"), -1, kSliderCmdAutoPlay, enabled,
                   count_ > 1 ? autoPlayTable_ : nullptr};
  menuTable_[2] = {shell::MessageTextOr(kMsgSettings, "Settings"), -1, kSliderCmdSettings, enabled, nullptr};
  menuTable_[3] = {};
  barTable_[0] = {kMenuButtonText, -1, 0, enabled, menuTable_};
  barTable_[1] = {};
  auto* bar = new SliderMenuBar(barTable_, kTypeMenuBarSmall);
  menuBar_ = bar;
  AddChild(bar, false);
  bar->Place();
}

/*
 * Fills a toolbar with picture buttons once, taking the first button's id as the sign that the
 * whole set is already there.
 */
#include "framework/controls/label_toolbar.h"

#include "framework/qv_window.h"
#include "framework/controls/toolbar_label_picture.h"
#include "guikit/widgets/buttons/bitmap_button.h"

namespace {

constexpr uint16_t kLabelButtonStyle = 0x8000;
constexpr uint8_t kLabelButtonType = 12;

}  // namespace

void FillLabelToolbar(PegThing* toolbar, const LabelToolButton* buttons, size_t count) {
  if (toolbar == nullptr || count == 0 || toolbar->FindChildById(buttons[0].id, true) != nullptr) return;
  auto* bar = dynamic_cast<QVWindow*>(toolbar);
  for (size_t i = 0; i < count; ++i) {
    auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(buttons[i].label), buttons[i].id,
                                       kLabelButtonStyle, kLabelButtonType, true);
    // A QVWindow appends the button through its own method; anything else takes it as a plain
    // child.
    if (bar != nullptr) {
      bar->AppendButton(button, false);
    } else {
      toolbar->AddChild(button, false);
    }
  }
}

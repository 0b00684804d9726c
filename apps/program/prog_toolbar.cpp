/*
 * Appends one label button per table entry to a toolbar, and takes a child with the first entry's
 * id as the sign that this was done before.
 */
#include "apps/program/prog_toolbar.h"

#include "framework/qv_window.h"
#include "framework/toolbar_label_picture.h"
#include "guikit/widgets/buttons/bitmap_button.h"

namespace {

constexpr uint16_t kToolButtonStyle = 0x8000;
constexpr uint8_t kToolButtonType = 12;

}  // namespace

void FillProgToolbar(PegThing* toolbar, const ProgToolButton* buttons, size_t count) {
  // Already filled: the frame set the window up again without a new toolbar.
  if (toolbar == nullptr || count == 0 || toolbar->FindChildById(buttons[0].id, true) != nullptr) return;
  // A toolbar that is a QVWindow takes its buttons through AppendButton; otherwise they become
  // plain children, in table order either way.
  auto* bar = dynamic_cast<QVWindow*>(toolbar);
  for (size_t i = 0; i < count; ++i) {
    auto* button = new PegBitmapButton(GetToolbarButtonRect(), ToolbarLabelPicture(buttons[i].label), buttons[i].id,
                                       kToolButtonStyle, kToolButtonType, true);
    if (bar != nullptr) {
      bar->AppendButton(button, false);
    } else {
      toolbar->AddChild(button, false);
    }
  }
}

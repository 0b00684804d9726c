/*
 * Builds a dialog whose controls sit in an inner positioning window. Each constructor sets up the
 * base dialog and then calls SetUpPositioning, which fits that window into the client area and
 * adds it as a child. From then on both add methods send new children to the window.
 */
#include "framework/dialogs/qv_auto_fit_dialog.h"

#include "platform/host_display.h"

namespace {

constexpr uint16_t kAutoFitStyle = 4;
constexpr uint16_t kPositioningStyle = 1;

// In landscape, size class 3 with mode 5 gives mode 2, while class 0 keeps 5; in portrait the mode
// passes unchanged.
int32_t SizedKeyboardMode(QVDialogSize size, int32_t keyboard_mode) {
  return platform::IsLandscapeScreen() && size.size_class != 0 ? 2 : keyboard_mode;
}

}  // namespace

QVAutoFitDialog::QVAutoFitDialog(const PegRect& rect, const char* title, int32_t keyboard_mode)
    : QVDialog(rect, title, nullptr, kAutoFitStyle, keyboard_mode), QVValidatingThing(nullptr) {
  SetUpPositioning();
}

QVAutoFitDialog::QVAutoFitDialog(const char* title, int32_t keyboard_mode)
    : QVDialog(title, nullptr, kAutoFitStyle, keyboard_mode), QVValidatingThing(nullptr) {
  SetUpPositioning();
}

QVAutoFitDialog::QVAutoFitDialog(QVDialogSize size, const char* title, int32_t keyboard_mode)
    : QVDialog(size, title, nullptr, kAutoFitStyle, SizedKeyboardMode(size, keyboard_mode)),
      QVValidatingThing(nullptr) {
  SetUpPositioning();
}

void QVAutoFitDialog::SetUpPositioning() {
  UpdateClientRect();
  // The margins are taken from the frame and the fresh client top, which is why UpdateClientRect
  // runs first.
  client = PegRect::Make(outer.left + 5, client.top + 2, outer.right - 5, outer.bottom - 7);
  if (positioning_ == nullptr) {
    positioning_ = new QVPositioningWindow(client, kPositioningStyle);
  } else {
    positioning_->Resize(client);
  }
  positioning_->delegate = this;
  owner_window = positioning_;
  // The base method is named directly because the positioning window belongs to the dialog itself,
  // not among the rows.
  QVDialog::AddChild(positioning_, true);
}

void QVAutoFitDialog::AddChild(PegThing* child, bool redraw) {
  // The comparison lets the positioning window through to the base; without it the window would be
  // added to itself.
  if (positioning_ != nullptr && child != positioning_) {
    positioning_->AddChild(child, redraw);
    return;
  }
  QVDialog::AddChild(child, redraw);
}

void QVAutoFitDialog::AddChildToEnd(PegThing* child, bool redraw) {
  if (positioning_ != nullptr && child != positioning_) {
    positioning_->AddChildToEnd(child, redraw);
    return;
  }
  QVDialog::AddChildToEnd(child, redraw);
}

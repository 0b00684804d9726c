#include "apps/graphtable/conics/conics_dialog.h"

#include "apps/graphtable/conics/conic_form_pictures.h"
#include "apps/graphtable/conics/conic_tables.h"
#include "framework/framework_services.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/peg_rect.h"
#include "guikit/core/peg_window.h"
#include "guikit/widgets/buttons/bitmap_button.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "platform/host_display.h"
#include "plot/table/dialogs/dialog_buttons.h"
#include "system/messages.h"

namespace graphtable {

namespace {

constexpr int32_t kTitleMessageConics = 850;
constexpr uint16_t kRadioStyleConics = 0x8000;
constexpr int kRowPitchConics = 32;

// A form's picture: a tap on it chooses its form, as a tap on the radio
// button beside it does.
class ConicFormPictureButton : public PegBitmapButton {
 public:
  ConicFormPictureButton(const PegRect& rect, PegBitmap* picture, PegRadioButton* radio)
      : PegBitmapButton(rect, picture, 0, kButtonEnabled, 12, false), radio_(radio) {}
  int32_t HandleMessage(const PegMessage& message) override {
    const bool released = message.type == kMsgPointerUp && IsPressed();
    const int32_t result = PegBitmapButton::HandleMessage(message);
    if (released && radio_ != nullptr && !radio_->IsSelected()) radio_->SetSelected(true);
    return result;
  }

 private:
  PegRadioButton* radio_;
};

}  // namespace

ConicsDialog::ConicsDialog(int32_t* formIndex)
    : QVDialog(QVDialogSize{platform::IsLandscapeScreen() ? 5u : 3u, 0}, shell::MessageTextOr(kTitleMessageConics, "Select Conics Form"),
               nullptr, 0, 2),
      formIndex_(formIndex) {
  AddDialogButton(this, kButtonOk, 93, "OK", client.left + 5);
  AddDialogButton(this, kButtonCancel, 94, "Cancel", client.right - 100);
  inner_ = new PegWindow(PegRect::Make(I16(client.left + 4), I16(client.top + 10), I16(client.right - 4),
                                       I16(client.bottom - 42)),
                         0);
  const PegRect& r = inner_->client;
  for (int i = 0; i < kConicFormButtons; ++i) {
    const int top = r.top + kRowPitchConics * i;
    auto* radio = new PegRadioButton(PegRect::Make(I16(r.left + 3), I16(top + 22 - 10), I16(r.left + 25), I16(top + 43 - 10)),
                                     "", static_cast<uint16_t>(kConicFormFirstButton + i), kRadioStyleConics);
    if (i == 0) radio->SetSelected(true);
    inner_->AddChild(radio, false);
    if (PegBitmap* picture = ConicFormPicture(i)) {
      inner_->AddChild(new ConicFormPictureButton(PegRect::Make(I16(r.left + 25), I16(top + 14 - 10),
                                                                I16(r.left + 285), I16(top + 47 - 10)),
                                                  picture, radio),
                       false);
    }
  }
  inner_->SetScrollMode(2);
  AddChild(inner_, false);
}

int32_t ConicsDialog::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
    for (PegThing* c = inner_ != nullptr ? inner_->first_child : nullptr; c != nullptr; c = c->next) {
      auto* radio = dynamic_cast<PegRadioButton*>(c);
      if (radio == nullptr || !radio->IsSelected()) continue;
      *formIndex_ = radio->id - kConicFormFirstButton;
      return QVDialog::HandleMessage(message);
    }
    return 0;
  }
  return QVDialog::HandleMessage(message);
}

uint32_t RunConicsDialog(int32_t* formIndex) {
  ModalRunner runner;
  runner.Attach(new ConicsDialog(formIndex));
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

}  // namespace graphtable

/*
 * Shows the conic forms as rows of a radio button and a picture in a scrolling inner window, and
 * hands back the index of the chosen one. The selected radio button is the only record of the
 * choice: taps and arrow keys change it, and OK reads it. A button's id less kConicFormFirstButton
 * is its form index, so ids must stay consecutive and in table order.
 */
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
constexpr uint16_t kKeyUpConics = 606, kKeyDownConics = 607;

// A form's picture: a tap on it chooses its form, as a tap on the radio
// button beside it does.
class ConicFormPictureButton : public PegBitmapButton {
 public:
  ConicFormPictureButton(const PegRect& rect, PegBitmap* picture, PegRadioButton* radio)
      : PegBitmapButton(rect, picture, 0, kButtonEnabled, 12, false), radio_(radio) {}
  int32_t HandleMessage(const PegMessage& message) override {
    // Read before the base class handles the release, since that handling may end the pressed
    // state; a release that did not begin as a press here selects nothing.
    const bool released = message.type == kMsgPointerUp && IsPressed();
    const int32_t result = PegBitmapButton::HandleMessage(message);
    if (released && radio_ != nullptr && !radio_->IsSelected()) radio_->SetSelected(true);
    return result;
  }

 private:
  PegRadioButton* radio_;
};

}  // namespace

// The caller's pointer is kept, not read, so it must be non-null and stay valid while the dialog
// runs.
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
    // Row 2 starts 64 pixels below the inner top; its radio button spans 76 to 97 and its picture
    // 68 to 101.
    const int top = r.top + kRowPitchConics * i;
    auto* radio = new PegRadioButton(PegRect::Make(I16(r.left + 3), I16(top + 22 - 10), I16(r.left + 25), I16(top + 43 - 10)),
                                     "", static_cast<uint16_t>(kConicFormFirstButton + i), kRadioStyleConics);
    // One form is chosen from the start, so OK has an answer even if nothing is touched.
    if (i == 0) radio->SetSelected(true);
    // The rows take no focus: the keys stay with the dialog, whose arrows
    // move the choice and whose EXE chooses, also after a row is tapped.
    radio->RemoveStatus(kStatusAcceptsFocus);
    inner_->AddChild(radio, false);
    // Without a picture the row still works through its radio button alone.
    if (PegBitmap* picture = ConicFormPicture(i)) {
      auto* button = new ConicFormPictureButton(PegRect::Make(I16(r.left + 25), I16(top + 14 - 10),
                                                              I16(r.left + 285), I16(top + 47 - 10)),
                                                picture, radio);
      button->RemoveStatus(kStatusAcceptsFocus);
      inner_->AddChild(button, false);
    }
  }
  inner_->SetScrollMode(2);
  AddChild(inner_, false);
}

// The inner window holds pictures as well as radio buttons, so the cast filters the children.
PegRadioButton* ConicsDialog::SelectedRadio() const {
  for (PegThing* c = inner_ != nullptr ? inner_->first_child : nullptr; c != nullptr; c = c->next)
    if (auto* radio = dynamic_cast<PegRadioButton*>(c); radio != nullptr && radio->IsSelected()) return radio;
  return nullptr;
}

void ConicsDialog::MoveChoice(bool down) {
  PegRadioButton* now = SelectedRadio();
  // With nothing selected, down starts from -1 and reaches form 0, while up starts from 10 and
  // reaches form 9. At either end the target falls outside the range and the choice stays put,
  // without wrapping round.
  const int at = now != nullptr ? now->id - kConicFormFirstButton : (down ? -1 : kConicFormButtons);
  const int to = down ? at + 1 : at - 1;
  if (to < 0 || to >= kConicFormButtons) return;
  for (PegThing* c = inner_->first_child; c != nullptr; c = c->next) {
    auto* radio = dynamic_cast<PegRadioButton*>(c);
    if (radio == nullptr || radio->id != kConicFormFirstButton + to) continue;
    // The whole row (its picture spans the pitch) comes into view.
    PegRect row = radio->outer;
    // The button lies 12 pixels below its row's start and the picture 4, so moving up by 8 gives
    // the picture's top. The bottom is then measured from that moved top: for row 2, 68 to 100.
    row.top = I16(row.top - 8);
    row.bottom = I16(row.top + kRowPitchConics);
    inner_->ScrollIntoView(row);
    radio->SetSelected(true);
    return;
  }
}

int32_t ConicsDialog::HandleMessage(const PegMessage& message) {
  // Both arrows are consumed here, even when the choice cannot move further, so the base class
  // does not see them.
  if (message.type == kMsgKey && (message.iData == kKeyUpConics || message.iData == kKeyDownConics)) {
    MoveChoice(message.iData == kKeyDownConics);
    return 0;
  }
  // The index is stored before the base class handles the click, so it is in place when the dialog
  // ends. If no button is selected, the click goes no further and the dialog stays open.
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

// The index is written only on OK, so after a cancel the caller's variable still holds its earlier
// value. The result is taken before the runner is disposed of.
uint32_t RunConicsDialog(int32_t* formIndex) {
  ModalRunner runner;
  runner.Attach(new ConicsDialog(formIndex));
  const uint16_t result = runner.Run();
  runner.Dispose();
  return result;
}

}  // namespace graphtable

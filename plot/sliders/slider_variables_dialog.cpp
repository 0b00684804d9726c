/*
 * Lists the candidate variables as radio buttons and turns the chosen one into a slider record for
 * the settings dialog. The constructor collects the names, selects the current page's variable and
 * disables those in use elsewhere; MoveChoice and RunOk then work from the state of the buttons
 * alone. names_ and radios_ run in parallel, so one index serves both. The result travels through
 * the scratch record, which must be written before the dialog closes because the settings dialog
 * reads it as soon as Execute returns.
 */
#include "plot/sliders/slider_variables_dialog.h"

#include <cstring>

#include "guikit/widgets/buttons/option_buttons.h"
#include "guikit/widgets/buttons/text_button.h"
#include "plot/sliders/float_slider_window.h"
#include "plot/sliders/slider_discovery.h"
#include "plot/sliders/slider_records.h"
#include "plot/sliders/slider_setting_dialog.h"

namespace {

constexpr int kRadioGap = 25;
constexpr uint16_t kKeyUp = 606, kKeyDown = 607, kKeyLeft = 608, kKeyRight = 609;
constexpr uint8_t kScrollAutoVertical = 2;

}  // namespace

// Works without a settings dialog as well: the owner kind is then 0, no name is preselected, and
// the names in use come from the stored records alone.
SliderVariablesDialog::SliderVariablesDialog(SliderSettingDialog* settings)
    : QVDialog(QVDialogSize{1, 0}, "Parameter", nullptr, 0, 0), settings_(settings) {
  AddSliderDialogButton(this, kButtonOk, "OK", client.left + 5);
  AddSliderDialogButton(this, kButtonCancel, "Cancel", client.right - 100);
  FloatSliderWindow* window = settings_ != nullptr ? settings_->SliderWindow() : nullptr;
  std::string list;
  CollectSliderCandidates(window != nullptr ? window->OwnerKind() : 0, &list);
  names_ = BuildSortedNameArray(list);
  list_ = new PegWindow(PegRect::Make(client.left + 3, client.top + 11, client.right - 3, client.bottom - 50), 0);
  AddChild(list_, false);
  // The current page's variable, and the names the other sliders drive.
  const int page = settings_ != nullptr ? settings_->CurrentPage() : 0;
  // At most 8 characters go into the zeroed 9-byte chosen_, so the text stays terminated.
  if (settings_ != nullptr && settings_->ParameterButton(page) != nullptr &&
      settings_->ParameterButton(page)->DataGet() != nullptr)
    std::strncpy(chosen_, settings_->ParameterButton(page)->DataGet(), 8);
  std::string used[3];
  // The stored record gives each slider's name first, and the settings page's button overrides it,
  // because the button may show a choice that is not stored yet. With two pages open, sliders 1
  // and 2 come from the buttons and slider 3 from its record.
  for (int n = 1; n <= 3; ++n) {
    char item[9];
    SliderRecordName(false, n, item);
    SliderRecord record;
    if (ReadSliderRecord(item, record) == 0) used[n - 1] = record.name;
    if (settings_ != nullptr && n - 1 < settings_->PageCount() && settings_->ParameterButton(n - 1) != nullptr &&
        settings_->ParameterButton(n - 1)->DataGet() != nullptr)
      used[n - 1] = settings_->ParameterButton(n - 1)->DataGet();
  }
  list_->SetScrollMode(kScrollAutoVertical);
  for (size_t i = 0; i < names_.size(); ++i) {
    // Rows are 25 pixels apart from 2 below the top, so the third one starts at 52.
    const int y = list_->client.top + 2 + kRadioGap * static_cast<int>(i);
    auto* radio = new PegRadioButton(PegRect::Make(list_->client.left + 4, y, list_->client.right - 4, y + 22),
                                     names_[i].c_str(), static_cast<uint16_t>(kSliderRadioFirstId + i),
                                     kButtonEnabled | kButtonCopyText);
    radios_.push_back(radio);
    list_->AddChild(radio, false);
    // The rows take no focus: the keys stay with the dialog, whose arrows
    // move the choice and whose EXE chooses, also after a row is tapped.
    radio->RemoveStatus(kStatusAcceptsFocus);
    // Tested before the names in use, since the current page's own name is among them; without the
    // continue its row would be disabled.
    if (names_[i] == chosen_) {
      radio->SetSelected(true);
      continue;
    }
    for (const std::string& name : used)
      if (!name.empty() && name == names_[i]) radio->Disable();
  }
}

SliderVariablesDialog::~SliderVariablesDialog() = default;

// Rebuilds the scratch record for the selected name, then closes with the OK id that RunParameter
// waits for.
int32_t SliderVariablesDialog::RunOk() {
  for (size_t i = 0; i < radios_.size(); ++i) {
    if (!radios_[i]->IsSelected()) continue;
    FloatSliderWindow* window = settings_ != nullptr ? settings_->SliderWindow() : nullptr;
    SliderRecord record;
    ReadSliderRecord(kSliderScratchName, record);
    MakeSliderRecordForVariable(record, names_[i].c_str(), window != nullptr ? window->Folder() : nullptr);
    WriteSliderRecord(kSliderScratchName, record);
    PegMessage close(PegSignalType(kButtonOk, kSignalClicked), this, this);
    close.iData = kButtonOk;
    // Goes straight to the base class: this class's HandleMessage would send the OK click back to
    // RunOk without end.
    return QVDialog::HandleMessage(close);
  }
  // No variable chosen: the dialog stays.
  return 0;
}

void SliderVariablesDialog::MoveChoice(bool down) {
  // With nothing selected the search starts just outside the list, so Down takes the first enabled
  // name and Up the last. If b is disabled, Down from a goes to c; past either end the choice
  // stays where it is.
  int at = down ? -1 : static_cast<int>(radios_.size());
  for (size_t i = 0; i < radios_.size(); ++i)
    if (radios_[i]->IsSelected()) at = static_cast<int>(i);
  // The next name another slider does not drive.
  for (int to = down ? at + 1 : at - 1; to >= 0 && to < static_cast<int>(radios_.size()); to += down ? 1 : -1) {
    PegRadioButton* radio = radios_[static_cast<size_t>(to)];
    if (!radio->IsEnabled()) continue;
    list_->ScrollIntoView(radio->outer);
    radio->SetSelected(true);
    return;
  }
}

int32_t SliderVariablesDialog::HandleMessage(const PegMessage& message) {
  // The arrows step through the names as through any radio group: Up and
  // Left to the one above, Down and Right to the one below.
  if (message.type == kMsgKey && (message.iData == kKeyUp || message.iData == kKeyDown ||
                                  message.iData == kKeyLeft || message.iData == kKeyRight)) {
    MoveChoice(message.iData == kKeyDown || message.iData == kKeyRight);
    return 0;
  }
  // Caught before the base class sees it, so that the record is written first and OK without a
  // choice does not close the dialog.
  if (message.type == PegSignalType(kButtonOk, kSignalClicked)) {
    return RunOk();
  }
  return QVDialog::HandleMessage(message);
}

void SliderVariablesDialog::Dump(std::FILE* out) const {
  std::fprintf(out, "sliderparameter names=%zu\n", names_.size());
  for (size_t i = 0; i < radios_.size(); ++i)
    std::fprintf(out, "radio %s%s%s\n", names_[i].c_str(), radios_[i]->IsSelected() ? " selected" : "",
                 radios_[i]->IsEnabled() ? "" : " disabled");
}

bool DumpSliderVariablesDialog(PegThing* dialog, std::FILE* out) {
  const auto* variables = dynamic_cast<const SliderVariablesDialog*>(dialog);
  if (variables == nullptr) return false;
  variables->Dump(out);
  return true;
}

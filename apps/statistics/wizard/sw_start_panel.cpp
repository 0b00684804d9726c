#include "apps/statistics/wizard/sw_start_panel.h"

#include <algorithm>
#include <string>

#include "apps/statistics/calc/calc_text_combo_box.h"
#include "apps/statistics/wizard/wizard_calculation.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/presentation_manager.h"
#include "guikit/widgets/buttons/option_buttons.h"
#include "statistics/commands/wizard_text.h"
#include "system/messages.h"

namespace {

// The right edge of the rows (the drop-downs and the input choice).
constexpr int16_t kRowRight = 304;

std::vector<std::string> Texts(const std::vector<int>& indexes) {
  std::vector<std::string> out;
  for (int index : indexes) out.push_back(WizardTextOrEmpty(index));
  return out;
}

}  // namespace

const std::vector<int>& WizardCalculationList(int type) {
  static const std::vector<int> kLists[4] = {
      {4, 5, 6, 7, 8, 9, 10, 11, 60, 12, 13, 14},
      {15, 16, 17, 18, 19, 20},
      {21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 57, 58},
      {23, 37, 36, 38, 39, 40, 41, 59},
  };
  return kLists[type >= 0 && type < 4 ? type : 0];
}

SWStartPanel::SWStartPanel(const PegRect& rect, int type, bool fromSpreadsheet)
    : SWPanel(rect), type_(type >= 0 && type < 4 ? type : 0), fromSpreadsheet_(fromSpreadsheet) {
  const int16_t right = kRowRight;
  typeRow_ = new SWLabeledCombo(this, WizardTextOrEmpty(47), PegRect::Make(100, y_, right, y_ + 110), kSWTypeComboId,
                                Texts({48, 49, 50, 51}), type_);
  typeRow_->Attach();
  y_ += 40;
  calcTop_ = static_cast<int16_t>(y_);
  calcRow_ = new SWLabeledCombo(this, "", PegRect::Make(20, y_, right, y_ + 110), kSWCalcComboId,
                                Texts(WizardCalculationList(type_)), 0);
  calcRow_->Attach();
  y_ += 37;
  std::vector<int> choices = {44, 45};
  // Opened from the Spreadsheet: its cells are a third input, chosen first.
  if (fromSpreadsheet_) {
    choices.push_back(kWizardInputCell);
    input_ = kWizardInputCell;
  }
  inputRow_ = new SWRadioButtonGroup(this, PegRect::Make(20, y_, right, std::max<int>(client.bottom - 4, y_ + 25)), choices);
  inputRow_->Select(static_cast<uint16_t>(500 + input_));
  calc_ = WizardCalculationList(type_).front() - 4;
  UpdateInputChoice();
  LayoutFields();
  // Squeezed by the help box (in landscape the panel keeps a row's height),
  // the rows below the view are reached by the panel's scroll bar.
  ScrollByRows();
}

SWStartPanel::~SWStartPanel() {
  delete typeRow_;
  delete calcRow_;
  delete inputRow_;
}

bool SWStartPanel::InputShown() const { return inputRow_->Attached(); }

const std::vector<PegRadioButton*>& SWStartPanel::InputButtons() const { return inputRow_->Buttons(); }

void SWStartPanel::UpdateInputChoice() {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  const StatCalcRecord* record = WizardRecord(calc_);
  if (record == nullptr || record->modeChoice == 0) {
    if (!fromSpreadsheet_) input_ = kWizardInputList;
    inputRow_->Detach();
  } else {
    inputRow_->Attach();
  }
  inputRow_->Select(static_cast<uint16_t>(500 + input_));
  // Given again only when the rows took it: a field that kept it (the list
  // editor's line behind a wizard being built) keeps its caret.
  if (manager != nullptr && focus != nullptr && focus->parent != nullptr && manager->GetFocus() != focus)
    manager->SetFocus(focus);
}

void SWStartPanel::FillCalculations() {
  const std::vector<int>& list = WizardCalculationList(type_);
  calcRow_->Detach();
  delete calcRow_;
  calcRow_ = new SWLabeledCombo(this, "", PegRect::Make(20, calcTop_, kRowRight, calcTop_ + 110), kSWCalcComboId,
                                Texts(list), 0);
  calcRow_->Attach();
  calc_ = list.front() - 4;
}

void SWStartPanel::SetType(int type) {
  if (type < 0 || type > 3) return;
  // The calculation row is made anew for the type and takes the focus as
  // it comes: the row that held it (the type row the user changed) gets it
  // back, so the keys stay where they were.
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* focus = manager != nullptr ? manager->GetFocus() : nullptr;
  type_ = type;
  FillCalculations();
  UpdateInputChoice();
  LayoutFields();
  if (manager != nullptr && focus != nullptr && focus->parent != nullptr && manager->GetFocus() != focus)
    manager->SetFocus(focus);
}

void SWStartPanel::SetCalculationPosition(int position) {
  const std::vector<int>& list = WizardCalculationList(type_);
  if (position < 0 || position >= static_cast<int>(list.size())) return;
  calc_ = list[static_cast<size_t>(position)] - 4;
  UpdateInputChoice();
}

int32_t SWStartPanel::HandleMessage(const PegMessage& message) {
  if (message.type == PegSignalType(544, 11)) {
    input_ = kWizardInputList;
    return 0;
  }
  if (message.type == PegSignalType(545, 11)) {
    input_ = kWizardInputVariable;
    return 0;
  }
  if (message.type == PegSignalType(500 + kWizardInputCell, 11)) {
    input_ = kWizardInputCell;
    return 0;
  }
  if (message.type == PegSignalType(kSWCalcComboId, 13)) {
    SetCalculationPosition(calcRow_->SelectedIndex());
    NotifyOwner();
    return 0;
  }
  if (message.type == PegSignalType(kSWTypeComboId, 13)) {
    SetType(typeRow_->SelectedIndex());
    if (parent != nullptr) parent->HandleMessage(message);
    NotifyOwner();
    return 0;
  }
  if (message.type == kMsgMayGainFocus) {
    const int32_t result = PegWindow::HandleMessage(message);
    NotifyOwner();
    return result;
  }
  return PegWindow::HandleMessage(message);
}

void SWStartPanel::FocusFirstField() { typeRow_->Focus(); }

const char* SWStartPanel::GetHelpText() {
  const StatCalcRecord* record = WizardRecord(calc_);
  if (record == nullptr) return "";
  return shell::MessageTextOr(static_cast<int32_t>(record->description));
}

void SWStartPanel::LayoutFields() {
  // Beside the panel's scroll bar the rows end short of it, so that the
  // drop-downs' arrows are never under the bar.
  const int16_t right = static_cast<int16_t>(std::min<int>(kRowRight, client.right - 10));
  for (SWLabeledThing* row : {static_cast<SWLabeledThing*>(typeRow_), static_cast<SWLabeledThing*>(calcRow_),
                              static_cast<SWLabeledThing*>(inputRow_)}) {
    PegThing* control = row != nullptr ? row->Control() : nullptr;
    if (control == nullptr || control->outer.right == right || right <= control->outer.left) continue;
    PegRect rect = control->outer;
    rect.right = right;
    control->Resize(rect);
  }
}

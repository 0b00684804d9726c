// The "Parameter" dialog of the slider settings: one radio button per
// candidate variable of the current sheet's selected functions (distinct,
// sorted); the names other sliders drive are disabled. OK builds the chosen
// variable's record (its stored slider record, or the default ranges of its
// value) into "SLD_GRAS" and ends with 1002. The arrows move the choice,
// EXE chooses.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/dialogs/qv_dialog.h"

class PegRadioButton;
class PegWindow;
class SliderSettingDialog;

inline constexpr uint16_t kSliderRadioFirstId = 4000;

class SliderVariablesDialog : public QVDialog {
 public:
  explicit SliderVariablesDialog(SliderSettingDialog* settings);
  ~SliderVariablesDialog() override;
  int32_t HandleMessage(const PegMessage& message) override;

  const std::vector<std::string>& Names() const { return names_; }
  PegRadioButton* Radio(size_t i) const { return i < radios_.size() ? radios_[i] : nullptr; }
  void Dump(std::FILE* out) const;

 private:
  // The dialog's result: non-zero once it closed.
  int32_t RunOk();
  // Up/Left and Down/Right: the choice moves to the name above or below
  // that no other slider drives, scrolled into view.
  void MoveChoice(bool down);

  SliderSettingDialog* settings_;
  std::vector<std::string> names_;
  std::vector<PegRadioButton*> radios_;
  PegWindow* list_ = nullptr;
  char chosen_[9] = {};
};

bool DumpSliderVariablesDialog(PegThing* dialog, std::FILE* out);

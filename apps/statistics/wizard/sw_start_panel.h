// The wizard's first step: the calculation type (Test, Interval,
// Distribution, Inv. Distribution), the calculation of that type and, for
// calculations that take lists or summary numbers, the input choice.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/statistics/wizard/sw_labeled_field.h"
#include "apps/statistics/wizard/sw_panel.h"

class PegRadioButton;

inline constexpr uint16_t kSWTypeComboId = 547;
inline constexpr uint16_t kSWCalcComboId = 542;

// The wizard text indexes of the calculations of a type (0 to 3).
const std::vector<int>& WizardCalculationList(int type);

class SWStartPanel : public SWPanel {
 public:
  SWStartPanel(const PegRect& rect, int type, bool fromSpreadsheet);
  ~SWStartPanel() override;
  int32_t HandleMessage(const PegMessage& message) override;
  const char* GetHelpText() override;
  void LayoutFields() override;
  // The first choice, the calculation type, takes the keys.
  void FocusFirstField() override;

  int CalculationIndex() const { return calc_; }
  int InputMode() const { return input_; }
  int Type() const { return type_; }
  SWLabeledCombo* TypeRow() const { return typeRow_; }
  SWLabeledCombo* CalculationRow() const { return calcRow_; }
  // The input choices (ids 544, 545 and, from a spreadsheet, 561) and
  // whether they are shown.
  const std::vector<PegRadioButton*>& InputButtons() const;
  bool InputShown() const;

  void SetType(int type);
  void SetCalculationPosition(int position);

 private:
  void UpdateInputChoice();
  void FillCalculations();

  SWLabeledCombo* typeRow_ = nullptr;
  SWLabeledCombo* calcRow_ = nullptr;
  SWRadioButtonGroup* inputRow_ = nullptr;
  int type_ = 0;
  int calc_ = -1;
  int input_ = 44;
  bool fromSpreadsheet_ = false;
  int16_t calcTop_ = 0;
};

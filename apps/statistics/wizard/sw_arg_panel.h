// The wizard's argument step: one labelled field per argument of the
// chosen calculation (text fields for numbers, drop-downs for lists,
// frequencies, conditions, On/Off and tails; hidden arguments keep their
// positions and field ids position + 1), moving between them with the
// cursor keys and EXE, and the run: the command text from the fields,
// executed, and its results collected.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "apps/statistics/wizard/sw_labeled_field.h"
#include "apps/statistics/wizard/sw_panel.h"
#include "apps/statistics/wizard/wizard_calculation.h"

inline constexpr int kSWMaxFields = 20;

class SWArgPanel : public SWPanel {
 public:
  SWArgPanel(const PegRect& rect, int calc, int inputMode, bool fromSpreadsheet);
  // A panel without fields and without moving between them on the fields'
  // signals (the two-way ANOVA builds its own); calculation index 0.
  SWArgPanel(const PegRect& rect, int inputMode, bool fromSpreadsheet);
  ~SWArgPanel() override;
  int32_t HandleMessage(const PegMessage& message) override;
  const char* GetHelpText() override;
  void FocusFirstField() override;
  void LayoutFields() override;

  // 0 or the error code; out gets the collected results.
  virtual int32_t RunCalculation(StatCalcSetup* out);
  virtual bool HasSecondPage() const { return false; }
  virtual void ShowSecondPage() {}
  virtual void ShowFirstPage() {}

  int Calculation() const { return calc_; }
  int InputMode() const { return input_; }
  bool FromSpreadsheet() const { return fromSpreadsheet_; }
  int FieldCount() const { return count_; }
  SWLabeledThing* Field(int position) const;
  int CurrentField() const { return current_; }
  void SetCurrentField(int position) { current_ = position; }
  int LastChoice() const { return lastChoice_; }
  // The fields' contents by argument position.
  std::vector<WizardArgValue> Values() const;
  // The field text of the shown argument with that label, else "".
  std::string GetFieldTextByLabel(const std::string& label) const;
  const std::string& CommandText() const { return command_; }
  const std::string& DisplayText() const { return display_; }

 protected:
  // Deletes every field (detaching it first).
  void DeleteFields();

  int calc_;
  int input_;
  // Opened from the Spreadsheet with its cells as the input: ranges typed
  // into the fields become lists and matrices before the calculation.
  bool fromSpreadsheet_ = false;
  int count_ = 0;
  int current_ = 0;
  bool keyNavigation_ = true;
  std::array<SWLabeledThing*, kSWMaxFields> fields_{};

 private:
  void BuildFields(bool fromSpreadsheet);
  // Moves to the next (step 1) or previous (-1) field; false when none.
  bool MoveField(int step);

  int lastChoice_ = 3;
  std::vector<PegThing*> prompts_;
  std::string command_;
  std::string display_;
};

// The range texts of a Spreadsheet's cells among the values (typed, not
// chosen) made data: a column the list "cells" + two digits of the current
// folder, a block its matrix text, one cell its value.
void SheetRangesToData(std::vector<WizardArgValue>* values);

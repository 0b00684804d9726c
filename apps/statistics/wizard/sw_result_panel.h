// The wizard's result step: one row per result of the calculation, laid
// out from the calculation's result descriptors (numbers and one-sample
// hypotheses as read-only fields, hypothesis, title and separator lines as
// labels); the help box shows the focused row's help.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/statistics/wizard/sw_labeled_field.h"
#include "apps/statistics/wizard/sw_panel.h"
#include "apps/statistics/wizard/wizard_calculation.h"

class SWResultPanel : public SWPanel {
 public:
  SWResultPanel(const PegRect& rect, int calc, int inputMode, const StatCalcSetup& record, bool flag,
                const std::vector<WizardArgValue>& arguments);
  ~SWResultPanel() override;
  int32_t HandleMessage(const PegMessage& message) override;
  const char* GetHelpText() override;
  void FocusFirstField() override;

  // The rows in display order (hidden ones included).
  const std::vector<WizardResultRow>& Rows() const { return rows_; }
  int CurrentRow() const { return current_; }
  // The control of the first row with that label (n > 0: its first n
  // bytes), else null.
  SWLabeledThing* FindRowByLabel(const std::string& label, size_t n = 0) const;
  // The value text of the row with that label, "" for none.
  std::string GetValueByLabel(const std::string& label) const;
  // The bottom edge of the last shown row above the one with that label,
  // 0 for the first.
  int16_t BottomOfRowAbove(const std::string& label) const;
  void HideRow(const std::string& label, size_t n = 0);
  // The shown rows' labels, each in double quotes, as a list pasted at the
  // cell.
  virtual void CopyLabelsToSheet(const std::string& cell);
  // The shown rows' values of each of count data sets as a list, the first
  // at the cell, each next one in the next empty column: 0, or -1 after the
  // error box of a cell text that is no reference.
  virtual int32_t CopyResultsToSheet(const std::string& cell, int count);
  void ShowRowAt(const std::string& label, int16_t y, size_t n = 0);

 protected:
  // Focuses the nearest shown row with a value step rows up (-1) or down
  // (1) from the current one: false when there is none.
  bool StepRow(int step);
  // The display index of the row with that label, -1 for none.
  int RowIndex(const std::string& label, size_t n) const;

  int calc_;
  int current_ = 0;
  std::vector<WizardResultRow> rows_;
  std::vector<SWLabeledThing*> controls_;
};

// InvNormCD: the first row's help tells the boundary by the tail.
class SWInvNormResultPanel : public SWResultPanel {
 public:
  SWInvNormResultPanel(const PegRect& rect, int calc, int inputMode, const StatCalcSetup& record, bool flag,
                       const std::vector<WizardArgValue>& arguments, int tailCode)
      : SWResultPanel(rect, calc, inputMode, record, flag, arguments), tail_(tailCode) {}
  const char* GetHelpText() override;

 private:
  int tail_;
};

// The inverse discrete distributions: the separator, "prob-" and "*xInv"
// rows show only when a probability one step smaller changes the inverse.
class SWDiscreteInvResultPanel : public SWResultPanel {
 public:
  SWDiscreteInvResultPanel(const PegRect& rect, int calc, int inputMode, const StatCalcSetup& record, bool flag,
                           const std::vector<WizardArgValue>& arguments, const std::string& command);
  void UpdateRoundingRows(const std::string& command, const std::string& probText);
};

// The panel for a run of calc. command: the command text that ran;
// tailCode: the argument panel's last condition or tail choice.
SWResultPanel* CreateResultPanel(const PegRect& rect, int calc, int inputMode, const StatCalcSetup& record, bool flag,
                                 const std::vector<WizardArgValue>& arguments, const std::string& command,
                                 int tailCode);

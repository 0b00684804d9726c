// The wizard's result step: one row per result of the calculation, laid
// out from the calculation's result descriptors (numbers and one-sample
// hypotheses as read-only fields, hypothesis, title and separator lines as
// labels); the help box shows the focused row's help.
#pragma once

#include <cstdint>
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

  const std::vector<WizardResultRow>& Rows() const { return rows_; }
  int CurrentRow() const { return current_; }

 private:
  int calc_;
  int current_ = 0;
  std::vector<WizardResultRow> rows_;
  std::vector<SWLabeledThing*> controls_;
};

// The panel for a run of calc: null when the records hold nothing.
SWResultPanel* CreateResultPanel(const PegRect& rect, int calc, int inputMode, const StatCalcSetup& record, bool flag,
                                 const std::vector<WizardArgValue>& arguments);

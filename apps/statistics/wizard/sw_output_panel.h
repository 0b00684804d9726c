// SWOutputPanel: the wizard's last step, where the user chooses the
// spreadsheet cells the results go to: Labels and Results, each a check
// box and a cell field that starts with the first cell of the next free
// column. Export pastes the result panel's labels and values; for the
// distributions (results only) ExportCommandTexts pastes "=" and the
// calculation's command text per data set, as formulas the spreadsheet
// keeps computing.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/statistics/wizard/sw_panel.h"

class PegCheckBox;
class SWArgPanel;
class SWLabeledTextbox;
class SWResultPanel;

inline constexpr uint16_t kSWOutputLabelsId = 504;
inline constexpr uint16_t kSWOutputResultsId = 505;

class SWOutputPanel : public SWPanel {
 public:
  SWOutputPanel(const PegRect& rect, SWArgPanel* arguments, SWResultPanel* results, bool resultsOnly);
  ~SWOutputPanel() override;
  int32_t HandleMessage(const PegMessage& message) override;
  // The first cell field shown takes the keys.
  void FocusFirstField() override;

  void Export();
  void ExportCommandTexts();
  bool ResultsOnly() const { return resultsOnly_ != 0; }
  const char* LabelsCell() const;
  const char* ResultsCell() const;
  bool LabelsOn() const { return labelsOn_ != 0; }
  bool ResultsOn() const { return resultsOn_ != 0; }

 private:
  int SetCount() const;

  SWArgPanel* arguments_;
  SWResultPanel* results_;
  std::unique_ptr<SWLabeledTextbox> labels_;
  std::unique_ptr<SWLabeledTextbox> resultsField_;
  int resultsOnly_;
  int labelsOn_ = 1;
  int resultsOn_ = 1;
};

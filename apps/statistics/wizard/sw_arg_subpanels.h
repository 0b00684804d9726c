// The argument panels of the three calculations whose data the generic
// panel cannot write as a command line: the chi-squared test (a matrix,
// always list input), the one-way ANOVA (up to six lists, gathered into
// work lists) and the two-way ANOVA (a first page choosing the table's
// dimensions a x b, a second page with one list per table cell).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/statistics/wizard/sw_arg_panel.h"

class PegRadioButton;

inline constexpr int kSWChiSquaredCalc = 7;
inline constexpr int kSWOneWayAnovaCalc = 9;
inline constexpr int kSWTwoWayAnovaCalc = 10;

class SWChiSquaredPanel : public SWArgPanel {
 public:
  SWChiSquaredPanel(const PegRect& rect, bool fromSpreadsheet)
      : SWArgPanel(rect, kSWChiSquaredCalc, kWizardInputList, fromSpreadsheet) {}
};

class SWOneWayAnovaPanel : public SWArgPanel {
 public:
  SWOneWayAnovaPanel(const PegRect& rect, bool fromSpreadsheet)
      : SWArgPanel(rect, kSWOneWayAnovaCalc, kWizardInputList, fromSpreadsheet) {}
  int32_t RunCalculation(StatCalcSetup* out) override;
  // Whether the i-th list (0 to 5) is given, and its variable.
  bool GetAnovaList(int i, std::string* folder, std::string* name) const;
};

class SWTwoWayAnovaPanel : public SWArgPanel {
 public:
  SWTwoWayAnovaPanel(const PegRect& rect, bool fromSpreadsheet);
  ~SWTwoWayAnovaPanel() override;
  int32_t HandleMessage(const PegMessage& message) override;
  const char* GetHelpText() override;
  int32_t RunCalculation(StatCalcSetup* out) override;
  bool HasSecondPage() const override { return true; }
  void ShowSecondPage() override;
  void ShowFirstPage() override;

  int Page() const { return page_; }
  int LevelsA() const { return a_; }
  int LevelsB() const { return b_; }
  const std::vector<PegRadioButton*>& DimensionButtons() const { return radios_; }

 private:
  void BuildDimensions();
  void BuildTable();
  // Takes the page's prompts and buttons out and deletes them.
  void ClearPage();

  int page_ = 0;
  int a_ = 2;
  int b_ = 2;
  std::vector<PegThing*> others_;
  std::vector<PegRadioButton*> radios_;
};

// The list a list drop-down shows: false for "Off", "1" or no selection.
bool SWSelectedList(SWLabeledThing* field, std::string* folder, std::string* name);

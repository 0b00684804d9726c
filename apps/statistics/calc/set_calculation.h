// The "Set Calculation" dialog: the lists (XList, YList, Freq), the graph
// function that gets the regression formula and the list that gets the
// residuals of a list calculation. OK runs the calculation, stores its
// results, copies residuals and formula and opens the result dialog.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/statistics/calc/calc_text_combo_box.h"
#include "framework/qv_dialog.h"
#include "guikit/widgets/lists/combo_box.h"
#include "statistics/commands/app_services.h"

inline constexpr uint16_t kSetCalcXListId = 100;
inline constexpr uint16_t kSetCalcYListId = 101;
inline constexpr uint16_t kSetCalcFreqId = 102;
inline constexpr uint16_t kSetCalcFormulaId = 103;
inline constexpr uint16_t kSetCalcResidualId = 104;
inline constexpr uint16_t kSetCalcOkId = 1002;
inline constexpr uint16_t kSetCalcCancelId = 1003;

// A list variable a list combo offers.
struct CalcListChoice {
  std::string folder;
  std::string name;
};
// The lists the list combos offer, in order: list1 to list6 of "system".
std::vector<CalcListChoice> CalcListChoices();

// The caller's calculation setting: the type, and the frequency-one byte
// the dialog writes.
struct CalcSetting {
  uint16_t type = 1;
  uint8_t frequencyOne = 1;
};

class SetCalculation : public QVDialog {
 public:
  SetCalculation(int16_t x, int16_t y, CalcSetting* setting);
  ~SetCalculation() override;

  int32_t HandleMessage(const PegMessage& message) override;
  // Runs the calculation from the combos; 0 or the error code.
  int32_t Calculate();
  int32_t LastCode() const { return lastCode_; }
  // Selects position n of the combo with the id, as a user does.
  bool Select(uint16_t id, int32_t position);

 private:
  void BuildResidualCombo(int32_t selected);
  bool ListAt(CalcTextComboBox* combo, int32_t offset, CalcListChoice* out);
  void OnOk();

  CalcSetting* setting_;
  std::vector<CalcListChoice> choices_;
  CalcTextComboBox* xList_ = nullptr;
  CalcTextComboBox* yList_ = nullptr;
  CalcTextComboBox* freq_ = nullptr;
  CalcTextComboBox* formula_ = nullptr;
  CalcTextComboBox* residual_ = nullptr;
  PegRect residualRect_{};
  std::unique_ptr<StatCalcSetup> request_;
  int32_t lastCode_ = 18;
  uint8_t oneVarArea_[168] = {};
  uint8_t twoVarArea_[192] = {};
  // The whole result area: the result dialog keeps a copy of all of it.
  uint8_t regressionArea_[kStatResultAreaSize] = {};
  // Positions of the Copy Residual combo's lists (after "Off" and "On")
  // in choices_.
  std::vector<int32_t> residualLists_;
};

// Set Calculation for a calculation type, run modally: the dialog's last
// result code (18 when nothing ran).
int32_t RunSetCalculation(uint32_t type);
// The "Stat Calculation" result dialog of the last calculation; false when
// there are no results to show.
bool RunCalcResultDisp();

// The dump of the Set Calculation dialog on top; false for another window.
bool DumpSetCalculation(PegThing* window, std::FILE* out);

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
#include "apps/statistics/calc/list_select_combo_box.h"
#include "framework/dialogs/qv_dialog.h"
#include "guikit/widgets/lists/combo_box.h"
#include "statistics/commands/app_services.h"

inline constexpr uint16_t kSetCalcXListId = 100;
inline constexpr uint16_t kSetCalcYListId = 101;
inline constexpr uint16_t kSetCalcFreqId = 102;
inline constexpr uint16_t kSetCalcFormulaId = 103;
inline constexpr uint16_t kSetCalcResidualId = 104;
inline constexpr uint16_t kSetCalcOkId = 1002;
inline constexpr uint16_t kSetCalcCancelId = 1003;

// The graph-function chooser: "Off" (item 1), then "y1" to "y20" (items 2
// to 21); the position is the function number (0 none).
class OffYnSelectComboBox : public CalcTextComboBox {
 public:
  OffYnSelectComboBox(const PegRect& rect, uint16_t id, int32_t selected);
};

// The position of "system\residual" in a freshly filled list combo, or -1.
int32_t FindResidualListItem();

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
  // Runs the calculation on the lists folder\xName and folder\yName without
  // the dialog (no frequencies, no formula copied); 0 or the error code.
  int32_t CalculateWithLists(const char* folder, const char* xName, const char* yName, uint16_t type);
  int32_t LastCode() const { return lastCode_; }
  // The results the result dialog of the type gets: the one-variable,
  // two-variable or regression buffer.
  const uint8_t* ResultBuffer(int16_t type) const {
    return type == 1 ? oneVarArea_ : type == 2 ? twoVarArea_ : regressionArea_;
  }
  // Selects position n of the combo with the id, as a user does.
  bool Select(uint16_t id, int32_t position);

 private:
  void BuildResidualCombo(bool on);
  // Runs the request filled by the caller, stores the results, keeps them
  // for the result dialog and copies residuals (and the formula to function
  // number formula); releases the work lists.
  int32_t RunRequest(int32_t formula);
  void OnOk();

  CalcSetting* setting_;
  ListSelectComboBox* xList_ = nullptr;
  ListSelectComboBox* yList_ = nullptr;
  ListSelectComboBox* freq_ = nullptr;
  OffYnSelectComboBox* formula_ = nullptr;
  OnOffListSelectComboBox* residual_ = nullptr;
  PegRect residualRect_{};
  std::unique_ptr<StatCalcSetup> request_;
  int32_t lastCode_ = 18;
  uint8_t oneVarArea_[168] = {};
  uint8_t twoVarArea_[192] = {};
  // The whole result area: the result dialog keeps a copy of all of it.
  uint8_t regressionArea_[kStatResultAreaSize] = {};
  // The item id of "system\residual" in the list combos (0: none), which
  // they all leave out.
  uint16_t residualId_ = 0;
};

// Set Calculation for a calculation type, run modally: the dialog's last
// result code (18 when nothing ran).
int32_t RunSetCalculation(uint32_t type);
// The "Stat Calculation" result dialog of the last calculation; false when
// there are no results to show.
bool RunCalcResultDisp();

// The dump of the Set Calculation dialog on top; false for another window.
bool DumpSetCalculation(PegThing* window, std::FILE* out);

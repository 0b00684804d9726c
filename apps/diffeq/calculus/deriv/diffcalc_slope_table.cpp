/*
 * Writes the derivative of the stored function as text and as a table entry, evaluates a caller's
 * table at the collected x values into a matrix, and fits a regression through the collected
 * slopes. The functions meet only in variables of the system folder: the function text, the lists
 * of x and y, and the matrix. Both the table builder and the fit return 0 for success and a
 * calculator error code otherwise.
 */
#include "apps/diffeq/calculus/deriv/diffcalc_slope_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include "apps/diffeq/calculus/diffcalc_texts.h"
#include "apps/diffeq/calculus/diffcalc_variables.h"
#include "plot/table/dialogs/input_text_conversions.h"
#include "statistics/app/stat_calc_runner.h"
#include "statistics/app/stat_graph_setting.h"
#include "storage/memory/element_variables.h"
#include "system/busy_state.h"
#include "system/setup_flags.h"

namespace diffcalc {

namespace {

constexpr uint32_t kSlopeNumberBytes = 12;
constexpr uint8_t kSlopeElementNumber = 1;
constexpr uint32_t kSlopeEntryFlags = 0x108;
constexpr int32_t kSlopeInvalidReference = 33, kSlopeNoMemory = 4, kSlopeStatCalculation = 53;
constexpr uint8_t kSetupLinearAbx = 51;

}  // namespace

// Only the first bar splits the text, so "x^2|x>0" becomes "diff(x^2)|x>0" and later bars stay in
// the condition.
QVString DerivativeText(const QVString& f) {
  const std::string text = f.Text();
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return QVString(("diff(" + text + ")").c_str());
  return QVString(("diff(" + text.substr(0, bar) + ")|" + text.substr(bar + 1)).c_str());
}

PlotGraphRecord DerivativeEntry() {
  QVString f;
  ReadTextVariable(kSystemFolder, kFunctionVariable, f);
  std::vector<uint8_t> tokens;
  TokeniseQVString(tokens, DerivativeText(f));
  PlotGraphRecord entry;
  // The entry's text stops before the first zero byte, or takes all the tokens when there is none.
  entry.text.assign(tokens.begin(), std::find(tokens.begin(), tokens.end(), 0));
  entry.typeFlags = kSlopeEntryFlags;
  entry.typeByte = 1;
  entry.displayKind = 1;
  entry.number = 1;
  entry.colour = 0;
  return entry;
}

int32_t BuildSlopeTable(graphtable::FunctionTable& table) {
  shell::BusyBegin();
  uint16_t n = 0;
  // Read before anything is deleted: without the list the previous matrix survives.
  if (McsGetListSize(kSystemFolder, kSlopeXVariable, nullptr, nullptr, nullptr, &n) != 0)
    return kSlopeInvalidReference;
  DeleteSystemVariable(kSlopeTableVariable);
  if (n == 0) return 0;
  const auto functions = static_cast<int32_t>(table.functions.size());
  // The first function's flags set the column count for every function. One column is kept for x,
  // so 1 function of 2 columns needs 2 * 1 + 1 = 3. Without functions there is no entry to ask,
  // and the width is 0 + 1 = 1.
  const int32_t k =
      functions == 0 ? 1 : graphtable::ColumnsPerFunction(table.functions[0].typeFlags, table.derivative);
  if (McsCreateMatrix(kSystemFolder, kSlopeTableVariable, kSlopeNumberBytes, n,
                      static_cast<uint32_t>(k * functions + 1), kSlopeElementNumber) != 0)
    return kSlopeNoMemory;
  for (uint16_t i = 0; i < n; ++i) {
    OBCD x{};
    uint8_t type = 0;
    // List elements count from 0 and table rows from 1, so element 0 fills row 1. A failed read is
    // reported as 4.
    int32_t code = McsReadListElement(kSystemFolder, kSlopeXVariable, kSlopeNumberBytes, i, &type, x.b) != 0
                       ? kSlopeNoMemory
                       : graphtable::ComputeTableRow(table, kSlopeTableVariable, x, i + 1);
    if (code != 0) {
      DeleteSystemVariable(kSlopeTableVariable);
      return code;
    }
  }
  return 0;
}

int32_t FitCollectedSlopes(uint16_t command, QVString* formula) {
  // The two numbers go in pairs: the first selects the calculation, the second the formula built
  // from its coefficients. 3 with 9 also stands for a command not compared below, and the setup
  // flag changes the pair only for such commands.
  int16_t calcType = 3;
  int32_t graphType = 9;
  if (command == 1309) {
    calcType = 5;
    graphType = 11;
  } else if (command == 1308) {
    calcType = 6;
    graphType = 12;
  } else if (command == 1302) {
    calcType = 12;
    graphType = 18;
  } else if (shell::GetSetupFlag(kSetupLinearAbx) == 1) {
    calcType = 14;
    graphType = kStatGraphLinearABx;
  }
  StatCalcSetup request;
  request.SetListPair1(kSystemFolder, kSlopeXVariable, false);
  request.SetListPair2(kSystemFolder, kSlopeYVariable, false);
  request.SetListPair3(nullptr, nullptr, true, false);
  request.SetCalcType(calcType, false);
  const int32_t check = CheckCalcLists(&request, calcType);
  if (check != 0) {
    ReleaseCalcWorkLists(&request);
    // Every refusal except 4 is reported as 53.
    return check == kSlopeNoMemory ? kSlopeNoMemory : kSlopeStatCalculation;
  }
  const int32_t code = RunStatCalculation(&request, false);
  // The coefficients are copied before the work lists are released, and the code is tested after,
  // so a failed calculation releases them too.
  OBCD coefficients[5] = {};
  for (int i = 0; i < 5; ++i) coefficients[i] = request.Slot(i);
  ReleaseCalcWorkLists(&request);
  if (code != 0) return code;
  StatGraphSetting record;
  const bool built = BuildRegressionFormula(graphType, coefficients, &record) && record.formula != nullptr;
  // Copied into a string before the record's buffers are freed.
  const std::string text = built ? record.formula : "";
  record.FreeBuffers();
  if (!built) return kSlopeStatCalculation;
  // Through the calculator's tokens into the display text the graphs use.
  std::vector<uint8_t> tokens;
  TokeniseQVString(tokens, QVString(text.c_str()));
  // The conversion gets a pointer without a length, so the tokens need a closing zero.
  tokens.push_back(0);
  graphtable::DetokeniseToQVString(formula, tokens.data());
  return 0;
}

}  // namespace diffcalc

#include "apps/statistics/calc/regression_function.h"

#include <cstring>
#include <string>

#include "algebra/core/input/keyword_table.h"
#include "algebra/core/input/text_variables.h"
#include "framework/canvas/tz_window.h"
#include "plot/charts/data/spread_graph_data.h"
#include "plot/graphwindow/graph_app_services.h"
#include "statistics/app/stat_graph_setting.h"
#include "statistics/app/stat_records.h"
#include "storage/memory/main_memory.h"

namespace {
constexpr uint16_t kYEqualsFunctionType = 3123;
constexpr const char* kPicturePlotFunctionFolder = "system";
// Where a new formula is written before it takes the old one's place.

// The formula of a fitted request, or false.
bool RegressionFormulaOf(const StatCalcSetup& request, StatGraphSetting& record) {
  if (request.type < 3 || request.type > 14) return false;
  OBCD coefficients[5];
  for (int i = 0; i < 5; ++i) coefficients[i] = request.Slot(i);
  return BuildRegressionFormula(static_cast<int32_t>(CalcTypeToGraphType(static_cast<uint32_t>(request.type))),
                                coefficients, &record) &&
         record.formula != nullptr;
}

}  // namespace

void CopyRegressionToGraphFunction(const StatCalcSetup& request, int32_t function, bool parametric) {
  (void)parametric;  // the regressions always fill a y= function
  if (function <= 0) return;
  StatGraphSetting record;
  const bool built = RegressionFormulaOf(request, record);
  if (built &&
      StoreGraphFunctionText(function, kYEqualsFunctionType, record.formula, "", GetDefaultFunctionColor(function), 1) ==
          0) {
    NotifyGraphFunctionsChanged(1);
  }
  record.FreeBuffers();
}

void CopyRegressionToPicturePlotFunction(const StatCalcSetup& request, int32_t function) {
  if (function < 1 || function > 5) return;
  StatGraphSetting record;
  if (RegressionFormulaOf(request, record)) {
    const std::string name = "py" + std::to_string(function);
    const uint32_t words[2] = {0, kChartPalette[static_cast<uint32_t>(function - 1) % 5]};
    uint8_t attributes[8] = {};
    std::memcpy(attributes, words, sizeof words);
    uint32_t errorPos = 0;
    // Stored over the old function, which stays when the formula cannot be
    // stored (a move from a scratch item needed room for a whole copy and
    // lost the old function when main memory had none).
    const char* params = LookupSpecialVarName(name.c_str());
    StoreTokenisedText(kPicturePlotFunctionFolder, name.c_str(), record.formula, params != nullptr ? params : "",
                       attributes, &errorPos);
  }
  record.FreeBuffers();
}

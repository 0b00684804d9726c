#include "apps/statistics/calc/regression_function.h"

#include "framework/tz_window.h"
#include "plot/graphwindow/graph_app_services.h"
#include "statistics/app/stat_graph_setting.h"
#include "statistics/app/stat_records.h"

namespace {
constexpr uint16_t kYEqualsFunctionType = 3123;
}  // namespace

void CopyRegressionToGraphFunction(const StatCalcSetup& request, int32_t function, bool parametric) {
  (void)parametric;  // the regressions always fill a y= function
  if (function <= 0 || request.type < 3 || request.type > 14) return;
  OBCD coefficients[5];
  for (int i = 0; i < 5; ++i) coefficients[i] = request.Slot(i);
  StatGraphSetting record;
  const bool built = BuildRegressionFormula(static_cast<int32_t>(CalcTypeToGraphType(static_cast<uint32_t>(request.type))),
                                            coefficients, &record);
  if (built && record.formula != nullptr &&
      StoreGraphFunctionText(function, kYEqualsFunctionType, record.formula, "", GetDefaultFunctionColor(function), 1) ==
          0) {
    NotifyGraphFunctionsChanged(1);
  }
  record.FreeBuffers();
}

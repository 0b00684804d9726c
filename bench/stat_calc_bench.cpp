// One-Variable statistics as the user waits for it after OK of Set
// Calculation: 9,999 values with a frequency list run through the
// calculation, the stored results and the filled "Stat Calculation" dialog
// (100 ms, six frames, is the budget). The values are 3,333 elements of
// list1 with the frequencies 2, 3 and 4 in list2: 9,999 elements in both
// lists and the work copies the quartiles sort would not fit the 512 KB main
// memory (the run ends with Insufficient Memory).
#include <benchmark/benchmark.h>

#include <string>

#include "apps/statistics/calc/calc_result_disp.h"
#include "apps/statistics/calc/set_calculation.h"
#include "numbers/obcd_values.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

constexpr uint32_t kElements = 3333;  // with the frequencies: 9,999 values

void BM_OneVariable9999(benchmark::State& state) {
  McsInitArena();
  uint8_t index = 0;
  McsCreateFolder("system", &index);
  McsCreateFolder("main", &index);
  shell::InstallSystemShell();
  shell::StartAlgebraKernel();
  InstallStatisticsEngine();
  qvtest::KitRun kit;
  ListSysEnsure();
  for (uint32_t row = 1; row <= kElements; ++row) {
    // Short decimals with small frequencies, as a class's data.
    ListWriteReal("system", SystemListName(1), row, ObcdDivideByInt(ObcdFromInt(static_cast<int32_t>(row % 997)), 10));
    ListWriteReal("system", SystemListName(2), row, ObcdFromInt(static_cast<int32_t>(2 + row % 3)));
  }
  CalcSetting setting;
  setting.type = 1;
  SetCalculation dialog(3, 3, &setting);
  // Freq: list2 (position 2, after "1").
  dialog.Select(kSetCalcFreqId, 2);
  for (auto _ : state) {
    if (const int32_t code = dialog.Calculate(); code != 0) {
      state.SkipWithError(("the calculation failed with " + std::to_string(code)).c_str());
      break;
    }
    CalcResultDisp* result = CalcResultDisp::OneVariable(3, 3, dialog.ResultBuffer(1));
    benchmark::DoNotOptimize(result->Rows().size());
    delete result;
  }
}
BENCHMARK(BM_OneVariable9999)->Unit(benchmark::kMillisecond);

}  // namespace

// A program's MultiSortD and MultiSortA of two 999-element lists while the
// list editor is open, against the 60 Hz frame (16.7 ms): the sort of the
// base list with the carried one, then the open editor's reload of its grid
// and redraw; and that reload alone, which every list-changing command of a
// program ends with.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/statistics/commands/stat_app_commands.h"
#include "apps/statistics/statistics_application.h"
#include "numbers/obcd.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/commands/app_command_table.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

constexpr uint32_t kElements = 999;

struct SortBench {
  SortBench() {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    McsCreateFolder("@APLWORK", &index);
    shell::InstallSystemShell();
    shell::StartAlgebraKernel();
    for (int n = 1; n <= 2; ++n) {
      ListCreateEmptyCode("system", SystemListName(n));
      for (uint32_t row = 1; row <= kElements; ++row) {
        OBCD x;
        BcdFromInt32(static_cast<int32_t>((row * 37 + static_cast<uint32_t>(n)) % kElements), &x);
        ListInsertReal("system", SystemListName(n), row, x);
      }
    }
    ListSysEnsure();
    InstallStatisticsProgramCommands();
    LaunchStatisticsApplication(&kit.manager());
    kit.Flush();
    // The statement text as the typed-text argument services read it.
    statement = std::string("system\\") + SystemListName(1) + ",system\\" + SystemListName(2);
  }
  qvtest::KitRun kit;
  std::string statement;
};

void BM_ProgramMultiSortWithListEditorOpen(benchmark::State& state) {
  SortBench bench;
  bool descending = true;
  for (auto _ : state) {
    // Alternating directions: every run reorders all 999 rows.
    const uint16_t token = descending ? 0xE893 : 0xE892;
    if (StatRunAppCommand(token, bench.statement.c_str()) != 0) state.SkipWithError("sort failed");
    descending = !descending;
  }
}
BENCHMARK(BM_ProgramMultiSortWithListEditorOpen)->Unit(benchmark::kMillisecond);

void BM_OpenListEditorReload(benchmark::State& state) {
  SortBench bench;
  for (auto _ : state) RefreshOpenListEditors(false);
}
BENCHMARK(BM_OpenListEditorReload)->Unit(benchmark::kMillisecond);

}  // namespace

// The list editor's CSV commands a user waits for, against 30 frames of the
// 60 Hz screen (0.5 s): the text of 999 rows of list1 to list6 built for
// Save CSV, and those rows read back into the columns by Open CSV.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/statistics/listeditor/list_csv.h"
#include "numbers/obcd.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"

namespace {

constexpr uint32_t kCsvRows = 999;

struct CsvBench {
  CsvBench() {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    shell::InstallSystemShell();
    shell::StartAlgebraKernel();
    for (int list = 1; list <= 6; ++list) {
      ListCreateEmptyCode("system", SystemListName(list));
      for (uint32_t row = 1; row <= kCsvRows; ++row) {
        OBCD x;
        BcdFromInt32(static_cast<int32_t>(row * 7 + static_cast<uint32_t>(list)), &x);
        ListInsertReal("system", SystemListName(list), row, x);
      }
    }
    ListSysEnsure();
  }
  CsvContext context;
};

void BM_CsvExport999x6(benchmark::State& state) {
  CsvBench bench;
  for (auto _ : state) benchmark::DoNotOptimize(ListsCsvText(bench.context));
}
BENCHMARK(BM_CsvExport999x6)->Unit(benchmark::kMillisecond);

void BM_CsvImport999x6(benchmark::State& state) {
  CsvBench bench;
  const std::string text = ListsCsvText(bench.context);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        ImportCsvFields(bench.context, reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size())));
}
BENCHMARK(BM_CsvImport999x6)->Unit(benchmark::kMillisecond);

}  // namespace

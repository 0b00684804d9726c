// The summary table's work a user waits for, against the 60 Hz frame
// (16.7 ms): ReTable of x³ − 3x with the f″ column (the analysis and the
// table's rows; budget 15 frames), and the automatic View Window's y range
// of x·sin(x) sampled at the 309 pixel columns (budget 2 frames).
#include <benchmark/benchmark.h>

#include <string>

#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/summary/auto_view_window.h"
#include "apps/graphtable/summary/summary_builder.h"
#include "apps/graphtable/summary/summary_evaluation.h"
#include "apps/graphtable/summary/summary_record.h"
#include "framework/install_framework_services.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/graphwindow/view_window_record.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"

namespace {

struct SummaryBench {
  SummaryBench() {
    McsInitArena();
    shell::StartAlgebraKernel();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    graphtable::InstallGraphTableServices();
    shell::RecreateSystemDefaults();
    shell::ResetApplicationData("Graph");
  }
};

void BM_SummaryCubic(benchmark::State& state) {
  SummaryBench bench;
  for (auto _ : state) {
    graphtable::SummaryTableState table;
    table.functionText = "x^3-3x";
    table.secondOn = true;
    if (graphtable::BuildSummary(table) != 0) state.SkipWithError("the table was not built");
    graphtable::DeleteSummaryRecord();
  }
}
BENCHMARK(BM_SummaryCubic)->Unit(benchmark::kMillisecond);

void BM_AutoViewSampling(benchmark::State& state) {
  SummaryBench bench;
  std::string tokens;
  graphtable::TokenTextOf("x\xee\x92sin(x)", &tokens);
  for (auto _ : state) {
    ViewWindowRecord view{};
    LoadViewWindowVariables(view);
    if (graphtable::ComputeYRangeBySampling(tokens, view, false) != 0) state.SkipWithError("no y range");
    benchmark::DoNotOptimize(view);
  }
}
BENCHMARK(BM_AutoViewSampling)->Unit(benchmark::kMillisecond);

}  // namespace

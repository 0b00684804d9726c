// The chart data's refresh against the 60 Hz frame budget: prescaled data
// over A1:C999 of numbers of mixed size re-read from the sheet (cache,
// colours, scales), as after every change of the sheet under a chart.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_math_kernel.h"
#include "bench/frame_time.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "sheet/model/cell_evaluation.h"
#include "sheet/model/sheet_document.h"

namespace {

void ChartRefresh999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  QVDocumentRef document(new QVSpreadSheetDocument(1, 1));
  auto& doc = *static_cast<QVSpreadSheetDocument*>(document.Get());
  doc.SetColourLink(true);
  for (int32_t row = 1; row <= kSheetRows; ++row)
    for (int32_t column = 1; column <= 3; ++column) {
      SheetDataCell* cell = doc.NewCellAt(row, column);
      cell->SetInputQuiet(std::to_string(row * 37 % 1000 * (column == 2 ? 100000 : 1) + column).c_str());
      doc.SetCellAt(row, column, cell);
    }
  RecalculateSheet(&doc);
  const SpreadGraphDefinition definition(&doc, {}, {}, {1, 1, kSheetRows, 3, 0, 0}, 0);
  CalcGraphDataRef data(new PrescaledSpreadGraphData(definition));
  data->SetXFirst(true);
  for (auto _ : state) benchmark::DoNotOptimize(data->Refresh());
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ChartRefresh999)->Unit(benchmark::kMillisecond);

}  // namespace

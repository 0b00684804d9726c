// The sheet's recalculation against the 60 Hz frame budget: a chain of 999
// formulas down column A (A1 = 1, An = A(n-1) + 1) recalculated after A1
// changed, the same 999 formulas evaluated with numbers in place of the
// references, and the recalculation after only the last cell changed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/evaluation/evaluator.h"
#include "bench/bench_math_kernel.h"
#include "bench/frame_time.h"
#include "sheet/model/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_document.h"

namespace {

void FrameCounter(benchmark::State& state) {
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void SetInput(QVSpreadSheetDocument& doc, int32_t row, const std::string& text) {
  SheetDataCell* cell = doc.NewCellAt(row, 1);
  cell->SetInputQuiet(text.c_str());
  doc.SetCellAt(row, 1, cell);
}

void Chain(QVSpreadSheetDocument& doc) {
  SetInput(doc, 1, "1");
  for (int32_t row = 2; row <= kSheetRows; ++row) SetInput(doc, row, "=A" + std::to_string(row - 1) + "+1");
  RecalculateSheet(&doc);
}

void RecalcChain999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  QVSpreadSheetDocument doc(1, 1);
  Chain(doc);
  int32_t value = 1;
  for (auto _ : state) {
    SetInput(doc, 1, std::to_string(++value));
    RecalculateSheet(&doc);
  }
  FrameCounter(state);
}
BENCHMARK(RecalcChain999)->Unit(benchmark::kMillisecond);

void EvalOnly999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  std::vector<QVExpression> formulas(kSheetRows);
  for (int32_t row = 1; row <= kSheetRows; ++row) formulas[row - 1] = QVExpression((std::to_string(row) + "+1").c_str(), 0);
  for (auto _ : state) {
    for (const QVExpression& f : formulas) {
      CasAppNode* value = EvaluateExprTree(CopyExprTreeWith(f.GetTree(), CasAppHeapAlloc), CasEvaluate);
      benchmark::DoNotOptimize(value);
      FreeExprTreeWith(value, CasAppHeapRelease);
    }
  }
  FrameCounter(state);
}
BENCHMARK(EvalOnly999)->Unit(benchmark::kMillisecond);

void RecalcLeaf999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  QVSpreadSheetDocument doc(1, 1);
  Chain(doc);
  int32_t value = 0;
  for (auto _ : state) {
    SetInput(doc, kSheetRows, "=A998+" + std::to_string(++value % 7));
    RecalculateSheet(&doc);
  }
  FrameCounter(state);
}
BENCHMARK(RecalcLeaf999)->Unit(benchmark::kMillisecond);

}  // namespace

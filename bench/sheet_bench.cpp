// The sheet's recalculation against the 60 Hz frame budget: a chain of 999
// formulas down column A (A1 = 1, An = A(n-1) + 1) recalculated after A1
// changed, the same 999 formulas evaluated with numbers in place of the
// references, the recalculation after only the last cell changed, and a
// page of the grid scrolled and drawn, and the sort of 999 rows by 4
// columns of random numbers by column A; and a sheet of 999 rows by 8
// columns of numbers and short texts saved to and opened from a CSV file of
// the flash drive's folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "algebra/core/entries/guarded_tree_operations.h"
#include "algebra/core/evaluation/evaluator.h"
#include "bench/bench_math_kernel.h"
#include "bench/frame_time.h"
#include "sheet/edit/sheet_csv_files.h"
#include "sheet/grid/spreadsheet_window.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/cell_names.h"
#include "sheet/model/sheet_data_cell.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/ranges/sort_visitor.h"
#include "storage/flash/formats/csv_tables.h"
#include "storage/flash/home_folder.h"
#include "testing/kit_fixture.h"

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

// A sheet with numbers in A1:H999 in a 314 x 400 grid: one page down and
// the full redraw of the grid.
void GridPageDown(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  qvtest::KitRun run;
  auto* doc = new QVSpreadSheetDocument(1, 1);
  for (int32_t column = 1; column <= 8; ++column) {
    for (int32_t row = 1; row <= kSheetRows; ++row) {
      SheetDataCell* cell = doc->NewCellAt(row, column);
      cell->SetInputQuiet(std::to_string(row * 10 + column).c_str());
      doc->SetCellAt(row, column, cell);
    }
  }
  auto* grid = new SpreadSheetWindow(PegRect::Make(3, 30, 316, 429), doc);
  run.manager().AddChild(grid, false);
  grid->Invalidate();
  grid->Draw();
  // The grid line left of column B is drawn (the window really draws).
  if (run.Pixel(grid->Geometry().ColumnLeft(2), grid->Geometry().grid.top + 5) != 0x8410)
    return state.SkipWithError("the grid was not drawn");
  for (auto _ : state) {
    const SheetGridGeometry& g = grid->Geometry();
    const int32_t page = g.bottom - g.top;
    if (!grid->ScrollTo(g.bottom < kSheetRows ? g.top + page : 1, 1)) grid->ScrollTo(1, 1);
    grid->Invalidate();
    grid->Draw();
  }
  run.manager().RemoveChild(grid, false);
  delete grid;
  FrameCounter(state);
}
BENCHMARK(GridPageDown)->Unit(benchmark::kMillisecond);

void SortColumn999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  QVSpreadSheetDocument pristine(1, 1);
  std::mt19937 random(999);
  std::uniform_int_distribution<int32_t> value(-99999, 99999);
  for (int32_t row = 1; row <= kSheetRows; ++row)
    for (int32_t column = 1; column <= 4; ++column)
      pristine.SetTextAt(std::to_string(value(random) / 100.0).c_str(), row, column, 1);
  RecalculateSheet(&pristine);
  if (!pristine.DataCellAt(1, 1)->IsNumeric()) return state.SkipWithError("no numbers");
  QVSpreadSheetDocument doc(1, 1);
  for (auto _ : state) {
    state.PauseTiming();
    doc.CopyFrom(pristine);
    state.ResumeTiming();
    QVSheetSortColVisitor sort(&doc, {1, 1, kSheetRows, 4, 0, 0}, true, 1);
    sort.Sort();
  }
  FrameCounter(state);
}
BENCHMARK(SortColumn999)->Unit(benchmark::kMillisecond);

namespace {

// The flash drive's file dialog answered with one file of a temporary
// folder behind the drive.
class BenchCsvScreens : public CsvScreens {
 public:
  int ChooseFile(int kind, int, int, std::string& folder, std::string& file) override {
    folder.clear();
    file = "bench.csv";
    return kind == kChooseToOpen ? kCsvDialogOk : kCsvDialogExport;
  }
  void ShowErrorBox(int) override {}
  static constexpr int kChooseToOpen = 19;
};

bool UseBenchFlashFolder() {
  static BenchCsvScreens screens;
  // Removed again when the program ends.
  struct Folder {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("qv_bench_csv_" + std::to_string(std::random_device{}()));
    Folder() { std::filesystem::create_directories(dir); }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    }
  };
  static const Folder folder;
  SetHomeFolder(folder.dir.string());
  SetCsvScreens(&screens);
  return true;
}

void FillCsvSheet(QVSpreadSheetDocument& doc) {
  std::mt19937 random(8);
  std::uniform_int_distribution<int32_t> value(-99999, 99999);
  static const char* const kTexts[] = {"red", "blue", "x1", "total"};
  for (int32_t row = 1; row <= kSheetRows; ++row)
    for (int32_t column = 1; column <= 8; ++column) {
      const std::string text = column % 4 == 0 ? std::string(kTexts[row % 4]) : std::to_string(value(random) / 100.0);
      doc.SetTextAt(text.c_str(), row, column, 1);
    }
  RecalculateSheet(&doc);
}

void CsvSave999x8(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  UseBenchFlashFolder();
  QVSpreadSheetDocument doc(1, 1);
  FillCsvSheet(doc);
  for (auto _ : state)
    if (SaveSheetCsv(doc) != 0) return state.SkipWithError("not saved");
  FrameCounter(state);
}
BENCHMARK(CsvSave999x8)->Unit(benchmark::kMillisecond);

void CsvOpen999x8(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  UseBenchFlashFolder();
  {
    QVSpreadSheetDocument doc(1, 1);
    FillCsvSheet(doc);
    if (SaveSheetCsv(doc) != 0) return state.SkipWithError("not saved");
  }
  QVSpreadSheetDocument doc(1, 1);
  for (auto _ : state) {
    const int32_t code = OpenSheetCsv(&doc, [&] { doc.Clear(); });
    if (code != 0) return state.SkipWithError("not opened");
  }
  FrameCounter(state);
}
BENCHMARK(CsvOpen999x8)->Unit(benchmark::kMillisecond);

}  // namespace

// The chart data's refresh against the 60 Hz frame budget: prescaled data
// over A1:C999 of numbers of mixed size re-read from the sheet (cache,
// colours, scales), as after every change of the sheet under a chart; and
// the refit of a regression over a 999-point scatter (work lists and the
// statistics run, or the own least-squares fit, both formulas and the
// curve's new graph), as a scatter drag does on every pointer step; and a
// chart's full redraw over A1:C999 in a 308 × 208 geometry window
// (background, axes, labels, every series): a line chart with marks and
// lines (0), a scatter chart (1) and a column chart (2); the histogram
// data's automatic bins over 999 values and the box-and-whisker summaries
// of three series of 999 values, as after every change of the sheet; the
// Spreadsheet's chart window over a column chart of A1:C999: its full
// redraw in the split screen, and a change of chart type (line to column);
// one pen drag step on that window's scatter of A1:B999 with a linear fit.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_math_kernel.h"
#include "apps/spreadsheet/charts/calc_graph_module_window.h"
#include "bench/frame_time.h"
#include "framework/qv_main_frame.h"
#include "plot/charts/data/box_whisker_calc_graph_data.h"
#include "plot/charts/data/histogram_calc_graph_data.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/charts/graphs/column_calc_graph.h"
#include "plot/charts/graphs/line_calc_graph.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/geometry_selection.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"
#include "testing/kit_fixture.h"
#include "plot/charts/data/derived_views.h"
#include "plot/charts/data/prescaled_spread_graph_data.h"
#include "plot/charts/regression/regression_calculators.h"
#include "plot/charts/regression/regression_function.h"
#include "sheet/model/recalculation/cell_evaluation.h"
#include "sheet/model/documents/sheet_document.h"
#include "sheet/model/ranges/traverse_visitors.h"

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

void RegressionRefit999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  QVDocumentRef document(new QVSpreadSheetDocument(1, 1));
  auto& doc = *static_cast<QVSpreadSheetDocument*>(document.Get());
  for (int32_t row = 1; row <= kSheetRows; ++row)
    for (int32_t column = 1; column <= 2; ++column) {
      SheetDataCell* cell = doc.NewCellAt(row, column);
      const int32_t v = column == 1 ? row : row * 37 % 1000 + row;
      cell->SetInputQuiet(std::to_string(v).c_str());
      doc.SetCellAt(row, column, cell);
    }
  RecalculateSheet(&doc);
  const SpreadGraphDefinition definition(&doc, {}, {}, {1, 1, kSheetRows, 2, 0, 0}, 0);
  CalcGraphDataRef data(new PrescaledSpreadGraphData(definition));
  data->SetXFirst(true);
  data->Refresh();
  CalcGraphDataRef x(new CalcGraphDataSubinterval(data.Get(), 0, 0));
  CalcGraphDataRef y(new CalcGraphDataSubinterval(data.Get(), 1, 1));
  CalcGraphDataRef both(new CalcGraphDataUnion(x.Get(), y.Get()));
  CGRegressionFunction curve(NewRegressionCalculator(static_cast<int32_t>(state.range(0)), both.Get()), false, 0);
  for (auto _ : state) {
    curve.Recompute(false);
    if (!curve.IsVisible()) return state.SkipWithError("fit failed");
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 1 linear (the statistics run), 5 the quintic (the own fit).
BENCHMARK(RegressionRefit999)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

void ChartRedraw999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  QVDocumentRef document(new QVSpreadSheetDocument(1, 1));
  auto& doc = *static_cast<QVSpreadSheetDocument*>(document.Get());
  for (int32_t row = 1; row <= kSheetRows; ++row)
    for (int32_t column = 1; column <= 3; ++column) {
      SheetDataCell* cell = doc.NewCellAt(row, column);
      const int32_t v = column == 1 ? row : (row * 37 + column * 11) % 200 - 50;
      cell->SetInputQuiet(std::to_string(v).c_str());
      doc.SetCellAt(row, column, cell);
    }
  RecalculateSheet(&doc);
  const SpreadGraphDefinition definition(&doc, {}, {}, {1, 1, kSheetRows, 3, 0, 0}, 0);
  CalcGraphDataRef data(new PrescaledSpreadGraphData(definition));
  data->AssignDefaultColours(state.range(0) == 1 ? 4 : 5);
  qvtest::KitRun run;
  auto& geom = *new GeomWindow(PegRect::Make(0, 0, 307, 207), false, 0);
  geom.client = PegRect::Make(0, 0, 307, 207);
  run.manager().AddChild(&geom, false);
  CalcGraph* chart = nullptr;
  if (state.range(0) == 0) chart = new LineAndColumnCalcGraph(data.Get(), nullptr, 1);
  if (state.range(0) == 1) chart = new ScatterCalcGraph(data.Get(), nullptr);
  if (state.range(0) == 2) chart = new LineAndColumnCalcGraph(data.Get(), nullptr, 5);
  data->Refresh();
  geom.SetGraph(chart);
  geom.axesSetting = 2;
  geom.ApplyAxesSetting();
  chart->FitToCurve();
  for (auto _ : state) geom.Redraw();
  if (geom.FullDrawings() < state.iterations()) state.SkipWithError("a redraw did not draw");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ChartRedraw999)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Prescaled data over A1:C999 of mixed values, refreshed once.
CalcGraphDataRef Sheet999(QVDocumentRef& document) {
  document.Assign(new QVSpreadSheetDocument(1, 1));
  auto& doc = *static_cast<QVSpreadSheetDocument*>(document.Get());
  for (int32_t row = 1; row <= kSheetRows; ++row)
    for (int32_t column = 1; column <= 3; ++column) {
      SheetDataCell* cell = doc.NewCellAt(row, column);
      cell->SetInputQuiet(std::to_string((row * 37 + column * 101) % 997 - 300 + row % 7 * 0.25).c_str());
      doc.SetCellAt(row, column, cell);
    }
  RecalculateSheet(&doc);
  const SpreadGraphDefinition definition(&doc, {}, {}, {1, 1, kSheetRows, 3, 0, 0}, 0);
  CalcGraphDataRef data(new PrescaledSpreadGraphData(definition));
  data->Refresh();
  return data;
}

void HistogramRecalc999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  QVDocumentRef document;
  CalcGraphDataRef data = Sheet999(document);
  CalcGraphDataRef histogram(new HistogramCalcGraphData(data.Get()));
  for (auto _ : state) histogram->Recalculate();
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(HistogramRecalc999)->Unit(benchmark::kMillisecond);

void BoxRecalc999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  QVDocumentRef document;
  CalcGraphDataRef data = Sheet999(document);
  CalcGraphDataRef boxes(new BoxWhiskerCalcGraphData(data.Get()));
  for (auto _ : state) boxes->Recalculate();
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BoxRecalc999)->Unit(benchmark::kMillisecond);

// The Spreadsheet's chart window in the lower half of the split screen
// showing a column chart of A1:C999 from a settings record.
struct ChartWindow999 {
  ChartWindow999() {
    Sheet999(document);
    const SpreadGraphDefinition definition(nullptr, {}, {}, {1, 1, kSheetRows, 3, 0, 0}, 0);
    settings.Assign(new CalcGraphSettings(definition));
    settings->chartType = 5;
    window = new CalcGraphModuleWindow(QVMainFrame::LowerHalf(), nullptr, document.Get());
    run.manager().AddChild(window, false);
    window->SetChartState(settings, true, false, false);
    window->Draw();
  }
  ~ChartWindow999() {
    run.manager().RemoveChild(window, false);
    delete window;
  }
  QVDocumentRef document;
  CalcGraphSettingsRef settings;
  qvtest::KitRun run;
  CalcGraphModuleWindow* window = nullptr;
};

void ChartWindowRedraw999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  ChartWindow999 chart;
  const uint32_t before = chart.window->Geom()->FullDrawings();
  for (auto _ : state) chart.window->Redraw();
  if (chart.window->Geom()->FullDrawings() - before < state.iterations()) state.SkipWithError("a redraw did not draw");
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ChartWindowRedraw999)->Unit(benchmark::kMillisecond);

// Line to column and back, each change one iteration: the undo clone, the
// new chart, the data's refresh and the full redraw.
void ChartTypeChange999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  ChartWindow999 chart;
  uint16_t next = 2257;
  for (auto _ : state) {
    chart.window->ChangeChartType(next);
    chart.window->Draw();
    next = next == 2257 ? 2260 : 2257;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ChartTypeChange999)->Unit(benchmark::kMillisecond);


// One drag step of a scatter point a pixel up or down in turn: the sheet's
// undo snapshot, the value written into its cell, the data's refresh, the
// linear fit's refit and the window's full redraw. The chart record is the
// sheet's own, so that the data write into the sheet.
void ChartDragStep999(benchmark::State& state) {
  if (!BenchMathKernelStarted()) return state.SkipWithError("no kernel");
  QVDocumentRef document;
  Sheet999(document);
  auto* sheet = static_cast<QVSpreadSheetDocument*>(document.Get());
  const SpreadGraphDefinition definition(nullptr, {}, {}, {1, 1, kSheetRows, 2, 0, 0}, 0);
  CalcGraphSettingsRef settings(new CalcGraphSettings(definition));
  settings->chartType = 4;
  sheet->SetChartSettings(settings);
  qvtest::KitRun run;
  auto* window = new CalcGraphModuleWindow(QVMainFrame::LowerHalf(), nullptr, document.Get());
  run.manager().AddChild(window, false);
  struct Closing {
    qvtest::KitRun& run;
    CalcGraphModuleWindow* window;
    ~Closing() {
      run.manager().RemoveChild(window, false);
      delete window;
    }
  } closing{run, window};
  window->SetChartState(settings, true, false, false);
  window->Draw();
  CalcGraph* chart = window->Chart();
  if (chart == nullptr || chart->AddRegression(1, false, 0x633F) == nullptr) return state.SkipWithError("no fit");
  // Point 500 of the y series selected, as a tap on it does.
  OBCDPoint at;
  chart->GetPointPosition(at, 500, 1);
  const OBCD d = ObcdFromInt(1);
  bool same = false, second = false;
  GeometrySelection* picked =
      chart->PickAt(OBCDRect(ObcdMinus(at.x, d), ObcdMinus(at.y, d), ObcdPlus(at.x, d), ObcdPlus(at.y, d)), at, same,
                    second);
  GeometrySelectionRef held(same ? nullptr : picked);
  if (picked != nullptr && !same) chart->SetSelection(picked);
  int32_t point = -1, series = -1;
  if (!chart->GetSelectedPoint(point, series)) return state.SkipWithError("no point picked");
  auto shown = [&] {
    const SheetCell* cell = sheet->CellAt(point + 1, 2);
    return cell != nullptr && cell->AsDataCell() != nullptr ? SheetShownText(*cell->AsDataCell()) : std::string();
  };
  const std::string before = shown();
  window->ApplyDrag(0, -1);
  if (shown() == before) return state.SkipWithError("the drag wrote no value");
  int32_t step = 1;
  for (auto _ : state) {
    window->ApplyDrag(0, step);
    step = -step;
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ChartDragStep999)->Unit(benchmark::kMillisecond);

}  // namespace

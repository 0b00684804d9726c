// The Graph & Table road's drawing and the data-point graphs. EditorRedraw:
// the editor's draw button (3097 through HandleMessage) with y1 = x^2 - 1,
// y2 = sin(x) and y3 = 1/x stored: the graph list rebuilt from the stored
// functions, background, plotting and composition. DataRedraw: a redraw of a
// 100-point scatter plot (arg 0) or of a 100-row function-table plot (arg
// 1). frame_fraction is the time of one draw over the 16.67 ms of a 60 Hz
// frame. Pin it with taskset.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/frame_time.h"
#include "bench/graph_bench_window.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/point/graph_record_making.h"
#include "plot/graphwindow/point/stat_graph_data.h"
#include "storage/memory/element_variables.h"

namespace {

// Shared by the scatter plot's range check and the stored table's row count, so both data graphs
// have the same number of points.
constexpr int32_t kPoints = 100;

std::string g_editorTokens[3];

// Looks up a stored function by its number, counted from 1: 3 gives the tokens of 1/x and colour
// 0x0660, while 0 or 4 returns false. Each output may be null and is then skipped.
bool FindEditorFunction(int32_t number, std::string* text, std::string* second, GraphFunctionInfo* info) {
  if (number < 1 || number > 3) return false;
  if (text != nullptr) *text = g_editorTokens[number - 1];
  if (second != nullptr) second->clear();
  if (info != nullptr) {
    static constexpr uint16_t kColours[3] = {0x633F, 0xF986, 0x0660};
    info->typeCode = 3123;
    info->selected = 1;
    info->colour = kColours[number - 1];
  }
  return true;
}

// Reports time per draw as a share of a frame; call it after the timed loop, when the iteration
// count is final. For example, 60 draws in 0.25 s at 1/60 s a frame give 0.25.
void SetFrameFraction(benchmark::State& state) {
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EditorRedraw(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  // The flags are set after StartCalculator, which puts the system defaults back on every call.
  shell::SetSetupFlag(2, 1);
  shell::SetSetupFlag(16, 2);
  qvtest::KitRun run;
  // With zero curves the lookup installed by OpenGraphWindow refuses every number, so the opening
  // draw finds no functions.
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 0);
  g_editorTokens[0] = graphbench::Tokens("x^2-1");
  g_editorTokens[1] = graphbench::Tokens("sin(x)");
  g_editorTokens[2] = graphbench::Tokens("1/x");
  GraphAppServices services;
  services.findGraphFunctionByNumber = FindEditorFunction;
  // Has to follow OpenGraphWindow, which installs its own lookup and would replace this one.
  SetGraphAppServices(services);
  PegMessage draw(kMsgCommand, window);
  draw.iData = kCmdDrawSheet;
  for (auto _ : state) {
    window->HandleMessage(draw);
    benchmark::ClobberMemory();
  }
  // Checked once after the loop, outside the timing: the last draw must have succeeded with all
  // three functions in the engine's list.
  if (window->LastDrawCode() != 0 || window->Engine()->GraphCount() != 3) state.SkipWithError("the graphs were not drawn");
  SetFrameFraction(state);
  ResetGraphAppServices();
}
BENCHMARK(BM_EditorRedraw)->Unit(benchmark::kMillisecond);

// The scatter plot's points: x from -5 in steps of 0.1, y = x^2 / 10.
bool ScatterSummary(const void*, StatGraphSummary* out) {
  out->type = 1;
  return true;
}
// Computes a point from its number, counted from 1: element 1 gives x = 0.1 - 5 = -4.9 and y =
// 2.401, element 50 gives (0, 0) and element 100 gives (5, 2.5). A number outside 1 to 100 returns
// 4 and leaves x and y untouched.
uint32_t ScatterElement(const void*, int32_t element, OBCD* x, OBCD* y) {
  if (element < 1 || element > kPoints) return 4;
  *x = ObcdMinus(ObcdDivide(ObcdFromInt(element), ObcdFromInt(10)), ObcdFromInt(5));
  *y = ObcdDivide(ObcdMultiply(*x, *x), ObcdFromInt(10));
  return 0;
}

// Stores the scatter plot's points as a matrix of 100 rows, x in column 0 and y in column 1, so
// both variants plot the same data. Stops at the first failed write and returns false.
bool StoreTableResult() {
  const char* name = "\xe4\x2f";  // FResult
  McsDeleteItem("system", name);
  if (McsCreateMatrix("system", name, 12, kPoints, 2, kElementReal) != 0) return false;
  for (int32_t i = 0; i < kPoints; ++i) {
    OBCD x{}, y{};
    // Matrix rows count from 0 but elements from 1, so row 0 holds element 1.
    ScatterElement(nullptr, i + 1, &x, &y);
    if (McsWriteMatrixElement("system", name, 12, static_cast<uint32_t>(i), 0, kElementReal, x.b) != 0 ||
        McsWriteMatrixElement("system", name, 12, static_cast<uint32_t>(i), 1, kElementReal, y.b) != 0)
      return false;
  }
  return true;
}

void BM_DataRedraw(benchmark::State& state) {
  if (!graphbench::StartCalculator()) return state.SkipWithError("the kernel did not start");
  qvtest::KitRun run;
  GraphWindow* window = graphbench::OpenGraphWindow(run, false, 0);
  GraphPlotEngine& engine = *window->Engine();
  // Leaves the record added below as the engine's only graph.
  engine.ClearDrawnGraphs();
  if (state.range(0) == 0) {
    StatGraphDataServices stat;
    stat.summary = ScatterSummary;
    stat.elementValues = ScatterElement;
    // Installed before the record is made, so the callbacks are in place for both its making and
    // the redraws. They ignore their first argument, so the record can be made from a null one.
    SetStatGraphDataServices(stat);
    auto record = MakeStatGraphRecord(nullptr, 0x633F);
    record->markStyle = 1;
    engine.AddDrawnGraph(std::move(record));
  } else {
    // The table's values are in memory before the record that plots them is added.
    if (!StoreTableResult()) return state.SkipWithError("the table result was not stored");
    auto record = std::make_unique<PlotGraphRecord>();
    engine.InitTextGraphRecord(*record, false, 0x400908, graphbench::Tokens("x^2/10"), 1, 6, 0x633F, false);
    engine.AddDrawnGraph(std::move(record));
  }
  for (auto _ : state) {
    if (engine.RedrawGraphWindow() != 0) return state.SkipWithError("the data graph was not drawn");
    benchmark::ClobberMemory();
  }
  SetFrameFraction(state);
  // The callbacks are process-wide, so they are taken out again for the benchmarks that follow.
  ResetStatGraphDataServices();
  ResetGraphAppServices();
}
// The two runs are reported as table:0, the scatter plot, and table:1, the function table.
BENCHMARK(BM_DataRedraw)->Arg(0)->Arg(1)->ArgNames({"table"})->Unit(benchmark::kMillisecond);

}  // namespace

// The statistics graphs as the user waits for them after the graph button:
// the switched-on setups prepared and handed to the statistics graph window,
// which draws them (one 60 Hz frame, 16.7 ms, is the budget), and its ReDraw
// from the records it holds (4 ms). A Histogram of 10,000 values (9,999
// elements, the longest list, with a frequency list that counts one of them
// twice) in 50 bins, the interval answered by the hook; a Scatter of 999
// points.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/statistics/graphs/histogram_interval.h"
#include "apps/statistics/graphs/set_interval_dialog.h"
#include "apps/statistics/graphs/stat_graph_preparation.h"
#include "bench/graph_bench_window.h"
#include "framework/qv_main_frame.h"
#include "numbers/obcd_values.h"
#include "plot/graphwindow/variants/graph_window_variants.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "statistics/app/stat_records.h"
#include "statistics/app/stat_variables.h"
#include "statistics/core/install_statistics_engine.h"
#include "testing/kit_fixture.h"

namespace {

constexpr uint32_t kHistogramElements = 9999;
constexpr uint32_t kScatterPoints = 999;

// "Set Interval" answered with HStart 0 and HStep 200: 50 bins over 0 to
// 9,998.
uint32_t FiftyBins(bool) {
  StatVarWrite(kHStartToken, ObcdZero());
  StatVarWrite(kHStepToken, ObcdFromInt(200));
  return kIntervalOkId;
}

// StatGraph1 of the type over list1 (and list2 as y or frequencies), the
// other graphs off.
void SetUpGraph(uint32_t type, bool frequencies) {
  StatSysEntry::ResetRecord(kStatSysDefaultCount);
  for (uint32_t k = 0; k < kStatSysDefaultCount; ++k) {
    StatSysEntry e;
    e.Load(k);
    e.on = k == 1 ? 1 : 0;
    if (k == 1) {
      e.graphType = type;
      if (frequencies) {
        std::snprintf(e.fFolder, sizeof e.fFolder, "system");
        std::snprintf(e.fName, sizeof e.fName, "%s", SystemListName(2));
      }
    }
    e.Save(k);
  }
}

// The statistics graph window in a frame of the run, shown.
StatGraphWindow* OpenStatWindow(qvtest::KitRun& run) {
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  auto* window = new StatGraphWindow(QVMainFrame::LowerHalf(), frame);
  frame->ShowPrimaryWindow(window, true);
  PegMessage show(kMsgShow, window);
  window->HandleMessage(show);
  return window;
}

bool StartStatistics() {
  if (!graphbench::StartCalculator()) return false;
  InstallStatisticsEngine();
  uint8_t index = 0;
  McsCreateFolder("main", &index);
  return ListSysEnsure();
}

// Prepares the setups and hands the records to the window: false when the
// preparation failed.
bool PrepareAndDraw(StatGraphWindow* window, int32_t* code) {
  StatGraphRecords records = nullptr;
  if (!CreateAndPrepareStatGraphs(&records, true, code, false)) return false;
  PegMessage draw(kMsgCommand, window, window);
  draw.iData = 3091;
  draw.SetPointer(records);
  window->HandleMessage(draw);
  return true;
}

void BM_StatHistogram10k(benchmark::State& state) {
  if (!StartStatistics()) {
    state.SkipWithError("the calculator did not start");
    return;
  }
  qvtest::KitRun run;
  for (uint32_t row = 1; row <= kHistogramElements; ++row) {
    ListWriteReal("system", SystemListName(1), row, ObcdFromInt(static_cast<int32_t>(row - 1)));
    ListWriteReal("system", SystemListName(2), row, ObcdFromInt(row == 5000 ? 2 : 1));
  }
  SetUpGraph(kStatGraphHistogram, true);
  SetSetIntervalAnswerHook(FiftyBins);
  StatGraphWindow* window = OpenStatWindow(run);
  const bool redraw = state.range(0) != 0;
  int32_t code = 0;
  if (redraw && !PrepareAndDraw(window, &code)) {
    state.SkipWithError(("the preparation failed with " + std::to_string(code)).c_str());
  }
  for (auto _ : state) {
    if (redraw) {
      PegMessage again(kMsgCommand, window, window);
      again.iData = kCmdReDraw;
      window->HandleMessage(again);
    } else if (!PrepareAndDraw(window, &code)) {
      state.SkipWithError(("the preparation failed with " + std::to_string(code)).c_str());
      break;
    }
  }
  SetSetIntervalAnswerHook(nullptr);
}
BENCHMARK(BM_StatHistogram10k)->Arg(0)->Arg(1)->ArgName("redraw")->Unit(benchmark::kMillisecond);

void BM_StatScatter999(benchmark::State& state) {
  if (!StartStatistics()) {
    state.SkipWithError("the calculator did not start");
    return;
  }
  qvtest::KitRun run;
  // The lists cut to the points: an earlier benchmark of the run may have
  // filled them (list1 and list2 stay, as the list editor's columns).
  for (int k = 1; k <= 2; ++k)
    for (int32_t n = ListLength("system", SystemListName(k)); n > static_cast<int32_t>(kScatterPoints); --n)
      ListDeleteElement("system", SystemListName(k), static_cast<uint32_t>(n));
  for (uint32_t row = 1; row <= kScatterPoints; ++row) {
    ListWriteReal("system", SystemListName(1), row, ObcdDivideByInt(ObcdFromInt(static_cast<int32_t>(row)), 10));
    ListWriteReal("system", SystemListName(2), row, ObcdFromInt(static_cast<int32_t>((row * 37) % 101)));
  }
  SetUpGraph(kStatGraphScatter, false);
  StatGraphWindow* window = OpenStatWindow(run);
  int32_t code = 0;
  for (auto _ : state) {
    if (!PrepareAndDraw(window, &code)) {
      state.SkipWithError(("the preparation failed with " + std::to_string(code)).c_str());
      break;
    }
  }
}
BENCHMARK(BM_StatScatter999)->Unit(benchmark::kMillisecond);

}  // namespace

// The Financial window's work a user waits for, against the 60 Hz frame
// (16.7 ms): choosing a calculation (command 2901: the history push, the
// page's activation, the copy of common fields, the values shown and the
// redraw) and solving I% of compound interest over 360 periods with the
// redraw that follows; the cash-flow page's IRR over 80 values with its
// redraw, and loading an 80-value list into Cash.
#include <benchmark/benchmark.h>

#include "apps/more/financial/cash_flow_page.h"
#include "apps/more/financial/financial_document.h"
#include "apps/more/financial/financial_module_window.h"
#include "system/kernel_start.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "statistics/core/install_statistics_engine.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "numbers/obcd_text.h"
#include "testing/kit_fixture.h"

namespace {

struct FinancialRun {
  FinancialRun() {
    McsInitArena();
    shell::StartAlgebraKernel();
    // The solve checks P/Y and C/Y through the statistics engine's table.
    InstallStatisticsEngine();
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    window = new FinancialModuleWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame);
    frame->ShowPrimaryWindow(window, false);
    kit.manager().AddChild(frame, false);
    kit.Flush();
  }
  qvtest::KitRun kit;
  QVMainFrame* frame = nullptr;
  FinancialModuleWindow* window = nullptr;
};

void Type(FinancialPage* page, uint32_t field, const char* text) {
  if (QVOBCDEdit* edit = page->FieldEdit(field)) edit->SetText(text);
}

void BM_FinancialChooseCalculation(benchmark::State& state) {
  FinancialRun run;
  run.window->HandleMessage(PegMessage(PegSignalType(2900, kSignalClicked), run.window));
  for (auto _ : state) {
    run.window->HandleMessage(PegMessage(PegSignalType(2901, kSignalClicked), run.window));
    run.kit.Flush();
    run.kit.DrawAll();
    // Back to the first node, so that the next choice replaces the second.
    run.window->FinDocument()->Back();
  }
}
BENCHMARK(BM_FinancialChooseCalculation)->Unit(benchmark::kMillisecond);

void BM_FinancialSolveRate(benchmark::State& state) {
  FinancialRun run;
  run.window->HandleMessage(PegMessage(PegSignalType(2901, kSignalClicked), run.window));
  run.kit.Flush();
  FinancialPage* page = run.window->CurrentPage();
  Type(page, 5, "360");
  Type(page, 2, "-100000");
  Type(page, 6, "700");
  Type(page, 7, "0");
  for (auto _ : state) {
    page->SolveField(1);
    run.kit.Flush();
    run.kit.DrawAll();
  }
  if (page->GetValueCount(1) == 0) state.SkipWithError("I% was not solved");
}
BENCHMARK(BM_FinancialSolveRate)->Unit(benchmark::kMillisecond);

// An 80-value list in "main": one outlay, then returns.
void MakeCashList() {
  McsCreateList("main", "cf", 12, 80, kElementReal);
  for (uint32_t i = 0; i < 80; ++i) {
    OBCD x;
    BcdFromText(i == 0 ? "-20000" : std::to_string(300 + 7 * i).c_str(), &x);
    McsWriteListElement("main", "cf", 12, i, kElementReal, &x);
  }
}

void BM_FinancialSolveIrr80(benchmark::State& state) {
  FinancialRun run;
  MakeCashList();
  run.window->HandleMessage(PegMessage(PegSignalType(2902, kSignalClicked), run.window));
  run.kit.Flush();
  auto* page = static_cast<FinancialCashFlowTabPage*>(run.window->CurrentPage());
  page->LoadCashList("main", "cf");
  Type(page, 1, "5");
  for (auto _ : state) {
    page->SolveField(12);
    run.kit.Flush();
    run.kit.DrawAll();
  }
  if (page->GetValueCount(12) == 0) state.SkipWithError("IRR was not solved");
}
BENCHMARK(BM_FinancialSolveIrr80)->Unit(benchmark::kMillisecond);

void BM_FinancialLoadCashList80(benchmark::State& state) {
  FinancialRun run;
  MakeCashList();
  run.window->HandleMessage(PegMessage(PegSignalType(2902, kSignalClicked), run.window));
  run.kit.Flush();
  auto* page = static_cast<FinancialCashFlowTabPage*>(run.window->CurrentPage());
  for (auto _ : state) {
    page->LoadCashList("main", "cf");
    run.kit.Flush();
    run.kit.DrawAll();
  }
  if (page->GetValueCount(10) != 80) state.SkipWithError("the list was not loaded");
}
BENCHMARK(BM_FinancialLoadCashList80)->Unit(benchmark::kMillisecond);

}  // namespace

// The Financial window's work a user waits for, against the 60 Hz frame
// (16.7 ms): choosing a calculation (command 2901: the history push, the
// page's activation, the copy of common fields, the values shown and the
// redraw) and solving I% of compound interest over 360 periods with the
// redraw that follows.
#include <benchmark/benchmark.h>

#include "apps/more/financial/financial_document.h"
#include "apps/more/financial/financial_module_window.h"
#include "framework/algebra_kernel_start.h"
#include "framework/qv_main_frame.h"
#include "guikit/core/message_queue.h"
#include "guikit/core/presentation_manager.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"

namespace {

struct FinancialRun {
  FinancialRun() {
    McsInitArena();
    StartAlgebraKernel();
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
}
BENCHMARK(BM_FinancialSolveRate)->Unit(benchmark::kMillisecond);

}  // namespace

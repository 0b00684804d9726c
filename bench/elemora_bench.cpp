// Elemora's periodic table against the 60 Hz frame budget (16.7 ms): the
// large layout with a highlighted series redrawn whole, and one step of the
// cursor (key 609) with the detail window beside the table, which updates
// the detail, inflates its next picture and redraws both windows.
#include <benchmark/benchmark.h>

#include "apps/more/elemora/elemora_application.h"
#include "apps/more/elemora/elemora_ids.h"
#include "apps/more/elemora/periodic_table_window.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "testing/kit_fixture.h"

namespace {

// Elemora launched in a kit run with the table and the detail shown.
struct TableRun {
  TableRun() {
    McsInitArena();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    elemora::LaunchElemora(&run.manager());
    run.Flush();
    elemora::OpenPeriodicTable();
    run.Flush();
    table = dynamic_cast<elemora::ElemoraModuleWindow*>(GetMainFrame()->ActiveWindow());
  }
  void Send(uint16_t type, uint16_t key) {
    PegMessage message(type, table);
    if (type == kMsgKey) message.SetKey(key);
    table->HandleMessage(message);
    run.Flush();
  }
  qvtest::KitRun run;
  elemora::ElemoraModuleWindow* table = nullptr;
};

void BM_ElemoraTableRedrawLarge(benchmark::State& state) {
  TableRun t;
  if (t.table == nullptr) {
    state.SkipWithError("no table window");
    return;
  }
  t.Send(kMsgKey, elemora::kKeyPlus);
  t.Send(PegSignalType(elemora::kCmdSeriesTransition, kSignalClicked), 0);
  for (auto _ : state) {
    t.table->Invalidate();
    t.table->Draw();
  }
  state.counters["frame_ms"] = 16.7;
}
BENCHMARK(BM_ElemoraTableRedrawLarge)->Unit(benchmark::kMillisecond);

void BM_ElemoraCursorStep(benchmark::State& state) {
  TableRun t;
  if (t.table == nullptr) {
    state.SkipWithError("no table window");
    return;
  }
  for (auto _ : state) t.Send(kMsgKey, elemora::kKeyRight);
  state.counters["frame_ms"] = 16.7;
}
BENCHMARK(BM_ElemoraCursorStep)->Unit(benchmark::kMillisecond);

}  // namespace

// Solvaro against its budgets: the layout of 100 rows after an insertion
// within one 60 Hz frame (16.7 ms), and the load of a stored work of 100
// lines of 40 characters within 100 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/more/solvaro/solvaro_module.h"
#include "apps/more/solvaro/solvaro_work_area.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "testing/kit_fixture.h"

namespace {

// Solvaro launched in a kit run, its work filled to 99 lines.
struct SolvaroRun {
  SolvaroRun() {
    McsInitArena();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    solvaro::LaunchSolvaro(&run.manager());
    run.Flush();
    area = solvaro::WorkArea::Existing();
    const std::string text = "2*x+3*y-4*z+5=17+6*x-7*y+8*z-9*x+10*y=1";  // 40 characters
    for (int i = 0; i < area->RowCount(); ++i) area->RowAt(i)->SetContent(QVString(text.c_str()));
    while (area->RowCount() < 99) {
      area->AddLine(-1);
      area->RowAt(area->RowCount() - 1)->SetContent(QVString(text.c_str()));
    }
    area->Layout();
    run.Flush();
  }
  qvtest::KitRun run;
  solvaro::WorkArea* area = nullptr;
};

void BM_SolvaroLayout100(benchmark::State& state) {
  SolvaroRun s;
  for (auto _ : state) {
    s.area->AddLine(50);
    s.area->Layout();
    state.PauseTiming();
    s.area->RemoveRow(50);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SolvaroLayout100)->Unit(benchmark::kMillisecond);

void BM_SolvaroLoad100(benchmark::State& state) {
  SolvaroRun s;
  s.area->AddLine(-1);
  s.area->RowAt(99)->SetContent(QVString("2*x+3*y-4*z+5=17+6*x-7*y+8*z-9*x+10*y=1"));
  s.area->Save("autosave");
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.area->Load("autosave"));
    s.run.Flush();
  }
}
BENCHMARK(BM_SolvaroLoad100)->Unit(benchmark::kMillisecond);

}  // namespace

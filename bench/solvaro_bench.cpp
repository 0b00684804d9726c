// Solvaro against its budgets: the layout of 100 rows after an insertion
// within one 60 Hz frame (16.7 ms), the load of a stored work of 100
// lines of 40 characters within 100 ms, a Vs Previous check of a 10-line
// quadratic zone (kernel included) within 250 ms, and the screening and
// multiplication dots of a 200-character line within 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/more/solvaro/input_screening.h"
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

void BM_SolvaroCheckZone10(benchmark::State& state) {
  SolvaroRun s;
  s.area->RemoveAllRows();
  const char* lines[10] = {"x^2-5x+6=0",   "x^2-5x=-6",      "x^2-5x+6.25=0.25", "(x-2.5)^2=0.25", "x-2.5=0.5 or x-2.5=-0.5",
                           "x=3 or x=2",   "2x^2-10x+12=0",  "x^2+6=5x",         "5x=x^2+6",       "x=2 or x=3"};
  for (const char* line : lines) {
    s.area->AddLine(-1);
    s.area->RowAt(s.area->RowCount() - 1)->SetContent(QVString(line));
  }
  for (auto _ : state) benchmark::DoNotOptimize(s.area->CheckRange(2, 0, 9));
}
BENCHMARK(BM_SolvaroCheckZone10)->Unit(benchmark::kMillisecond);

void BM_SolvaroScreenLine(benchmark::State& state) {
  std::string line;
  const std::string piece = "2xy+3ab(x-1)-sqrt(4)+";
  while (line.size() + piece.size() <= 200) line += piece;
  line.resize(200, '1');
  for (auto _ : state) {
    benchmark::DoNotOptimize(solvaro::ScreenExpression(line));
    benchmark::DoNotOptimize(solvaro::InsertMultiplicationDots(line));
  }
}
BENCHMARK(BM_SolvaroScreenLine)->Unit(benchmark::kMicrosecond);

}  // namespace

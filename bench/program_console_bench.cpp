// The Program console's Print as a running program's user waits for it:
// the 1000th line of a full console, which moves the lines up, drops the
// top one and draws the console. Measured against the 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include "apps/program/prog_console.h"
#include "apps/program/program_application.h"
#include "framework/install_framework_services.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

void BM_ConsolePrint1000(benchmark::State& state) {
  McsInitArena();
  shell::StartAlgebraKernel();
  InstallFrameworkServices();
  shell::InstallSystemShell();
  qvtest::KitRun kit;
  LaunchProgramApplication(&kit.manager());
  for (int i = 1; i < 1000; ++i) ProgConsolePrint("a line of program output", 0);
  for (auto _ : state) ProgConsolePrint("the 1000th line of program output", 0xF800);
}
BENCHMARK(BM_ConsolePrint1000)->Name("console_print_1000")->Unit(benchmark::kMillisecond);

}  // namespace

// The Program loader's refresh as the user waits for it after a run or an
// edit: both lists rebuilt for a folder of 300 programs and the loader drawn.
// Measured against the 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "apps/program/items/program_items.h"
#include "apps/program/lists/prog_combo_boxes.h"
#include "apps/program/prog_loader.h"
#include "apps/program/program_application.h"
#include "framework/install_framework_services.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

void BM_LoaderRefresh300(benchmark::State& state) {
  McsInitArena();
  shell::StartAlgebraKernel();
  InstallFrameworkServices();
  shell::InstallSystemShell();
  for (int i = 0; i < 300; ++i) {
    char name[9];
    std::snprintf(name, sizeof name, "p%03d", i);
    uint32_t errorPos = 0;
    StoreProgText("main", name, 0, "1+1", "", &errorPos);
  }
  qvtest::KitRun kit;
  LaunchProgramApplication(&kit.manager());
  ProgLoader* loader = FindProgLoader();
  if (loader == nullptr) {
    state.SkipWithError("no loader");
    return;
  }
  for (auto _ : state) {
    loader->FolderCombo()->Fill();
    loader->FileCombo()->Fill(kProgListPrograms, "p150");
    kit.DrawAll();
  }
}
BENCHMARK(BM_LoaderRefresh300)->Name("loader_refresh_300")->Unit(benchmark::kMillisecond);

}  // namespace

// The Files screen against the 60 Hz frame budget (16.7 ms): ReloadList over
// a main memory whose "main" holds 1,000 variables, the first full draw of
// the screen, and a Down-key step on the bottom line of the page.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/storage/storage_manager.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/files_screen.h"
#include "framework/framework_shell_hooks.h"
#include "framework/install_framework_services.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

struct Screen {
  qvtest::KitRun run;
  QVString item;
  QVString folder;
  StorageManager* screen = nullptr;

  Screen() {
    McsInitArena();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    shell::ResetSetupDefaults();
    McsCreateFolder("main", nullptr);
    const uint32_t value = 7;
    for (int i = 0; i < 1000; ++i) {
      char name[9];
      std::snprintf(name, sizeof name, "V%04d", i);
      McsStoreItem("main", name, 3, 4, &value);
    }
    screen = new StorageManager(item, folder, kFilesOpen, 3);
    run.manager().AddChild(screen, false);
    screen->HandleMessage(PegMessage(kMsgShow, screen));
  }
  ~Screen() {
    run.manager().RemoveChild(screen, false);
    run.queue().PurgeObject(screen);
    delete screen;
    ResetFrameworkHooks();
  }
};

void BM_FilesReloadList(benchmark::State& state) {
  Screen s;
  for (auto _ : state) s.screen->ReloadList("");
}
BENCHMARK(BM_FilesReloadList)->Unit(benchmark::kMillisecond);

void BM_FilesFirstDraw(benchmark::State& state) {
  Screen s;
  for (auto _ : state) {
    s.screen->ReloadList("");
    s.run.DrawAll();
  }
}
BENCHMARK(BM_FilesFirstDraw)->Unit(benchmark::kMillisecond);

void BM_FilesDownStepAtThePageBottom(benchmark::State& state) {
  Screen s;
  QVFileList* list = s.screen->List();
  QVLineItem* mainLine = list->FindItem("main", false, false);
  // The last line that is wholly inside the list's client area.
  QVLineItem* bottom = nullptr;
  for (PegThing* c = mainLine->subList->first_child; c != nullptr; c = c->next)
    if (IsLineItem(c) && c->outer.bottom <= list->client.bottom) bottom = static_cast<QVLineItem*>(c);
  PegMessage down(kMsgKey);
  down.iData = 607;
  for (auto _ : state) {
    list->SelectItem(bottom);
    QVLineItem* line = list->SelectedLine();
    down.target = line;
    line->HandleMessage(down);
  }
}
BENCHMARK(BM_FilesDownStepAtThePageBottom)->Unit(benchmark::kMillisecond);

}  // namespace

// The Files screen against the 60 Hz frame budget (16.7 ms): ReloadList over
// a main memory whose "main" holds 1,000 variables, the first full draw of
// the screen, and a Down-key step on the bottom line of the page; the flash
// file dialog listing a folder of 1,000 files (200 shown); and the export of
// a folder of 1,000 variables into an empty folder of the flash drive with
// its progress pop-up, against writing the same files' bytes directly
// (counter vs_write, at most 1.3); the variable display window on a folder
// of 1,000 variables (listing, refreshing its lines and the first draw) and
// a Down step on its last line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "apps/storage/flash_file_dialog.h"
#include "apps/storage/storage_manager.h"
#include "apps/storage/storage_screens.h"
#include "apps/storage/variables/variable_display.h"
#include "apps/storage/variables/variable_manager.h"
#include "framework/file_list/val_line_control.h"
#include "framework/file_list/qv_file_list.h"
#include "framework/file_list/qv_line_item.h"
#include "framework/dialogs/files_screen.h"
#include "framework/framework_shell_hooks.h"
#include "framework/install_framework_services.h"
#include "platform/files/files.h"
#include "platform/files/folders.h"
#include "storage/flash/formats/exchange_file.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/flash_home.h"
#include "testing/kit_fixture.h"

namespace {

// Fills main memory or a temporary flash folder with 1,000 entries, opens the screen that lists
// them and times one operation on it per iteration. Screen and Variables do the setup and teardown
// for the benchmarks that read main memory through a window; the two flash benchmarks do their
// own, as they also need a FlashHome. The order is the same throughout: services are installed
// before a window is built, and a window is taken from the manager, purged from the queue and
// deleted before the framework hooks are reset. Those hooks are shared state that outlives a
// single benchmark.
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
      // "V0000" to "V0999" take six bytes with the terminator, so they fit the nine-byte buffer.
      std::snprintf(name, sizeof name, "V%04d", i);
      McsStoreItem("main", name, 3, 4, &value);
    }
    screen = new StorageManager(item, folder, kFilesOpen, 3);
    run.manager().AddChild(screen, false);
    // The show message is handed over directly instead of being queued, so its handling is
    // finished when the constructor returns.
    screen->HandleMessage(PegMessage(kMsgShow, screen));
  }
  ~Screen() {
    run.manager().RemoveChild(screen, false);
    // Messages still queued for the screen would point at freed memory after the delete, so they
    // are dropped first.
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
    // The reload is inside the timing, so that every draw follows a newly loaded list; the time is
    // that of BM_FilesReloadList plus the drawing.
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
    // Puts the selection back where the step starts, since the Down key of the previous iteration
    // may have moved it. This call is part of the measured time.
    list->SelectItem(bottom);
    QVLineItem* line = list->SelectedLine();
    down.target = line;
    line->HandleMessage(down);
  }
}
BENCHMARK(BM_FilesDownStepAtThePageBottom)->Unit(benchmark::kMillisecond);

void BM_FlashFilesListThousandFiles(benchmark::State& state) {
  qvtesting::FlashHome home;
  qvtest::KitRun run;
  InstallFrameworkServices();
  shell::InstallSystemShell();
  RegisterStorageScreens();
  // The files are written once, before the loop, so only listing them is timed. home is declared
  // first and therefore outlives the dialog that reads its folder.
  for (int i = 0; i < 1000; ++i) home.Write("f" + std::to_string(i) + ".csv", "1");
  QVString item;
  QVString folder;
  auto* screen = new FlashFileDialog(item, folder, 19, 0, 11);
  run.manager().AddChild(screen, false);
  for (auto _ : state) screen->ReloadList("");
  run.manager().RemoveChild(screen, false);
  run.queue().PurgeObject(screen);
  delete screen;
  ResetFrameworkHooks();
}
BENCHMARK(BM_FlashFilesListThousandFiles)->Unit(benchmark::kMillisecond);

void BM_ExportThousandVariables(benchmark::State& state) {
  qvtesting::FlashHome home;
  qvtest::KitRun run;
  InstallFrameworkServices();
  shell::InstallSystemShell();
  RegisterStorageScreens();
  McsCreateFolder("big", nullptr);
  const uint8_t number[12] = {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x07};
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) {
    char name[9];
    std::snprintf(name, sizeof name, "V%04d", i);
    McsStoreItem("big", name, 1, sizeof number, number);
    names.push_back(name);
  }
  // The bytes of each exported file, written directly as the baseline.
  std::vector<std::string> records(names.size());
  // The records are built ahead of the loop, so the baseline pays for file writing alone and not
  // for forming the bytes.
  for (size_t i = 0; i < names.size(); ++i) MainMemoryItemRecord("big", names[i], records[i]);
  double exportSeconds = 0;
  double writeSeconds = 0;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new folder per round keeps the export from meeting files of an earlier one. round is
    // already incremented when the baseline folder is named, so the first round uses "t0" and
    // "w1", the second "t1" and "w2"; the prefixes keep the two sets apart.
    const std::string target = "t" + std::to_string(round++);
    platform::MakeFolder(home.Host(target));
    state.ResumeTiming();
    // The benchmark's own timer reports the export only, so separate clock readings are kept for
    // the ratio. middle is read before PauseTiming, which leaves the cost of pausing out of the
    // export's share.
    const auto start = std::chrono::steady_clock::now();
    bool exported = false;
    VariableManagerMain::ExportFolders({"big"}, target, exported);
    const auto middle = std::chrono::steady_clock::now();
    state.PauseTiming();
    const std::string direct = home.Host("w" + std::to_string(round));
    platform::MakeFolder(direct);
    const auto before = std::chrono::steady_clock::now();
    for (size_t i = 0; i < names.size(); ++i)
      platform::WriteWholeFile(direct + "/" + names[i] + "-(Expression).qxz", records[i].data(), records[i].size());
    const auto after = std::chrono::steady_clock::now();
    exportSeconds += std::chrono::duration<double>(middle - start).count();
    writeSeconds += std::chrono::duration<double>(after - before).count();
    state.ResumeTiming();
  }
  // A ratio of the summed times, not a mean of the rounds' ratios: 0.39 s of exports over 0.30 s
  // of writes gives 1.3. Without any measured write time it is 0 instead of a division by zero.
  state.counters["vs_write"] = writeSeconds > 0 ? exportSeconds / writeSeconds : 0;
  ResetFrameworkHooks();
}
// The count is fixed because each iteration adds two folders of up to 1,000 files that stay on
// disk until the run ends.
BENCHMARK(BM_ExportThousandVariables)->Unit(benchmark::kMillisecond)->Iterations(3);

// The counterpart of Screen for the variable display window, with the same teardown order. The
// folder is filled before the window is built on it.
struct Variables {
  qvtest::KitRun run;
  VariableDispMain* window = nullptr;

  Variables() {
    McsInitArena();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    shell::ResetSetupDefaults();
    McsCreateFolder("big", nullptr);
    const uint8_t number[12] = {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x07};
    for (int i = 0; i < 1000; ++i) {
      char name[9];
      std::snprintf(name, sizeof name, "V%04d", i);
      McsStoreItem("big", name, 1, sizeof number, number);
    }
    window = new VariableDispMain("big", 0, 0);
    run.manager().AddChild(window, false);
  }
  ~Variables() {
    run.manager().RemoveChild(window, false);
    run.queue().PurgeObject(window);
    delete window;
    ResetFrameworkHooks();
  }
};

void BM_VariablesListRefreshAndDraw(benchmark::State& state) {
  Variables v;
  for (auto _ : state) {
    v.window->RefreshVariableLines();
    v.run.DrawAll();
  }
}
BENCHMARK(BM_VariablesListRefreshAndDraw)->Unit(benchmark::kMillisecond);

void BM_VariablesDownStepAtTheLastLine(benchmark::State& state) {
  Variables v;
  // Taken once and reused in every iteration, which relies on a Down step keeping the same line
  // objects.
  ValLineControl* last = v.window->Lines().back();
  PegMessage down(kMsgKey);
  down.iData = 607;
  for (auto _ : state) {
    state.PauseTiming();
    // Each step has to start from the last line, and moving the focus back is kept out of the
    // timing. The key then goes to the window, not to the line as in the Files benchmark.
    PegSetFocus(last);
    state.ResumeTiming();
    v.window->HandleMessage(down);
  }
}
BENCHMARK(BM_VariablesDownStepAtTheLastLine)->Unit(benchmark::kMillisecond);

}  // namespace

// The Program editor's waits: opening a 30,720-byte program (and a user
// function whose body of that size is detokenised), and a search for a text
// found at the end of such a program, with the caret and the top line moved
// to it. Measured against the 60 Hz frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "algebra/core/input/text_variables.h"
#include "apps/program/editor/prog_editor_text.h"
#include "apps/program/editor/prog_editor_window.h"
#include "apps/program/items/program_items.h"
#include "apps/program/prog_editor.h"
#include "apps/program/prog_loader.h"
#include "apps/program/program_application.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "guikit/widgets/text/edit_box.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

constexpr size_t kTextBytes = 30720;

// Lines of "1+1" up to just under the editor's limit, ending in `last`.
std::string LongProgram(const std::string& last) {
  std::string text;
  while (text.size() + 4 + last.size() < kTextBytes - 1) text += "1+1\r";
  return text + last;
}

void Start() {
  McsInitArena();
  shell::StartAlgebraKernel();
  InstallFrameworkServices();
  shell::InstallSystemShell();
}

void BM_EditorOpen30k(benchmark::State& state) {
  Start();
  uint32_t errorPos = 0;
  if (StoreProgText("main", "big", 0, LongProgram("2+2").c_str(), "", &errorPos) != 0) {
    state.SkipWithError("program not stored");
    return;
  }
  std::string body = "x";
  while (body.size() + 2 < kTextBytes / 2) body += "+x";
  const uint8_t noAttributes[8] = {};
  if (StoreTokenisedText("main", "bigf", body.c_str(), "x", noAttributes, &errorPos) != 0) {
    state.SkipWithError("function not stored");
    return;
  }
  qvtest::KitRun kit;
  LaunchProgramApplication(&kit.manager());
  ProgLoader* loader = FindProgLoader();
  if (loader == nullptr) {
    state.SkipWithError("no loader");
    return;
  }
  for (auto _ : state) {
    for (const char* name : {"big", "bigf"}) {
      QVModuleWindow* editor = OpenProgEditor(loader, loader->Frame(), "main", name, loader->FileCombo(), 1, 0, 1);
      benchmark::DoNotOptimize(editor);
      delete editor;
    }
  }
}
BENCHMARK(BM_EditorOpen30k)->Name("editor_open_30k")->Unit(benchmark::kMillisecond);

void BM_EditorSearch30k(benchmark::State& state) {
  Start();
  qvtest::KitRun kit;
  const std::string text = LongProgram("Locate 1,2,\"end\"");
  PegEditBox box(QVMainFrame::UpperHalf(), kIdEditorBox, 4354, text.c_str(), kProgEditorTextLimit);
  for (auto _ : state) {
    box.SetCaretOffset(0);
    const int32_t at = ProgFindText(text.c_str(), box.CaretOffset(), "\"end\"");
    const uint32_t line = ProgLogicalToDisplayedLine(&box, ProgLogicalLineOf(text.c_str(), static_cast<uint32_t>(at)));
    box.SetTopLine(static_cast<int16_t>(line - 1));
    box.SetCaretOffset(static_cast<uint16_t>(at));
    benchmark::DoNotOptimize(at);
  }
}
BENCHMARK(BM_EditorSearch30k)->Name("editor_search_30k")->Unit(benchmark::kMillisecond);

}  // namespace

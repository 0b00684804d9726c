// The Graph & Table editor's work a user waits for, against the 60 Hz frame
// (16.7 ms): a sheet of twenty stored functions rebuilt and drawn, as on
// every change of sheet.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/graphtable/editor/graph_editor_window.h"
#include "apps/graphtable/editor/graph_notebook.h"
#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/records/graph_functions.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

struct EditorBench {
  EditorBench() {
    McsInitArena();
    shell::StartAlgebraKernel();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    graphtable::InstallGraphTableServices();
    shell::RecreateSystemDefaults();
    shell::ResetApplicationData("Graph");
    for (uint32_t n = 1; n <= 20; ++n) {
      graphtable::GraphAttributes a;
      a.type = 3123;
      a.selected = 1;
      a.colour = graphtable::DefaultGraphColour(static_cast<int32_t>(n));
      const std::string text = "sin(" + std::to_string(n) + "*x)+x^2/" + std::to_string(n);
      graphtable::StoreGraphFunction(n, a, text.c_str(), nullptr, nullptr);
    }
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    editor = new graphtable::GraphEditorWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame);
    frame->ShowPrimaryWindow(editor, false);
    kit.manager().AddChild(frame, false);
    kit.DrawAll();
  }
  ~EditorBench() { kit.manager().Destroy(frame, false); }
  qvtest::KitRun kit;
  QVMainFrame* frame = nullptr;
  graphtable::GraphEditorWindow* editor = nullptr;
};

void BM_GraphEditorBuildSheet(benchmark::State& state) {
  EditorBench bench;
  for (auto _ : state) {
    bench.editor->Notebook()->BuildLines();
    bench.editor->Invalidate();
    bench.editor->Draw();
  }
}
BENCHMARK(BM_GraphEditorBuildSheet)->Unit(benchmark::kMillisecond);

}  // namespace

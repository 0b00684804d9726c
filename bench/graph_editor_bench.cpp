// The Graph & Table editor's work a user waits for, against the 60 Hz frame
// (16.7 ms): a sheet of twenty stored functions rebuilt and drawn, as on
// every change of sheet; the editor's draw button with the twenty functions
// of the graph window's redraw benchmark selected (radian), the graph window
// opened in the lower half and drawn for the first time (the lines stored,
// the window made, the graphs plotted and composed, the queued messages
// dispatched), with the calculator's services and the host's Break poll
// installed as the program starts; and the graph window's ReDraw of the same
// functions. frame_fraction is one draw's time over the 16.67 ms of a 60 Hz
// frame. Pin it with taskset.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apps/graphtable/editor/editor_commands.h"
#include "apps/graphtable/editor/graph_editor_window.h"
#include "apps/graphtable/editor/graph_notebook.h"
#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/records/graph_functions.h"
#include "apps/graphtable/graph_table_application.h"
#include "bench/frame_time.h"
#include "framework/framework_services.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "host/calculator_run.h"
#include "host/host_break.h"
#include "platform/break_poll.h"
#include "platform/host_display.h"
#include "plot/graphwindow/engine/graph_plot_engine.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/engine/graph_window_access.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

// y1 … y20 = sin(n·x) + x^2/n, selected, in their default colours.
void StoreTwentyFunctions() {
  for (uint32_t n = 1; n <= 20; ++n) {
    graphtable::GraphAttributes a;
    a.type = 3123;
    a.selected = 1;
    a.colour = graphtable::DefaultGraphColour(static_cast<int32_t>(n));
    const std::string text = "sin(" + std::to_string(n) + "*x)+x^2/" + std::to_string(n);
    graphtable::StoreGraphFunction(n, a, text.c_str(), nullptr, nullptr);
  }
}

// The twenty functions of the graph window's redraw benchmark (y1 = x^2-3,
// y2 = sin(x), …), selected, in their default colours.
void StoreRedrawFunctions() {
  const char* const texts[20] = {"x^2-3",    "sin(x)",        "cos(x)", "x^3-3x",  "x/2+1",    "2sin(x)", "x^2/4-1",
                                 "cos(2x)",  "-x^2+4",        "sin(x)+cos(x)", "x-1", "3cos(x)", "x^4/10-2", "sin(x/2)",
                                 "-x/3",     "x^2-x-2",       "2cos(x)-1", "x^3/8", "sin(3x)",  "0.5x^2+x"};
  for (uint32_t n = 1; n <= 20; ++n) {
    graphtable::GraphAttributes a;
    a.type = 3123;
    a.selected = 1;
    a.colour = graphtable::DefaultGraphColour(static_cast<int32_t>(n));
    graphtable::StoreGraphFunction(n, a, texts[n - 1], nullptr, nullptr);
  }
}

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
    StoreTwentyFunctions();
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

// The application launched as the icon menu launches it, over a fresh
// memory holding the twenty functions, in a calculator whose services and
// Break poll are the program's.
struct ApplicationBench {
  ApplicationBench() {
    McsInitArena();
    InstallCalculatorServices();
    InstallHostBreakPoll();
    shell::StartAlgebraKernel();
    shell::RecreateSystemDefaults();
    shell::ResetApplicationData("Graph");
    shell::SetSetupFlag(2, 1);  // radian, as the graph window's redraw benchmark draws
    StoreRedrawFunctions();
    graphtable::RegisterGraphTableApplication();
    // The Break poll's pass through the host does nothing here, as in a
    // headless run: the kit's pump stands for a test's idle waits.
    platform::SetHostPump(nullptr);
    graphtable::LaunchGraphTableApplication(&kit.manager());
    kit.Flush();
    kit.DrawAll();
    for (PegThing* child = kit.manager().first_child; child != nullptr; child = child->next)
      if (auto* app = dynamic_cast<graphtable::GraphTableAplWindow*>(child)) frame = app;
  }
  ~ApplicationBench() { platform::SetBreakPoll(nullptr); }

  GraphWindow* Graph() const {
    return frame != nullptr ? dynamic_cast<GraphWindow*>(frame->FindWindowByKind(kGraphWindowKind)) : nullptr;
  }

  // The editor's draw button: the graph window opened and drawn (not
  // inlined, so that an instruction count can be taken of it alone).
  [[gnu::noinline]] GraphWindow* Draw() {
    PegMessage draw(PegSignalType(graphtable::kCmdDraw, kSignalClicked), frame->Editor(), frame->Editor());
    draw.iData = graphtable::kCmdDraw;
    frame->Editor()->HandleMessage(draw);
    kit.Flush();
    return Graph();
  }

  qvtest::KitRun kit;
  graphtable::GraphTableAplWindow* frame = nullptr;
};

void SetFrameFraction(benchmark::State& state) {
  state.counters["frame_fraction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The draw button in a freshly started application: the first draw of the
// twenty functions, each time in a new calculator (started and ended
// outside the timing).
void BM_GraphEditorFirstDraw(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bench = std::make_unique<ApplicationBench>();
    if (bench->frame == nullptr || bench->frame->Editor() == nullptr)
      return state.SkipWithError("the application did not start");
    state.ResumeTiming();
    GraphWindow* graph = bench->Draw();
    state.PauseTiming();
    const bool drawn = graph != nullptr && graph->LastDrawCode() == 0 && graph->Engine()->GraphCount() == 20;
    bench.reset();
    state.ResumeTiming();
    if (!drawn) return state.SkipWithError("the twenty graphs were not drawn");
  }
  SetFrameFraction(state);
}
BENCHMARK(BM_GraphEditorFirstDraw)->Unit(benchmark::kMillisecond);

// ReDraw of the graph window the draw button opened.
void BM_GraphEditorReDraw(benchmark::State& state) {
  ApplicationBench bench;
  GraphWindow* graph = bench.frame != nullptr && bench.frame->Editor() != nullptr ? bench.Draw() : nullptr;
  if (graph == nullptr) return state.SkipWithError("the graph window did not open");
  PegMessage redraw(kMsgCommand, graph);
  redraw.iData = kCmdReDraw;
  for (auto _ : state) {
    graph->HandleMessage(redraw);
    bench.kit.Flush();
  }
  if (graph->LastDrawCode() != 0 || graph->Engine()->GraphCount() != 20)
    state.SkipWithError("the twenty graphs were not drawn");
  SetFrameFraction(state);
}
BENCHMARK(BM_GraphEditorReDraw)->Unit(benchmark::kMillisecond);

}  // namespace

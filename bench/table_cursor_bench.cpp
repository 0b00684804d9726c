// The table window's cursor move a user waits for, against the 60 Hz frame:
// Down and Up in a table of three functions (FocusCell with FormatCell:
// the cells refilled from "FResult", the value and title lines, the grid
// drawn). frame_fraction is one move's time over 16.67 ms; budget 1.
#include <benchmark/benchmark.h>

#include <string>

#include "apps/graphtable/graph_table_services.h"
#include "apps/graphtable/records/graph_functions.h"
#include "framework/install_framework_services.h"
#include "framework/qv_main_frame.h"
#include "numbers/obcd_text.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "plot/table/function_table.h"
#include "plot/table/table_window.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "system/setup_flags.h"
#include "system/system_settings.h"
#include "testing/kit_fixture.h"

namespace {

struct TableBench {
  TableBench() {
    McsInitArena();
    shell::StartAlgebraKernel();
    InstallFrameworkServices();
    shell::InstallSystemShell();
    InstallGraphWindowServices();
    graphtable::InstallGraphTableServices();
    shell::RecreateSystemDefaults();
    shell::ResetApplicationData("Graph");
    const char* texts[] = {"x^2-1", "sin(x)", "1/x"};
    for (uint32_t n = 1; n <= 3; ++n) {
      graphtable::GraphAttributes a;
      a.type = 3123;
      a.selected = 1;
      a.colour = graphtable::DefaultGraphColour(static_cast<int32_t>(n));
      graphtable::StoreGraphFunction(n, a, texts[n - 1], nullptr, nullptr);
    }
    OBCD v{};
    BcdFromText("20", &v);
    shell::WriteSystemValue(graphtable::kTableEndName, v.b);
    shell::SetSetupFlag(graphtable::kSetupTableColumns, 2);
    frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
    table = new graphtable::TableWindow(QVMainFrame::ModuleArea(), nullptr, nullptr, frame, kTableWindowKind,
                                        graphtable::TableVariant::kFunctions);
    frame->ShowPrimaryWindow(table, false);
    kit.manager().AddChild(frame, false);
    table->Build();
    kit.DrawAll();
  }
  ~TableBench() { kit.manager().Destroy(frame, false); }
  qvtest::KitRun kit;
  QVMainFrame* frame = nullptr;
  graphtable::TableWindow* table = nullptr;
};

void BM_TableCursor(benchmark::State& state) {
  TableBench bench;
  PegMessage down(kMsgKey, bench.table), up(kMsgKey, bench.table);
  down.SetKey(607);
  up.SetKey(606);
  bool goingDown = true;
  for (auto _ : state) {
    bench.table->FocusCell(goingDown ? down : up);
    goingDown = !goingDown;
  }
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TableCursor)->Unit(benchmark::kMillisecond);

}  // namespace

// The list editor's work a user waits for, against the 60 Hz frame (16.7
// ms): a value typed into row 999 of a 999-element list1 and EXE (commit,
// refresh, grid redraw), and the cursor moved down at the bottom of the view
// (scroll, refresh, redraw).
#include <benchmark/benchmark.h>

#include "apps/statistics/listeditor/list_editor_child.h"
#include "apps/statistics/listeditor/list_editor_grid.h"
#include "guikit/core/peg_message.h"
#include "numbers/obcd.h"
#include "statistics/app/list_sys.h"
#include "statistics/app/list_variables.h"
#include "storage/memory/element_variables.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "system/kernel_start.h"
#include "testing/kit_fixture.h"

namespace {

constexpr uint32_t kElements = 999;

struct EditorBench {
  EditorBench() {
    McsInitArena();
    uint8_t index = 0;
    McsCreateFolder("system", &index);
    McsCreateFolder("main", &index);
    shell::InstallSystemShell();
    shell::StartAlgebraKernel();
    ListCreateEmptyCode("system", SystemListName(1));
    for (uint32_t row = 1; row <= kElements; ++row) {
      OBCD x;
      BcdFromInt32(static_cast<int32_t>(row), &x);
      ListInsertReal("system", SystemListName(1), row, x);
    }
    ListSysEnsure();
    child = new ListEditorChild(PegRect::Make(3, 69, 316, 495), 2, 1, 1, &counts);
    kit.manager().AddChild(child, false);
    kit.DrawAll();
  }
  ~EditorBench() {
    kit.manager().RemoveChild(child, false);
    delete child;
  }
  // The cursor on row, that row the last one in view.
  void PlaceAt(int16_t row) {
    ListEditorWindow* grid = child->Grid();
    grid->SetRow(row);
    grid->SetFirstRow(static_cast<int16_t>(row - grid->VisibleRows() + 1));
    grid->RefreshVisible();
  }
  qvtest::KitRun kit;
  ListGridRowCounts counts;
  ListEditorChild* child = nullptr;
};

void BM_ListEditorCommitRow999(benchmark::State& state) {
  EditorBench bench;
  for (auto _ : state) {
    state.PauseTiming();
    bench.PlaceAt(static_cast<int16_t>(kElements));
    bench.child->EntryLine()->SetText("5.25");
    bench.child->EntryLine()->changed = 1;
    state.ResumeTiming();
    bench.child->HandleMessage(PegMessage(PegSignalType(kEntryLineId, 13), bench.child));
  }
}
BENCHMARK(BM_ListEditorCommitRow999)->Unit(benchmark::kMillisecond);

void BM_ListEditorScroll999(benchmark::State& state) {
  EditorBench bench;
  for (auto _ : state) {
    state.PauseTiming();
    bench.PlaceAt(static_cast<int16_t>(kElements - 1));
    state.ResumeTiming();
    PegMessage down(kMsgKey, bench.child->Grid());
    down.SetKey(607);
    bench.child->Grid()->HandleMessage(down);
  }
}
BENCHMARK(BM_ListEditorScroll999)->Unit(benchmark::kMillisecond);

}  // namespace

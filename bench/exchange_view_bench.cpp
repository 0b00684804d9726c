// The exchange window's view of a main-memory folder of 1,000 variables in
// the running calculator: opening it (listing, rows, sorting and the first
// draw) against two 60 Hz frames (33 ms), and a step of the selection down
// the rows with its redraw against one frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <cstdio>

#include "exchange/objects/qwx_object_functions.h"
#include "exchange/ui/qwx_exchange_document.h"
#include "exchange/ui/qwx_list_view.h"
#include "storage/files/flash_functions.h"
#include "storage/files/memory_images.h"
#include "storage/memory/main_memory.h"
#include "testing/kit_fixture.h"

namespace {

constexpr int kVariables = 1000;

struct ViewFixture {
  ViewFixture() {
    NewCalculatorState(FlashGetFileSystem());
    const char data[4] = {0, 0, 0, 7};
    for (int i = 0; i < kVariables; ++i) {
      char name[9];
      std::snprintf(name, sizeof name, "V%04d", kVariables - 1 - i);
      McsStoreItem("main", name, 3, 4, data);
    }
    SetCurrentDocumentPath("/tmp/qv_exchange_view_bench.qvz");
    view = new QWXListView(PegRect::Make(0, 60, 319, 527), &document);
    kit.manager().AddChild(view, false);
    folder = FindChildByName(FindChildByName(document.GetActiveDocumentAsRoot(), "Other Data"), "main");
  }
  ~ViewFixture() {
    kit.manager().RemoveChild(view, false);
    delete view;
  }
  qvtest::KitRun kit;
  QWExchangeDocument document;
  QWXListView* view = nullptr;
  QWXObjectRef folder;
};

void BM_ExchangeViewOpensAFolderOf1000(benchmark::State& state) {
  ViewFixture f;
  for (auto _ : state) {
    state.PauseTiming();
    f.view->ShowFolder(QWXObjectRef());
    // Listed anew each time, as a folder opened after a change is.
    f.folder->ClearListed();
    state.ResumeTiming();
    // Listing, rows, sorting and the first draw.
    f.view->ShowFolder(f.folder);
  }
  state.counters["rows"] = static_cast<double>(f.view->Rows().size());
}
BENCHMARK(BM_ExchangeViewOpensAFolderOf1000)->Unit(benchmark::kMillisecond);

void BM_ExchangeViewScrollStep(benchmark::State& state) {
  ViewFixture f;
  f.view->ShowFolder(f.folder);
  int row = 0;
  for (auto _ : state) {
    row = (row + 1) % kVariables;
    f.view->SelectRow(row, false);
  }
}
BENCHMARK(BM_ExchangeViewScrollStep)->Unit(benchmark::kMillisecond);

}  // namespace

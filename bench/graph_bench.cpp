// The graph window's composition: one GraphBitmapWindow::Draw of a
// full-height window with every optional layer shown over a background
// picture, on the headless kit. frame_fraction is the time of one draw over
// the 16.67 ms of a 60 Hz frame (composition should take at most an eighth of
// it, leaving the rest to plotting). Pin it with taskset.
#include <benchmark/benchmark.h>

#include "framework/qv_main_frame.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void BM_GraphComposition(benchmark::State& state) {
  platform::ResetHostDisplay();
  shell::InstallSystemShell();
  InstallGraphWindowServices();
  McsInitArena();
  shell::RecreateSystemDefaults();
  shell::ResetGraphViewDefaults();
  qvtest::KitRun run;
  auto* frame = new QVMainFrame(PegRect::Make(0, 0, 319, 527));
  run.manager().AddChild(frame, false);
  auto* window = new GraphWindow(QVMainFrame::ModuleArea(), frame, 0);
  frame->ShowPrimaryWindow(window, true);
  PegMessage show(kMsgShow, window);
  window->HandleMessage(show);
  window->Resize(window->outer);  // full height once the first layout is done
  GraphBitmapWindow* b = window->BitmapWindow();
  for (int shown = 0; shown < GraphBitmapWindow::kShownCount; ++shown)
    b->SetShown(static_cast<GraphBitmapWindow::Shown>(shown), true);
  PegBitmap* picture = PegGetScreen()->CreateBitmap(311, 401);
  for (size_t i = 0; i < size_t{311} * 401; ++i) picture->Pixels16()[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  b->SetPicture(picture);
  for (int layer = 0; layer < GraphBitmapWindow::kLayerCount; ++layer) {
    PegBitmap* bitmap = b->LayerBitmap(layer);
    for (size_t i = layer; i < size_t{bitmap->width} * bitmap->height; i += 7) bitmap->Pixels16()[i] = 0x0660;
  }
  for (auto _ : state) {
    b->Draw();
    benchmark::ClobberMemory();
  }
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GraphComposition)->Unit(benchmark::kMicrosecond);

}  // namespace

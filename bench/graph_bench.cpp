// The graph window's composition (also with a drag's offset): one
// GraphBitmapWindow::Draw of a full-height window with every optional layer
// shown over a background picture, on the headless kit. frame_fraction is the time of one draw over
// the 16.67 ms of a 60 Hz frame (composition should take at most an eighth of
// it, leaving the rest to plotting). Pin it with taskset.
#include <benchmark/benchmark.h>

#include "bench/frame_time.h"
#include "framework/qv_main_frame.h"
#include "guikit/screen/peg_bitmap.h"
#include "guikit/screen/peg_screen.h"
#include "platform/host_display.h"
#include "plot/graphwindow/graph_bitmap_window.h"
#include "plot/graphwindow/graph_gesture_buffers.h"
#include "plot/graphwindow/graph_window.h"
#include "plot/graphwindow/install_graph_window_services.h"
#include "storage/memory/main_memory.h"
#include "system/application_data.h"
#include "system/install_shell.h"
#include "system/setup_flags.h"
#include "testing/kit_fixture.h"

namespace {

// The full-height window with every layer shown over a picture.
GraphWindow* OpenComposedWindow(qvtest::KitRun& run) {
  platform::ResetHostDisplay();
  shell::InstallSystemShell();
  InstallGraphWindowServices();
  McsInitArena();
  shell::RecreateSystemDefaults();
  shell::ResetGraphViewDefaults();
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
  return window;
}

void BM_GraphComposition(benchmark::State& state) {
  qvtest::KitRun run;
  GraphBitmapWindow* b = OpenComposedWindow(run)->BitmapWindow();
  for (auto _ : state) {
    b->Draw();
    benchmark::ClobberMemory();
  }
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GraphComposition)->Unit(benchmark::kMicrosecond);

// One composition during a drag of the plain view: the layers drawn 40
// pixels right and 12 down of their place, white around them (the target is
// at most an eighth of a frame).
void BM_DragFrame(benchmark::State& state) {
  qvtest::KitRun run;
  GraphWindow* window = OpenComposedWindow(run);
  GraphBitmapWindow* b = window->BitmapWindow();
  auto pointer = [&](uint16_t type, int x, int y) {
    PegMessage m(type, window);
    m.SetPoint(static_cast<int16_t>(window->client.left + x), static_cast<int16_t>(window->client.top + y));
    window->HandleMessage(m);
  };
  pointer(kMsgPointerDown, 100, 100);
  for (int i = 1; i <= 5; ++i) pointer(kMsgPointerMove, 100 + 8 * i, 100 + 12 * i / 5);
  if (window->StateCode() != 2) return state.SkipWithError("no drag");
  for (auto _ : state) {
    b->Draw();
    benchmark::ClobberMemory();
  }
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

// One step of the two-finger zoom's preview: the full-height plot region
// captured, then scaled by 1.37 and written back (the target is at most a
// quarter of a frame). The factor is set afresh each time so that every
// iteration rebuilds the tables and copies.
void BM_PinchPreview(benchmark::State& state) {
  qvtest::KitRun run;
  GraphWindow* window = OpenComposedWindow(run);
  GraphGestureBuffers* g = window->Gestures();
  const PegRect& plot = g->PlotArea();
  const int16_t cx = static_cast<int16_t>((plot.left + plot.right) / 2), cy = static_cast<int16_t>((plot.top + plot.bottom) / 2);
  auto touch = [&](int half) { return PegRect::Make(cx - half, cy, cx + half, cy); };
  g->Reset();
  if (!g->Prepare()) return state.SkipWithError("no screen");
  bool grow = true;
  for (auto _ : state) {
    // 100 -> 70 -> 137 pixels apart (factor 1.37; the pinch first lowers
    // the threshold to 20), alternating with 136.
    g->Reset();
    g->Begin(touch(50), 100);
    g->Begin(touch(35), 70);
    g->Begin(touch(68), grow ? 137 : 136);
    grow = !grow;
    g->UpdatePreview();
    benchmark::ClobberMemory();
  }
  if (g->Scale() < 1.36f) state.SkipWithError("no zoom");
  state.counters["frame_fraction"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PinchPreview)->Unit(benchmark::kMicrosecond);

}  // namespace

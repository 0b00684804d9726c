// The drag mode of a Geometry window on a drawing of 200 free points, the
// dragged one selected, in the application's frame on the headless kit.
// DragModeStep200/Move is one pointer move of the drag (the outline erased
// and drawn one step on, the status line's preview of the new place);
// DragModeStep200/Release a press and a release 31 pixels away (the
// selection moved, snapped, the drawing redrawn, the tool's mode back).
// Each is held within one 60 Hz frame (16.7 ms); the counter `frames` is
// the time of a step in frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_select_modes.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "bench/frame_time.h"
#include "geometry/objects/gpoint.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "testing/kit_fixture.h"

namespace {

constexpr int kFreePoints = 200;

void CountFrames(benchmark::State& state) {
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The frame with its drawing of 200 points, the last one selected.
struct Figure {
  Figure() {
    McsInitArena();
    shell::InstallSystemShell();
    frame = new geomapp::GeometryAplWindow(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    window = frame->Window();
    geomapp::GeometryDocument& d = *window->Drawing();
    for (int i = 0; i < kFreePoints; ++i)
      dragged = d.CreateNamedPoint({ObcdDivideByInt(ObcdFromInt(i % 20 - 10), 4), ObcdDivideByInt(ObcdFromInt(i / 20 - 5), 2)},
                                   true);
    d.engine.Solve();
    dragged->displayFlags |= gdisplay::kMarked;
    d.RebuildSelection();
    run.DrawAll();
  }
  ~Figure() {
    run.manager().RemoveChild(frame);
    delete frame;
  }
  QVPoint DraggedAt() const { return window->WindowPointAt(dragged->GetPoint()); }

  qvtest::KitRun run;
  geomapp::GeometryAplWindow* frame = nullptr;
  geomapp::GeometryModuleWindow* window = nullptr;
  gpoint* dragged = nullptr;
};

void BM_DragModeMove(benchmark::State& state) {
  Figure f;
  GeomWindow* drawing = f.window->DrawingWindow();
  auto* mode = new geomapp::GeometryDragMode(drawing, f.window, f.window->GetSelectionScreenRect());
  drawing->SetMode(mode);
  const QVPoint at = f.DraggedAt();
  TZEvent press{kTZPointerDown, 0, at};
  mode->OnPointerDown(&press);
  int32_t step = 0;
  for (auto _ : state) {
    TZEvent move{kTZPointerMove, 0, QVPoint(static_cast<int16_t>(at.x + 1 + step % 30), at.y)};
    mode->OnPointerMove(&move);
    ++step;
  }
  CountFrames(state);
}
BENCHMARK(BM_DragModeMove)->Name("DragModeStep200/Move")->Unit(benchmark::kMillisecond);

void BM_DragModeRelease(benchmark::State& state) {
  Figure f;
  GeomWindow* drawing = f.window->DrawingWindow();
  int32_t step = 0;
  for (auto _ : state) {
    // Right and back again, so that the point stays in the view.
    const QVPoint at = f.DraggedAt();
    const int16_t dx = step % 2 == 0 ? 31 : -31;
    auto* mode = new geomapp::GeometryDragMode(drawing, f.window, f.window->GetSelectionScreenRect());
    drawing->SetMode(mode);
    TZWModeRef hold(mode);
    TZEvent press{kTZPointerDown, 0, at};
    mode->OnPointerDown(&press);
    TZEvent release{kTZPointerUp, 0, QVPoint(static_cast<int16_t>(at.x + dx), at.y)};
    mode->OnPointerUp(&release);
    ++step;
  }
  CountFrames(state);
}
BENCHMARK(BM_DragModeRelease)->Name("DragModeStep200/Release")->Unit(benchmark::kMillisecond);

}  // namespace

// Edits of a whole Geometry drawing in the application's frame on the
// headless kit, on drawings of about 1,000, 2,000, 4,000 and 8,000 objects
// made as a user makes them: two crossing lines, a vector and random
// segments drawn by the pen, then the whole drawing selected and reflected
// about one line, then the other, until it holds the size asked for (each
// round doubles it, images of images included).
//
// Measured, each with its redraw: Reflection, Rotation, Dilation and
// Translation of the selected drawing (each taken back by Undo outside the
// measured time), Select All with Delete, Undo of a Reflection, a Point tap
// on empty paper and a drag of one point. An edit costs in proportion to
// the drawing: for each, the time at 8,000 objects is at most about eight
// times the time at 1,000 (the counter `objects` gives the size).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "bench/geometry_large_drawing.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"

namespace {

using bench::Hundredths;
using Drawing = bench::LargeDrawing;

// One measured edit of the selected drawing, each taken back by Undo
// outside the measured time.
template <typename Edit>
void MeasureUndone(benchmark::State& state, Edit edit) {
  Drawing f(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    f.SelectAll();
    state.ResumeTiming();
    edit(f);
    state.PauseTiming();
    f.window->Undo();
    state.ResumeTiming();
  }
  state.counters["objects"] = f.Objects();
}

void BM_Reflection(benchmark::State& state) {
  MeasureUndone(state, [](Drawing& f) { f.window->CreateReflection(f.horizontal); });
}
void BM_Rotation(benchmark::State& state) {
  MeasureUndone(state, [](Drawing& f) { f.window->CreateRotation(f.centre, Hundredths(50)); });
}
void BM_Dilation(benchmark::State& state) {
  MeasureUndone(state, [](Drawing& f) { f.window->CreateDilation(f.centre, Hundredths(50)); });
}
void BM_Translation(benchmark::State& state) {
  MeasureUndone(state, [](Drawing& f) { f.window->CreateTranslation(f.vector); });
}
void BM_SelectAllDelete(benchmark::State& state) {
  MeasureUndone(state, [](Drawing& f) {
    f.SelectAll();
    f.window->DeleteSelected();
  });
}

// Undo of a Reflection of the drawing (the Reflection and the Undo that
// brings it back outside the measured time).
void BM_Undo(benchmark::State& state) {
  Drawing f(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    f.ReflectAll(f.vertical);
    state.ResumeTiming();
    f.window->Undo();
  }
  state.counters["objects"] = f.Objects();
}

// A Point tap on empty paper, each on a place of its own.
void BM_Tap(benchmark::State& state) {
  Drawing f(state.range(0));
  int32_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.window->CreatePointAtTap(f.At(-480 + 6 * (k % 30), 640 - 6 * (k / 30)), true));
    ++k;
  }
  state.counters["objects"] = f.Objects();
}

// The free point alone selected, dragged three pixels right and back.
void BM_Drag(benchmark::State& state) {
  Drawing f(state.range(0));
  geomapp::GeometryDocument& d = f.Doc();
  d.SelectAll(false);
  f.centre->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  int32_t step = 0;
  for (auto _ : state) {
    const QVPoint at = f.window->WindowPointOf(f.centre);
    const int16_t dx = step % 2 == 0 ? 3 : -3;
    f.window->MoveSelection(at, QVPoint(static_cast<int16_t>(at.x + dx), at.y));
    ++step;
  }
  state.counters["objects"] = f.Objects();
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Iterations(3)->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Reflection)->Name("SelectionEdit/Reflection")->Apply(Sizes);
BENCHMARK(BM_Rotation)->Name("SelectionEdit/Rotation")->Apply(Sizes);
BENCHMARK(BM_Dilation)->Name("SelectionEdit/Dilation")->Apply(Sizes);
BENCHMARK(BM_Translation)->Name("SelectionEdit/Translation")->Apply(Sizes);
BENCHMARK(BM_SelectAllDelete)->Name("SelectionEdit/SelectAllDelete")->Apply(Sizes);
BENCHMARK(BM_Undo)->Name("SelectionEdit/Undo")->Apply(Sizes);
BENCHMARK(BM_Tap)->Name("SelectionEdit/Tap")->Apply(Sizes);
BENCHMARK(BM_Drag)->Name("SelectionEdit/Drag")->Apply(Sizes);

}  // namespace

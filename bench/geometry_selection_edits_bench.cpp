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
#include <memory>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "numbers/obcd_values.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "testing/kit_fixture.h"

namespace {

OBCD Hundredths(int32_t v) { return ObcdDivideByInt(ObcdFromInt(v), 100); }

struct Drawing {
  explicit Drawing(int64_t size) {
    McsInitArena();
    shell::InstallSystemShell();
    frame = new geomapp::GeometryAplWindow(PegRect::Make(0, 0, 319, 527));
    run.manager().AddChild(frame, false);
    window = frame->Window();
    geomapp::GeometryDocument& d = Doc();
    vertical = window->CreateTwoPointObject(At(0, 640), At(0, -640), 6);
    horizontal = window->CreateTwoPointObject(At(-460, 0), At(460, 0), 6);
    vector = window->CreateTwoPointObject(At(-450, 600), At(-350, 600), 13);
    // Random segments in one quadrant (a fixed sequence), a pen's two taps
    // each, until a sixth of the size; three rounds of reflections then make
    // the drawing (a round does not quite double it: the relations that tie
    // points onto segments stay with their sources).
    uint32_t seed = 12345;
    auto next = [&seed](int32_t lo, int32_t hi) {
      seed = seed * 1103515245u + 12345u;
      return lo + static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    while (static_cast<int64_t>(d.Objects().Count()) * 6 < size) {
      const QVPoint a = At(next(60, 440), next(-560, -60));
      const QVPoint b = At(next(60, 440), next(-560, -60));
      window->CreateTwoPointObject(a, b, 10);
    }
    for (int round = 0; round < 3; ++round) ReflectAll(round % 2 == 0 ? vertical : horizontal);
    centre = d.CreateNamedPoint({Hundredths(-20), Hundredths(-20)}, true);
    d.engine.Solve();
    run.DrawAll();
  }
  ~Drawing() {
    run.manager().RemoveChild(frame);
    delete frame;
  }
  geomapp::GeometryDocument& Doc() const { return *window->Drawing(); }
  QVPoint At(int32_t x, int32_t y) const { return window->WindowPointAt({Hundredths(x), Hundredths(y)}); }
  void SelectAll() {
    Doc().SelectAll(true);
    window->RefreshView();
  }
  void ReflectAll(gobject* axis) {
    SelectAll();
    window->CreateReflection(axis);
  }
  double Objects() const { return static_cast<double>(Doc().Objects().Count()); }

  qvtest::KitRun run;
  geomapp::GeometryAplWindow* frame = nullptr;
  geomapp::GeometryModuleWindow* window = nullptr;
  gobject* vertical = nullptr;
  gobject* horizontal = nullptr;
  gobject* vector = nullptr;
  gpoint* centre = nullptr;
};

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

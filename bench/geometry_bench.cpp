// A drag of a fan figure: free points A, B and C, 100 points on the segment
// AB and 100 segments from C to them (200 dependent objects). One drag step
// of A (MoveToEnd, MoveTo, Solve with its new plan and run) is held within a
// quarter of a 60 Hz frame (4.2 ms); DragFan200Draw adds the three drawing
// passes into a 320 × 528 world window on the headless kit and is held
// within one frame (16.7 ms). RedrawConics200 draws 70 ellipses, 70
// hyperbolas and 60 parabolas with the same three passes, held within one
// frame. DragMidpointChain200 drags A of the chain M1 = mid (A, B),
// Mk+1 = mid (Mk, B) of 100 midpoint ties (200 dependent objects), held
// within a quarter of a frame. The counter `frames` is the time of a step in
// frames. DragImageChain100 drags the source of a chain of 100 images under
// a rotation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/frame_time.h"
#include "framework/canvas/tz_window.h"
#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gellipse.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtie.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/relations.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "testing/kit_fixture.h"

namespace {

constexpr int kFanPoints = 100;

gpoint* AddPoint(constraint_engine& e, const std::string& name, int x10, int y10) {
  auto* p = new gpoint({ObcdDivideByInt(ObcdFromInt(x10), 10), ObcdDivideByInt(ObcdFromInt(y10), 10)});
  p->SetName(QVString(name.c_str()));
  e.AddObject(p);
  return p;
}

// The fan; answers A, the point the drag moves.
gpoint* BuildFan(constraint_engine& e) {
  gpoint* a = AddPoint(e, "A", -80, -50);
  gpoint* b = AddPoint(e, "B", 80, -50);
  gpoint* c = AddPoint(e, "C", 0, 90);
  auto* ab = new gsegment(a, b);
  ab->SetName(QVString("s"));
  e.AddObject(ab);
  for (int i = 0; i < kFanPoints; ++i) {
    gpoint* p = AddPoint(e, "P" + std::to_string(i), -79 + (158 * i) / kFanPoints, -50);
    e.AddObject(new gincidence(p, ab));
    e.AddObject(new gsegment(c, p));
  }
  return a;
}

// A fan that does not plan is no drag to measure.
bool Planned(benchmark::State& state, constraint_engine& e) {
  if (e.Solve() == 0) return true;
  state.SkipWithError("the fan figure has no complete plan");
  return false;
}

void Step(constraint_engine& e, gpoint* a, int32_t step) {
  e.MoveToEnd(a);
  a->MoveTo(ObcdDivideByInt(ObcdFromInt(-80 + step % 20), 10), ObcdDivideByInt(ObcdFromInt(-50 + step % 13), 10));
  benchmark::DoNotOptimize(e.Solve());
}

void Frames(benchmark::State& state) {
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DragFan200(benchmark::State& state) {
  constraint_engine e;
  gpoint* a = BuildFan(e);
  if (!Planned(state, e)) return;
  int32_t step = 0;
  for (auto _ : state) Step(e, a, step++);
  Frames(state);
}
BENCHMARK(BM_DragFan200)->Name("DragFan200")->Unit(benchmark::kMillisecond);

void BM_DragFan200Draw(benchmark::State& state) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 319, 527), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(ObcdFromInt(-10), ObcdFromInt(-10), ObcdFromInt(10), ObcdFromInt(10)), false);
  constraint_engine e;
  gpoint* a = BuildFan(e);
  if (!Planned(state, e)) return;
  PegScreen* screen = PegGetScreen();
  int32_t step = 0;
  for (auto _ : state) {
    Step(e, a, step++);
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    e.objects.DrawFills(&world);
    e.objects.DrawAllButPoints(&world);
    e.objects.DrawPoints(&world);
    screen->EndDraw();
    benchmark::ClobberMemory();
  }
  Frames(state);
}
BENCHMARK(BM_DragFan200Draw)->Name("DragFan200Draw")->Unit(benchmark::kMillisecond);

void BM_DragMidpointChain200(benchmark::State& state) {
  constraint_engine e;
  gpoint* a = AddPoint(e, "A", -80, -50);
  gpoint* b = AddPoint(e, "B", 80, 50);
  gpoint* previous = a;
  for (int i = 0; i < 100; ++i) {
    const OBCDPoint mid = Midpoint(previous->GetPoint(), b->GetPoint());
    auto* m = new gpoint(mid);
    m->SetName(QVString(("M" + std::to_string(i + 1)).c_str()));
    e.AddObject(m);
    e.AddObject(new gmidpoint(previous, b, m));
    previous = m;
  }
  if (!Planned(state, e)) return;
  int32_t step = 0;
  for (auto _ : state) Step(e, a, step++);
  Frames(state);
}
BENCHMARK(BM_DragMidpointChain200)->Name("DragMidpointChain200")->Unit(benchmark::kMillisecond);

// Dragging P of the chain Q1 = R (P), Qk+1 = R (Qk) of 100 images under a
// rotation about C (100 points and 200 image relations follow each step).
void BM_DragImageChain100(benchmark::State& state) {
  constraint_engine e;
  gpoint* c = AddPoint(e, "C", 0, 0);
  gpoint* p = AddPoint(e, "P", 30, 10);
  gcentral_transform* r = e.AddRotation(c, ObcdDivideByInt(ObcdFromInt(1), 10));
  gobject* previous = p;
  for (int i = 0; i < 100; ++i) previous = e.CreateImage(r, previous, nullptr, 0, 0, 254);
  if (!Planned(state, e)) return;
  int32_t step = 0;
  for (auto _ : state) Step(e, p, step++);
  Frames(state);
}
BENCHMARK(BM_DragImageChain100)->Name("DragImageChain100")->Unit(benchmark::kMillisecond);

OBCD Tenths(int v) { return ObcdDivideByInt(ObcdFromInt(v), 10); }

// Conic i of the kind, spread over the view −10 … 10.
gellipse* MakeConic(uint32_t kind, int i) {
  const int cx = -90 + (i * 37) % 180, cy = -90 + (i * 53) % 180;
  const OBCDPoint c(Tenths(cx), Tenths(cy));
  if (kind == 2) return new gellipse(OBCDEllipse(c, OBCDPoint(Tenths(cx + 3 + i % 5), Tenths(cy + 5)), c, 2));
  return new gellipse(OBCDEllipse(c, OBCDPoint(Tenths(cx + 20 + i % 30), Tenths(cy + i % 7)),
                                  OBCDPoint(Tenths(cx - i % 7), Tenths(cy + 10 + i % 20)), kind));
}

void BM_RedrawConics200(benchmark::State& state) {
  qvtest::KitRun run;
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 319, 527), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(ObcdFromInt(-10), ObcdFromInt(-10), ObcdFromInt(10), ObcdFromInt(10)), false);
  gob_list conics;
  for (int i = 0; i < 70; ++i) conics.Append(MakeConic(0, i));
  for (int i = 0; i < 70; ++i) conics.Append(MakeConic(1, i));
  for (int i = 0; i < 60; ++i) conics.Append(MakeConic(2, i));
  PegScreen* screen = PegGetScreen();
  for (auto _ : state) {
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    conics.DrawFills(&world);
    conics.DrawAllButPoints(&world);
    conics.DrawPoints(&world);
    screen->EndDraw();
    benchmark::ClobberMemory();
  }
  Frames(state);
}
BENCHMARK(BM_RedrawConics200)->Name("RedrawConics200")->Unit(benchmark::kMillisecond);

}  // namespace

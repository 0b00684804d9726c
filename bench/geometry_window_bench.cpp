// The Geometry application's drawing at work: a figure of some 200 objects
// (20 free points on a circle, the segments of their ring, the midpoints of
// the sides, circles about each point through the next, the sides'
// perpendicular bisectors and the crossings of neighbouring bisectors).
// DragPoint200: one free point selected and moved by one pixel through
// the drawing's MoveSelection, then the drawing window's full redraw; held
// within one 60 Hz frame (16.7 ms). OpenFigure200: the figure read from
// "GSave" in main memory into a new drawing and drawn; held within six
// frames. DragWithImages200: DragPoint200 with the ring's 20 points also
// rotated about a centre. AnimationStep200 (at the end): one step of an
// animation run over the figure. The counter `frames` is the time of a step
// in frames.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/view/geometry_view.h"
#include "bench/frame_time.h"
#include "geometry/objects/ganimation.h"
#include "geometry/objects/gcircle.h"
#include "geometry/objects/gline.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gtie.h"
#include "geometry/objects/gtransform.h"
#include "geometry/objects/relations.h"
#include "geometry/objects/type_codes.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "storage/memory/main_memory.h"
#include "storage/stream/qv_read_file.h"
#include "storage/stream/qv_write_file.h"
#include "system/install_shell.h"
#include "testing/kit_fixture.h"

namespace geometry_window_bench {

constexpr int kRingPoints = 20;

OBCD TenthsOf(int v) { return ObcdDivideByInt(ObcdFromInt(v), 10); }

// The figure in the drawing's engine; answers the first free point.
gpoint* BuildFigure(geomapp::GeometryDocument& d) {
  constraint_engine& e = d.engine;
  // 20 points on the circle of radius 8, at 18° steps (to a tenth).
  static const int kAt[kRingPoints][2] = {{80, 0},   {76, 25},  {65, 47},  {47, 65},  {25, 76},  {0, 80},   {-25, 76},
                                          {-47, 65}, {-65, 47}, {-76, 25}, {-80, 0},  {-76, -25}, {-65, -47}, {-47, -65},
                                          {-25, -76}, {0, -80}, {25, -76}, {47, -65}, {65, -47}, {76, -25}};
  std::vector<gpoint*> ring;
  for (const auto& at : kAt) {
    gpoint* p = d.MakePointAt(OBCDPoint(TenthsOf(at[0]), TenthsOf(at[1])));
    e.AddObject(p);
    ring.push_back(p);
  }
  std::vector<gobject*> bisectors;
  for (int i = 0; i < kRingPoints; ++i) {
    gpoint* a = ring[i];
    gpoint* b = ring[(i + 1) % kRingPoints];
    e.AddObject(d.MakeSegment(a, b));
    auto* mid = d.MakePointAt(OBCDPoint(ObcdDivideByInt(ObcdPlus(a->GetPoint().x, b->GetPoint().x), 2),
                                        ObcdDivideByInt(ObcdPlus(a->GetPoint().y, b->GetPoint().y), 2)));
    e.AddObject(mid);
    e.AddObject(d.MakeMidpoint(mid, a, b));
    e.AddObject(d.MakeCircle(a, b));
    auto* tie = static_cast<gtie*>(d.MakePerpendicularBisector(a, b));
    e.AddObject(tie);
    bisectors.push_back(tie->Result());
  }
  for (int i = 0; i < kRingPoints; ++i) {
    auto* crossing = d.MakePointAt(OBCDPoint(ObcdZero(), ObcdZero()));
    e.AddObject(crossing);
    e.AddObject(d.MakeIncidence(crossing, bisectors[i]));
    e.AddObject(d.MakeIncidence(crossing, bisectors[(i + 1) % kRingPoints]));
  }
  e.dirty = 1;
  return ring[0];
}

void FrameCounter(benchmark::State& state) {
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The drawing window of the LCD's width showing x from −10 to 10.
GeomWindow* MakeDrawing(qvtest::KitRun& run, geomapp::GeometryDocument& d) {
  auto* window = new GeomWindow(PegRect::Make(0, 60, 319, 480), true, 0);
  auto* view = new geomapp::GeometryView(&d.Objects());
  view->xRange = OBCDRange(ObcdFromInt(-10), ObcdFromInt(10));
  view->yRange = OBCDRange(ObcdFromInt(-13), ObcdFromInt(13));
  window->SetGraph(view);
  run.manager().AddChild(window, false);
  return window;
}

void Redraw(GeomWindow* window) {
  window->Invalidate();
  window->Draw();
}

// Moves the point by one pixel a step, back and forth, and draws the
// drawing anew, as long as the state runs.
void DragSteps(benchmark::State& state, geomapp::GeometryDocument& d, GeomWindow* window, gpoint* dragged) {
  d.DeselectAllMarks();
  dragged->displayFlags |= gdisplay::kMarked;
  d.RebuildSelection();
  // One pixel of the window's 320 across 20 units, back and forth.
  const OBCD pixel = ObcdDivideByInt(ObcdFromInt(20), 320);
  const OBCD fine = ObcdDivideByInt(pixel, 2);
  int32_t step = 0;
  for (auto _ : state) {
    const OBCDPoint from = dragged->GetPoint();
    const OBCD dx = (step++ / 8) % 2 == 0 ? pixel : ObcdNegate(pixel);
    if (!d.MoveSelection(from, OBCDPoint(ObcdPlus(from.x, dx), from.y), fine)) {
      state.SkipWithError("the move was taken back");
      return;
    }
    Redraw(window);
    benchmark::ClobberMemory();
  }
  // Every step drew the whole drawing.
  if (window->FullDrawings() < state.iterations()) state.SkipWithError("the drawing was not drawn at every step");
  FrameCounter(state);
}

// The ring's 20 points also turned by 30° about a centre point: images
// that follow their sources. False when they were not made.
bool AddRotatedRing(geomapp::GeometryDocument& d) {
  gpoint* centre = d.MakePointAt(OBCDPoint(ObcdFromInt(1), ObcdFromInt(1)));
  d.engine.AddObject(centre);
  d.DeselectAllMarks();
  gob_iterator it;
  int32_t ring = 0;
  for (gobject* o = d.Objects().First(it); o != nullptr && ring < kRingPoints; o = d.Objects().Next(it))
    if (o->GetTypeCode() == gtype::kPoint && o != centre) {
      o->displayFlags |= gdisplay::kMarked;
      ++ring;
    }
  d.RebuildSelection();
  const uint32_t before = d.engine.Count();
  d.ApplyTransformToSelection(d.engine.AddRotation(centre, ObcdDivideByInt(ObcdPiValue(), 6)), centre);
  return d.engine.Solve() == 0 && d.engine.Count() >= before + kRingPoints;
}

// The figure (with the rotated ring when asked), drawn, then dragged.
void DragFigure(benchmark::State& state, bool withImages) {
  shell::InstallSystemShell();
  qvtest::KitRun run;
  geomapp::GeometryDocument d;
  gpoint* dragged = BuildFigure(d);
  if (d.engine.Solve() != 0) {
    state.SkipWithError("the figure has no complete plan");
    return;
  }
  if (withImages && !AddRotatedRing(d)) {
    state.SkipWithError("the images were not made");
    return;
  }
  GeomWindow* window = MakeDrawing(run, d);
  Redraw(window);
  state.counters["objects"] = static_cast<double>(d.engine.Count());
  DragSteps(state, d, window, dragged);
}

void BM_DragPoint200(benchmark::State& state) { DragFigure(state, false); }
BENCHMARK(BM_DragPoint200)->Name("DragPoint200")->Unit(benchmark::kMillisecond);

// DragWithImages200: the figure of DragPoint200 with its 20 ring points
// also turned about a centre; one point dragged by a pixel and the drawing
// drawn anew.
void BM_DragWithImages200(benchmark::State& state) { DragFigure(state, true); }
BENCHMARK(BM_DragWithImages200)->Name("DragWithImages200")->Unit(benchmark::kMillisecond);

void BM_OpenFigure200(benchmark::State& state) {
  shell::InstallSystemShell();
  McsInitArena();
  uint8_t index = 0;
  McsCreateFolder("system", &index);
  qvtest::KitRun run;
  {
    geomapp::GeometryDocument figure;
    BuildFigure(figure);
    if (figure.engine.Solve() != 0) {
      state.SkipWithError("the figure has no complete plan");
      return;
    }
    QVWriteMCSFile file("GSave", "system", 84);
    figure.Write(file);
    file.Open();
    figure.Write(file);
    file.CloseItem();
    if (file.GetError() != 0) {
      state.SkipWithError("the figure could not be kept");
      return;
    }
  }
  for (auto _ : state) {
    auto d = std::make_unique<geomapp::GeometryDocument>();
    QVReadMCSFile file("GSave", "system", 84);
    if (file.ReadU32() != geomapp::GeometryDocument::kTypeId) {
      state.SkipWithError("the kept figure is not a drawing");
      return;
    }
    d->Read(file);
    GeomWindow* window = MakeDrawing(run, *d);
    Redraw(window);
    if (window->FullDrawings() == 0) state.SkipWithError("the kept drawing was not drawn");
    run.manager().RemoveChild(window);
    delete window;
    benchmark::ClobberMemory();
  }
  FrameCounter(state);
}
BENCHMARK(BM_OpenFigure200)->Name("OpenFigure200")->Unit(benchmark::kMillisecond);

}  // namespace geometry_window_bench

namespace geometry_window_bench {

// AnimationStep200: the same figure with a point running along one of its
// sides and traced, as the player's timer steps it: the list's step, the
// solve and the full redraw (a run that repeats from its start).
void BM_AnimationStep200(benchmark::State& state) {
  shell::InstallSystemShell();
  qvtest::KitRun run;
  geomapp::GeometryDocument d;
  BuildFigure(d);
  gobject* side = nullptr;
  gob_iterator it;
  for (gobject* o = d.Objects().First(it); o != nullptr && side == nullptr; o = d.Objects().Next(it))
    if (o->GetTypeCode() == gtype::kSegment) side = o;
  gpoint* runner = d.MakePointAt(side->GetPoint());
  d.engine.AddObject(runner);
  auto* animation = static_cast<ganimation*>(d.MakeAnimation(runner, side));
  d.engine.AddObject(animation);
  d.animationList.AddAnimation(animation);
  d.animationList.AddTrace(runner, &d.engine);
  if (d.engine.Solve() != 0) {
    state.SkipWithError("the figure has no complete plan");
    return;
  }
  GeomWindow* window = MakeDrawing(run, d);
  d.animationList.StartRecording(&d.engine);
  d.animationList.playMode = geomapp::GeometryAnimationList::kRepeat;
  d.engine.Solve();
  Redraw(window);
  state.counters["objects"] = static_cast<double>(d.engine.Count());
  for (auto _ : state) {
    d.animationList.Step();
    d.engine.Solve();
    Redraw(window);
    benchmark::ClobberMemory();
  }
  if (window->FullDrawings() < state.iterations()) state.SkipWithError("the drawing was not drawn at every step");
  FrameCounter(state);
}
BENCHMARK(BM_AnimationStep200)->Name("AnimationStep200")->Unit(benchmark::kMillisecond);

}  // namespace geometry_window_bench

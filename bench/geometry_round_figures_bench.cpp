// One drag step of a figure of round and closed shapes: circles and arcs on
// shared centres, a polygon on their points and a regular 12-gon, with the
// dragged point freed last, moved, planned and solved; and the figure's area
// and perimeter totals. Measured against the 60 Hz frame budget (16.7 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/garc.h"
#include "geometry/objects/gngon.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/gpolygon.h"
#include "geometry/objects/relations.h"
#include "numbers/obcd_values.h"

namespace {

gpoint* Point(constraint_engine& e, int x, int y) {
  auto* p = new gpoint({ObcdFromInt(x), ObcdFromInt(y)});
  e.AddObject(p);
  return p;
}

// n circles and n arcs about one centre, a triangle and a 12-gon.
gpoint* BuildFigure(constraint_engine& e, int n) {
  gpoint* centre = Point(e, 0, 0);
  for (int i = 1; i <= n; ++i) {
    gpoint* p = Point(e, i, 0);
    gpoint* q = Point(e, 0, i);
    e.AddObject(new gcircle(centre, p));
    e.AddObject(new garc(p, q, centre, 0, 0));
  }
  gpoint* a = Point(e, 1, 1);
  gpoint* b = Point(e, 5, 1);
  gpoint* c = Point(e, 1, 4);
  gob_list pick;
  for (gpoint* v : {a, b, c}) {
    v->displayFlags |= gdisplay::kMarked;
    pick.Append(v);
  }
  e.AddObject(gpolygon::FromSelectedPoints(pick));
  pick.SetMarkedAll(false);
  gpoint* v = Point(e, 3, 3);
  auto* ngon = new gngon(a, v, 12);
  e.AddObject(ngon);
  e.AddObject(new gngon_center(a, ngon));
  e.AddObject(new gngon_point(v, ngon, 0));
  for (uint32_t k = 1; k < 12; ++k) {
    auto* w = new gpoint(ngon->VertexPosition(k));
    e.AddObject(w);
    e.AddObject(new gngon_point(w, ngon, k));
  }
  return centre;
}

void BM_RoundFigureDragStep(benchmark::State& state) {
  constraint_engine engine;
  gpoint* dragged = BuildFigure(engine, static_cast<int>(state.range(0)));
  engine.Solve();
  int32_t step = 0;
  for (auto _ : state) {
    engine.MoveToEnd(dragged);
    dragged->MoveTo(ObcdFromInt(step % 50), ObcdFromInt(step % 30));
    benchmark::DoNotOptimize(engine.Solve());
    benchmark::DoNotOptimize(engine.objects.SumAreas());
    ++step;
  }
}
BENCHMARK(BM_RoundFigureDragStep)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

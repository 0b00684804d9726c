// Point taps on a growing drawing: PointTap/N is one tap of the Point tool
// (the drawing's CreatePointAt: the undo point saved, the tapped place
// picked over the figure, a named point made and the figure planned and
// solved) on a drawing of N free points made by the same taps. A tap's work
// grows like the figure it plans: PointTap/8000 costs at most five times
// PointTap/2000 (eight times the points would be the quadratic planning it
// once was: 45 times).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "apps/geometry/document/geometry_document.h"
#include "geometry/objects/gpoint.h"
#include "numbers/obcd_values.h"
#include "system/install_shell.h"

namespace {

// The k-th tap's place: a grid 200 columns wide, one unit apart, so that no
// tap lands on a point already there.
OBCDPoint TapPlace(int32_t k) { return OBCDPoint(ObcdFromInt(k % 200), ObcdFromInt(k / 200)); }

// One measured tap (a function of its own, so that an instruction count can
// take the measured taps alone: valgrind --tool=callgrind
// --toggle-collect='*MeasuredTap*').
[[gnu::noinline]] gpoint* MeasuredTap(geomapp::GeometryDocument& d, int32_t k, const OBCD& pick, const OBCD& snap) {
  return d.CreatePointAt(TapPlace(k), pick, snap);
}

void BM_PointTap(benchmark::State& state) {
  shell::InstallSystemShell();
  geomapp::GeometryDocument d;
  const OBCD pick = ObcdDivideByInt(ObcdFromInt(1), 10);
  const OBCD snap = ObcdDivideByInt(ObcdFromInt(1), 100);
  int32_t k = 0;
  for (; k < state.range(0); ++k) d.CreatePointAt(TapPlace(k), pick, snap);
  for (auto _ : state) benchmark::DoNotOptimize(MeasuredTap(d, k++, pick, snap));
  state.counters["points"] = static_cast<double>(d.engine.Count());
}
// A fixed number of taps, so that the figure stays near its size.
BENCHMARK(BM_PointTap)->Name("PointTap")->Arg(2000)->Arg(8000)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

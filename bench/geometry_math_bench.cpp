// The geometry computations a redraw or a drag of a figure repeats for
// every object: the view test of a conic, a conic classified from its
// equation, a circle from three conditions and a transform applied to a
// conic. Measured against the 60 Hz frame budget (16.7 ms) they must leave
// room for hundreds of objects a frame.
#include <benchmark/benchmark.h>

#include "geometry/math/circles_from_conditions.h"
#include "geometry/math/obcd_ellipse.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/math/obcd_transform.h"
#include "numbers/obcd_text.h"

namespace {

OBCD Num(const char* text) {
  OBCD x{};
  BcdFromDecimalText(text, &x);
  return x;
}

OBCDPoint Pt(const char* x, const char* y) { return {Num(x), Num(y)}; }

void BM_ConicCrossesView(benchmark::State& state) {
  const OBCDRect view(Pt("-10", "-7"), Pt("10", "7"));
  const OBCDEllipse ellipse(Pt("3", "1"), Pt("9", "4"), Pt("2", "3"), kConicEllipse);
  for (auto _ : state) benchmark::DoNotOptimize(view.IsCrossedByConic(ellipse));
}
BENCHMARK(BM_ConicCrossesView);

void BM_ConicFromEquation(benchmark::State& state) {
  const OBCD a = Num("2"), b = Num("3"), c = Num("0.7"), d = Num("-1"), e = Num("2"), f = Num("-7");
  for (auto _ : state) benchmark::DoNotOptimize(OBCDEllipse(a, b, c, d, e, f));
}
BENCHMARK(BM_ConicFromEquation);

void BM_CircleFromThreeCircles(benchmark::State& state) {
  const OBCDPoint c1 = Pt("0", "0"), c2 = Pt("5", "1"), c3 = Pt("2", "7");
  const OBCD r1 = Num("0.5"), r2 = Num("1"), r3 = Num("0.25");
  for (auto _ : state) {
    OBCDCircle out;
    int32_t failed = 0;
    CircleFromThreeCircles(&out, c1, r1, 1, c2, r2, 1, c3, r3, 1, 1, &failed);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_CircleFromThreeCircles);

void BM_TransformConic(benchmark::State& state) {
  const OBCDTransform t = OBCDTransform::RotationAbout(Num("0.3"), Pt("1", "2"));
  const OBCDEllipse ellipse(Pt("3", "1"), Pt("9", "4"), Pt("2", "3"), kConicEllipse);
  for (auto _ : state) benchmark::DoNotOptimize(OBCDEllipse::Transformed(t, ellipse));
}
BENCHMARK(BM_TransformConic);

}  // namespace

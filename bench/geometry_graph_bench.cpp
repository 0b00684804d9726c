// RedrawFunctionGraph: the graph of y = sin(x) + x²/10 in a 320 × 528 world
// window on the headless kit. Redrawn with an unchanged mapping it comes
// from the cache of screen polylines, held within a tenth of a 60 Hz frame
// (Cached); after a pan it is sampled again through the algebra kernel, held
// within one frame (Panned). The counter `frames` is the time of a redraw in
// frames.
#include <benchmark/benchmark.h>

#include "bench/frame_time.h"
#include "framework/canvas/tz_window.h"
#include "geometry/objects/ggraph.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/peg_screen.h"
#include "numbers/obcd_values.h"
#include "plot/framework/tz_world_window.h"
#include "testing/cas_kernel_fixture.h"
#include "testing/kit_fixture.h"

namespace {

void Frames(benchmark::State& state) {
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()) * bench::kFrameSeconds,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Redraw(benchmark::State& state, bool pan) {
  qvtest::KitRun run;
  if (!qvtest::StartCasKernel()) {
    state.SkipWithError("no kernel");
    return;
  }
  auto* canvas = new TZWindow(PegRect::Make(0, 0, 319, 527), 0, kTZColourDefault, 0);
  run.manager().AddChild(canvas, false);
  TZWorldWindow world(canvas, OBCDRect(ObcdFromInt(-10), ObcdFromInt(-10), ObcdFromInt(10), ObcdFromInt(10)), false);
  gfunction f("sin(x)+x^2/10");
  PegScreen* screen = PegGetScreen();
  const auto draw = [&] {
    screen->Invalidate(PegRect::Make(0, 0, 319, 527));
    screen->BeginDraw(canvas);
    f.Draw(&world);
    screen->EndDraw();
  };
  draw();
  if (f.plotCache.PointCount() == 0) {
    state.SkipWithError("the graph drew nothing");
    return;
  }
  int32_t step = 0;
  for (auto _ : state) {
    if (pan) {
      const OBCD dx = ObcdDivideByInt(ObcdFromInt(step++ % 2 == 0 ? 1 : -1), 2);
      const OBCDRect& r = world.worldRect;
      world.SetWorldRect(OBCDRect(ObcdPlus(r.xmin, dx), r.ymin, ObcdPlus(r.xmax, dx), r.ymax), false);
    }
    draw();
    benchmark::ClobberMemory();
  }
  Frames(state);
  qvtest::StopCasKernel();
}

void BM_RedrawFunctionGraphCached(benchmark::State& state) { Redraw(state, false); }
void BM_RedrawFunctionGraphPanned(benchmark::State& state) { Redraw(state, true); }
BENCHMARK(BM_RedrawFunctionGraphCached)->Name("RedrawFunctionGraph/Cached")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFunctionGraphPanned)->Name("RedrawFunctionGraph/Panned")->Unit(benchmark::kMillisecond);

}  // namespace

// One drag step of a figure: the dragged point freed last (MoveToEnd), moved
// and the figure planned anew and recomputed (Solve), for figures of 10 to
// 200 free points. Measured against the 60 Hz frame budget (16.7 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "geometry/constraints/constraint_engine.h"
#include "geometry/objects/gpoint.h"
#include "numbers/obcd_values.h"

namespace {

void BM_DragStep(benchmark::State& state) {
  constraint_engine engine;
  gpoint* dragged = nullptr;
  for (int i = 0; i < state.range(0); ++i) {
    dragged = new gpoint({ObcdFromInt(i), ObcdFromInt(i % 7)});
    dragged->SetName(QVString(("P" + std::to_string(i)).c_str()));
    engine.AddObject(dragged);
  }
  engine.Solve();
  int32_t step = 0;
  for (auto _ : state) {
    engine.MoveToEnd(dragged);
    dragged->MoveTo(ObcdFromInt(step % 50), ObcdFromInt(step % 30));
    benchmark::DoNotOptimize(engine.Solve());
    ++step;
  }
}
BENCHMARK(BM_DragStep)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

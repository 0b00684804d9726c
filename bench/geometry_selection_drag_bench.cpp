// The drag of a whole selected Geometry drawing by the pen, in the
// application's frame on the headless kit, on drawings of about 1,000,
// 2,000, 4,000 and 8,000 objects (bench/geometry_large_drawing.h): the
// Select tool, Select All, then the pen down on the upper point of the
// vertical line, two moves and up, six pixels right and four down (the
// next drag takes it back). Measured: the press, the moves with their
// outline and status preview, the release that moves every selected object,
// solves the drawing and redraws it. The drag grows like the drawing: each
// size at most three times its cost at half the size (the counter `objects`
// gives the size).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "bench/geometry_large_drawing.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "geometry/objects/type_codes.h"
#include "guikit/core/peg_message.h"
#include "testing/kit_input.h"

namespace {

// The point of the drawing shown at the window point.
gpoint* PointShownAt(const bench::LargeDrawing& f, const QVPoint& at) {
  gob_iterator it;
  const gob_list& objects = f.Doc().Objects();
  for (gobject* o = objects.First(it); o != nullptr; o = objects.Next(it)) {
    if (o->GetTypeCode() != gtype::kPoint) continue;
    auto* p = static_cast<gpoint*>(o);
    const QVPoint shown = f.window->WindowPointOf(p);
    if (shown.x == at.x && shown.y == at.y) return p;
  }
  return nullptr;
}

void BM_SelectionDrag(benchmark::State& state) {
  bench::LargeDrawing f(state.range(0));
  f.window->SelectTool(geomapp::kSelectTool);
  f.SelectAll();
  gpoint* held = PointShownAt(f, f.At(0, 640));
  if (held == nullptr) return state.SkipWithError("no point on the vertical line");
  const PegRect& client = f.window->DrawingWindow()->client;
  const QVPoint start = f.window->WindowPointOf(held);
  int32_t step = 0;
  bool moved = false;
  for (auto _ : state) {
    const QVPoint p = f.window->WindowPointOf(held);
    const int x = p.x + client.left, y = p.y + client.top;
    const int sign = step % 2 == 0 ? 1 : -1;
    qvtest::Route(f.run, kMsgPointerDown, x, y);
    qvtest::Route(f.run, kMsgPointerMove, x + 3 * sign, y + 2 * sign);
    qvtest::Route(f.run, kMsgPointerMove, x + 6 * sign, y + 4 * sign);
    qvtest::Route(f.run, kMsgPointerUp, x + 6 * sign, y + 4 * sign);
    if (++step == 1) {
      const QVPoint now = f.window->WindowPointOf(held);
      moved = now.x != start.x || now.y != start.y;
    }
  }
  if (!moved) state.SkipWithError("the drag moved nothing");
  state.counters["objects"] = f.Objects();
}
BENCHMARK(BM_SelectionDrag)
    ->Name("SelectionDrag")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// A large Geometry drawing in the application's frame on the headless kit,
// of about the size asked for, made as a user makes it: two crossing lines,
// a vector and random segments drawn by the pen, then the whole drawing
// selected and reflected about one line, then the other, three times (each
// round doubles it, images of images included). For the benchmarks of
// edits of a whole drawing.
#pragma once

#include <cstdint>

#include "apps/geometry/document/geometry_document.h"
#include "apps/geometry/window/geometry_module_window.h"
#include "geometry/objects/gob_list.h"
#include "geometry/objects/gobject.h"
#include "geometry/objects/gpoint.h"
#include "numbers/obcd_values.h"
#include "plot/framework/geom_window.h"
#include "storage/memory/main_memory.h"
#include "system/install_shell.h"
#include "testing/kit_fixture.h"

namespace bench {

inline OBCD Hundredths(int32_t v) { return ObcdDivideByInt(ObcdFromInt(v), 100); }

struct LargeDrawing {
  explicit LargeDrawing(int64_t size) {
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
  ~LargeDrawing() {
    run.manager().RemoveChild(frame);
    delete frame;
  }
  LargeDrawing(const LargeDrawing&) = delete;
  LargeDrawing& operator=(const LargeDrawing&) = delete;

  geomapp::GeometryDocument& Doc() const { return *window->Drawing(); }
  // The drawing window's point of a world position given in hundredths.
  QVPoint At(int32_t x, int32_t y) const { return window->WindowPointAt({Hundredths(x), Hundredths(y)}); }
  // The same place on the screen, where the pen touches.
  QVPoint ScreenAt(int32_t x, int32_t y) const {
    const QVPoint p = At(x, y);
    const PegRect& c = window->DrawingWindow()->client;
    return QVPoint(static_cast<int16_t>(p.x + c.left), static_cast<int16_t>(p.y + c.top));
  }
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

}  // namespace bench

// `qvprobe geom` view lines: a world window on an off-screen canvas of the
// GUI kit (`view XMIN XMAX YMIN YMAX W H`), the figure drawn into it in the
// Geometry view's order (`draw`: fills, everything but points, points, then
// the selection marks of marked objects) and its picture as a PNG file
// (`snapshot FILE`).
#include <string>

#include "geometry/objects/gobject.h"
#include "guikit/core/kit_globals.h"
#include "guikit/screen/pixel_rows.h"
#include "platform/desktop/png_writer.h"
#include "plot/framework/tz_world_window.h"
#include "tools/qvprobe/geom_probe.h"
#include "tools/qvprobe/probe_view.h"

namespace {

constexpr int kLargestSide = 4096;

}  // namespace

namespace geomprobe {
namespace {

std::string View(Reader& r, State& s) {
  const OBCD xmin = r.Number(), xmax = r.Number(), ymin = r.Number(), ymax = r.Number();
  const int32_t w = r.Integer(), h = r.Integer();
  if (!r.Error().empty()) return "";
  if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) {
    r.Fail("the size must lie between 1 and " + std::to_string(kLargestSide));
    return "";
  }
  // One kit at a time: the old view goes first.
  s.view.reset();
  s.view = std::make_shared<ProbeView>(w, h, OBCDRect(xmin, ymin, xmax, ymax));
  return "ok";
}

std::string Draw(Reader& r, State& s) {
  if (s.view == nullptr) {
    r.Fail("no view");
    return "";
  }
  ProbeView& v = *s.view;
  uint16_t* pixels = v.screen.FrameBuffer();
  FillPixels(pixels, v.width * v.height, 0xFFFF);
  TZWorldWindow* world = v.window.get();
  world->overflowed = 0;
  PegScreen* screen = PegGetScreen();
  screen->Invalidate(PegRect::Make(0, 0, static_cast<int16_t>(v.width - 1), static_cast<int16_t>(v.height - 1)));
  screen->BeginDraw(v.canvas);
  gob_list& objects = s.figure->objects;
  objects.DrawFills(world);
  objects.DrawAllButPoints(world);
  objects.DrawPoints(world);
  uint32_t drawn = 0;
  gob_iterator it;
  for (gobject* o = objects.First(it); o != nullptr; o = objects.Next(it)) {
    if (o->IsEdge()) continue;
    if (o->IsDefined() && o->IsShown()) ++drawn;
    if (o->IsMarked()) o->DrawMarked(world, true);
  }
  screen->EndDraw();
  return "drawn=" + std::to_string(drawn) + " overflow=" + std::to_string(world->overflowed != 0 ? 1 : 0);
}

std::string Snapshot(Reader& r, State& s) {
  const std::string path = r.Word();
  if (!r.Error().empty()) return "";
  if (s.view == nullptr) {
    r.Fail("no view");
    return "";
  }
  const ProbeView& v = *s.view;
  if (!platform::WritePngRgb565(path, v.width, v.height, v.screen.FrameBuffer(), v.width))
    return "error: snapshot: cannot write '" + path + "'";
  return "ok";
}

const std::vector<Op> kViewOps = {
    {"view", View},
    {"draw", Draw},
    {"snapshot", Snapshot},
};

}  // namespace

const std::vector<Op>& ViewOps() { return kViewOps; }

TZWorldWindow* ProbeWorldWindow(State& s) { return s.view->window.get(); }

}  // namespace geomprobe

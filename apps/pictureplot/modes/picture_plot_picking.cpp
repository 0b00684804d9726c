// Picking, selection rectangles, dragged values and the drag query of
// Picture Plot's plotting windows.
#include "apps/pictureplot/modes/picture_plot_picking.h"

#include "geometry/math/obcd_range.h"
#include "geometry/math/obcd_rect.h"
#include "geometry/objects/geometry_selection.h"
#include "guikit/core/kit_globals.h"
#include "guikit/core/peg_message.h"
#include "guikit/core/presentation_manager.h"
#include "numbers/obcd_values.h"
#include "plot/charts/graphs/calc_graph.h"
#include "plot/framework/geom_window.h"
#include "plot/framework/tz_world_window.h"

namespace {

constexpr uint16_t kMsgDragQuery = 3854;

}  // namespace

bool PicturePlotPickAt(GeomWindow& geom, CalcGraph& chart, const QVPoint& point, bool select, int32_t radius,
                       OBCDPoint* world) {
  TZWorldWindow* w = geom.World();
  if (w == nullptr) return false;
  // The pen comes in relative to the drawing area, while the world window counts screen pixels, so
  // the client corner is added before converting.
  const QVPoint screen(static_cast<int16_t>(point.x + geom.client.left),
                       static_cast<int16_t>(point.y + geom.client.top));
  const OBCDPoint at = w->ScreenToWorld(screen);
  if (world != nullptr) *world = at;
  const OBCD r = ObcdFromInt(radius);
  // The radius in world units, for each axis by its own scale: 6 pixels at 20 pixels a unit reach
  // 0.3 to either side.
  const OBCD dx = ObcdDivide(r, w->xPixelsPerUnit), dy = ObcdDivide(r, w->yPixelsPerUnit);
  const OBCDRect box(ObcdMinus(at.x, dx), ObcdMinus(at.y, dy), ObcdPlus(at.x, dx), ObcdPlus(at.y, dy));
  bool same = false, second = false;
  GeometrySelection* found = chart.PickAt(box, at, same, second);
  // A new selection the chart does not take is freed here.
  GeometrySelectionRef held(same ? nullptr : found);
  // Without select an empty pick leaves the selection alone; with it the null is handed on as the
  // new selection.
  if (!same && (select || found != nullptr)) {
    chart.SetSelection(found);
    geom.Invalidate();
    geom.Redraw();
  }
  return same;
}

QVRect PicturePlotSelectionPixelRect(GeomWindow& geom, CalcGraph& chart) {
  TZWorldWindow* w = geom.World();
  OBCDRect bounds;
  if (w == nullptr || !chart.GetSelectionBounds(bounds)) {
    const PegRect& c = geom.client;
    return QVRect(0, 0, static_cast<int16_t>(c.right - c.left), static_cast<int16_t>(c.bottom - c.top));
  }
  QVRect r = w->WorldRectToScreen(bounds);
  r.Offset(PegPackPoint(static_cast<int16_t>(-geom.client.left), static_cast<int16_t>(-geom.client.top)));
  // Both edges count, so a lone point has left equal to right and a width of 1: 50 to 50 becomes
  // 47 to 53.
  if (r.right - r.left + 1 < 2) {
    r.left = static_cast<int16_t>(r.left - 3);
    r.right = static_cast<int16_t>(r.right + 3);
  }
  if (r.bottom - r.top + 1 < 2) {
    r.top = static_cast<int16_t>(r.top - 3);
    r.bottom = static_cast<int16_t>(r.bottom + 3);
  }
  return r;
}

OBCD PicturePlotDragDelta(GeomWindow& geom, CalcGraph& chart, int32_t pixels, bool vertical) {
  TZWorldWindow* w = geom.World();
  OBCDPoint p;
  if (w == nullptr || !chart.GetSelectedPosition(p)) return ObcdFromInt(0);
  const OBCD unit = ObcdDivide(ObcdFromInt(1), vertical ? w->yPixelsPerUnit : w->xPixelsPerUnit);
  const OBCD c = vertical ? p.y : p.x;
  const OBCD moved = ObcdPlus(c, ObcdTimes(ObcdFromInt(vertical ? -pixels : pixels), unit));
  // The new coordinate is rounded, not the change: from 1, 7 pixels at 20 a unit give 1.35, a
  // number is picked from 1.3 to 1.4, and the old 1 is taken off again.
  return ObcdMinus(PickRoundValue(ObcdMinus(moved, unit), ObcdPlus(moved, unit)), c);
}

PegClipboard* AskPicturePlotDragSource(PegThing* target) {
  PegPresentationManager* manager = PegGetPresentationManager();
  PegThing* source = manager != nullptr ? manager->CaptureTop() : nullptr;
  if (source == nullptr) return nullptr;
  // The source writes its answer through this local's address while HandleMessage runs; it stays
  // null when the source ignores the query.
  PegClipboard* answer = nullptr;
  PegMessage message(kMsgDragQuery, target, source);
  message.SetPointer(&answer);
  source->HandleMessage(message);
  return answer;
}
